/*
 * Copies a proposal under a new number: first the proposal row, then its considerations, then its
 * collection points, each point followed by its own parameters. SalvarComo opens one transaction
 * and lends its query to every step object, so all the inserts commit or roll back together. Each
 * new key is taken from LastInsertId right after its insert and handed to the steps that follow.
 * Every step reads its source rows through a separate query of its own, so inserts on the lent
 * query never disturb a result set being walked. A failing step raises the error again with that
 * step's own prefix.
 */
#include "model/operations/proposals/TModelUtilsPropostaSalvarComo.h"

#include "core/EAvisoTervalis.h"
#include "data/DataSet.h"
#include "model/codes/TCodIdentificador.h"
#include "model/entities/TModelEntidade.h"
#include "model/entities/TModelEntidadeProposta.h"

namespace tervalis::model {

using propostas::Falhar;

namespace {

// Typed, so that a null column is copied as NULL.
QVariant campo(data::DataSet* ADataSet, const char* ANome)
{
    return ADataSet->FieldByName(QString::fromLatin1(ANome))->Value();
}

QString usuarioSessao()
{
    // The session user's id as decimal text, written to ID_USUARIO on every copied row.
    return QString::number(TModelEntidade::IdUsuarioSessao());
}

} // namespace

// --- parameters of one point

iModelUtilsPropostaSalvarComoParametros::Ptr
TModelUtilsPropostaSalvarComoParametros::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsPropostaSalvarComoParametros::Ptr TModelUtilsPropostaSalvarComoParametros::AddParametros()
{
    // A separate read query is needed because the loop below writes through q while it is still
    // walking this result set.
    config::iModelConnectionQuery::Ptr pesquisa = FPesquisa.Q();
    try {
        pesquisa->Params(QStringLiteral("Codigo"), QString::number(FPontoPesquisa))->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar os parâmetros: "), e, kClassName, kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    // A point with no parameters writes nothing and opens no transaction.
    if (origem->IsEmpty())
        return shared_from_this();
    const QString usuario = usuarioSessao();
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            // Only COD_PARAMETRO comes from the source row. The point, proposal and identifier
            // code are the new ones set by the caller.
            for (origem->First(); !origem->Eof(); origem->Next())
                q->Params(QStringLiteral("IdPontoColeta"), QString::number(FNewPonto))
                    ->Params(QStringLiteral("IdParametro"), campo(origem, "COD_PARAMETRO"))
                    ->Params(QStringLiteral("IdProposta"), QString::number(FProposta))
                    ->Params(QStringLiteral("CodIdentificador"), FCodigo)
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->ExecuteSQL(kSQLInsert);
        });
    } catch (const std::exception& e) {
        // Falhar never returns, so the return below follows only a complete copy.
        Falhar(QStringLiteral("Erro ao adicionar os parâmetros: "), e, kClassName, kUnitName);
    }
    return shared_from_this();
}

// --- collection points

TModelUtilsPropostaSalvarComoPontoColeta::TModelUtilsPropostaSalvarComoPontoColeta()
    : FCodigos(TCodIdentificador::New())
{
}

iModelUtilsPropostaSalvarComoPontoColeta::Ptr
TModelUtilsPropostaSalvarComoPontoColeta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsPropostaSalvarComoPontoColeta::Ptr TModelUtilsPropostaSalvarComoPontoColeta::CriarPontoColeta()
{
    // Kept apart from the lent query: the parameters step writes through q on every pass, while
    // this result set is still being walked.
    config::iModelConnectionQuery::Ptr pesquisa = FPesquisa.Q();
    try {
        pesquisa->Params(QStringLiteral("Codigo"), QString::number(FPesquisaId))->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar os pontos de coleta: "), e, kClassName, kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    if (origem->IsEmpty())
        return shared_from_this();

    const QString usuario = usuarioSessao();
    // The bar runs from 0 to the number of source points and advances once after each point and
    // its parameters are copied. When there are no points it is never shown.
    propostas::Maximo(FProgresso, origem->RecordCount());
    propostas::Posicao(FProgresso, 0);
    propostas::Passo(FProgresso, QStringLiteral("Copiando pontos de coleta"));
    propostas::Mostrar(FProgresso);
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            int feitos = 0;
            for (origem->First(); !origem->Eof(); origem->Next()) {
                // Each copied point gets a fresh identifier code, and its parameters receive the
                // same code.
                const QString codigo = FCodigos->GetCodIdentificador();
                q->Params(QStringLiteral("IdProposta"), QString::number(FNova))
                    ->Params(QStringLiteral("LocalColeta"), campo(origem, "LOCAL_COLETA"))
                    ->Params(QStringLiteral("IdMatriz"), campo(origem, "COD_MATRIZ"))
                    ->Params(QStringLiteral("IdPortaria"), campo(origem, "COD_PORTARIA"))
                    ->Params(QStringLiteral("CodIdentificador"), codigo)
                    ->Params(QStringLiteral("AddParametro"), campo(origem, "ADD_PARAMETRO"))
                    ->Params(QStringLiteral("IdFrasco"), campo(origem, "ID_FRASCO"))
                    ->Params(QStringLiteral("Unitario"), campo(origem, "VLR_UNITARIO"))
                    ->Params(QStringLiteral("Total"), campo(origem, "VLR_TOTAL"))
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->ExecuteSQL(kSQLInsert);
                // Read right after the insert and before the parameters step writes, so it is the
                // new point's key.
                const int novoPonto = static_cast<int>(q->LastInsertId());
                // A new step object is made for every point. It is lent q, so the parameters join
                // this transaction, and it is pointed at the source point by that point's CODIGO.
                TModelUtilsPropostaSalvarComoParametros::New()
                    ->QueryGravacao(q)
                    ->IDNewPontoColeta(novoPonto)
                    ->IDPropostaComercial(FNova)
                    ->IDPontoColetaPesquisa(origem->FieldByName(QStringLiteral("CODIGO"))->AsInteger())
                    ->CodigoIdentificador(codigo)
                    ->AddParametros();
                propostas::Posicao(FProgresso, ++feitos);
            }
        });
    } catch (const std::exception& e) {
        // The bar is hidden here first because Falhar never returns; the hide below covers only
        // the success path.
        propostas::Esconder(FProgresso);
        Falhar(QStringLiteral("Erro ao adicionar os pontos de coleta: "), e, kClassName, kUnitName);
    }
    propostas::Esconder(FProgresso);
    return shared_from_this();
}

// --- considerations

iModelUtilsPropostaSalvarComoConsideracao::Ptr
TModelUtilsPropostaSalvarComoConsideracao::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsPropostaSalvarComoConsideracao::Ptr TModelUtilsPropostaSalvarComoConsideracao::AddConsideracao()
{
    config::iModelConnectionQuery::Ptr pesquisa = FPesquisa.Q();
    try {
        pesquisa->Params(QStringLiteral("Codigo"), QString::number(FPesquisaId))->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar as considerações: "), e, kClassName, kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    if (origem->IsEmpty())
        return shared_from_this();
    const QString usuario = usuarioSessao();
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            // COD_CONSIDERACAO and the text are copied as they are; only the proposal and the user
            // change.
            for (origem->First(); !origem->Eof(); origem->Next())
                q->Params(QStringLiteral("IdProposta"), QString::number(FNova))
                    ->Params(QStringLiteral("IdConsideracao"), campo(origem, "COD_CONSIDERACAO"))
                    ->Params(QStringLiteral("Consideracao"), campo(origem, "CONSIDERACAO"))
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->ExecuteSQL(kSQLInsert);
        });
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao adicionar as considerações: "), e, kClassName, kUnitName);
    }
    return shared_from_this();
}

// --- the proposal row

iModelUtilsPropostaSalvarComoAddProposta::Ptr
TModelUtilsPropostaSalvarComoAddProposta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FEscrita.Emprestada(std::move(AQuery));
    return shared_from_this();
}

int TModelUtilsPropostaSalvarComoAddProposta::CriarProposta()
{
    config::iModelConnectionQuery::Ptr pesquisa = FPesquisa.Q();
    try {
        pesquisa->Params(QStringLiteral("Codigo"), QString::number(FPesquisaId))->OpenSQL(kSQLPesquisa);
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao pesquisar a proposta: "), e, kClassName, kUnitName);
    }
    data::DataSet* origem = pesquisa->DataSet();
    // An unknown source code returns 0 without writing anything, and SalvarComo then skips the
    // remaining steps.
    if (origem->IsEmpty())
        return 0;
    int nova = 0;
    try {
        FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
            // Only the first row is copied.
            origem->First();
            // FNumero, the new number, takes the place of N_PROPOSTA. Every other copied column
            // comes from the source row, nulls included.
            q->Params(QStringLiteral("NProposta"), FNumero)
                ->Params(QStringLiteral("IdCliente"), campo(origem, "COD_CLIENTE"))
                ->Params(QStringLiteral("Distancia"), campo(origem, "DIST_LABORATORIO"))
                ->Params(QStringLiteral("Motivo"), campo(origem, "MOTIVO_SOLICITA"))
                ->Params(QStringLiteral("QtdPonto"), campo(origem, "QTD_PONTO"))
                ->Params(QStringLiteral("Obs"), campo(origem, "OBS"))
                ->Params(QStringLiteral("Valor"), campo(origem, "VLOR_PROPOSTA"))
                ->Params(QStringLiteral("IdUsuario"), usuarioSessao())
                ->ExecuteSQL(kSQLInsert);
            // Set inside the lambda, so a key is returned only if the insert ran. In an own
            // transaction the row has also been committed by then.
            nova = static_cast<int>(q->LastInsertId());
        });
    } catch (const std::exception& e) {
        Falhar(QStringLiteral("Erro ao adicionar a proposta: "), e, kClassName, kUnitName);
    }
    return nova;
}

// --- the copy

iModelUtilsPropostaSalvarComo::Ptr TModelUtilsPropostaSalvarComo::SalvarComo()
{
    // Reset first, so IDNewProposta gives 0 after a failed or empty run instead of the key from an
    // earlier copy.
    FNova = 0;
    int nova = 0;
    const QString numero = FNumero.trimmed();
    // Checked before any transaction starts, so a blank number never touches the database.
    if (numero.isEmpty())
        throw core::EAvisoTervalis(QStringLiteral("Informe o número da nova proposta."),
                                   QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // Step objects are made per run: after a failure the previous ones may hold a spent query.
    FEscrita.Executar([&](const config::iModelConnectionQuery::Ptr& q) {
        // A number names one proposal (the table's unique key guards against two stations at once).
        q->Params(QStringLiteral("Numero"), numero)
            ->OpenSQL(
                QStringLiteral("select CODIGO from proposta_comercial where N_PROPOSTA = :Numero limit 1"));
        // Throwing here makes TEscrita roll back and rethrow. SalvarComo has no catch, so the
        // warning reaches the caller unchanged.
        if (!q->DataSet()->IsEmpty())
            throw core::EAvisoTervalis(TModelEntidadeProposta::kNumeroRepetido.arg(numero),
                                       QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
        nova = TModelUtilsPropostaSalvarComoAddProposta::New()
                   ->QueryGravacao(q)
                   ->IDPropostaPesquisa(FPesquisaId)
                   ->Progress(FProgresso)
                   ->NewNumeroProposta(numero)
                   ->CriarProposta();
        // Source proposal not found: the lambda ends, the transaction commits with nothing
        // written, and FNova stays 0.
        if (nova == 0)
            return;
        TModelUtilsPropostaSalvarComoConsideracao::New()
            ->QueryGravacao(q)
            ->IDPropostaPesquisa(FPesquisaId)
            ->IDNewProposta(nova)
            ->AddConsideracao();
        TModelUtilsPropostaSalvarComoPontoColeta::New()
            ->QueryGravacao(q)
            ->IDPropostaPesquisa(FPesquisaId)
            ->NewIDProposta(nova)
            ->Progress(FProgresso)
            ->CriarPontoColeta();
    });
    // Set only after Executar has returned, that is, after the commit.
    FNova = nova;
    return shared_from_this();
}

} // namespace tervalis::model
