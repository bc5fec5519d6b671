/*
 * Holds the proposal update steps, the step that fills a collection point with its portaria's
 * parameters, and the factories that hand these objects out. Each factory getter builds its object
 * on the first call and returns that same object afterwards, so anything set on it, such as a code
 * or a lent query, carries over to the next caller. addParametrosPortaria reads the portaria's
 * parameters on one query, then inserts them and marks the point inside one transaction. It
 * reports through FPreencheu whether it did so.
 */
#include "model/operations/proposals/TPropostaFactory.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/proposals/TModelUtilsPropostaExcluir.h"
#include "model/operations/proposals/TModelUtilsPropostaSalvarComo.h"

#include <QDateTime>

namespace tervalis::model {

using propostas::Falhar;

namespace {
// The failure as it came, the application exception kept as it is.
[[noreturn]] void relancar(const std::exception& e, const char* AClasse, const char* AUnidade)
{
    // With an empty prefix, the message is only the inner error text from TextoDoErro.
    Falhar(QString(), e, AClasse, AUnidade);
}
} // namespace

iModelUtilsPropostaUpdatePontoColeta::Ptr
TModelUtilsPropostaUpdatePontoColeta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsPropostaUpdatePontoColeta::Ptr TModelUtilsPropostaUpdatePontoColeta::UpdatePontoColeta()
{
    try {
        // Goes through TEscrita: inside a lent query's transaction, as addParametrosPortaria uses
        // it, or else in a transaction of its own.
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            q->Params(QStringLiteral("AddParametro"), FValor)
                ->Params(QStringLiteral("DataAlteracao"),
                         core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
                ->Params(QStringLiteral("codigo"), QString::number(FPonto))
                ->ExecuteSQL(kSQL);
        });
    } catch (const std::exception& e) {
        relancar(e, kClassName, kUnitName);
    }
    return shared_from_this();
}

iModelUtilsPropostaUpdateProposta::Ptr TModelUtilsPropostaUpdateProposta::UpdateProposta()
{
    try {
        // Runs straight on the query FQuery gives; no transaction is started or committed here.
        FQuery.Q()
            ->Params(QStringLiteral("Value"), FValor)
            ->Params(QStringLiteral("DataAlteracao"),
                     core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
            ->Params(QStringLiteral("codigo"), QString::number(FProposta))
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        relancar(e, kClassName, kUnitName);
    }
    return shared_from_this();
}

iModelUtilsPropostaUpdatePontoColeta::Ptr TModelUtilsPropostaUpdatePropostaFactory::UpdatePontoColeta()
{
    // Built once and then reused, so values set on it persist between callers.
    if (!FPonto)
        FPonto = TModelUtilsPropostaUpdatePontoColeta::New();
    return FPonto;
}

iModelUtilsPropostaUpdateProposta::Ptr TModelUtilsPropostaUpdatePropostaFactory::UpdateProposta()
{
    if (!FProposta)
        FProposta = TModelUtilsPropostaUpdateProposta::New();
    return FProposta;
}

iModelUtilsPropostaAddParametrosPortaria::Ptr
TModelUtilsPropostaAddParametrosPortaria::addParametrosPortaria()
{
    // Cleared first, so a failing or skipped run leaves it false.
    FPreencheu = false;
    // Declared outside the try so the dataset can be read after it. Falhar never returns, so
    // pesquisa is always set once this point is passed.
    config::iModelConnectionQuery::Ptr pesquisa;
    try {
        pesquisa = FPesquisa.Q();
        pesquisa->Params(QStringLiteral("Codigo"), QString::number(FPortaria))->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar a portaria. Retorno do servidor: "), e, kClassName,
               kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    bool mostrou = false;
    bool preencheu = false;
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            // Under the row lock: a point whose mark is no longer "N" was filled meanwhile.
            q->Params(QStringLiteral("Codigo"), QVariant(FPonto))->OpenSQL(kSQLTravaPonto);
            data::DataSet* ponto = q->DataSet();
            // A missing point, or one whose mark is anything other than exactly "N", ends the
            // work. Nothing is inserted and FPreencheu stays false.
            if (ponto->IsEmpty() || ponto->FieldByName(QStringLiteral("ADD_PARAMETRO"))->AsString() != u"N")
                return;
            // The bar is shown only when there is something to insert. mostrou records this, so
            // the bar is hidden on exactly those runs.
            if (!origem->IsEmpty()) {
                propostas::Maximo(FProgresso, origem->RecordCount());
                propostas::Posicao(FProgresso, 0);
                propostas::Passo(FProgresso, QStringLiteral("Adicionando parâmetros da portaria"));
                propostas::Mostrar(FProgresso);
                mostrou = true;
            }
            int feitos = 0;
            // Each portaria parameter's COD_PARAM becomes a row for this point, with the caller's
            // proposal and identifier code and the session user. Example: three parameters give
            // three inserts, with the bar at positions 1, 2 and 3, before the point is marked.
            for (origem->First(); !origem->Eof(); origem->Next()) {
                q->Params(QStringLiteral("IdPontoColeta"), QString::number(FPonto))
                    ->Params(QStringLiteral("IdProposta"), QString::number(FProposta))
                    ->Params(QStringLiteral("IdParametro"),
                             origem->FieldByName(QStringLiteral("COD_PARAM"))->Value())
                    ->Params(QStringLiteral("CodIdentificador"), FCodigo)
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->ExecuteSQL(kSQLInsert);
                propostas::Posicao(FProgresso, ++feitos);
            }
            // The point is marked "S" through the same lent query, so the mark and the inserts
            // commit or roll back together. A portaria with no parameters still gets its point
            // marked.
            TModelUtilsPropostaUpdatePontoColeta::New()
                ->QueryGravacao(q)
                ->IDPontoColeta(FPonto)
                ->UpdateValue(QStringLiteral("S"))
                ->UpdatePontoColeta();
            preencheu = true;
        });
    } catch (const std::exception& e) {
        // Falhar never returns, so the bar must be hidden before it is called.
        if (mostrou)
            propostas::Esconder(FProgresso);
        Falhar(QStringLiteral("Erro ao adicionar parâmetros. Retorno do servidor: "), e, kClassName,
               kUnitName);
    }
    if (mostrou)
        propostas::Esconder(FProgresso);
    // Set only after the transaction has committed.
    FPreencheu = preencheu;
    return shared_from_this();
}

iModelUtilsPropostaAddParametrosPortaria::Ptr TPropostaFactory::addParametrosPortaria()
{
    if (!FAdd)
        FAdd = TModelUtilsPropostaAddParametrosPortaria::New();
    return FAdd;
}
// The cached delete object keeps the code from its last Proposta call and any query lent to it. A
// later Excluir without a new Proposta call deletes for the previous code.
iModelUtilsPropostaExcluirProposta::Ptr TPropostaFactory::ExcluirProposta()
{
    if (!FExcluirProposta)
        FExcluirProposta = TModelUtilsPropostaExcluirProposta::New();
    return FExcluirProposta;
}
iModelUtilsPropostaExcluirPontoColeta::Ptr TPropostaFactory::ExcluirPontoColeta()
{
    if (!FExcluirPonto)
        FExcluirPonto = TModelUtilsPropostaExcluirPontoColeta::New();
    return FExcluirPonto;
}
iModelUtilsPropostaExcluirParametros::Ptr TPropostaFactory::ExcluirParametros()
{
    if (!FExcluirParametros)
        FExcluirParametros = TModelUtilsPropostaExcluirParametros::New();
    return FExcluirParametros;
}
iModelUtilsPropostaExcluirConsideracoes::Ptr TPropostaFactory::ExcluirConsideracao()
{
    if (!FExcluirConsideracao)
        FExcluirConsideracao = TModelUtilsPropostaExcluirConsideracoes::New();
    return FExcluirConsideracao;
}
// Returns the same copy object on every call; its IDNewProposta reports the latest run.
iModelUtilsPropostaSalvarComo::Ptr TPropostaFactory::SalvarComo()
{
    if (!FSalvarComo)
        FSalvarComo = TModelUtilsPropostaSalvarComo::New();
    return FSalvarComo;
}
iModelUtilsPropostaUpdatePropostaFactory::Ptr TPropostaFactory::UpdateProposta()
{
    if (!FUpdate)
        FUpdate = TModelUtilsPropostaUpdatePropostaFactory::New();
    return FUpdate;
}

} // namespace tervalis::model
