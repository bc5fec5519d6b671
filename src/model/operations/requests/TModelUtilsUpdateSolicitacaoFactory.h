/*
 * Declares the lazy factory for request update operations. Only New can build it, and it holds one
 * pointer per operation, each empty until its getter first runs.
 */
#pragma once

#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

class TModelUtilsUpdateSolicitacaoFactory final : public iModelUtilsUpdateSolicitacaoFactory
{
public:
    static constexpr auto kClassName = "TModelUtilsUpdateSolicitacaoFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Update.Solicitacao.Factory";
    static Ptr New();

    iModelUtilsUpdateSolicitacaoImportProposta::Ptr ImportProposta() override;
    iModelUtilsSolicitacaoStatusColeta::Ptr StatusColetaSolicitacao() override;
    iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr StatusPontoColeta() override;
    iModelUtilsSolicitacaoStatusFinanceiro::Ptr StatusFinanceiro() override;

private:
    // Private so that New, and so a shared_ptr, is the only way to obtain an instance.
    TModelUtilsUpdateSolicitacaoFactory() = default;
    // Null until ImportProposta() first runs; afterwards it is never replaced.
    iModelUtilsUpdateSolicitacaoImportProposta::Ptr FImportProposta;
    iModelUtilsSolicitacaoStatusColeta::Ptr FStatusColeta;
    iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr FStatusPontoColeta;
    iModelUtilsSolicitacaoStatusFinanceiro::Ptr FStatusFinanceiro;
};

} // namespace tervalis::model
