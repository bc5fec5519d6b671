/*
 * Sets the FINANCEIRO status of one request. The setters store the request code and the status
 * text. Update writes them, with the current time as DATA_ALTERACAO, on the query given through
 * QueryGravacao.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoStatusFinanceiro.h"

#include "core/TTervalisFormat.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsSolicitacaoStatusFinanceiro::Ptr TModelUtilsSolicitacaoStatusFinanceiro::New()
{
    return Ptr(new TModelUtilsSolicitacaoStatusFinanceiro());
}

iModelUtilsSolicitacaoStatusFinanceiro::Ptr
TModelUtilsSolicitacaoStatusFinanceiro::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusFinanceiro::Ptr
TModelUtilsSolicitacaoStatusFinanceiro::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusFinanceiro::Ptr
TModelUtilsSolicitacaoStatusFinanceiro::Status(const QString& AValue)
{
    FStatus = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoStatusFinanceiro::Ptr TModelUtilsSolicitacaoStatusFinanceiro::Update()
{
    try {
        // The status is written verbatim. The request copier writes "NÃO" into new copies, and
        // this method accepts any text without checking it.
        FQuery->Params(QStringLiteral("Financeiro"), FStatus)
            ->Params(QStringLiteral("DataAlteracao"),
                     core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
            ->Params(QStringLiteral("Codigo"), FIdSolicitacao)
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        // Only std::exception is routed to solicitacao::Falhar. Other exception types pass
        // straight through.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
