/*
 * Builds the model layer's services on demand and keeps each one, so every getter of one factory
 * object hands out the same instance on every call. Each accessor checks its shared_ptr field,
 * creates the concrete implementation through that type's New() the first time the field is null,
 * and returns the stored pointer from then on. Callers share ownership of what they get back, so a
 * service can outlive the factory if a caller keeps it.
 */
#include "model/TModelFactory.h"

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "config/TModelCriptografia.h"
#include "model/access/TModelLogin.h"
#include "model/codes/TCodIdentificador.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/lookups/TModelUtilsConsultaCEP.h"
#include "model/lookups/TModelUtilsConsultaCNPJ.h"
#include "model/operations/clients/TModelUtilsClienteFactory.h"
#include "model/operations/expedition/TModelUtilsExpedicaoFactory.h"
#include "model/operations/expedition/TModelUtilsPatrimonioUpdate.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"
#include "model/operations/proposals/TPropostaFactory.h"
#include "model/operations/regulations/TModelPortaria.h"
#include "model/operations/requests/TSolicitacaoFactory.h"
#include "model/search/TModelPesquisaFactory.h"

namespace tervalis::model {

iModelFactoryPtr TModelFactory::New()
{
    // The object is handed out through the interface pointer type, so callers only reach it
    // through the iModelFactory getters.
    return std::make_shared<TModelFactory>();
}

std::shared_ptr<iCodIdentificador> TModelFactory::CodIdentificador()
{
    // Same pattern in every getter below: the first call creates, and later calls return the kept
    // object, so state a caller sets on it is still there for the next caller.
    if (!FCodIdentificador)
        FCodIdentificador = TCodIdentificador::New();
    return FCodIdentificador;
}

std::shared_ptr<config::iModelConnectionFactory> TModelFactory::Conexao()
{
    // Other model code in this document calls config::TModelConnectionFactory::New() directly
    // rather than going through this cached instance, so those callers do not share it.
    if (!FConexao)
        FConexao = config::TModelConnectionFactory::New();
    return FConexao;
}

std::shared_ptr<config::iModelConfiguracao> TModelFactory::Configuracao()
{
    if (!FConfiguracao)
        FConfiguracao = config::TModelConfiguracao::New();
    return FConfiguracao;
}

std::shared_ptr<iModelUtilsConsultaCNPJ> TModelFactory::ConsultaCNPJ()
{
    if (!FConsultaCNPJ)
        FConsultaCNPJ = TModelUtilsConsultaCNPJ::New();
    return FConsultaCNPJ;
}

std::shared_ptr<iModelUtilsConsultaCEP> TModelFactory::ConsultaCEP()
{
    if (!FConsultaCEP)
        FConsultaCEP = TModelUtilsConsultaCEP::New();
    return FConsultaCEP;
}

std::shared_ptr<iModelUtilsClienteFactory> TModelFactory::Cliente()
{
    if (!FCliente)
        FCliente = TModelUtilsClienteFactory::New();
    return FCliente;
}

std::shared_ptr<config::iModelCriptografia> TModelFactory::Criptografia()
{
    if (!FCriptografia)
        FCriptografia = config::TModelCriptografia::New();
    return FCriptografia;
}

std::shared_ptr<IModelEntidadeFactory> TModelFactory::Entidade()
{
    if (!FEntidade)
        FEntidade = TModelEntidadeFactory::New();
    return FEntidade;
}

std::shared_ptr<iModelUtilsExpedicaoFactory> TModelFactory::Expedicao()
{
    if (!FExpedicao)
        FExpedicao = TModelUtilsExpedicaoFactory::New();
    return FExpedicao;
}

std::shared_ptr<iModelUtilsFinanceiroFactory> TModelFactory::Financeiro()
{
    if (!FFinanceiro)
        FFinanceiro = TModelUtilsFinanceiroFactory::New();
    return FFinanceiro;
}

std::shared_ptr<IModelLogin> TModelFactory::Login()
{
    // The kept login object also keeps the user name and password last set through Usuario and
    // Senha, and its query, from one Logar call to the next.
    if (!FLogin)
        FLogin = TModelLogin::New();
    return FLogin;
}

std::shared_ptr<iModelPesquisaFactory> TModelFactory::Pesquisa()
{
    if (!FPesquisa)
        FPesquisa = TModelPesquisaFactory::New();
    return FPesquisa;
}

std::shared_ptr<iModelPortariaFactory> TModelFactory::Portaria()
{
    if (!FPortaria)
        FPortaria = TModelPortariaFactory::New();
    return FPortaria;
}

std::shared_ptr<iModelUtilsPropostaFactory> TModelFactory::Proposta()
{
    if (!FProposta)
        FProposta = TPropostaFactory::New();
    return FProposta;
}

std::shared_ptr<iModelUtilsSolicitacaoFactory> TModelFactory::Solicitacao()
{
    if (!FSolicitacao)
        FSolicitacao = TSolicitacaoFactory::New();
    return FSolicitacao;
}

std::shared_ptr<iModelUtilsPatrimonioUpdate> TModelFactory::UpdatePatrimonio()
{
    if (!FUpdatePatrimonio)
        FUpdatePatrimonio = TModelUtilsPatrimonioUpdate::New();
    return FUpdatePatrimonio;
}

} // namespace tervalis::model
