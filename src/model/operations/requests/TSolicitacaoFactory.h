/*
 * Declares the top-level factory for request operations. It keeps one pointer per operation,
 * filled on first use. Instances come only from New. Each getter returns a member-held shared_ptr,
 * so the objects live as long as the factory or any caller that still holds them.
 */
#pragma once

#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// Each member is made on its first request and the same one returned afterwards.
class TSolicitacaoFactory final : public iModelUtilsSolicitacaoFactory
{
public:
    static constexpr auto kClassName = "TSolicitacaoFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Factory";
    static Ptr New();

    iModelUtilsSolicitacaoAddParametrosPortaria::Ptr AddParametrosPortaria() override;
    iModelUtilsSolicitacaoExcluirAnalise::Ptr ExcluirAnalise() override;
    iModelUtilsSolicitacaoExcluirParametros::Ptr ExcluirParametros() override;
    iModelUtilsSolicitacaoExcluirPontoColeta::Ptr ExcluirPontoColeta() override;
    iModelUtilsSolicitacaoExcluirSolicitacao::Ptr ExcluirSolicitacao() override;
    iModelUtilsSolicitacaoSalvarComo::Ptr SalvarComo() override;
    iModelUtilsUpdateSolicitacaoFactory::Ptr UpdateSolicitacao() override;
    iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr ImportProposta() override;

private:
    // Private; callers must use New, which returns the factory wrapped in a shared_ptr.
    TSolicitacaoFactory() = default;
    // This and each pointer below stay null until the matching getter's first call.
    iModelUtilsSolicitacaoAddParametrosPortaria::Ptr FAddParametrosPortaria;
    iModelUtilsSolicitacaoExcluirAnalise::Ptr FExcluirAnalise;
    iModelUtilsSolicitacaoExcluirParametros::Ptr FExcluirParametros;
    iModelUtilsSolicitacaoExcluirPontoColeta::Ptr FExcluirPontoColeta;
    iModelUtilsSolicitacaoExcluirSolicitacao::Ptr FExcluirSolicitacao;
    iModelUtilsSolicitacaoSalvarComo::Ptr FSalvarComo;
    // Holds the nested update factory, not a single operation.
    iModelUtilsUpdateSolicitacaoFactory::Ptr FUpdateSolicitacao;
    iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr FImportProposta;
};

} // namespace tervalis::model
