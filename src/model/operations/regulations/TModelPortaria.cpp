/*
 * Implements the regulation operations: deleting a regulation's parameter list, copying a
 * parameter list onto another regulation, and copying a regulation. Writes go through a TEscrita:
 * QueryGravacao lends it a caller's query, and Executar runs the given lambda with the query to
 * use. Reads go through a separate TConsulta. CriarPortaria inserts the new regulation and then,
 * inside the same Executar call, gives its own query to a fresh parameter copier, so both writes
 * share one query. Database errors are caught as std::exception and passed to Falhar with a
 * message and the class's names.
 */
#include "model/operations/regulations/TModelPortaria.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"

#include <QDate>

namespace tervalis::model {

using propostas::Falhar;

// --- TModelPortariaExcluirParams

iModelPortariaExcluirParams::Ptr TModelPortariaExcluirParams::Codigo(const QString& AValue)
{
    FCodigo = AValue;
    return shared_from_this();
}

iModelPortariaExcluirParams::Ptr
TModelPortariaExcluirParams::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // Moves the query into FEscrita, so Excluir deletes through the caller's query instead of one
    // of its own.
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelPortariaExcluirParams::Ptr TModelPortariaExcluirParams::Excluir()
{
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            // Deletes every parameter row of the regulation; matching zero rows is not treated as
            // an error here.
            q->Params(QStringLiteral("CODIGO"), FCodigo)->ExecuteSQL(kSQL);
        });
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao deletar parâmetros da portaria. Retorno do servidor: "), e, kClassName,
               kUnitName);
    }
    return shared_from_this();
}

// --- TModelPortariaSalvarComoParametro

iModelPortariaSalvarComoParametro::Ptr TModelPortariaSalvarComoParametro::Progresso(iProgresso::Ptr AValue)
{
    FProgresso = std::move(AValue);
    return shared_from_this();
}
iModelPortariaSalvarComoParametro::Ptr TModelPortariaSalvarComoParametro::OldIdPortaria(const QString& AValue)
{
    FOld = AValue;
    return shared_from_this();
}
iModelPortariaSalvarComoParametro::Ptr TModelPortariaSalvarComoParametro::NewIdPortaria(const QString& AValue)
{
    FNew = AValue;
    return shared_from_this();
}
iModelPortariaSalvarComoParametro::Ptr
TModelPortariaSalvarComoParametro::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelPortariaSalvarComoParametro::Ptr TModelPortariaSalvarComoParametro::CopiarParametros()
{
    // Reads through FPesquisa rather than the query lent to QueryGravacao. The inserts below run
    // on q while origem is still being walked, so the source rows must stay on another query.
    config::iModelConnectionQuery::Ptr pesquisa = FPesquisa.Q();
    try {
        pesquisa->Params(QStringLiteral("Portaria"), FOld)->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar parâmetros da portaria. Retorno do servidor: "), e,
               kClassName, kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    // With no source rows it returns before showing progress or opening a write, so a regulation
    // without parameters copies as an empty list.
    if (origem->IsEmpty())
        return shared_from_this();

    // The session user is read once and written into every copied row.
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    propostas::Posicao(FProgresso, 0);
    // The bar's maximum is the source row count, and each insert advances it by one; for example,
    // 12 source rows give a maximum of 12, and the bar ends at 12.
    propostas::Maximo(FProgresso, origem->RecordCount());
    propostas::Passo(FProgresso, QStringLiteral("Copiando parâmetros da portaria"));
    propostas::Mostrar(FProgresso);
    try {
        // All inserts run in one Executar call. A failure on any row ends the loop at that row and
        // lands in the catch below.
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            int feitos = 0;
            for (origem->First(); !origem->Eof(); origem->Next()) {
                // Only COD_PARAM, PARAMETRO and UNIDADE come from the source row; the regulation
                // key is the new one and the user is the session's.
                q->Params(QStringLiteral("IdPortaria"), FNew)
                    ->Params(QStringLiteral("IdParam"),
                             origem->FieldByName(QStringLiteral("COD_PARAM"))->Value())
                    ->Params(QStringLiteral("Parametro"),
                             origem->FieldByName(QStringLiteral("PARAMETRO"))->Value())
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->Params(QStringLiteral("Unidade"),
                             origem->FieldByName(QStringLiteral("UNIDADE"))->Value())
                    ->ExecuteSQL(kSQLInsert);
                propostas::Posicao(FProgresso, ++feitos);
            }
        });
    } catch (const std::exception& e) {
        // Hides the bar on the error path as well, so a failed copy does not leave it on screen.
        propostas::Esconder(FProgresso);
        Falhar(QStringLiteral("Erro ao adicionar parâmetros da portaria. Retorno do servidor: "), e,
               kClassName, kUnitName);
    }
    propostas::Esconder(FProgresso);
    return shared_from_this();
}

// --- TModelPortariaSalvarComo

iModelPortariaSalvarComo::Ptr TModelPortariaSalvarComo::OldIdPortaria(const QString& AValue)
{
    FOld = AValue;
    return shared_from_this();
}
iModelPortariaSalvarComo::Ptr TModelPortariaSalvarComo::Progresso(iProgresso::Ptr AValue)
{
    FProgresso = std::move(AValue);
    return shared_from_this();
}
iModelPortariaSalvarComo::Ptr TModelPortariaSalvarComo::Descricao(const QString& AValue)
{
    FDescricao = AValue;
    return shared_from_this();
}

iModelPortariaSalvarComo::Ptr TModelPortariaSalvarComo::CriarPortaria()
{
    // Cleared first, so NewIdPortaria does not keep the code from an earlier call.
    FNewId.clear();
    QString novo;
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            q->Params(QStringLiteral("Descricao"), FDescricao)
                ->Params(QStringLiteral("DataCadastro"), core::TTervalisFormat::ToDate(QDate::currentDate()))
                ->Params(QStringLiteral("IdUsuario"), QString::number(TModelEntidade::IdUsuarioSessao()))
                ->ExecuteSQL(kSQLInsert);
            // LastInsertId is read on the same query right after the insert and before anything
            // else runs on it, so it is this insert's key.
            novo = QString::number(q->LastInsertId());
            // Each call builds a new copier and gives it q, so the parameter inserts go through
            // the same query as the regulation row.
            FParametros = TModelPortariaSalvarComoParametro::New();
            FParametros->QueryGravacao(q)
                ->Progresso(FProgresso)
                ->OldIdPortaria(FOld)
                ->NewIdPortaria(novo)
                ->CopiarParametros();
        });
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao criar portaria. Retorno do servidor: "), e, kClassName, kUnitName);
    }
    FNewId = novo;
    return shared_from_this();
}

// --- TModelPortariaFactory

iModelPortariaExcluirParams::Ptr TModelPortariaFactory::ExcluirPortariaParams()
{
    // Created on the first request and reused afterwards, so anything set on it, such as the code
    // or a lent query, carries over to the next caller.
    if (!FExcluir)
        FExcluir = TModelPortariaExcluirParams::New();
    return FExcluir;
}

iModelPortariaSalvarComo::Ptr TModelPortariaFactory::SalvarComo()
{
    // Same lazy creation: one copy object per factory, shared by every caller.
    if (!FSalvarComo)
        FSalvarComo = TModelPortariaSalvarComo::New();
    return FSalvarComo;
}

} // namespace tervalis::model
