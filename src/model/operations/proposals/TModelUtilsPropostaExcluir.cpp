/*
 * Runs a proposal's deletes. Each object binds one code to one DELETE and runs it, either through
 * a lent query or inside a transaction of its own, and wraps any failure with its own message
 * prefix. The whole-proposal kind runs no statement itself. It lends its query to the three
 * single-table objects in turn, so all of them share one transaction.
 */
#include "model/operations/proposals/TModelUtilsPropostaExcluir.h"

namespace tervalis::model {

TModelUtilsPropostaExcluirBase::TModelUtilsPropostaExcluirBase(const char* AClasse, const char* AUnidade,
                                                               QString ASQL, QString APrefixo)
    : FClasse(AClasse), FUnidade(AUnidade), FSQL(std::move(ASQL)), FPrefixo(std::move(APrefixo))
{
}

iModelUtilsPropostaExcluir::Ptr TModelUtilsPropostaExcluirBase::Proposta(const QString& AValue)
{
    // A blank or all-space code becomes "0", and any other value is stored unchanged. Calling
    // Excluir before any Proposta call also uses the default "0".
    FCodigo = AValue.trimmed().isEmpty() ? QStringLiteral("0") : AValue;
    return shared_from_this();
}

iModelUtilsPropostaExcluir::Ptr
TModelUtilsPropostaExcluirBase::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // Once a query is lent, Excluir neither starts nor commits a transaction; committing is left
    // to whoever lent the query.
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

void TModelUtilsPropostaExcluirBase::executar(const config::iModelConnectionQuery::Ptr& AQuery)
{
    // The same :CODIGO binding serves every kind; only FSQL differs between them.
    AQuery->Params(QStringLiteral("CODIGO"), FCodigo)->ExecuteSQL(FSQL);
}

iModelUtilsPropostaExcluir::Ptr TModelUtilsPropostaExcluirBase::Excluir()
{
    try {
        // The lambda calls the virtual executar, so the whole-proposal override also runs inside
        // this same transaction.
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) { executar(q); });
    } catch (const std::exception& e) {
        propostas::Falhar(FPrefixo, e, FClasse, FUnidade);
    }
    return shared_from_this();
}

TModelUtilsPropostaExcluirConsideracoes::TModelUtilsPropostaExcluirConsideracoes()
    : TModelUtilsPropostaExcluirBase(kClassName, kUnitName, kSQL, kPrefixo)
{
}

TModelUtilsPropostaExcluirParametros::TModelUtilsPropostaExcluirParametros()
    : TModelUtilsPropostaExcluirBase(kClassName, kUnitName, kSQL, kPrefixo)
{
}

TModelUtilsPropostaExcluirPontoColeta::TModelUtilsPropostaExcluirPontoColeta()
    : TModelUtilsPropostaExcluirBase(kClassName, kUnitName, kSQL, kPrefixo)
{
}

TModelUtilsPropostaExcluirProposta::TModelUtilsPropostaExcluirProposta()
    : TModelUtilsPropostaExcluirBase(kClassName, kUnitName, QString(), kPrefixo)
{
}

void TModelUtilsPropostaExcluirProposta::executar(const config::iModelConnectionQuery::Ptr& AQuery)
{
    // Each child gets this query, so none opens a transaction of its own. A throw from any child
    // stops the later ones and reaches the catch in Excluir. In an own transaction, TEscrita then
    // rolls back the deletes already done.
    TModelUtilsPropostaExcluirConsideracoes::New()->QueryGravacao(AQuery)->Proposta(FCodigo)->Excluir();
    TModelUtilsPropostaExcluirParametros::New()->QueryGravacao(AQuery)->Proposta(FCodigo)->Excluir();
    TModelUtilsPropostaExcluirPontoColeta::New()->QueryGravacao(AQuery)->Proposta(FCodigo)->Excluir();
}

} // namespace tervalis::model
