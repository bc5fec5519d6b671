/*
 * Turns a loaded template and named datasets into A4 pages and paints them to a PDF, a printer or
 * the preview. AddDataSet, AddRelation and LoadFromFile set the inputs, and Clear drops all of
 * them; Prepare renders the template through ReportRenderer, measures the header and footer, cuts
 * the body into page-high slices and renders each page's header and footer with its number and the
 * page total. PaintPage draws one page in layout units, and ExportPdf and Print scale it to their
 * device, preparing only when no pages exist yet, while ShowPreview always prepares again.
 */
#include "reports/engine/ReportDocument.h"

#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "reports/engine/ReportPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace tervalis::reports {

namespace {

// Layout dots per millimetre, so sizes below can be written in millimetres.
constexpr double kMillimetre = ReportDocument::kLayoutDpi / 25.4;
// Space kept between the body and a header or footer, but only when that band has content.
constexpr double kBandGap = 3 * kMillimetre;
const QString kDefaultFooter =
    QStringLiteral("<p align=\"right\" style=\"font-size:8pt\">Página {{PAGINA}} de {{TOTAL_PAGINAS}}</p>");

// Every document is laid out against this device, so that metrics do not depend on the screen.
QPaintDevice* layoutDevice()
{
    // A 1x1 image whose dots-per-metre equal kLayoutDpi; the lambda runs once and the image is
    // shared by every layout.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReportDocument::kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont defaultFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    // No ligatures: "efluente" must stay searchable in the PDF (with them its "fl" is one glyph that
    // text extraction gives as "ﬂ"). Every block's font inherits this from the document's default.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

// The prepared result: one body document cut into slices of BodyHeight, plus each page's header
// and footer HTML, with index 0 being page 1.
struct ReportDocument::Pages
{
    std::unique_ptr<QTextDocument> Body;
    QStringList Headers; // rendered HTML per page
    QStringList Footers;
    double HeaderHeight = 0;
    double FooterHeight = 0;
    double BodyHeight = 0;
    QString BodyHtml;
    QString Style;
    QUrl BaseUrl;
    int Count = 0;

    // Every band and the body are built with the same device, font, style sheet, base URL and
    // width, so a height measured here is the height painted later.
    std::unique_ptr<QTextDocument> makeDocument(const QString& AHtml) const
    {
        auto doc = std::make_unique<QTextDocument>();
        doc->documentLayout()->setPaintDevice(layoutDevice());
        doc->setDefaultFont(defaultFont());
        doc->setDocumentMargin(0);
        doc->setBaseUrl(BaseUrl);
        doc->setDefaultStyleSheet(Style);
        doc->setHtml(AHtml);
        // Width is the A4 width minus both side margins.
        doc->setTextWidth(PageSize().width() - 2 * PageMargin());
        return doc;
    }

    double heightOf(const QString& AHtml) const
    {
        // Blank HTML measures 0, so a missing band takes neither space nor its gap.
        return AHtml.trimmed().isEmpty() ? 0 : makeDocument(AHtml)->size().height();
    }
};

// A4 portrait, 210 by 297 mm, in layout dots.
QSizeF ReportDocument::PageSize()
{
    return {210 * kMillimetre, 297 * kMillimetre};
}

double ReportDocument::PageMargin()
{
    return 10 * kMillimetre;
}

// The default properties last until Info replaces them; the title also names the PDF when FileName
// was never set.
ReportDocument::ReportDocument()
{
    FInfo.Title = QStringLiteral("Tervalis - Impressões");
    FInfo.Author = QStringLiteral("Brimtal - Informática");
    FInfo.Subject = QStringLiteral("Tervalis - Impressões");
    FInfo.Creator = QStringLiteral("Tervalis");
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

void ReportDocument::Clear()
{
    FDataSets.clear();
    FRelations.clear();
    FTemplate = {};
    FPages.reset();
}

ReportDocument& ReportDocument::AddDataSet(const QString& AName, data::DataSet* ADataSet)
{
    if (AName.trimmed().isEmpty() || !ADataSet)
        raise(QStringLiteral("Conjunto de dados do relatório sem nome ou inexistente."));
    // Names compare without case: adding "Clientes" after "clientes" replaces that entry in place,
    // keeping its position but taking the new spelling and dataset.
    for (ReportDataSetEntry& entry : FDataSets) {
        if (entry.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            entry = {AName, ADataSet};
            return *this;
        }
    }
    FDataSets.append({AName, ADataSet});
    return *this;
}

ReportDocument& ReportDocument::AddRelation(const QString& AMaster, const QString& ADetail,
                                            const QString& AMasterField, const QString& ADetailField)
{
    // Appended without any checks, so a duplicate relation is kept twice.
    FRelations.append({AMaster, ADetail, AMasterField, ADetailField});
    return *this;
}

ReportDocument& ReportDocument::LoadFromFile(const QString& APath)
{
    FPages.reset();
    // Cleared first so that, if loading throws, no older template remains and Prepare raises
    // instead of printing it.
    FTemplate = {};
    FTemplate = ReportTemplate::LoadFromFile(APath);
    return *this;
}

ReportDocument& ReportDocument::FileName(const QString& AName)
{
    FFileName = AName;
    return *this;
}

QString ReportDocument::FileName() const
{
    // With no name set, the default title gives "Tervalis - Impressões.pdf".
    return FFileName.isEmpty() ? FInfo.Title + QStringLiteral(".pdf") : FFileName;
}

ReportDocument& ReportDocument::Info(const PdfInfo& AInfo)
{
    FInfo = AInfo;
    return *this;
}

void ReportDocument::Prepare()
{
    // Dropped first, so a failure below leaves the document unprepared rather than holding stale
    // pages.
    FPages.reset();
    if (FTemplate.IsEmpty())
        raise(QStringLiteral("Nenhum modelo de relatório foi carregado."));

    ReportRenderer renderer;
    // Besides the datasets and relations, every band can use TITULO and the print date and time,
    // taken once here for the whole document.
    renderer.Build(FDataSets, FRelations,
                   {{QStringLiteral("TITULO"), FInfo.Title},
                    {QStringLiteral("DATA_IMPRESSAO"),
                     QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))}});

    auto pages = std::make_unique<Pages>();
    pages->Style = FTemplate.Style;
    // Relative paths in the template, such as images, resolve against the template's own folder.
    pages->BaseUrl = QUrl::fromLocalFile(QFileInfo(FTemplate.FileName).absolutePath() + u'/');
    // A template without its own footer gets a right-aligned "Página n de m" line.
    const QString footer = FTemplate.HasFooter ? FTemplate.Footer : kDefaultFooter;
    const auto pageValues = [](int APage, int ACount) {
        return ReportValueList{{QStringLiteral("PAGINA"), QString::number(APage)},
                               {QStringLiteral("TOTAL_PAGINAS"), QString::number(ACount)}};
    };

    // Bands are measured with the widest page numbers they can show before the count is known.
    pages->HeaderHeight = pages->heightOf(renderer.Render(FTemplate.Header, pageValues(9999, 9999)));
    // The footer is measured with 9999 for both numbers as well, so real page numbers never make
    // it taller than measured.
    pages->FooterHeight = pages->heightOf(renderer.Render(footer, pageValues(9999, 9999)));
    const double content = PageSize().height() - 2 * PageMargin();
    // For example, if content is 1000 dots, the header 100 and the footer 50, then with both gaps
    // the body gets 850 minus twice the gap.
    pages->BodyHeight = content - pages->HeaderHeight - pages->FooterHeight -
                        (pages->HeaderHeight > 0 ? kBandGap : 0) - (pages->FooterHeight > 0 ? kBandGap : 0);
    // Raises when the bands leave less than a quarter of the printable height to the body.
    if (pages->BodyHeight < content / 4)
        raise(
            QStringLiteral("O cabeçalho e o rodapé do modelo %1 não deixam espaço para o conteúdo da página.")
                .arg(QDir::toNativeSeparators(FTemplate.FileName)));

    pages->BodyHtml = renderer.Render(FTemplate.Body);
    pages->Body = pages->makeDocument(pages->BodyHtml);
    // Page size set on the body makes the text layout break it into slices of exactly BodyHeight.
    pages->Body->setPageSize(QSizeF(PageSize().width() - 2 * PageMargin(), pages->BodyHeight));
    // An empty body still yields one page, so headers and footers are always printed.
    pages->Count = std::max(1, pages->Body->pageCount());

    // Bands are rendered again with the real numbers, e.g. page 2 of 5, now that the count is
    // known.
    for (int page = 1; page <= pages->Count; ++page) {
        pages->Headers.append(renderer.Render(FTemplate.Header, pageValues(page, pages->Count)));
        pages->Footers.append(renderer.Render(footer, pageValues(page, pages->Count)));
    }
    FPages = std::move(pages);
}

int ReportDocument::PageCount() const
{
    return FPages ? FPages->Count : 0;
}

QString ReportDocument::BodyHtml() const
{
    return FPages ? FPages->BodyHtml : QString();
}

// Reuses existing pages, so data changes after a Prepare are not seen until Prepare runs again or
// the template is reloaded.
void ReportDocument::requirePrepared()
{
    if (!FPages)
        Prepare();
}

void ReportDocument::PaintPage(QPainter& APainter, int APage) const
{
    // APage counts from 0; an index out of range, or a document never prepared, paints nothing.
    if (!FPages || APage < 0 || APage >= FPages->Count)
        return;
    const Pages& pages = *FPages;
    const double margin = PageMargin();
    const double width = PageSize().width() - 2 * margin;

    if (!pages.Headers[APage].trimmed().isEmpty()) {
        APainter.save();
        APainter.translate(margin, margin);
        pages.makeDocument(pages.Headers[APage])
            ->drawContents(&APainter, QRectF(0, 0, width, pages.HeaderHeight));
        APainter.restore();
    }

    // The body starts below the header and its gap; with no header it starts right at the top
    // margin.
    const double bodyTop = margin + pages.HeaderHeight + (pages.HeaderHeight > 0 ? kBandGap : 0);
    APainter.save();
    // The whole body is shifted up by the earlier slices: for APage 1 and BodyHeight 900 it moves
    // up 900, so dots 900 to 1800 land at bodyTop.
    APainter.translate(margin, bodyTop - APage * pages.BodyHeight);
    // Cut strictly at the page's top and bottom only: table borders may stand a little into the margins.
    pages.Body->drawContents(&APainter,
                             QRectF(-margin, APage * pages.BodyHeight, width + 2 * margin, pages.BodyHeight));
    APainter.restore();

    if (!pages.Footers[APage].trimmed().isEmpty()) {
        APainter.save();
        APainter.translate(margin, PageSize().height() - margin - pages.FooterHeight);
        pages.makeDocument(pages.Footers[APage])
            ->drawContents(&APainter, QRectF(0, 0, width, pages.FooterHeight));
        APainter.restore();
    }
}

// Paints every prepared page at 600 dpi into memory, adds the properties and then writes the file
// in one step; any failure raises ExceptionTervalis.
void ReportDocument::ExportPdf(const QString& APath)
{
    requirePrepared();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(600);
        writer.setTitle(FInfo.Title);
        writer.setCreator(FInfo.Creator);
        writer.setDocumentXmpMetadata(pdf::XmpMetadata(FInfo));
        QPainter painter;
        if (!painter.begin(&writer))
            raise(QStringLiteral("Não foi possível gerar o PDF %1.").arg(QDir::toNativeSeparators(APath)));
        // Painting is in layout dots, so this scale maps them to the writer's 600 dpi.
        const double scale = writer.resolution() / kLayoutDpi;
        for (int page = 0; page < FPages->Count; ++page) {
            if (page > 0)
                writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            PaintPage(painter, page);
            painter.restore();
        }
        // The painter is ended and the writer and buffer leave scope before the bytes are used, so
        // AppendInfo sees a finished PDF with its final startxref.
        painter.end();
    }
    bytes = pdf::AppendInfo(bytes, FInfo);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file unchanged.
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raise(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                  .arg(QDir::toNativeSeparators(APath), file.errorString()));
}

void ReportDocument::Print(QPrinter& APrinter)
{
    requirePrepared();
    APrinter.setFullPage(true);
    APrinter.setDocName(FInfo.Title);
    APrinter.setCreator(FInfo.Creator);
    int first = 1;
    int last = FPages->Count;
    // Printer page numbers count from 1; fromPage 2 with toPage 0 prints pages 2 to the last, and
    // a toPage past the end is cut to the last page.
    if (APrinter.printRange() == QPrinter::PageRange && APrinter.fromPage() > 0) {
        first = std::max(1, APrinter.fromPage());
        last = std::min(FPages->Count, APrinter.toPage() > 0 ? APrinter.toPage() : FPages->Count);
    }
    // A range that starts after the document ends, e.g. from page 5 of 3, leaves first above last
    // and raises before printing.
    if (first > last)
        raise(QStringLiteral("O intervalo de páginas escolhido não existe neste relatório."));
    QPainter painter;
    if (!painter.begin(&APrinter))
        raise(QStringLiteral("Não foi possível iniciar a impressão."));
    // Same mapping as the PDF: layout dots scaled to the printer's own resolution.
    const double scale = APrinter.resolution() / kLayoutDpi;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            APrinter.newPage();
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, page - 1);
        painter.restore();
    }
    painter.end();
}

void ReportDocument::ShowPreview(QWidget* AParent)
{
    // Unlike ExportPdf and Print, the preview prepares every time, so it shows current data and a
    // new print date.
    Prepare();
    ReportPreview preview(*this, AParent);
    preview.exec();
}

} // namespace tervalis::reports
