/*
 * Sets ADD_PARAMETRO on one collection point of a request. IDPontoColeta and UpdateValue store the
 * point code and the value. QueryGravacao switches execution to the caller's query.
 * UpdatePontoColeta binds both values and runs the single UPDATE. Setters return the same object
 * so calls chain.
 */
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoStatusPontoColeta.h"

#include "core/TTervalisFormat.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr TModelUtilsUpdateSolicitacaoStatusPontoColeta::New()
{
    return Ptr(new TModelUtilsUpdateSolicitacaoStatusPontoColeta());
}

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr
TModelUtilsUpdateSolicitacaoStatusPontoColeta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // From here on FQuery runs statements through the given query, so the update joins whatever
    // transaction that query has open.
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr
TModelUtilsUpdateSolicitacaoStatusPontoColeta::IDPontoColeta(int AValue)
{
    FIDPontoColeta = AValue;
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr
TModelUtilsUpdateSolicitacaoStatusPontoColeta::UpdateValue(const QString& AValue)
{
    FUpdateValue = AValue;
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr
TModelUtilsUpdateSolicitacaoStatusPontoColeta::UpdatePontoColeta()
{
    try {
        // The int point code is bound as text. It stays 0 until IDPontoColeta is called.
        FQuery->Params(QStringLiteral("AddParametro"), FUpdateValue)
            ->Params(QStringLiteral("Codigo"), QString::number(FIDPontoColeta))
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        // Failures go to solicitacao::Falhar with kErro and this class's names.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
