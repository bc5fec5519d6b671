/*
 * Copies the engineer links of one client to a newly created client. FQueryPesquisa reads the
 * source links, and one insert per link goes through the write query. That query is the caller's,
 * when QueryGravacao gave one, and then the caller owns the transaction. Otherwise it is this
 * object's FQueryEngenheiro inside a transaction of its own. Set IdClientePesquisa and
 * IdNewCliente before SalvarComo; the setters return the object so they chain.
 */
#include "model/operations/clients/TModelUtilsClienteEngenheiro.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/clients/TModelUtilsClienteErro.h"

namespace tervalis::model {

// Reading and writing use separate query objects, so opening the search does not disturb the
// parameters of the insert query.
TModelUtilsClienteEngenheiro::TModelUtilsClienteEngenheiro()
    : FQueryPesquisa(config::TModelConnectionFactory::New()->Query()),
      FQueryEngenheiro(config::TModelConnectionFactory::New()->Query())
{
}

iModelUtilsClienteEngenheiro::Ptr TModelUtilsClienteEngenheiro::New()
{
    // The constructor is private, so make_shared cannot reach it, and the shared_ptr is built from
    // new directly.
    return Ptr(new TModelUtilsClienteEngenheiro());
}

iModelUtilsClienteEngenheiro::Ptr TModelUtilsClienteEngenheiro::IdClientePesquisa(const QString& AId)
{
    FIdClientePesquisa = AId;
    return shared_from_this();
}

iModelUtilsClienteEngenheiro::Ptr TModelUtilsClienteEngenheiro::IdNewCliente(const QString& AId)
{
    FIdNewCliente = AId;
    return shared_from_this();
}

iModelUtilsClienteEngenheiro::Ptr
TModelUtilsClienteEngenheiro::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // Once set, every SalvarComo writes through this query and never starts, commits or rolls
    // back; the caller's transaction decides whether the links are kept.
    FQueryExterna = std::move(AQuery);
    return shared_from_this();
}

void TModelUtilsClienteEngenheiro::copiar(config::iModelConnectionQuery& AGravacao)
{
    FQueryPesquisa->Params(QStringLiteral("CODIGO"), FIdClientePesquisa)->OpenSQL(kSQLPesquisa);
    data::DataSet* links = FQueryPesquisa->DataSet();
    // A client with no engineer links is not an error: nothing is written and no transaction is
    // touched.
    if (links->IsEmpty())
        return;
    // The session user id is taken once and stamped on every inserted link.
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    // One insert per source row: the new client id with that row's engineer id and name.
    for (links->First(); !links->Eof(); links->Next()) {
        AGravacao.Params(QStringLiteral("ID_CLIENTE"), FIdNewCliente)
            ->Params(QStringLiteral("ID_ENGENHEIRO"),
                     links->FieldByName(QStringLiteral("ID_ENGENHEIRO"))->Value())
            ->Params(QStringLiteral("NOME_ENGENHEIRO"),
                     links->FieldByName(QStringLiteral("NOME_ENGENHEIRO"))->Value())
            ->Params(QStringLiteral("ID_USUARIO"), usuario)
            ->ExecuteSQL(kSQLInsert);
    }
}

iModelUtilsClienteEngenheiro::Ptr TModelUtilsClienteEngenheiro::SalvarComo()
{
    // Only after a failed run are both queries replaced; the external query is kept, since it
    // belongs to the caller.
    if (FRenovarQueries) {
        FQueryPesquisa = config::TModelConnectionFactory::New()->Query();
        FQueryEngenheiro = config::TModelConnectionFactory::New()->Query();
        FRenovarQueries = false;
    }
    try {
        if (FQueryExterna) {
            copiar(*FQueryExterna);
        } else {
            // On its own the copy is all or nothing as well.
            FQueryEngenheiro->StartTransaction();
            try {
                copiar(*FQueryEngenheiro);
                FQueryEngenheiro->Commit();
            } catch (...) {
                // A failing rollback is swallowed so that the error which caused it is what
                // reaches the outer handler.
                try {
                    FQueryEngenheiro->Rollback();
                } catch (...) {
                }
                throw;
            }
        }
    } catch (const std::exception& e) {
        // A failed statement keeps its parameters remembered in the query; the next run gets
        // fresh ones.
        FRenovarQueries = true;
        // TextoDoErro drops the class and unit names a nested ExceptionTervalis carries, so the
        // message holds only the server's text after this prefix.
        throw core::ExceptionTervalis(QStringLiteral("Erro ao salvar o engenheiro. Retorno do servidor: ") +
                                          clientes::TextoDoErro(e),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    return shared_from_this();
}

} // namespace tervalis::model
