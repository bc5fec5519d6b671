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

// Every getter makes its document on the first call and returns the same one afterwards.
class iModelRelatoriosFactory
{
public:
    using Ptr = std::shared_ptr<iModelRelatoriosFactory>;
    virtual ~iModelRelatoriosFactory() = default;
    virtual iModelRelatorio::Ptr RelatorioCadAnalise() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadBancos() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadClientes() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadCondicaoPagamento() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadConsideracoes() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadContas() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadEngenheiro() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadFormaPagamento() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadFornecedor() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadFuncionarios() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadMatriz() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadParametros() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadPatrimonio() = 0;
    virtual iModelRelatorio::Ptr RelatorioCadPortaria() = 0;
    virtual iModelRelatorio::Ptr RelatorioExpedicao() = 0;
    virtual iModelRelatorio::Ptr RelatorioFinanContasPagar() = 0;
    virtual iModelRelatorio::Ptr RelatorioFinanContasReceber() = 0;
    virtual iModelRelatorio::Ptr RelatorioFinanTransferenciaContas() = 0;
    virtual iModelRelatorio::Ptr RelatorioFinanTransacoes() = 0;
    virtual iRelatoriosProposta::Ptr RelatorioProposta() = 0;
    virtual iRelatoriosSolicitacao::Ptr RelatorioSolicitacao() = 0;
};

} // namespace tervalis::reports
