/*
 * Adds document properties to a PDF that QPdfWriter has already finished, and builds the matching
 * XMP packet. AppendInfo reads the last trailer and startxref of the file, then appends a new
 * information object, a one-entry cross-reference section and a new trailer that points back to
 * the old section through /Prev, leaving every earlier byte unchanged. XmpMetadata returns UTF-8
 * XML with the same four properties; ReportDocument::ExportPdf hands it to the writer before
 * painting and calls AppendInfo on the finished bytes.
 */
#include "reports/engine/PdfInfo.h"

#include "core/ExceptionTervalis.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tervalis::reports::pdf {

namespace {

constexpr auto kClassName = "PdfInfo";
constexpr auto kUnitName = "Tervalis.Reports.Engine.PdfInfo";

// Every failure, whether a missing keyword, an unreadable offset or a trailer without /Size or
// /Root, ends in this same message.
[[noreturn]] void raise()
{
    throw core::ExceptionTervalis(QStringLiteral("Não foi possível gravar as propriedades do PDF."),
                                  QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

// A PDF text string: UTF-16BE with its byte order mark, written as hex so nothing needs escaping.
QByteArray textString(const QString& AText)
{
    // The two marker bytes go first so readers take the string as UTF-16BE; characters outside the
    // BMP are already surrogate pairs in QString, so each 16-bit unit is written as it stands.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : AText) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    // For example "Ab" becomes the bytes FE FF 00 41 00 62, written as <FEFF00410062>.
    return '<' + bytes.toHex().toUpper() + '>';
}

QString xmlEscaped(const QString& AText)
{
    // Escapes &, <, > and quotes so that property text cannot break the element it is placed in.
    return AText.toHtmlEscaped();
}

} // namespace

QByteArray AppendInfo(const QByteArray& APdf, const PdfInfo& AInfo)
{
    // Both searches run from the end so the most recent trailer and startxref are used; the
    // trailer must come before startxref or the slice below would be empty.
    const qsizetype startxref = APdf.lastIndexOf("startxref");
    const qsizetype trailerAt = APdf.lastIndexOf("trailer");
    if (!APdf.startsWith("%PDF-") || startxref < 0 || trailerAt < 0 || trailerAt > startxref)
        raise();
    bool ok = false;
    // Skips the nine characters of "startxref", reads at most 32 bytes and keeps the first line:
    // "startxref\n12345\n%%EOF" gives 12345; the trims also remove a carriage return.
    const qint64 previousXref =
        APdf.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok)
        raise();
    // The text between the last trailer keyword and startxref is read as Latin-1, so it keeps one
    // character per byte for the searches below.
    const QString trailer = QString::fromLatin1(APdf.mid(trailerAt, startxref - trailerAt));
    static const QRegularExpression sizeRe(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression rootRe(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    static const QRegularExpression idRe(QStringLiteral(R"(/ID\s*\[[^\]]*\])"));
    const auto size = sizeRe.match(trailer);
    const auto root = rootRe.match(trailer);
    if (!size.hasMatch() || !root.hasMatch())
        raise();
    // /Size is one more than the highest object number, so it is a free number: with /Size 12 the
    // new object is 12 and the new trailer says /Size 13.
    const qint64 infoObject = size.captured(1).toLongLong();

    QByteArray out = APdf;
    if (!out.endsWith('\n'))
        out.append('\n');
    // Taken after the newline is added, so the cross-reference entry points at the first byte of
    // the new object.
    const qsizetype infoOffset = out.size();
    const QByteArray now =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // The creation date is UTC, written as D:yyyyMMddHHmmss followed by Z; the producer text is
    // fixed when the program is compiled.
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n/Title " + textString(AInfo.Title) + "\n/Author " +
           textString(AInfo.Author) + "\n/Subject " + textString(AInfo.Subject) + "\n/Creator " +
           textString(AInfo.Creator) + "\n/Producer " + textString(QStringLiteral("Qt " QT_VERSION_STR)) +
           "\n/CreationDate (D:" + now + "Z)\n>>\nendobj\n";
    const qsizetype xrefOffset = out.size();
    // One subsection with one entry: the object number and count 1, then the offset padded to ten
    // digits, generation 00000 and n for in use; with its space and newline each entry is 20 bytes
    // long.
    out += "xref\n" + QByteArray::number(infoObject) + " 1\n" +
           QByteArray::number(infoOffset).rightJustified(10, '0') + " 00000 n \n";
    // The root reference is copied from the old trailer so the page tree stays the same; /Info
    // points at the object just written.
    out += "trailer\n<< /Size " + QByteArray::number(infoObject + 1) + " /Root " +
           root.captured(1).toLatin1() + " /Info " + QByteArray::number(infoObject) + " 0 R";
    // The file identifier is carried over unchanged when the old trailer has one.
    if (const auto id = idRe.match(trailer); id.hasMatch())
        out += ' ' + id.captured(0).toLatin1();
    // /Prev chains back to the earlier section so readers still find every older object, and
    // startxref now names the section added here.
    out += " /Prev " + QByteArray::number(previousXref) + " >>\nstartxref\n" +
           QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

QByteArray XmpMetadata(const PdfInfo& AInfo)
{
    // The four placeholders take the escaped property texts in order; the producer version is
    // fixed at compile time, just as in the information object.
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
            "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
            "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
            " xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
            "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
            "<xmp:CreatorTool>%4</xmp:CreatorTool>\n"
            "<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>\n"
            "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
            .arg(xmlEscaped(AInfo.Title), xmlEscaped(AInfo.Author), xmlEscaped(AInfo.Subject),
                 xmlEscaped(AInfo.Creator));
    return xmp.toUtf8();
}

} // namespace tervalis::reports::pdf
