#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace tervalis::core {

// Writes a table as CSV that spreadsheet programs in Brazilian Portuguese open as it is: UTF-8
// with a byte-order mark, ";" between fields, CRLF between lines, a decimal comma, dates
// dd/mm/yyyy, money with two decimals and no thousands separator (1500,75), so the cells are
// numbers and dates, not text. Widget-free: runs on a worker thread.
class TExportarCsv final
{
public:
    static constexpr auto kClassName = "TExportarCsv";
    static constexpr auto kUnitName = "Tervalis.Core.Exportar.Csv";

    // Rows asked for one at a time (0-based), so a caller can hand over a snapshot or read a source
    // as it goes.
    using TLinha = std::function<QVariantList(int aLinha)>;
    // Told after every block of rows; false stops the export (the file is not written).
    using TProgresso = std::function<bool(int aFeitas, int aTotal)>;

    // One value as a CSV field (quoted when needed). Money (core::Money), integers, floating
    // point, QDate, QDateTime and bool get their pt_BR spreadsheet form; text that a spreadsheet
    // would run as a formula (=, +, -, @ first) gets a leading apostrophe.
    static QString Campo(const QVariant& aValor);
    // One line of fields, without its line break.
    static QString Linha(const QVariantList& aValores);

    // Writes the header line and aTotal rows to aArquivo, replacing it only when everything was
    // written. Throws ExceptionTervalis when the file cannot be written; returns false when
    // aProgresso stopped it.
    static bool Gravar(const QString& aArquivo, const QStringList& aCabecalho, int aTotal,
                       const TLinha& aLinha, const TProgresso& aProgresso = {});
};

} // namespace tervalis::core
