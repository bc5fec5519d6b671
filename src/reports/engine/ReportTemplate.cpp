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
    return FromText(QString::fromUtf8(file.readAll()), info.absoluteFilePath());
}

ReportTemplate ReportTemplate::FromText(const QString& AText, const QString& AFileName)
{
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
    if (!hasBody)
        result.Body = rest.trimmed();

    checkSyntax(result.Header, QStringLiteral("cabeçalho"), AFileName);
    checkSyntax(result.Body, QStringLiteral("corpo"), AFileName);
    checkSyntax(result.Footer, QStringLiteral("rodapé"), AFileName);
    return result;
}

} // namespace tervalis::reports
