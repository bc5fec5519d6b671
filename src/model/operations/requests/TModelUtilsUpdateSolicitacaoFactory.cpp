/*
 * Hands out the request update operations. Each getter creates its operation on the first call and
 * returns that same instance on every later call. Values and any query given through QueryGravacao
 * therefore stay set on the shared instance between callers.
 */
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoFactory.h"

#include "model/operations/requests/TModelUtilsSolicitacaoStatusColeta.h"
#include "model/operations/requests/TModelUtilsSolicitacaoStatusFinanceiro.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoImportProposta.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoStatusPontoColeta.h"

namespace tervalis::model {

iModelUtilsUpdateSolicitacaoFactory::Ptr TModelUtilsUpdateSolicitacaoFactory::New()
{
    return Ptr(new TModelUtilsUpdateSolicitacaoFactory());
}

// One caller's IdSolicitacao or QueryGravacao on this instance is still set when the next caller
// gets it.
iModelUtilsUpdateSolicitacaoImportProposta::Ptr TModelUtilsUpdateSolicitacaoFactory::ImportProposta()
{
    if (!FImportProposta)
        FImportProposta = TModelUtilsUpdateSolicitacaoImportProposta::New();
    return FImportProposta;
}

// Same lazy pattern; the interface method name ends in Solicitacao while the member is
// FStatusColeta.
iModelUtilsSolicitacaoStatusColeta::Ptr TModelUtilsUpdateSolicitacaoFactory::StatusColetaSolicitacao()
{
    if (!FStatusColeta)
        FStatusColeta = TModelUtilsSolicitacaoStatusColeta::New();
    return FStatusColeta;
}

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr TModelUtilsUpdateSolicitacaoFactory::StatusPontoColeta()
{
    if (!FStatusPontoColeta)
        FStatusPontoColeta = TModelUtilsUpdateSolicitacaoStatusPontoColeta::New();
    return FStatusPontoColeta;
}

iModelUtilsSolicitacaoStatusFinanceiro::Ptr TModelUtilsUpdateSolicitacaoFactory::StatusFinanceiro()
{
    if (!FStatusFinanceiro)
        FStatusFinanceiro = TModelUtilsSolicitacaoStatusFinanceiro::New();
    return FStatusFinanceiro;
}

} // namespace tervalis::model
