/*
 * Changes the proposal of a saved request. Trocar first requires a request code above zero. It
 * then points the parameter and point deleters at this object's own query and, inside
 * solicitacao::EmTransacao on that query, locks the request row, deletes its parameter rows and
 * points, and writes the new proposal code and number, the change time and the session user.
 * IdSolicitacao and Proposta only store values and return the same object, so both must be called
 * before Trocar.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoTrocarProposta.h"

#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirParametros.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirPontoColeta.h"

#include <QDateTime>

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoTrocarProposta;

// Both deleters are built once per object and reused by every Trocar; each call hands them the
// query again before use.
Self::TModelUtilsSolicitacaoTrocarProposta()
    : FParametros(TModelUtilsSolicitacaoExcluirParametros::New()),
      FPontos(TModelUtilsSolicitacaoExcluirPontoColeta::New())
{
}

iModelUtilsSolicitacaoTrocarProposta::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoTrocarProposta::Ptr Self::IdSolicitacao(int AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoTrocarProposta::Ptr Self::Proposta(const QVariant& ACodigo, const QString& ANumero)
{
    FIdProposta = ACodigo;
    FNumero = ANumero;
    return shared_from_this();
}

iModelUtilsSolicitacaoTrocarProposta::Ptr Self::Trocar()
{
    // Codes of 0 (the default when IdSolicitacao was never called) or below fail here, before any
    // query is touched or transaction opened.
    if (FIdSolicitacao <= 0)
        throw core::ExceptionTervalis(kErro + QStringLiteral("solicitação não informada."),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    try {
        const auto& query = FQuery.Ptr();
        const QString codigo = QString::number(FIdSolicitacao);
        // Giving the deleters this same query makes their deletes run inside the transaction
        // opened below rather than through their own queries.
        FParametros->QueryGravacao(query)->IdSolicitacao(codigo);
        FPontos->QueryGravacao(query)->IdSolicitacao(codigo);
        solicitacao::EmTransacao(*query, [&] {
            // FOR UPDATE holds the row until the transaction ends, so a second change of the same
            // request waits here; an empty result means the request was removed after it was
            // loaded.
            query->Params(QStringLiteral("Codigo"), QVariant(FIdSolicitacao))->OpenSQL(kSQLTrava);
            if (query->DataSet()->IsEmpty())
                throw core::ExceptionTervalis(QStringLiteral("a solicitação não existe mais."),
                                              QString::fromLatin1(kClassName),
                                              QString::fromLatin1(kUnitName));
            // The deletes come after the lock and before the update, so they run only for a
            // request that still exists and share its transaction.
            FParametros->ExcluirIdSolicitacao();
            FPontos->Excluir();
            // An empty number is written as SQL null; the code goes in as given, so a null
            // QVariant clears the proposal code.
            query->Params(QStringLiteral("IdProposta"), FIdProposta)
                ->Params(QStringLiteral("PropComercial"), FNumero.isEmpty() ? QVariant() : QVariant(FNumero))
                ->Params(QStringLiteral("DataAlteracao"), QVariant(QDateTime::currentDateTime()))
                ->Params(QStringLiteral("IdUsuario"), QVariant(TModelEntidade::IdUsuarioSessao()))
                ->Params(QStringLiteral("Codigo"), QVariant(FIdSolicitacao))
                ->ExecuteSQL(kSQLUpdate);
        });
    } catch (const std::exception& e) {
        // Any std::exception from the lock, deletes or update reaches solicitacao::Falhar with the
        // kErro prefix and this class's names.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    // Returns this object so calls can be chained.
    return shared_from_this();
}

} // namespace tervalis::model
