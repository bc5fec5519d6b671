/*
 * Declares the concrete model factory behind iModelFactory. It has one lazily filled shared_ptr
 * field per service. Each getter override fills and returns its own field, so the fields are
 * independent of each other and can be reached in any order.
 */
#pragma once

#include "model/iModelFactory.h"

namespace tervalis::model {

class TModelFactory final : public iModelFactory
{
public:
    // The only way to get an instance; it is returned as a shared pointer to the interface.
    static iModelFactoryPtr New();

    std::shared_ptr<iCodIdentificador> CodIdentificador() override;
    std::shared_ptr<config::iModelConnectionFactory> Conexao() override;
    std::shared_ptr<config::iModelConfiguracao> Configuracao() override;
    std::shared_ptr<iModelUtilsConsultaCNPJ> ConsultaCNPJ() override;
    std::shared_ptr<iModelUtilsConsultaCEP> ConsultaCEP() override;
    std::shared_ptr<iModelUtilsClienteFactory> Cliente() override;
    std::shared_ptr<config::iModelCriptografia> Criptografia() override;
    std::shared_ptr<IModelEntidadeFactory> Entidade() override;
    std::shared_ptr<iModelUtilsExpedicaoFactory> Expedicao() override;
    std::shared_ptr<iModelUtilsFinanceiroFactory> Financeiro() override;
    std::shared_ptr<IModelLogin> Login() override;
    std::shared_ptr<iModelPesquisaFactory> Pesquisa() override;
    std::shared_ptr<iModelPortariaFactory> Portaria() override;
    std::shared_ptr<iModelUtilsPropostaFactory> Proposta() override;
    std::shared_ptr<iModelUtilsSolicitacaoFactory> Solicitacao() override;
    std::shared_ptr<iModelUtilsPatrimonioUpdate> UpdatePatrimonio() override;

private:
    // Every field below starts null and is set only by its getter's first call. None is ever
    // cleared, so each service lives at least as long as this factory.
    std::shared_ptr<iCodIdentificador> FCodIdentificador;
    std::shared_ptr<config::iModelConnectionFactory> FConexao;
    std::shared_ptr<config::iModelConfiguracao> FConfiguracao;
    std::shared_ptr<iModelUtilsConsultaCNPJ> FConsultaCNPJ;
    std::shared_ptr<iModelUtilsConsultaCEP> FConsultaCEP;
    std::shared_ptr<iModelUtilsClienteFactory> FCliente;
    std::shared_ptr<config::iModelCriptografia> FCriptografia;
    std::shared_ptr<IModelEntidadeFactory> FEntidade;
    std::shared_ptr<iModelUtilsExpedicaoFactory> FExpedicao;
    std::shared_ptr<iModelUtilsFinanceiroFactory> FFinanceiro;
    std::shared_ptr<IModelLogin> FLogin;
    std::shared_ptr<iModelPesquisaFactory> FPesquisa;
    std::shared_ptr<iModelPortariaFactory> FPortaria;
    std::shared_ptr<iModelUtilsPropostaFactory> FProposta;
    std::shared_ptr<iModelUtilsSolicitacaoFactory> FSolicitacao;
    std::shared_ptr<iModelUtilsPatrimonioUpdate> FUpdatePatrimonio;
};

} // namespace tervalis::model
