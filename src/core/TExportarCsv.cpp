/*
 * Turns each value into pt_BR spreadsheet text (texto), quotes it when needed (Campo), joins the
 * fields with ';' (Linha), and streams the rows to a QSaveFile (Gravar). Gravar pulls rows through
 * aLinha one index at a time and writes them every kBloco rows. After each write, aProgresso may
 * stop the export. The target is replaced only when commit succeeds.
 */
#include "core/TExportarCsv.h"

#include "core/ExceptionTervalis.h"
#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>

namespace tervalis::core {

namespace {

// Rows per write and per progress report. Example: 1200 rows are written after rows 500, 1000 and
// 1200.
constexpr int kBloco = 500;

QString decimal(double aValor)
{
    // Shortest exact form, point turned into a comma; no grouping.
    QString t = QString::number(aValor, 'g', 15);
    // 'g' with 15 significant digits gives "0.1" for 0.1 rather than binary noise. Exponent forms,
    // from very large or small values, are replaced by fixed six-decimal text.
    if (t.contains(u'e') || t.contains(u'E'))
        t = QString::number(aValor, 'f', 6);
    return t.replace(u'.', u',');
}

QString dinheiro(const Money& aValor)
{
    // Two decimals, rounded like the screens show it, without thousands separators.
    const std::int64_t bruto = aValor.raw(); // ten-thousandths
    const bool negativo = bruto < 0;
    // Rounds the magnitude half up to cents. Example: raw 15007550 (1500,755) gives 150076,
    // printed "1500,76". The minus is written only when cents remain, so raw -40 prints "0,00".
    const std::int64_t emCentavos = ((negativo ? -bruto : bruto) + 50) / 100;
    return (negativo && emCentavos ? QStringLiteral("-") : QString()) + QString::number(emCentavos / 100) +
           u',' + QString::number(emCentavos % 100).rightJustified(2, u'0');
}

QString texto(const QVariant& aValor)
{
    if (!aValor.isValid() || aValor.isNull())
        return {};
    // Money is matched by its meta type before the switch because, being an application type, it
    // has no fixed QMetaType id to switch on.
    if (aValor.metaType() == QMetaType::fromType<Money>())
        return dinheiro(aValor.value<Money>());
    switch (aValor.metaType().id()) {
    case QMetaType::Bool:
        return aValor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return aValor.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return decimal(aValor.toDouble());
    case QMetaType::QDate:
        return aValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return aValor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return aValor.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        break;
    }
    // Text and every other type fall back to QVariant::toString.
    QString t = aValor.toString();
    // A cell that begins like a formula would be run by the spreadsheet when opened.
    if (!t.isEmpty() && (t.front() == u'=' || t.front() == u'+' || t.front() == u'-' || t.front() == u'@' ||
                         t.front() == u'\t' || t.front() == u'\r'))
        t.prepend(u'\'');
    return t;
}

} // namespace

QString TExportarCsv::Campo(const QVariant& aValor)
{
    QString t = texto(aValor);
    // Example: a;b becomes "a;b", and any quote inside a field is doubled before the field is
    // wrapped in quotes.
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r')) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + t + u'"';
    }
    return t;
}

QString TExportarCsv::Linha(const QVariantList& aValores)
{
    QString linha;
    for (qsizetype i = 0; i < aValores.size(); ++i) {
        if (i)
            linha += u';';
        linha += Campo(aValores.at(i));
    }
    return linha;
}

bool TExportarCsv::Gravar(const QString& aArquivo, const QStringList& aCabecalho, int aTotal,
                          const TLinha& aLinha, const TProgresso& aProgresso)
{
    const auto falhar = [&](const QString& aMotivo) {
        throw ExceptionTervalis(QStringLiteral("Erro ao exportar a lista para ") + aArquivo +
                                    QStringLiteral(": ") + aMotivo,
                                QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    };
    // Written beside the target and moved over it at the end: a failed or stopped export leaves
    // any earlier file as it was.
    QSaveFile arquivo(aArquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        falhar(arquivo.errorString());
    // The UTF-8 byte-order mark leads the first block, ahead of the header line.
    QByteArray bloco("\xEF\xBB\xBF");
    QVariantList cabecalho;
    for (const QString& c : aCabecalho)
        cabecalho.append(c);
    bloco += Linha(cabecalho).toUtf8() + "\r\n";
    for (int i = 0; i < aTotal; ++i) {
        bloco += Linha(aLinha(i)).toUtf8() + "\r\n";
        // Flushes after every kBloco rows and after the last row, so the block is empty when the
        // loop ends normally.
        if ((i + 1) % kBloco == 0 || i + 1 == aTotal) {
            if (arquivo.write(bloco) != bloco.size())
                falhar(arquivo.errorString());
            bloco.clear();
            if (aProgresso && !aProgresso(i + 1, aTotal)) {
                // cancelWriting discards the temporary file, leaving any earlier file at aArquivo
                // untouched.
                arquivo.cancelWriting();
                return false;
            }
        }
    }
    // The block is non-empty here only when aTotal is zero or less. The loop then never ran, and
    // the header alone is written here.
    if (!bloco.isEmpty() && arquivo.write(bloco) != bloco.size())
        falhar(arquivo.errorString());
    // aArquivo is replaced only when commit succeeds; a failed commit throws and leaves the
    // earlier file in place.
    if (!arquivo.commit())
        falhar(arquivo.errorString());
    return true;
}

} // namespace tervalis::core
