/*
 * Reads and writes a user's rows in cad_usuarios_permissoes. The write helpers open their own
 * query, while Ler reuses a query the caller holds by reference. Substituir wraps
 * delete-then-insert in one transaction. Acrescentar only inserts and opens no transaction of its
 * own. Every write first passes ExigirUsuario, which rejects a user code that is not an integer.
 */
#include "model/access/TModelControleAcessoPermissoes.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace tervalis::model {

config::iModelConnectionQuery::Ptr TModelControleAcessoPermissoes::NovaQuery()
{
    // A new connection factory on each call, not the one kept by TModelFactory.
    return config::TModelConnectionFactory::New()->Query();
}

QStringList TModelControleAcessoPermissoes::Ler(config::iModelConnectionQuery::Ptr& AQuery,
                                                const QString& ASql, const QString& AIdUsuario)
{
    if (!AQuery)
        AQuery = NovaQuery();
    try {
        AQuery->Params(QStringLiteral("USUARIO"), AIdUsuario)->OpenSQL(ASql);
    } catch (...) {
        // Clearing the caller's pointer after a failure makes the next Ler build a fresh query;
        // the exception still propagates.
        AQuery.reset();
        throw;
    }
    QStringList out;
    data::DataSet* ds = AQuery->DataSet();
    // The field is looked up once and then read on each row. An empty result gives an empty list.
    data::Field* acesso = ds->FieldByName(QStringLiteral("ACESSO"));
    for (ds->First(); !ds->Eof(); ds->Next())
        out.append(acesso->AsString());
    return out;
}

void TModelControleAcessoPermissoes::Inserir(const config::iModelConnectionQuery::Ptr& AQuery,
                                             const QString& AIdUsuario, const QString& AAcesso)
{
    AQuery->Params(QStringLiteral("ID_USUARIO"), AIdUsuario)
        ->Params(QStringLiteral("ACESSO"), AAcesso)
        ->ExecuteSQL(kSqlInsert);
}

void TModelControleAcessoPermissoes::Deletar(const config::iModelConnectionQuery::Ptr& AQuery,
                                             const QString& AIdUsuario)
{
    AQuery->Params(QStringLiteral("USUARIO"), AIdUsuario)->ExecuteSQL(kSqlDelete);
}

void TModelControleAcessoPermissoes::Acrescentar(const QString& AIdUsuario, const QStringList& AAcessos)
{
    ExigirUsuario(AIdUsuario, kClassName, kUnitName);
    // The user code is still validated before this early return, so a bad code throws even when
    // there is nothing to add.
    if (AAcessos.isEmpty())
        return;
    const config::iModelConnectionQuery::Ptr query = NovaQuery();
    for (const QString& acesso : AAcessos)
        Inserir(query, AIdUsuario, acesso);
}

void TModelControleAcessoPermissoes::Substituir(const QString& AIdUsuario, const QStringList& AAcessos)
{
    ExigirUsuario(AIdUsuario, kClassName, kUnitName);
    const config::iModelConnectionQuery::Ptr query = NovaQuery();
    query->StartTransaction();
    try {
        // With an empty AAcessos this only deletes, leaving the user with no rows.
        Deletar(query, AIdUsuario);
        for (const QString& acesso : AAcessos)
            Inserir(query, AIdUsuario, acesso);
        query->Commit();
    } catch (...) {
        try {
            // An error from Rollback is swallowed so that throw; rethrows the original failure.
            query->Rollback();
        } catch (...) {
            // the statement's own error is the one worth reporting
        }
        throw;
    }
}

void TModelControleAcessoPermissoes::ExigirUsuario(const QString& AIdUsuario, const char* AClassName,
                                                   const char* AUnitName)
{
    bool ok = false;
    // Only the parse result matters: "12" and "-3" pass, while "" and "abc" throw.
    AIdUsuario.toInt(&ok);
    if (!ok)
        throw core::ExceptionTervalis(QStringLiteral("Código de usuário inválido: \"") + AIdUsuario +
                                          QStringLiteral("\"."),
                                      QString::fromLatin1(AClassName), QString::fromLatin1(AUnitName));
}

QString TModelControleAcessoPermissoes::Identificacao(const QString& AIdUsuario)
{
    const config::iModelConnectionQuery::Ptr query = NovaQuery();
    query->Params(QStringLiteral("Codigo"), AIdUsuario.trimmed())
        ->OpenSQL(QStringLiteral("select USUARIO, NOME_COMPLETO from cad_usuario where CODIGO = :Codigo"));
    data::DataSet* ds = query->DataSet();
    if (ds->IsEmpty())
        return {};
    const QString login = ds->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed();
    const QString nome = ds->FieldByName(QStringLiteral("NOME_COMPLETO"))->AsString().trimmed();
    // For example, login "adm" with name "Administrador" gives "adm - Administrador". An empty
    // name, or one equal to the login, gives just "adm".
    return nome.isEmpty() || nome == login ? login : login + QStringLiteral(" - ") + nome;
}

} // namespace tervalis::model
