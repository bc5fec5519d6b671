/*
 * Integration tests that run the expedition model against a live database through a shared pooler
 * fixture. The entities are opened, posted and applied the way the screens use them, and the
 * results are read back with raw SQL. initTestCase configures the client and seeds one employee,
 * one client and two requests, and every test reuses them. init resets the session user to "7"
 * before each test. The helpers save expeditions and pieces through the entities, so the EMUSO and
 * EM_COLETA flags the tests check are set by the model code, not by the fixture. All tests share
 * one database, so each creates its own expedition and pieces and resets the request flags it
 * depends on.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/TModelFactory.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/expedition/TModelExpedicaoFinalizar.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace tervalis;
using namespace tervalis::model;

// Registers TLeituraSerie with Qt's meta-type system so its values can travel in a QVariant, which
// QtTest uses for such values.
Q_DECLARE_METATYPE(tervalis::model::TLeituraSerie)

namespace {

using testing::ExecutarSql;
using testing::ValorSql;

// Runs a step and returns the message of the ExceptionTervalis or std::exception it threw, or an
// empty string if it returned normally. The tests treat an empty result as success. Exceptions of
// any other type are not caught and propagate.
QString failureOf(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Reads a piece's EMUSO as text. The tests expect "1" while the piece is out on an expedition and
// "0" once it is free.
QString emUso(const QString& APeca)
{
    return ValorSql(u"select EMUSO from cad_patrimonio where CODIGO = :C"_qs, {{u"C"_qs, APeca}});
}
// Reads a request's EM_COLETA as text. The model sets it to "1" once an expedition points at the
// request.
QString emColeta(const QString& ASolicitacao)
{
    return ValorSql(u"select EM_COLETA from solicitacao_ensaio where CODIGO = :C"_qs,
                    {{u"C"_qs, ASolicitacao}});
}
// Number of item rows of one expedition, as text, for example "0" after a delete.
QString itens(const QString& AExpedicao)
{
    return ValorSql(u"select count(*) from expedicao_patrimonio where EXPEDICAO_SAIDA = :C"_qs,
                    {{u"C"_qs, AExpedicao}});
}
// Returns "1" while the expedition row exists and "0" once it is deleted.
QString expedicoes(const QString& AExpedicao)
{
    return ValorSql(u"select count(*) from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, AExpedicao}});
}

// Stores the session user id. The entities read it back, for example through
// TModelEntidade::IdUsuarioSessao, and it lands in columns such as USUARIO, USUARIO_SAIDA,
// USUARIO_ENTRADA and USUARIO_RETORNO.
void setUser(const QString& AId)
{
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, AId);
}

} // namespace

// One test object for the whole run. Its fields hold the temporary config directory, the shared
// entity factory and the codes of the rows seeded in initTestCase.
class tst_ExpedicaoIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Created once in initTestCase. Its Expedicao() hands out the same member on every call, so
    // tests that use it share one entity and its cursor and open state.
    IModelEntidadeFactory::Ptr FEntidades;
    // Codes returned by ExecutarSql for the seeded rows. They are kept as strings and converted
    // with toInt() where a field needs a number.
    QString FFuncionario, FCliente, FSolic1, FSolic2;
    // Counter behind novaPeca's serials. It only grows, so serials stay distinct within a run.
    int FSerie = 0;

    // A free piece with a serial of its own.
    QString novaPeca(QString* ASerie = nullptr)
    {
        // Pads the counter to three digits: the first call gives "SER-001" and the twelfth gives
        // "SER-012". From 1000 upward the number simply gets longer.
        const QString serie = u"SER-%1"_qs.arg(++FSerie, 3, 10, QChar(u'0'));
        // The serial is passed back only when the caller asks for it, because tests that return
        // pieces by serial need it.
        if (ASerie)
            *ASerie = serie;
        // EMUSO is left to its column default, which the tests expect to read as "0" for a fresh
        // piece. The returned value is used as the piece's code.
        return ExecutarSql(
            u"insert into cad_patrimonio set OBJETO = :O, SERIE = :S, CATEGORIA = 'Coleta', STATUS = 1"_qs,
            {{u"O"_qs, QString(u"Caixa térmica "_qs + serie)}, {u"S"_qs, serie}});
    }

    // An expedition saved through the entity, as the expedition screen saves it.
    QString novaExpedicao(const QString& ASolicitacao)
    {
        // Open and SetConfig must come before Insert so the dataset has its fields configured when
        // they are filled.
        auto e = FEntidades->Expedicao();
        e->Open()->SetConfig()->Insert();
        data::DataSet* ds = e->DataSet();
        // The request code is numeric text, so toInt() turns, for example, "12" into 12.
        ds->FieldByName(u"COD_SOLICITACAO"_qs)->AsInteger(ASolicitacao.toInt());
        ds->FieldByName(u"NUMERO_SOLICITACAO"_qs)->AsString(u"S-"_qs + ASolicitacao);
        ds->FieldByName(u"COD_CLIENTE"_qs)->AsInteger(FCliente.toInt());
        ds->FieldByName(u"FUNCIONARIO"_qs)->AsInteger(FFuncionario.toInt());
        ds->FieldByName(u"DATACADASTRO"_qs)->AsDateTime(QDateTime::currentDateTime());
        ds->FieldByName(u"DATASAIDA"_qs)->AsDate(QDate::currentDate());
        ds->FieldByName(u"STATUS"_qs)->AsBoolean(true);
        // Post only keeps the row in the dataset, and ApplyUpdates sends it to the server. The
        // model's flag updates, such as EM_COLETA, are checked only after this call.
        e->Post()->ApplyUpdates();
        // CODIGO is read right after the apply, while the cursor is still on the new row, and
        // before Refresh reloads the data.
        const QString codigo = ds->FieldByName(u"CODIGO"_qs)->AsString();
        e->Refresh()->SetConfig();
        return codigo;
    }

    // The pieces screen's entity listing one expedition's items.
    IModelEntidade::Ptr itensDe(const QString& AExpedicao)
    {
        // Each call returns the factory's ExpedicaoPatrimonio, reopened for this expedition. "%%"
        // is the Serie parameter, so no serial narrows the list, while filteredOpens passes an
        // exact serial instead.
        auto p = FEntidades->ExpedicaoPatrimonio();
        p->Params(u"Consulta"_qs, AExpedicao)->Params(u"Serie"_qs, u"%%"_qs)->OpenParams()->SetConfig();
        return p;
    }

    // Adds a piece to an expedition the way the pieces screen does and returns the new item's
    // CODIGO. If the server refuses the row, as in pieceIsOutOnOneExpeditionAtATime, ApplyUpdates
    // throws before Refresh.
    QString adicionarPeca(const QString& AExpedicao, const QString& APeca)
    {
        auto p = itensDe(AExpedicao);
        p->Insert();
        data::DataSet* ds = p->DataSet();
        ds->FieldByName(u"EXPEDICAO_SAIDA"_qs)->AsInteger(AExpedicao.toInt());
        ds->FieldByName(u"PATRIMONIO"_qs)->AsInteger(APeca.toInt());
        ds->FieldByName(u"DATACADASTRO"_qs)->AsDateTime(QDateTime::currentDateTime());
        ds->FieldByName(u"DATA_SAIDA"_qs)->AsDate(QDate::currentDate());
        // The saving user comes from the session, so it follows whatever setUser last stored.
        ds->FieldByName(u"USUARIO_SAIDA"_qs)->AsInteger(TModelEntidade::IdUsuarioSessao());
        p->Post()->ApplyUpdates();
        const QString codigo = ds->FieldByName(u"CODIGO"_qs)->AsString();
        p->Refresh()->SetConfig();
        return codigo;
    }

private Q_SLOTS:
    void initTestCase();
    // Clears the configuration directory so nothing keeps pointing at the temporary folder once
    // the run ends.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }
    // Some tests switch to another user, such as "9" or a non-numeric id, so each test starts
    // again from "7".
    void init() { setUser(u"7"_qs); }

    void factoriesHandOutOneMemberEach();
    void filteredOpens();
    void newExpeditionMarksItsRequestAndMovingItFlipsBoth();
    void pieceAddChangeDelete();
    void deleteExpedition_data();
    void deleteExpedition();
    void deleteFailingAtTheLastStepLeavesEverything();
    void finishing();
    void cancellingTheFinishingTakesItsReturnsBack();
    void serialsThatMatchNothing_data();
    void serialsThatMatchNothing();
    void flagsGoWithTheirRows_data();
    void flagsGoWithTheirRows();
    void pieceIsOutOnOneExpeditionAtATime();
    void closingRechecksInTheDatabase();
};

// The pooler is started with basic auth, and the config directory is set before the client is
// configured. The session user and the entity factory are created only after that, once the client
// connection exists.
void tst_ExpedicaoIntegration::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    setUser(u"7"_qs);
    FEntidades = TModelFactory::New()->Entidade();

    FFuncionario = ExecutarSql(u"insert into cad_funcionarios set NOME = 'Carla Mendes'"_qs);
    FCliente = ExecutarSql(
        u"insert into cad_clientes set NOME_FANTASIA = 'Águas Claras', RAZAO_SOCIAL = 'Águas Claras "
        "Saneamento Ltda', CNPJ = '44.444.444/0001-44'"_qs);
    // Both requests start with EM_COLETA = 0, and later tests reset that flag before they rely on
    // it.
    const QString sol = u"insert into solicitacao_ensaio set SOLICIT_CLIENTE = :C, NUMERO_SOLICIT = :N, "
                        "QTD_AMOSTRA = 4, EM_COLETA = 0"_qs;
    FSolic1 = ExecutarSql(sol, {{u"C"_qs, FCliente}, {u"N"_qs, u"EXP-001"_qs}});
    FSolic2 = ExecutarSql(sol, {{u"C"_qs, FCliente}, {u"N"_qs, u"EXP-002"_qs}});
}

// Checks that every factory accessor returns the same member on repeated calls, while the item and
// request entities are distinct objects.
void tst_ExpedicaoIntegration::factoriesHandOutOneMemberEach()
{
    const auto modelo = TModelFactory::New();
    QVERIFY(modelo->Expedicao());
    QCOMPARE(modelo->Expedicao(), modelo->Expedicao());
    QVERIFY(modelo->UpdatePatrimonio());
    QCOMPARE(modelo->UpdatePatrimonio(), modelo->UpdatePatrimonio());
    QCOMPARE(modelo->Expedicao()->ExcluirExpedicao(), modelo->Expedicao()->ExcluirExpedicao());
    QCOMPARE(modelo->Expedicao()->UpdateExpedicao(), modelo->Expedicao()->UpdateExpedicao());
    const auto entidades = modelo->Entidade();
    QCOMPARE(entidades->Expedicao(), entidades->Expedicao());
    QVERIFY(entidades->ExpedicaoPatrimonio() != entidades->ExpedicaoSolicitacao());
}

void tst_ExpedicaoIntegration::filteredOpens()
{
    const QString expedicao = novaExpedicao(FSolic1);

    // A fresh factory is used here, so this list does not share cursor or parameters with
    // FEntidades.
    auto lista = TModelFactory::New()->Entidade()->Expedicao();
    // The lowercase pattern has to find the stored 'Águas Claras' client, and status "1" limits
    // the list to open expeditions.
    lista->Params(u"Consulta"_qs, u"%águas claras%"_qs)
        ->Params(u"status"_qs, u"1"_qs)
        ->OpenParams()
        ->SetConfig();
    data::DataSet* ds = lista->DataSet();
    QVERIFY(ds->Locate(u"CODIGO"_qs, expedicao));
    QCOMPARE(ds->FieldByName(u"NOME_FUNCIONARIO"_qs)->AsString(), u"Carla Mendes"_qs);
    QCOMPARE(ds->FieldByName(u"RAZAO_SOCIAL"_qs)->AsString(), u"Águas Claras Saneamento Ltda"_qs);
    // The joined employee name must stay editable in the dataset.
    QVERIFY(!ds->FieldByName(u"NOME_FUNCIONARIO"_qs)->ReadOnly());

    auto solicitacao = TModelFactory::New()->Entidade()->ExpedicaoSolicitacao();
    // Filters the request entity by request code. It expects exactly one row, with lowercase field
    // names.
    solicitacao->Params(u"Consulta"_qs, FSolic1)->OpenParams();
    QCOMPARE(solicitacao->DataSet()->RecordCount(), 1);
    QCOMPARE(solicitacao->DataSet()->FieldByName(u"numero_solicit"_qs)->AsString(), u"EXP-001"_qs);
    QCOMPARE(solicitacao->DataSet()->FieldByName(u"solicit_cliente"_qs)->AsString(), FCliente);

    QString serie;
    const QString peca = novaPeca(&serie);
    adicionarPeca(expedicao, peca);
    auto pecas = TModelFactory::New()->Entidade()->ExpedicaoPatrimonio();
    // Here Serie is the exact serial, so only the one added piece matches, and it comes with its
    // request number "EXP-001".
    pecas->Params(u"Consulta"_qs, expedicao)->Params(u"Serie"_qs, serie)->OpenParams()->SetConfig();
    QCOMPARE(pecas->DataSet()->RecordCount(), 1);
    QCOMPARE(pecas->DataSet()->FieldByName(u"NUMERO_SOLICITACAO"_qs)->AsString(), u"EXP-001"_qs);
    QCOMPARE(pecas->DataSet()->FieldByName(u"serie"_qs)->AsString(), serie);
}

void tst_ExpedicaoIntegration::newExpeditionMarksItsRequestAndMovingItFlipsBoth()
{
    // Earlier tests leave these flags set, so both are cleared first to make each change in the
    // checks visible.
    ExecutarSql(u"update solicitacao_ensaio set EM_COLETA = 0 where CODIGO in (:A, :B)"_qs,
                {{u"A"_qs, FSolic1}, {u"B"_qs, FSolic2}});
    // With a non-numeric session user, the test expects USUARIO to be saved as 1. A fresh insert
    // must also leave DATA_ALTERACAO empty.
    setUser(u"não-numérico"_qs);
    const QString expedicao = novaExpedicao(FSolic1);
    QCOMPARE(emColeta(FSolic1), u"1"_qs);
    QCOMPARE(emColeta(FSolic2), u"0"_qs);
    QCOMPARE(ValorSql(u"select USUARIO from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}}),
             u"1"_qs);
    QVERIFY(
        ValorSql(u"select DATA_ALTERACAO from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}})
            .isEmpty());

    setUser(u"7"_qs);
    auto e = FEntidades->Expedicao();
    // FEntidades' expedition entity already holds the new row, so Locate finds it without
    // reopening.
    QVERIFY(e->DataSet()->Locate(u"CODIGO"_qs, expedicao));
    e->Edit();
    // Moving the expedition to the other request must clear EM_COLETA on FSolic1 and set it on
    // FSolic2. It must also record user 7 and an alteration date.
    e->DataSet()->FieldByName(u"COD_SOLICITACAO"_qs)->AsInteger(FSolic2.toInt());
    e->Post()->ApplyUpdates();
    QCOMPARE(emColeta(FSolic1), u"0"_qs);
    QCOMPARE(emColeta(FSolic2), u"1"_qs);
    QCOMPARE(ValorSql(u"select USUARIO from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}}),
             u"7"_qs);
    QVERIFY(
        !ValorSql(u"select DATA_ALTERACAO from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}})
             .isEmpty());

    // An edit that keeps the request touches no flag.
    ExecutarSql(u"update solicitacao_ensaio set EM_COLETA = 0 where CODIGO = :A"_qs, {{u"A"_qs, FSolic2}});
    QVERIFY(e->DataSet()->Locate(u"CODIGO"_qs, expedicao));
    e->Edit();
    e->DataSet()->FieldByName(u"OBS"_qs)->AsString(u"levar gelo"_qs);
    e->Post()->ApplyUpdates();
    QCOMPARE(emColeta(FSolic2), u"0"_qs);
    QCOMPARE(emColeta(FSolic1), u"0"_qs);

    // A row refused by its own checks flips nothing.
    e->Refresh()->SetConfig()->Insert();
    e->DataSet()->FieldByName(u"COD_SOLICITACAO"_qs)->AsInteger(FSolic1.toInt());
    e->DataSet()->FieldByName(u"STATUS"_qs)->Required(true);
    QVERIFY(!failureOf([&] { e->Post(); }).isEmpty());
    e->Cancel();
    QCOMPARE(emColeta(FSolic1), u"0"_qs);
}

void tst_ExpedicaoIntegration::pieceAddChangeDelete()
{
    // Piece a goes out and b stays free, which sets up the item edit that swaps them.
    const QString expedicao = novaExpedicao(FSolic1);
    const QString a = novaPeca(), b = novaPeca();
    const QString item = adicionarPeca(expedicao, a);
    QCOMPARE(emUso(a), u"1"_qs);
    QCOMPARE(emUso(b), u"0"_qs);

    auto p = itensDe(expedicao);
    QVERIFY(p->DataSet()->Locate(u"CODIGO"_qs, item));
    p->Edit();
    // Pointing the item at b must free a and take b, and stamp DATA_ALTERACAO on the item.
    p->DataSet()->FieldByName(u"PATRIMONIO"_qs)->AsInteger(b.toInt());
    p->Post()->ApplyUpdates()->Refresh()->SetConfig();
    QCOMPARE(emUso(a), u"0"_qs);
    QCOMPARE(emUso(b), u"1"_qs);
    QVERIFY(
        !ValorSql(u"select DATA_ALTERACAO from expedicao_patrimonio where CODIGO = :C"_qs, {{u"C"_qs, item}})
             .isEmpty());

    QVERIFY(p->DataSet()->Locate(u"CODIGO"_qs, item));
    // Delete is expected to reach the database without an explicit ApplyUpdates. The item row goes
    // away and piece b is freed.
    QCOMPARE(failureOf([&] { p->Delete(); }), QString());
    QCOMPARE(emUso(b), u"0"_qs);
    QCOMPARE(itens(expedicao), u"0"_qs);
    QVERIFY(!p->DataSet()->Locate(u"CODIGO"_qs, item));
}

void tst_ExpedicaoIntegration::deleteExpedition_data()
{
    // pecas is how many pieces the deleted expedition holds. resposta is the answer the scripted
    // dialog would give.
    QTest::addColumn<int>("pecas");
    QTest::addColumn<bool>("resposta");
    QTest::newRow("three pieces") << 3 << true;
    QTest::newRow("no pieces") << 0 << true;
}

// Builds an expedition on FSolic2 with pecas pieces, plus a second expedition on FSolic1 with its
// own piece that the delete must not touch.
void tst_ExpedicaoIntegration::deleteExpedition()
{
    QFETCH(int, pecas);
    QFETCH(bool, resposta);
    const QString expedicao = novaExpedicao(FSolic2);
    QStringList tomadas;
    for (int i = 0; i < pecas; ++i) {
        tomadas << novaPeca();
        adicionarPeca(expedicao, tomadas.last());
    }
    const QString outra = novaExpedicao(FSolic1);
    const QString alheia = novaPeca();
    adicionarPeca(outra, alheia);
    QCOMPARE(emColeta(FSolic2), u"1"_qs);

    // Scripts the dialog's answer. Count() reports how many times it was asked, and the entity's
    // Delete is expected to ask none.
    core::TScriptedMessageDlg dlg(resposta);
    auto e = FEntidades->Expedicao();
    e->Open()->SetConfig();
    QVERIFY(e->DataSet()->Locate(u"CODIGO"_qs, expedicao));
    QCOMPARE(failureOf([&] { e->Delete(); }), QString());
    QCOMPARE(dlg.Count(), 0); // the screen asks, not the entity

    // The expected values follow resposta. For example, with 3 pieces and resposta true, the
    // pieces read "0", items "0", expeditions "0" and EM_COLETA "0", and Locate no longer finds
    // the row.
    const QString livre = resposta ? u"0"_qs : u"1"_qs;
    for (const QString& peca : tomadas)
        QCOMPARE(emUso(peca), livre);
    QCOMPARE(itens(expedicao), resposta ? u"0"_qs : QString::number(pecas));
    QCOMPARE(expedicoes(expedicao), resposta ? u"0"_qs : u"1"_qs);
    QCOMPARE(emColeta(FSolic2), resposta ? u"0"_qs : u"1"_qs);
    QCOMPARE(e->DataSet()->Locate(u"CODIGO"_qs, expedicao), !resposta);
    // Another expedition keeps its piece and its request.
    QCOMPARE(emUso(alheia), u"1"_qs);
    QCOMPARE(itens(outra), u"1"_qs);
    QCOMPARE(emColeta(FSolic1), u"1"_qs);
}

// A BEFORE DELETE trigger on expedicao_saida makes the final step of ExcluirExpedicao fail. The
// checks then show that the earlier steps, which free the pieces, drop the items and clear the
// request flag, were all rolled back.
void tst_ExpedicaoIntegration::deleteFailingAtTheLastStepLeavesEverything()
{
    const QString expedicao = novaExpedicao(FSolic2);
    const QString a = novaPeca(), b = novaPeca();
    adicionarPeca(expedicao, a);
    adicionarPeca(expedicao, b);

    ExecutarSql(u"create trigger tg_teste_expedicao before delete on expedicao_saida for each row "
                "signal sqlstate '45000' set message_text = 'recusado no teste'"_qs);
    const auto excluir = TModelFactory::New()->Expedicao()->ExcluirExpedicao();
    const QString falha =
        failureOf([&] { excluir->CodigoExpedicao(expedicao)->CodigoSolicitacao(FSolic2)->Excluir(); });
    // The trigger is dropped before any assertion, because a failing QVERIFY returns at once and
    // would otherwise leave it in the shared database.
    ExecutarSql(u"drop trigger tg_teste_expedicao"_qs);

    // The error carries a fixed prefix followed by the server's own message text.
    QVERIFY2(falha.startsWith(u"Erro ao excluir a expedição. Retorno do servidor: "_qs), qPrintable(falha));
    QVERIFY2(falha.contains(u"recusado no teste"_qs), qPrintable(falha));
    QCOMPARE(emUso(a), u"1"_qs);
    QCOMPARE(emUso(b), u"1"_qs);
    QCOMPARE(itens(expedicao), u"2"_qs);
    QCOMPARE(emColeta(FSolic2), u"1"_qs);
    QCOMPARE(expedicoes(expedicao), u"1"_qs);

    // The same object works again once the server accepts.
    QCOMPARE(failureOf([&] { excluir->CodigoExpedicao(expedicao)->CodigoSolicitacao(FSolic2)->Excluir(); }),
             QString());
    QCOMPARE(emUso(a), u"0"_qs);
    QCOMPARE(itens(expedicao), u"0"_qs);
    QCOMPARE(expedicoes(expedicao), u"0"_qs);
}

void tst_ExpedicaoIntegration::finishing()
{
    // Two pieces out means the finishing object starts with QtdRetornar 2 and PodeFinalizar false.
    const QString expedicao = novaExpedicao(FSolic1);
    QString serieA, serieB;
    const QString a = novaPeca(&serieA), b = novaPeca(&serieB);
    const QString itemA = adicionarPeca(expedicao, a);
    adicionarPeca(expedicao, b);

    core::TScriptedMessageDlg dlg(true);
    const auto fim = TModelExpedicaoFinalizar::New(TModelFactory::New()->Expedicao());
    fim->CodigoExpedicao(expedicao);
    QCOMPARE(fim->DataSet()->RecordCount(), 2);
    QCOMPARE(fim->QtdRetornar(), 2);
    QVERIFY(!fim->PodeFinalizar());

    // Pieces still out: refused before anything is asked or written.
    const QString recusa = failureOf([&] { fim->Finalizar(); });
    QVERIFY2(recusa.contains(u"2 patrimônio(s) a retornar"_qs), qPrintable(recusa));
    QCOMPARE(dlg.Count(), 0);
    QCOMPARE(ValorSql(u"select STATUS from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}}),
             u"1"_qs);

    // Reading a serial marks its item as returned (VOLTOU 1, USUARIO_ENTRADA 7, DATA_ENTRADA set),
    // frees the piece and reloads the full item list.
    QCOMPARE(fim->LerSerie(serieA), TLeituraSerie::Registrado);
    QCOMPARE(fim->QtdRetornar(), 1);
    QCOMPARE(fim->DataSet()->RecordCount(), 2); // the whole list again
    QCOMPARE(emUso(a), u"0"_qs);
    QCOMPARE(emUso(b), u"1"_qs);
    const QString entrada =
        u"select concat(VOLTOU, '|', USUARIO_ENTRADA, '|', DATA_ENTRADA) from expedicao_patrimonio where CODIGO = :C"_qs;
    const QString registrada = ValorSql(entrada, {{u"C"_qs, itemA}});
    QVERIFY2(registrada.startsWith(u"1|7|"_qs), qPrintable(registrada));

    // The same serial again changes nothing.
    setUser(u"9"_qs);
    QCOMPARE(fim->LerSerie(serieA), TLeituraSerie::JaRetornado);
    QCOMPARE(ValorSql(entrada, {{u"C"_qs, itemA}}), registrada);
    QCOMPARE(fim->QtdRetornar(), 1);
    QCOMPARE(dlg.Count(), 0);

    // The surrounding spaces are expected to be ignored, so the padded serial still registers
    // piece b.
    QCOMPARE(fim->LerSerie(u"  "_qs + serieB + u" "_qs), TLeituraSerie::Registrado);
    QCOMPARE(fim->QtdRetornar(), 0);
    QVERIFY(fim->PodeFinalizar());

    // The finishing window asks before it calls Finalizar; the model never asks.
    QVERIFY(fim->Finalizar());
    QCOMPARE(dlg.Count(), 0);
    QCOMPARE(ValorSql(u"select concat(STATUS, '|', USUARIO_RETORNO, '|', DATAHORARETORNO is not null) from "
                      "expedicao_saida where CODIGO = :C"_qs,
                      {{u"C"_qs, expedicao}}),
             u"0|9|1"_qs);
    // The request stays marked as sampled-for; the open list no longer shows the expedition.
    QCOMPARE(emColeta(FSolic1), u"1"_qs);
    auto lista = TModelFactory::New()->Entidade()->Expedicao();
    // A fresh list opened for open expeditions (status "1") with a match-all pattern must no
    // longer contain the finished one.
    lista->Params(u"Consulta"_qs, u"%"_qs)->Params(u"status"_qs, u"1"_qs)->OpenParams();
    QVERIFY(!lista->DataSet()->Locate(u"CODIGO"_qs, expedicao));
}

// "Cancelar Finalização" after reading serials: the pieces read are out again with their
// expedition still open, so none can be added to it a second time; all or nothing.
void tst_ExpedicaoIntegration::cancellingTheFinishingTakesItsReturnsBack()
{
    const QString expedicao = novaExpedicao(FSolic1);
    QString serieA, serieB, serieC;
    const QString a = novaPeca(&serieA), b = novaPeca(&serieB), c = novaPeca(&serieC);
    const QString itemA = adicionarPeca(expedicao, a);
    adicionarPeca(expedicao, b);
    const QString itemC = adicionarPeca(expedicao, c);
    // coalesce turns NULL into '-', so a cleared return reads "0|-|-" instead of a NULL
    // concatenation.
    const QString entrada = u"select concat(VOLTOU, '|', coalesce(USUARIO_ENTRADA, '-'), '|', "
                            u"coalesce(DATA_ENTRADA, '-')) from expedicao_patrimonio where CODIGO = :C"_qs;

    core::TScriptedMessageDlg dlg(true);
    // C came back in an earlier finishing window that was left open: not this window's to undo.
    const auto anterior = TModelExpedicaoFinalizar::New(TModelFactory::New()->Expedicao());
    anterior->CodigoExpedicao(expedicao);
    QCOMPARE(anterior->LerSerie(serieC), TLeituraSerie::Registrado);
    const QString voltaC = ValorSql(entrada, {{u"C"_qs, itemC}});

    const auto fim = TModelExpedicaoFinalizar::New(TModelFactory::New()->Expedicao());
    fim->CodigoExpedicao(expedicao);
    QCOMPARE(fim->LerSerie(serieA), TLeituraSerie::Registrado);
    QCOMPARE(fim->LerSerie(serieB), TLeituraSerie::Registrado);
    QCOMPARE(emUso(a), u"0"_qs);

    // Another expedition took B meanwhile: B cannot go back out, so nothing is taken back.
    const QString outra = novaExpedicao(FSolic2);
    const QString itemOutra = adicionarPeca(outra, b);
    const QString falha = failureOf([&] { fim->Cancelar(); });
    QVERIFY2(!falha.isEmpty(), "taking back a piece out elsewhere must fail");
    QCOMPARE(emUso(a), u"0"_qs);
    QVERIFY(ValorSql(entrada, {{u"C"_qs, itemA}}).startsWith(u"1|"_qs));

    // Once B is back from there, cancelling takes A and B back out; C stays returned.
    ExecutarSql(u"delete from expedicao_patrimonio where CODIGO = :C"_qs, {{u"C"_qs, itemOutra}});
    ExecutarSql(u"update cad_patrimonio set EMUSO = 0 where CODIGO = :C"_qs, {{u"C"_qs, b}});
    // A successful cancel clears A's return fields, takes A and B again, keeps C's row exactly as
    // before, brings QtdRetornar back to 2 and leaves the expedition open.
    QCOMPARE(failureOf([&] { fim->Cancelar(); }), QString());
    QCOMPARE(ValorSql(entrada, {{u"C"_qs, itemA}}), u"0|-|-"_qs);
    QCOMPARE(emUso(a), u"1"_qs);
    QCOMPARE(emUso(b), u"1"_qs);
    QCOMPARE(emUso(c), u"0"_qs);
    QCOMPARE(ValorSql(entrada, {{u"C"_qs, itemC}}), voltaC);
    QCOMPARE(fim->QtdRetornar(), 2);
    QCOMPARE(ValorSql(u"select STATUS from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}}),
             u"1"_qs);
    // The piece search of the expedition (free pieces only) no longer offers A.
    QCOMPARE(
        ValorSql(u"select count(*) from cad_patrimonio where CODIGO = :C and EMUSO = 0"_qs, {{u"C"_qs, a}}),
        u"0"_qs);
    // Nothing left to undo: a second cancel changes nothing.
    QCOMPARE(failureOf([&] { fim->Cancelar(); }), QString());
    QCOMPARE(emUso(a), u"1"_qs);
    QCOMPARE(dlg.Count(), 0);
}

void tst_ExpedicaoIntegration::serialsThatMatchNothing_data()
{
    // Serials that must find no item: unknown text, LIKE wildcards, an empty string and a serial
    // belonging to another expedition.
    QTest::addColumn<QString>("serie");
    QTest::newRow("unknown") << u"XYZ-999"_qs;
    QTest::newRow("percent wildcard") << u"%"_qs;
    // Replaced in the test by the piece's own serial with its last character swapped, for example
    // "SER-007" becomes "SER-00_". If it matched, it would show "_" being read as a wildcard.
    QTest::newRow("underscore wildcard") << u"{serie_}"_qs; // the piece's own serial, last letter as "_"
    QTest::newRow("empty") << u""_qs;
    QTest::newRow("other expedition's piece") << u"OUTRA"_qs;
}

void tst_ExpedicaoIntegration::serialsThatMatchNothing()
{
    QFETCH(QString, serie);
    const QString expedicao = novaExpedicao(FSolic1);
    QString propria;
    const QString peca = novaPeca(&propria);
    adicionarPeca(expedicao, peca);
    if (serie == u"{serie_}"_qs)
        serie = propria.chopped(1) + u'_';
    const QString outra = novaExpedicao(FSolic2);
    const QString alheia =
        ExecutarSql(u"insert into cad_patrimonio set OBJETO = 'Alheia', SERIE = 'OUTRA'"_qs);
    adicionarPeca(outra, alheia);

    core::TScriptedMessageDlg dlg(true);
    // Built without an explicit expedition model, unlike the other finishing tests.
    const auto fim = TModelExpedicaoFinalizar::New();
    fim->CodigoExpedicao(expedicao);
    // A miss must leave everything unchanged: no dialog, the list reloaded with its single item,
    // both pieces still out and no VOLTOU set on either expedition.
    QCOMPARE(fim->LerSerie(serie), TLeituraSerie::NaoEncontrado);
    QCOMPARE(dlg.Count(), 0);                   // the finishing window tells the user
    QCOMPARE(fim->DataSet()->RecordCount(), 1); // listed again
    QCOMPARE(fim->QtdRetornar(), 1);
    QCOMPARE(emUso(peca), u"1"_qs);
    QCOMPARE(emUso(alheia), u"1"_qs);
    QCOMPARE(
        ValorSql(
            u"select count(*) from expedicao_patrimonio where VOLTOU = 1 and EXPEDICAO_SAIDA in (:A, :B)"_qs,
            {{u"A"_qs, expedicao}, {u"B"_qs, outra}}),
        u"0"_qs);
}

// Generates main() with a non-GUI application object. The slots defined below are already declared
// in the class, so their position after this line does not matter.
QTEST_GUILESS_MAIN(tst_ExpedicaoIntegration)
// A row that never reaches the server leaves no flag behind: neither the request "em coleta" nor
// the piece "em uso".
void tst_ExpedicaoIntegration::flagsGoWithTheirRows_data()
{
    // Four cases cross the kind of row (piece or expedition) with how it fails (server refusal or
    // abandoned before applying).
    QTest::addColumn<bool>("peca");     // the piece's row, else the expedition's
    QTest::addColumn<bool>("recusada"); // refused by the server, else abandoned before the apply
    QTest::newRow("expedition refused") << false << true;
    QTest::newRow("expedition abandoned") << false << false;
    QTest::newRow("piece refused") << true << true;
    QTest::newRow("piece abandoned") << true << false;
}

void tst_ExpedicaoIntegration::flagsGoWithTheirRows()
{
    QFETCH(bool, peca);
    QFETCH(bool, recusada);
    // Cleared first so that any EM_COLETA set by the failed expedition row shows up as "1".
    ExecutarSql(u"update solicitacao_ensaio set EM_COLETA = 0 where CODIGO = :A"_qs, {{u"A"_qs, FSolic2}});
    const QString livre = novaPeca();
    // Only the piece case needs a saved expedition to attach the item to. The expedition case
    // inserts its own row instead.
    const QString expedicao = peca ? novaExpedicao(FSolic1) : QString();
    IModelEntidade::Ptr e = peca ? itensDe(expedicao) : FEntidades->Expedicao();
    // itensDe already opens the items entity, so only the shared expedition entity needs opening
    // here.
    if (!peca)
        e->Open()->SetConfig();
    e->Insert();
    data::DataSet* ds = e->DataSet();
    if (peca) {
        ds->FieldByName(u"EXPEDICAO_SAIDA"_qs)->AsInteger(expedicao.toInt());
        ds->FieldByName(u"PATRIMONIO"_qs)->AsInteger(livre.toInt());
        ds->FieldByName(u"DATA_SAIDA"_qs)->AsDate(QDate::currentDate());
        // A user code too large for its column: the strict server refuses the row after the piece
        // was taken in the same transaction.
        if (recusada)
            ds->FieldByName(u"USUARIO_SAIDA"_qs)->AsInteger(99999999999LL);
    } else {
        ds->FieldByName(u"COD_SOLICITACAO"_qs)->AsInteger(FSolic2.toInt());
        ds->FieldByName(u"FUNCIONARIO"_qs)->AsInteger(FFuncionario.toInt());
        ds->FieldByName(u"DATASAIDA"_qs)->AsDate(QDate::currentDate());
        ds->FieldByName(u"STATUS"_qs)->AsBoolean(true);
        // Longer than the column holds.
        ds->FieldByName(u"NUMERO_SOLICITACAO"_qs)->AsString(recusada ? QString(40, u'9') : u"S-ok"_qs);
    }
    // Post keeps the row locally. A refused row then fails on ApplyUpdates, while an abandoned row
    // is never applied at all.
    e->Post();
    if (recusada)
        QVERIFY(!failureOf([&] { e->ApplyUpdates(); }).isEmpty());
    e->Refresh()->SetConfig(); // what the screen's list does next: the posted row is gone
    // Both flags must be "0" in every case, so a flag set for a row that never took hold must not
    // survive.
    QCOMPARE(emColeta(FSolic2), u"0"_qs);
    QCOMPARE(emUso(livre), u"0"_qs);
    // Nothing of the dropped row is applied later with another one.
    QCOMPARE(failureOf([&] { e->ApplyUpdates(); }), QString());
    QCOMPARE(emColeta(FSolic2), u"0"_qs);
    QCOMPARE(emUso(livre), u"0"_qs);
}

// A piece can be out on only one expedition at a time, and the database refuses a second one with
// a fixed message.
void tst_ExpedicaoIntegration::pieceIsOutOnOneExpeditionAtATime()
{
    const QString primeira = novaExpedicao(FSolic1);
    const QString segunda = novaExpedicao(FSolic2);
    QString serie;
    const QString peca = novaPeca(&serie);
    adicionarPeca(primeira, peca);

    // Refused by the database, whatever the search offered.
    const QString recusa = failureOf([&] { adicionarPeca(segunda, peca); });
    QCOMPARE(recusa, u"O patrimônio já está em uso em outra expedição."_qs);
    QCOMPARE(itens(segunda), u"0"_qs);
    QCOMPARE(emUso(peca), u"1"_qs);

    // Back from the first expedition, it goes out on the second.
    const auto fim = TModelExpedicaoFinalizar::New(TModelFactory::New()->Expedicao());
    fim->CodigoExpedicao(primeira);
    QCOMPARE(fim->LerSerie(serie), TLeituraSerie::Registrado);
    QCOMPARE(emUso(peca), u"0"_qs);
    QCOMPARE(failureOf([&] { adicionarPeca(segunda, peca); }), QString());
    QCOMPARE(emUso(peca), u"1"_qs);

    // Deleting the first expedition does not free a piece the second has out.
    auto e = FEntidades->Expedicao();
    e->Open()->SetConfig();
    QVERIFY(e->DataSet()->Locate(u"CODIGO"_qs, primeira));
    QCOMPARE(failureOf([&] { e->Delete(); }), QString());
    QCOMPARE(expedicoes(primeira), u"0"_qs);
    QCOMPARE(emUso(peca), u"1"_qs);
}

// A second window, opened before a piece was added, cannot close the expedition.
void tst_ExpedicaoIntegration::closingRechecksInTheDatabase()
{
    // The finishing window checks PodeFinalizar while the expedition is still empty, so it reports
    // true.
    const QString expedicao = novaExpedicao(FSolic1);
    const auto fim = TModelExpedicaoFinalizar::New(TModelFactory::New()->Expedicao());
    fim->CodigoExpedicao(expedicao);
    QVERIFY(fim->PodeFinalizar());
    // A piece added after that check makes a direct status update to closed fail in the database.
    // The refusal comes with a fixed message and STATUS stays 1.
    adicionarPeca(expedicao, novaPeca());
    const QString recusa = failureOf([&] {
        TModelFactory::New()
            ->Expedicao()
            ->UpdateExpedicao()
            ->CodigoExpedicao(expedicao)
            ->Status(false)
            ->Update();
    });
    QCOMPARE(recusa, u"A expedição não pode ser finalizada: ainda há patrimônios a retornar."_qs);
    QCOMPARE(ValorSql(u"select STATUS from expedicao_saida where CODIGO = :C"_qs, {{u"C"_qs, expedicao}}),
             u"1"_qs);
}

#include "tst_ExpedicaoIntegration.moc"
