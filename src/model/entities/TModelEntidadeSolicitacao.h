/*
 * Declares the request entity; deleting runs ExcluirDependentes, which passes the row's code to a
 * request-delete utility that removes the dependants and the row in one transaction.
 */
#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelEntidadeSolicitacao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Solicitacao";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeSolicitacao();
    void ConfigCampos() override;
    // Analyses, points and parameter rows go before the request row.
    void ExcluirDependentes() override;

    // Made on the first delete and reused by later ones.
    iModelUtilsSolicitacaoExcluirSolicitacao::Ptr FExcluir;
};

} // namespace tervalis::model
