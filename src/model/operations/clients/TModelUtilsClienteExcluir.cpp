/*
 * Deletes a client together with its engineer links. Both DELETE statements run on the object's
 * one query inside EmTransacao, so either both take effect or neither does. IdCliente must be set
 * before Excluir. Any failure reaches the caller as an ExceptionTervalis with the server's text.
 */
#include "model/operations/clients/TModelUtilsClienteExcluir.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "model/operations/TOperacaoTransacao.h"
#include "model/operations/clients/TModelUtilsClienteErro.h"

namespace tervalis::model {

TModelUtilsClienteExcluir::TModelUtilsClienteExcluir()
    : FQuery(config::TModelConnectionFactory::New()->Query())
{
}

iModelUtilsClienteExcluir::Ptr TModelUtilsClienteExcluir::New()
{
    return Ptr(new TModelUtilsClienteExcluir());
}

iModelUtilsClienteExcluir::Ptr TModelUtilsClienteExcluir::IdCliente(const QString& AId)
{
    FIdCliente = AId;
    return shared_from_this();
}

iModelUtilsClienteExcluir::Ptr TModelUtilsClienteExcluir::Excluir()
{
    try {
        // EmTransacao joins a transaction already open on FQuery or runs its own, and runs the
        // lambda again when the pooler undid it. That is why both parameters are set inside the
        // lambda on every attempt.
        EmTransacao(*FQuery, [&] {
            // Links go first; if the client row then cannot be deleted, the rollback restores
            // them.
            FQuery->Params(QStringLiteral("CODIGO"), FIdCliente)->ExecuteSQL(kSQL);
            FQuery->Params(QStringLiteral("CODIGO"), FIdCliente)->ExecuteSQL(kSQLCliente);
        });
    } catch (const std::exception& e) {
        // Every failure, including one after the last repeat, is wrapped with this class's names
        // and only the server text of the inner error.
        throw core::ExceptionTervalis(QStringLiteral("Erro ao deletar o cliente. Retorno do servidor: ") +
                                          clientes::TextoDoErro(e),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    return shared_from_this();
}

} // namespace tervalis::model
