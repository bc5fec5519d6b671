/*
 * Loads a report template file, pastes in the pieces it includes, cuts the text into style,
 * header, footer and body sections and compiles each Mustache part, so a broken template fails at
 * load time rather than at render time. LoadFromFile reads the file and hands the expanded text to
 * FromText, so includes resolve relative to the file while section cutting and checks see the
 * final text. Every failure is thrown as ExceptionTervalis under ReportTemplate's class and unit
 * names.
 */
#include "reports/engine/ReportTemplate.h"

#include "core/ExceptionTervalis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

namespace tervalis::reports {

namespace {

[[noreturn]] void raise(const QString& AMessage)
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(ReportTemplate::kClassName),
                                  QString::fromLatin1(ReportTemplate::kUnitName));
}

// The part is compiled with the Mustache library only to read its validity and error message; an
// empty part, such as an absent header, is skipped.
void checkSyntax(const QString& AText, const QString& APart, const QString& AFileName)
{
    if (AText.isEmpty())
        return;
    const kainjow::mustache::mustache tmpl(AText.toStdString());
    if (!tmpl.is_valid())
        raise(QStringLiteral("Erro no modelo de relatório %1 (%2): %3")
                  .arg(QDir::toNativeSeparators(AFileName), APart,
                       QString::fromStdString(tmpl.error_message())));
}

// Pieces shared by several templates ("{{> ../_comum/estilo}}") are pasted in where they stand
// before the sections are cut, so a piece may carry whole sections or a part of one. The name is a
// path relative to the including file; ".html" is added when it has no suffix.
QString expandIncludes(const QString& AText, const QString& AFileName, int ADepth)
{
    // The name runs up to white space or "}", so a tag whose name holds a space does not match and
    // is left in the text for Mustache.
    static const QRegularExpression include(QStringLiteral(R"(\{\{>\s*([^}\s]+)\s*\}\})"));
    constexpr int kMaxDepth = 8;
    QString out;
    qsizetype last = 0;
    auto it = include.globalMatch(AText);
    while (it.hasNext()) {
        const auto m = it.next();
        // The check sits inside the loop, so a file at the limit that includes nothing still
        // loads; a piece that includes itself is read again at each level until depth 8, where its
        // include raises.
        if (ADepth >= kMaxDepth)
            raise(QStringLiteral("Inclusões demais (ou em ciclo) no modelo de relatório %1.")
                      .arg(QDir::toNativeSeparators(AFileName)));
        QString name = m.captured(1);
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".html");
        // Resolved against the including file's folder; the recursive call gets this path, so a
        // piece's own includes are relative to the piece.
        const QString path = QFileInfo(QFileInfo(AFileName).absoluteDir(), name).absoluteFilePath();
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            raise(QStringLiteral("Parte de modelo de relatório não encontrada: %1 (incluída em %2)")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(AFileName)));
        out += AText.mid(last, m.capturedStart() - last);
        out += expandIncludes(QString::fromUtf8(file.readAll()), path, ADepth + 1);
        last = m.capturedEnd();
    }
    // No include found: the text is returned as is instead of being rebuilt.
    if (last == 0)
        return AText;
    out += AText.mid(last);
    return out;
}

} // namespace

ReportTemplate ReportTemplate::LoadFromFile(const QString& APath)
{
    const QFileInfo info(APath);
    if (APath.isEmpty() || !info.exists() || !info.isFile())
        raise(QStringLiteral("Arquivo de modelo de relatório não encontrado: %1")
                  .arg(QDir::toNativeSeparators(APath)));
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        raise(QStringLiteral("Não foi possível abrir o modelo de relatório %1: %2")
                  .arg(QDir::toNativeSeparators(APath), file.errorString()));
    // The absolute path makes includes resolve from the file's own folder whatever the working
    // directory, and messages show the full path.
    return FromText(expandIncludes(QString::fromUtf8(file.readAll()), info.absoluteFilePath(), 0),
                    info.absoluteFilePath());
}

ReportTemplate ReportTemplate::FromText(const QString& AText, const QString& AFileName)
{
    // Content is taken lazily up to the first closing tag, so sections cannot nest; the id may be
    // quoted or not, in any case, and <template> elements with other ids stay in the leftover
    // text.
    static const QRegularExpression section(
        QStringLiteral(R"(<template\s+id\s*=\s*["']?(style|header|footer|body)["']?\s*>(.*?)</template\s*>)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);

    ReportTemplate result;
    result.FileName = AFileName;
    QString rest;
    bool hasBody = false;
    qsizetype last = 0;
    auto it = section.globalMatch(AText);
    while (it.hasNext()) {
        const auto m = it.next();
        rest += AText.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString id = m.captured(1).toLower();
        const QString content = m.captured(2);
        if (id == u"style")
            result.Style += content;
        else if (id == u"header")
            result.Header += content;
        else if (id == u"footer") {
            result.Footer += content;
            result.HasFooter = true;
        } else {
            result.Body += content;
            hasBody = true;
        }
    }
    rest += AText.mid(last);
    // With a body section present the leftover text outside sections is dropped; a repeated
    // section id has its contents appended in order.
    if (!hasBody)
        result.Body = rest.trimmed();

    // Style is CSS and is not compiled as Mustache.
    checkSyntax(result.Header, QStringLiteral("cabeçalho"), AFileName);
    checkSyntax(result.Body, QStringLiteral("corpo"), AFileName);
    checkSyntax(result.Footer, QStringLiteral("rodapé"), AFileName);
    return result;
}

} // namespace tervalis::reports
