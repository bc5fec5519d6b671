#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace tervalis::reports {

// A printable document: parameters for its queries, then the preview (or a PDF without it).
class iModelRelatorio
{
public:
    using Ptr = std::shared_ptr<iModelRelatorio>;
    virtual ~iModelRelatorio() = default;

    // Passed to the main and every detail query (not to the issuer and settings queries).
    virtual Ptr Params(const QString& AParam, const QString& AValue) = 0;
    // Runs the queries, loads the template and shows the modal preview; returns when it is closed.
    virtual void ShowReport(QWidget* AParent = nullptr) = 0;
    // The same document written to a PDF file, without the preview.
    virtual void ExportPdf(const QString& AFileName) = 0;
};

class iRelatoriosProposta
{
public:
    using Ptr = std::shared_ptr<iRelatoriosProposta>;
    virtual ~iRelatoriosProposta() = default;
    virtual iModelRelatorio::Ptr FO047() = 0;
    virtual iModelRelatorio::Ptr FO047Assinatura() = 0;
    virtual iModelRelatorio::Ptr FO047ValorPontoColeta() = 0;
    virtual iModelRelatorio::Ptr FO047ValorTotal() = 0;
    virtual iModelRelatorio::Ptr FO047ValorUnitario() = 0;
};

class iRelatoriosSolicitacao
{
public:
    using Ptr = std::shared_ptr<iRelatoriosSolicitacao>;
    virtual ~iRelatoriosSolicitacao() = default;
    virtual iModelRelatorio::Ptr FO005() = 0;
    virtual iModelRelatorio::Ptr FO049() = 0;
    virtual iModelRelatorio::Ptr FO049A() = 0;
    virtual iModelRelatorio::Ptr FO049AIncerteza() = 0;
    virtual iModelRelatorio::Ptr FO049Declaracao() = 0;
    virtual iModelRelatorio::Ptr FO102A() = 0;
    virtual iModelRelatorio::Ptr FO102B() = 0;
    virtual iModelRelatorio::Ptr FO102C() = 0;
    virtual iModelRelatorio::Ptr FO102D() = 0;
};

// Every document is made on its first request and the same one returned afterwards. A registry
// report is known by the name of its definition (TModelRelatorio::Definicoes), which is what a
// screen's row names.
class iModelRelatoriosFactory
{
public:
    using Ptr = std::shared_ptr<iModelRelatoriosFactory>;
    virtual ~iModelRelatoriosFactory() = default;
    virtual iModelRelatorio::Ptr Relatorio(const QString& ANome) = 0;

    // The registry reports under their usual names.
    iModelRelatorio::Ptr RelatorioCadAnalise() { return Relatorio(QStringLiteral("CadAnalise")); }
    iModelRelatorio::Ptr RelatorioCadBancos() { return Relatorio(QStringLiteral("CadBancos")); }
    iModelRelatorio::Ptr RelatorioCadClientes() { return Relatorio(QStringLiteral("CadClientes")); }
    iModelRelatorio::Ptr RelatorioCadCondicaoPagamento()
    {
        return Relatorio(QStringLiteral("CadCondicaoPagamento"));
    }
    iModelRelatorio::Ptr RelatorioCadConsideracoes() { return Relatorio(QStringLiteral("CadConsideracao")); }
    iModelRelatorio::Ptr RelatorioCadContas() { return Relatorio(QStringLiteral("CadContas")); }
    iModelRelatorio::Ptr RelatorioCadEngenheiro() { return Relatorio(QStringLiteral("CadEngenheiro")); }
    iModelRelatorio::Ptr RelatorioCadFormaPagamento()
    {
        return Relatorio(QStringLiteral("CadFormaPagamento"));
    }
    iModelRelatorio::Ptr RelatorioCadFornecedor() { return Relatorio(QStringLiteral("CadFornecedor")); }
    iModelRelatorio::Ptr RelatorioCadFuncionarios() { return Relatorio(QStringLiteral("CadFuncionarios")); }
    iModelRelatorio::Ptr RelatorioCadMatriz() { return Relatorio(QStringLiteral("CadMatriz")); }
    iModelRelatorio::Ptr RelatorioCadParametros() { return Relatorio(QStringLiteral("CadParametros")); }
    iModelRelatorio::Ptr RelatorioCadPatrimonio() { return Relatorio(QStringLiteral("CadPatrimonio")); }
    iModelRelatorio::Ptr RelatorioCadPortaria() { return Relatorio(QStringLiteral("CadPortaria")); }
    iModelRelatorio::Ptr RelatorioExpedicao() { return Relatorio(QStringLiteral("Expedicao")); }
    iModelRelatorio::Ptr RelatorioFinanContasPagar() { return Relatorio(QStringLiteral("FinanContasPagar")); }
    iModelRelatorio::Ptr RelatorioFinanContasReceber()
    {
        return Relatorio(QStringLiteral("FinanContasReceber"));
    }
    iModelRelatorio::Ptr RelatorioFinanTransferenciaContas()
    {
        return Relatorio(QStringLiteral("FinanTransferenciaContas"));
    }
    iModelRelatorio::Ptr RelatorioFinanTransacoes() { return Relatorio(QStringLiteral("FinanTransacoes")); }

    virtual iRelatoriosProposta::Ptr RelatorioProposta() = 0;
    virtual iRelatoriosSolicitacao::Ptr RelatorioSolicitacao() = 0;
};

} // namespace tervalis::reports
