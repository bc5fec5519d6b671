/*
 * Hands out the request operations: deletions, copy, proposal import, regulation parameter fill,
 * and the nested update factory. Each getter creates its object on the first call and keeps it, so
 * every caller of one factory shares a single instance and any values set on it. UpdateSolicitacao
 * returns a TModelUtilsUpdateSolicitacaoFactory, which is lazy in turn. Objects handed out here
 * are separate from the deleters that TModelUtilsSolicitacaoTrocarProposta builds for itself.
 */
#include "model/operations/requests/TSolicitacaoFactory.h"

#include "model/operations/requests/TModelUtilsSolicitacaoAddParametrosPortaria.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirAnalise.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirParametros.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirPontoColeta.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirSolicitacao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoImportPropostaPontoColeta.h"
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComo.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoFactory.h"

namespace tervalis::model {

iModelUtilsSolicitacaoFactory::Ptr TSolicitacaoFactory::New()
{
    return Ptr(new TSolicitacaoFactory());
}

// Shared instance: ids and Progress set by one caller remain for the next.
iModelUtilsSolicitacaoAddParametrosPortaria::Ptr TSolicitacaoFactory::AddParametrosPortaria()
{
    if (!FAddParametrosPortaria)
        FAddParametrosPortaria = TModelUtilsSolicitacaoAddParametrosPortaria::New();
    return FAddParametrosPortaria;
}

iModelUtilsSolicitacaoExcluirAnalise::Ptr TSolicitacaoFactory::ExcluirAnalise()
{
    if (!FExcluirAnalise)
        FExcluirAnalise = TModelUtilsSolicitacaoExcluirAnalise::New();
    return FExcluirAnalise;
}

// This deleter is not the one TModelUtilsSolicitacaoTrocarProposta uses; that class creates its
// own.
iModelUtilsSolicitacaoExcluirParametros::Ptr TSolicitacaoFactory::ExcluirParametros()
{
    if (!FExcluirParametros)
        FExcluirParametros = TModelUtilsSolicitacaoExcluirParametros::New();
    return FExcluirParametros;
}

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr TSolicitacaoFactory::ExcluirPontoColeta()
{
    if (!FExcluirPontoColeta)
        FExcluirPontoColeta = TModelUtilsSolicitacaoExcluirPontoColeta::New();
    return FExcluirPontoColeta;
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr TSolicitacaoFactory::ExcluirSolicitacao()
{
    if (!FExcluirSolicitacao)
        FExcluirSolicitacao = TModelUtilsSolicitacaoExcluirSolicitacao::New();
    return FExcluirSolicitacao;
}

iModelUtilsSolicitacaoSalvarComo::Ptr TSolicitacaoFactory::SalvarComo()
{
    if (!FSalvarComo)
        FSalvarComo = TModelUtilsSolicitacaoSalvarComo::New();
    return FSalvarComo;
}

// Returns the nested factory, built once; its own getters are lazy too.
iModelUtilsUpdateSolicitacaoFactory::Ptr TSolicitacaoFactory::UpdateSolicitacao()
{
    if (!FUpdateSolicitacao)
        FUpdateSolicitacao = TModelUtilsUpdateSolicitacaoFactory::New();
    return FUpdateSolicitacao;
}

// Returns the point-and-parameter import of a proposal (ImportPropostaPontoColeta), not the
// PROPOSTA flag update, which is reached through UpdateSolicitacao()->ImportProposta().
iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr TSolicitacaoFactory::ImportProposta()
{
    if (!FImportProposta)
        FImportProposta = TModelUtilsSolicitacaoImportPropostaPontoColeta::New();
    return FImportProposta;
}

} // namespace tervalis::model
