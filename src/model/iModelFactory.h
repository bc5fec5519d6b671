/*
 * Declares the factory interface through which the model families are reached. It has 16 pure
 * virtual accessors, and each returns a shared pointer to a family interface. Conexao,
 * Configuracao and Criptografia return types from the config namespace; the others return model
 * types. Only forward declarations are used, so a caller must include the header of each interface
 * it uses.
 */
#pragma once

#include <memory>

namespace tervalis::config {
class iModelConnectionFactory;
class iModelConfiguracao;
class iModelCriptografia;
} // namespace tervalis::config

namespace tervalis::model {

class iCodIdentificador;
class IModelEntidadeFactory;
class iModelUtilsExpedicaoFactory;
class iModelUtilsPatrimonioUpdate;
class iModelUtilsClienteFactory;
class iModelUtilsConsultaCEP;
class iModelUtilsConsultaCNPJ;
class iModelUtilsFinanceiroFactory;
class IModelLogin;
class iModelPesquisaFactory;
class iModelPortariaFactory;
class iModelUtilsPropostaFactory;
class iModelUtilsSolicitacaoFactory;

// The model factory: one member per model family, each made on its first request and the same one
// returned afterwards. Members are added here, in their slot order, as their families are built.
class iModelFactory
{
public:
    // Allows an implementation to be destroyed through a pointer to this interface.
    virtual ~iModelFactory() = default;

    // Each accessor is pure virtual, so an implementation must provide every one of them.
    virtual std::shared_ptr<iCodIdentificador> CodIdentificador() = 0;
    virtual std::shared_ptr<config::iModelConnectionFactory> Conexao() = 0;
    virtual std::shared_ptr<config::iModelConfiguracao> Configuracao() = 0;
    virtual std::shared_ptr<iModelUtilsConsultaCNPJ> ConsultaCNPJ() = 0;
    virtual std::shared_ptr<iModelUtilsConsultaCEP> ConsultaCEP() = 0;
    virtual std::shared_ptr<iModelUtilsClienteFactory> Cliente() = 0;
    virtual std::shared_ptr<config::iModelCriptografia> Criptografia() = 0;
    virtual std::shared_ptr<IModelEntidadeFactory> Entidade() = 0;
    virtual std::shared_ptr<iModelUtilsExpedicaoFactory> Expedicao() = 0;
    virtual std::shared_ptr<iModelUtilsFinanceiroFactory> Financeiro() = 0;
    virtual std::shared_ptr<IModelLogin> Login() = 0;
    virtual std::shared_ptr<iModelPesquisaFactory> Pesquisa() = 0;
    virtual std::shared_ptr<iModelPortariaFactory> Portaria() = 0;
    virtual std::shared_ptr<iModelUtilsPropostaFactory> Proposta() = 0;
    virtual std::shared_ptr<iModelUtilsSolicitacaoFactory> Solicitacao() = 0;
    virtual std::shared_ptr<iModelUtilsPatrimonioUpdate> UpdatePatrimonio() = 0;
};
using iModelFactoryPtr = std::shared_ptr<iModelFactory>;

} // namespace tervalis::model
