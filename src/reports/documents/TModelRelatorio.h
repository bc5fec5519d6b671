#pragma once

#include "reports/documents/iModelRelatorio.h"
#include "reports/queries/iQueryRelatorios.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::reports {

class ReportDocument;

// What tells one document from another: its datasets and the queries that feed them, the
// master/detail links between them, the template and the sums the template shows.
struct RelatorioDefinicao
{
    struct Conjunto
    {
        QString Nome; // as the template names it
        QueryRelatoriosGetter Query = nullptr;
    };
    struct Relacao
    {
        QString Mestre, Detalhe, CampoMestre, CampoDetalhe;
    };
    // A value of the one-row "DBTotais" dataset: the sum of a money field of a dataset, or its
    // number of rows when Campo is empty.
    struct Total
    {
        QString Nome;
        QString Conjunto;
        QString Campo;
    };

    QString Nome;       // "FO047", "CadClientes", ...
    QString ClassName;  // "TModelRelatorioFO047"
    QString UnitName;   // "Tervalis.Model.Relatorios.FO047"
    Conjunto Principal; // Query null: a document without main query
    QList<Conjunto> Detalhes;
    QList<Relacao> Relacoes;
    QString Modelo; // relative to the reports folder, e.g. "Proposta/FO047/FO047.html"
    QList<Total> Totais;
    QString Descricao;   // what a person calls it: "Proposta", "Clientes", ...
    QString CampoNumero; // the main dataset's document number ("N_PROPOSTA"); empty for listings
};

// The one document class; each of the laboratory's printouts is a row of Definicoes().
class TModelRelatorio final : public iModelRelatorio, public std::enable_shared_from_this<TModelRelatorio>
{
public:
    static constexpr auto kTitulo = "Tervalis - Impressões";
    static constexpr auto kAutor = "Brimtal - Informática";
    static constexpr auto kTotais = "DBTotais";

    // Every document of the system, in the factories' order.
    static const QList<RelatorioDefinicao>& Definicoes();
    // Raises ExceptionTervalis for an unknown name.
    static const RelatorioDefinicao& Definicao(const QString& ANome);

    // The name "Exportar PDF" proposes: "FO047 - Proposta PC-2024-001.pdf" for one document,
    // "Clientes - 14-12-2026.pdf" for a listing.
    static QString NomeArquivoPdf(const RelatorioDefinicao& ADefinicao, const QString& ANumero,
                                  const QDate& AData);

    static Ptr New(const QString& ANome);
    static Ptr New(const RelatorioDefinicao& ADefinicao);
    ~TModelRelatorio() override;

    Ptr Params(const QString& AParam, const QString& AValue) override;
    void ShowReport(QWidget* AParent = nullptr) override;
    void ExportPdf(const QString& AFileName) override;

    const RelatorioDefinicao& Definicao() const { return FDefinicao; }
    // The engine's document as the last ShowReport or ExportPdf left it.
    ReportDocument& Report() { return *FReport; }
    // The reports folder: "reports" beside the executable.
    static QString ReportsDirectory();

    // Shows the prepared document; the modal preview unless a test installs another presenter.
    using PreviewHook = std::function<void(ReportDocument& ADocument, QWidget* AParent)>;
    static PreviewHook SetPreviewHook(PreviewHook AHook);

private:
    explicit TModelRelatorio(const RelatorioDefinicao& ADefinicao);
    [[noreturn]] void raise(const QString& AMessage) const;
    // Runs the queries and loads the template into FReport.
    void bind();
    void buildTotais();

    RelatorioDefinicao FDefinicao;
    QString FPath;
    std::unique_ptr<ReportDocument> FReport;
    iQueryRelatorios::Ptr FCadEmitente;
    iQueryRelatorios::Ptr FCadConfiguracoes;
    iQueryRelatorios::Ptr FQueryRelatorio;
    QList<iQueryRelatorios::Ptr> FQueryDetalhes;
    std::unique_ptr<data::DataSet> FDBTotais;
};

} // namespace tervalis::reports
