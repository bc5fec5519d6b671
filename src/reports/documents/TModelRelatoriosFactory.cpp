#include "reports/documents/TModelRelatoriosFactory.h"

#include "reports/documents/TModelRelatorio.h"
#include "reports/documents/TRelatoriosProposta.h"
#include "reports/documents/TRelatoriosSolicitacao.h"

namespace tervalis::reports {

namespace {

iModelRelatorio::Ptr member(iModelRelatorio::Ptr& AField, const QString& ANome)
{
    if (!AField)
        AField = TModelRelatorio::New(ANome);
    return AField;
}

} // namespace

iModelRelatoriosFactory::Ptr TModelRelatoriosFactory::New()
{
    return Ptr(new TModelRelatoriosFactory());
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadAnalise()
{
    return member(FRelatorioCadAnalise, QStringLiteral("CadAnalise"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadBancos()
{
    return member(FRelatorioCadBancos, QStringLiteral("CadBancos"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadClientes()
{
    return member(FRelatorioCadClientes, QStringLiteral("CadClientes"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadCondicaoPagamento()
{
    return member(FRelatorioCadCondicaoPagamento, QStringLiteral("CadCondicaoPagamento"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadConsideracoes()
{
    return member(FRelatorioCadConsideracoes, QStringLiteral("CadConsideracao"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadContas()
{
    return member(FRelatorioCadContas, QStringLiteral("CadContas"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadEngenheiro()
{
    return member(FRelatorioCadEngenheiro, QStringLiteral("CadEngenheiro"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadFormaPagamento()
{
    return member(FRelatorioCadFormaPagamento, QStringLiteral("CadFormaPagamento"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadFornecedor()
{
    return member(FRelatorioCadFornecedor, QStringLiteral("CadFornecedor"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadFuncionarios()
{
    return member(FRelatorioCadFuncionarios, QStringLiteral("CadFuncionarios"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadMatriz()
{
    return member(FRelatorioCadMatriz, QStringLiteral("CadMatriz"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadParametros()
{
    return member(FRelatorioCadParametros, QStringLiteral("CadParametros"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadPatrimonio()
{
    return member(FRelatorioCadPatrimonio, QStringLiteral("CadPatrimonio"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioCadPortaria()
{
    return member(FRelatorioCadPortaria, QStringLiteral("CadPortaria"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioExpedicao()
{
    return member(FRelatorioExpedicao, QStringLiteral("Expedicao"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioFinanContasPagar()
{
    return member(FRelatorioFinanContasPagar, QStringLiteral("FinanContasPagar"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioFinanContasReceber()
{
    return member(FRelatorioFinanContasReceber, QStringLiteral("FinanContasReceber"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioFinanTransferenciaContas()
{
    return member(FRelatorioFinanTransferenciaContas, QStringLiteral("FinanTransferenciaContas"));
}

iModelRelatorio::Ptr TModelRelatoriosFactory::RelatorioFinanTransacoes()
{
    return member(FRelatorioFinanTransacoes, QStringLiteral("FinanTransacoes"));
}

iRelatoriosProposta::Ptr TModelRelatoriosFactory::RelatorioProposta()
{
    if (!FRelatorioProposta)
        FRelatorioProposta = TRelatoriosProposta::New();
    return FRelatorioProposta;
}

iRelatoriosSolicitacao::Ptr TModelRelatoriosFactory::RelatorioSolicitacao()
{
    if (!FRelatorioSolicitacao)
        FRelatorioSolicitacao = TRelatoriosSolicitacao::New();
    return FRelatorioSolicitacao;
}

} // namespace tervalis::reports
