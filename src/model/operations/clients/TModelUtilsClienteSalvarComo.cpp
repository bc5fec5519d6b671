/*
 * Copies a client row to a new row and its engineer links to the new key. FQueryPesquisa reads the
 * source. FQueryCliente inserts the row, and the TModelUtilsClienteEngenheiro helper writes its
 * links through that same query, so both writes share one transaction. Call IdClientePesquisa,
 * then SalvarComo, then read IdNewCliente. After any failure the next run rebuilds the queries and
 * the helper.
 */
#include "model/operations/clients/TModelUtilsClienteSalvarComo.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/clients/TModelUtilsClienteEngenheiro.h"
#include "model/operations/clients/TModelUtilsClienteErro.h"

namespace tervalis::model {

// Besides kColunas, the insert needs only ID_USUARIO, which SalvarComo sets from the session.
const QString TModelUtilsClienteSalvarComo::kSQLInsert = QStringLiteral(
    "INSERT INTO cad_clientes SET COD_INTERNO         = :COD_INTERNO,NOME_DO_CLIENTE     = "
    ":NOME_DO_CLIENTE,NOME_FANTASIA       = :NOME_FANTASIA,RAZAO_SOCIAL \t\t   = :RAZAO_SOCIAL,CNPJ "
    "\t\t\t\t\t     = :CNPJ,INSCRICAO_ESTADUAL  = :INSCRICAO_ESTADUAL,INSCRICAO_MUNICIPAL = "
    ":INSCRICAO_MUNICIPAL,CPF                 = :CPF,PESSOA              = :PESSOA,ENDERECO            = "
    ":ENDERECO,NUMERO              = :NUMERO,COMPLEMENTO         = :COMPLEMENTO,BAIRRO              = "
    ":BAIRRO,CEP                 = :CEP,CIDADE              = :CIDADE,UF                  = :UF,TELEFONE     "
    "       = :TELEFONE,CELULAR             = :CELULAR,FAX                 = :FAX,EMAIL               = "
    ":EMAIL,CONTATO             = :CONTATO,ID_USUARIO          = :ID_USUARIO");

// Each name here must exist both as a column of the source query's result and as a parameter of
// kSQLInsert, because the loop copies values by name.
const QStringList TModelUtilsClienteSalvarComo::kColunas = {QStringLiteral("COD_INTERNO"),
                                                            QStringLiteral("NOME_DO_CLIENTE"),
                                                            QStringLiteral("NOME_FANTASIA"),
                                                            QStringLiteral("RAZAO_SOCIAL"),
                                                            QStringLiteral("CNPJ"),
                                                            QStringLiteral("INSCRICAO_ESTADUAL"),
                                                            QStringLiteral("INSCRICAO_MUNICIPAL"),
                                                            QStringLiteral("CPF"),
                                                            QStringLiteral("PESSOA"),
                                                            QStringLiteral("ENDERECO"),
                                                            QStringLiteral("NUMERO"),
                                                            QStringLiteral("COMPLEMENTO"),
                                                            QStringLiteral("BAIRRO"),
                                                            QStringLiteral("CEP"),
                                                            QStringLiteral("CIDADE"),
                                                            QStringLiteral("UF"),
                                                            QStringLiteral("TELEFONE"),
                                                            QStringLiteral("CELULAR"),
                                                            QStringLiteral("FAX"),
                                                            QStringLiteral("EMAIL"),
                                                            QStringLiteral("CONTATO")};

TModelUtilsClienteSalvarComo::TModelUtilsClienteSalvarComo()
{
    // The queries are made at construction, so the first SalvarComo can run without a rebuild.
    criarQueries();
}

// The helper is bound to FQueryCliente, so its link inserts join the transaction SalvarComo opens
// on that query. A rebuild therefore replaces both queries and the helper together, so the helper
// is never left holding a discarded query.
void TModelUtilsClienteSalvarComo::criarQueries()
{
    FQueryPesquisa = config::TModelConnectionFactory::New()->Query();
    FQueryCliente = config::TModelConnectionFactory::New()->Query();
    FEngenheiroCliente = TModelUtilsClienteEngenheiro::New();
    FEngenheiroCliente->QueryGravacao(FQueryCliente);
}

iModelUtilsClienteSalvarComo::Ptr TModelUtilsClienteSalvarComo::New()
{
    return Ptr(new TModelUtilsClienteSalvarComo());
}

iModelUtilsClienteSalvarComo::Ptr TModelUtilsClienteSalvarComo::IdClientePesquisa(const QString& AId)
{
    FIdClientePesquisa = AId;
    return shared_from_this();
}

iModelUtilsClienteSalvarComo::Ptr TModelUtilsClienteSalvarComo::SalvarComo()
{
    // Cleared first, so an empty source or a failure leaves IdNewCliente empty rather than holding
    // the previous copy's key.
    FIdNewCliente.clear();
    if (FRenovarQueries) {
        criarQueries();
        FRenovarQueries = false;
    }
    try {
        FQueryPesquisa->Params(QStringLiteral("CODIGO"), FIdClientePesquisa)->OpenSQL(kSQLPesquisa);
        data::DataSet* origem = FQueryPesquisa->DataSet();
        // No source row: it returns without starting a transaction, and IdNewCliente stays empty.
        if (origem->IsEmpty())
            return shared_from_this();

        // The session user is read once and written as ID_USUARIO on every inserted row.
        const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
        QString novo;
        FQueryCliente->StartTransaction();
        try {
            // Each source row gets its own insert and link copy. If the lookup yields several
            // rows, novo ends as the key of the last one.
            for (origem->First(); !origem->Eof(); origem->Next()) {
                for (const QString& coluna : kColunas)
                    FQueryCliente->Params(coluna, origem->FieldByName(coluna)->Value());
                FQueryCliente->Params(QStringLiteral("ID_USUARIO"), usuario)->ExecuteSQL(kSQLInsert);
                // Read right after this row's insert on the same query, so it is the key that
                // insert produced; the helper uses it as ID_CLIENTE for the links.
                novo = QString::number(FQueryCliente->LastInsertId());
                // The helper writes through FQueryCliente and does not commit. Its failure comes
                // back as an ExceptionTervalis and rolls the client row back below.
                FEngenheiroCliente->IdClientePesquisa(FIdClientePesquisa)->IdNewCliente(novo)->SalvarComo();
            }
            // One commit covers the client row and all its links.
            FQueryCliente->Commit();
        } catch (...) {
            try {
                // Rollback errors are swallowed so the original failure is what gets rethrown.
                FQueryCliente->Rollback();
            } catch (...) {
            }
            throw;
        }
        // Published only after the commit, so a caller never sees the key of a rolled-back row.
        FIdNewCliente = novo;
    } catch (const std::exception& e) {
        // The next SalvarComo rebuilds the queries and the helper before running.
        FRenovarQueries = true;
        // A failure in the helper arrives already wrapped; TextoDoErro keeps its message, so the
        // text reads as this prefix followed by the helper's own prefix and server text.
        throw core::ExceptionTervalis(QStringLiteral("Erro ao salvar o cliente. Retorno do servidor: ") +
                                          clientes::TextoDoErro(e),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    return shared_from_this();
}

} // namespace tervalis::model
