/*
 * Sets the in-collection flag of one request. The setters store the request code and the flag.
 * Update writes them, with the current time as DATA_ALTERACAO, on the query given through
 * QueryGravacao.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoStatusColeta.h"

#include "core/TTervalisFormat.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsSolicitacaoStatusColeta::Ptr TModelUtilsSolicitacaoStatusColeta::New()
{
    return Ptr(new TModelUtilsSolicitacaoStatusColeta());
}

iModelUtilsSolicitacaoStatusColeta::Ptr
TModelUtilsSolicitacaoStatusColeta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusColeta::Ptr
TModelUtilsSolicitacaoStatusColeta::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusColeta::Ptr TModelUtilsSolicitacaoStatusColeta::EmColeta(bool AValue)
{
    FEmColeta = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusColeta::Ptr TModelUtilsSolicitacaoStatusColeta::Update()
{
    try {
        // The flag is bound as the text "1" or "0", not as a boolean. The time is formatted by
        // TTervalisFormat::ToDateTime at the moment of the call.
        FQuery->Params(QStringLiteral("EmColeta"), FEmColeta ? QStringLiteral("1") : QStringLiteral("0"))
            ->Params(QStringLiteral("DataAlteracao"),
                     core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
            ->Params(QStringLiteral("Codigo"), FIdSolicitacao)
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        // Only std::exception is routed to solicitacao::Falhar, together with kErro and the class
        // and unit names. Other exception types pass straight through.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
