/*
 * Integration tests for the request operations, run against a live database reached through a
 * shared pooler process: status updates, importing a commercial proposal's points, copying a
 * request, filling a point from a regulation, cascaded deletes, keeping a point's code, refusing a
 * second import or fill, and moving a request to another proposal. initTestCase configures the
 * client and seeds a client, three regulations and three parameters used by the cases. Each case
 * then inserts its own rows with the request, point and param helpers and checks the results with
 * count and value queries. failureOf turns a thrown error into a string, so a case can compare
 * error messages and then check that row counts did not change. The cases share one database, so
 * each uses its own request numbers and scopes its counts to its own keys.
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
#include "model/entities/TModelEntidadeFactory.h"
#include "model/operations/requests/TModelUtilsSolicitacaoTrocarProposta.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoFactory.h"
#include "model/operations/requests/TSolicitacaoFactory.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace tervalis;
using namespace tervalis::model;
using namespace tervalis::testing;

namespace {

// Runs AStep and returns the message of the exception it throws, or an empty string when it
// returns normally. ExceptionTervalis is caught first so its own message() is used. Other
// std::exception types give what() read as UTF-8. Anything else propagates out of the test.
QString failureOf(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // The empty string is the success signal that cases compare against QString().
    return {};
}

// Records what an operation reports, in order.
class Progresso final : public iProgresso
{
public:
    // Each entry is a short tag plus the value, e.g. Maximo(2) becomes "max 2", so a whole run
    // compares as one list such as max 2, pos 0, show, pos 1, pos 2, hide.
    void Maximo(int AValue) override { calls << u"max "_qs + QString::number(AValue); }
    void Posicao(int AValue) override { calls << u"pos "_qs + QString::number(AValue); }
    // Step captions are ignored so the expected lists do not depend on message text.
    void Passo(const QString&) override {}
    void Show() override { calls << u"show"_qs; }
    void Hide() override { calls << u"hide"_qs; }
    // Filled in call order; an empty list means the operation never touched the progress, not even
    // to show it.
    QStringList calls;
};

// A generated point code is exactly six characters, each a digit or an uppercase ASCII letter; the
// import, copy and point-insert checks match codes against it.
const QRegularExpression kCodigo(u"^[0-9A-Z]{6}$"_qs);

} // namespace

// Each private slot is one QtTest case. The helpers insert fixture rows through ExecutarSql and
// use its result as the new row's key, kept as text.
class tst_SolicitacoesIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Keys of the parameters 'pH', 'Turbidez' and 'Cor' created in initTestCase, reused by every
    // case that needs parameter rows.
    QString FParam1, FParam2, FParam3;

    // A request; AExtra adds "column = value" assignments whose values are given in AParams.
    QString request(const QString& ANumero, const QString& AExtra = QString(), data::ParamList AParams = {})
    {
        // The number is bound as :N, so AExtra may use its own placeholders but not N. AExtra is
        // appended after SOLICIT_CLIENTE = 1, so it must start with a comma. AParams is taken by
        // value, so the caller's list is left unchanged.
        AParams.append({u"N"_qs, ANumero});
        // Every request names client 1, which initTestCase inserts.
        return ExecutarSql(u"insert into solicitacao_ensaio set NUMERO_SOLICIT = :N, SOLICIT_CLIENTE = 1"_qs +
                               AExtra,
                           AParams);
    }
    // Inserts a point on matrix 1 and regulation 1 with ADD_PARAMETRO 'S' and fixed sample values.
    // ACodigo defaults to AAAAAA, so points given no code share it. Cases that need an unfilled
    // point set ADD_PARAMETRO back to 'N' afterwards.
    QString point(const QString& ARequest, const QString& ALocal, const QString& ACodigo = u"AAAAAA"_qs)
    {
        return ExecutarSql(
            u"insert into solicitacao_ponto_coleta set COD_SOLICITACAO_ENSAIO = :R, LOCAL_COLETA = :L, "
            "COD_MATRIZ = 1, COD_PORTARIA = 1, COD_IDENTIFICADOR = :C, ADD_PARAMETRO = 'S', "
            "ID_FRASCO = 'F1', ID_AMOSTRA = 'A1', VALOR_AMOSTRA = 80.5, COORD_LONG = '-48.5', "
            "COORD_LAT = '-27.6'"_qs,
            {{u"R"_qs, ARequest}, {u"L"_qs, ALocal}, {u"C"_qs, ACodigo}});
    }
    // The request key and the point key are bound separately, which lets a case link a parameter
    // to a point of another request. ACodigo should equal the point's code where a case checks
    // that codes agree.
    void param(const QString& ARequest, const QString& APoint, const QString& AParam,
               const QString& ACodigo = u"AAAAAA"_qs)
    {
        ExecutarSql(u"insert into solicitacao_parametro set COD_SOLICITACAO_ENSAIO = :R, "
                    u"COD_SOLICITACAO_PONTO_COLETA = "
                    ":P, COD_PARAMETRO = :X, COD_IDENTIFICADOR = :C"_qs,
                    {{u"R"_qs, ARequest}, {u"P"_qs, APoint}, {u"X"_qs, AParam}, {u"C"_qs, ACodigo}});
    }
    // AWhere is a full clause including the word where. The count comes back as text, so callers
    // compare against strings such as "0".
    QString countOf(const QString& ATable, const QString& AWhere = QString(),
                    const data::ParamList& AParams = {})
    {
        return ValorSql(u"select count(*) from "_qs + ATable +
                            (AWhere.isEmpty() ? QString() : u" "_qs + AWhere),
                        AParams);
    }

private Q_SLOTS:
    void initTestCase();
    // Clears the configuration directory so nothing later points at the temporary one that FDir
    // removes.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void statusUpdates_data();
    void statusUpdates();
    void importCopiesPointsAndMarksTheRequest();
    void importOfProposalWithoutPointsLeavesTheRequest();
    void copyOfRequest();
    void copyOfMissingRequestCreatesNothing();
    void copyFailingMidwayLeavesNothing();
    void copyWithEmptyOptionalCodesStoresNull();
    void fill_data();
    void fill();
    void requestDeleteLeavesOtherRequestsRows();
    void pointDeleteRemovesOnlyItsParameters();
    void pointKeepsItsCodeWhenEdited();
    void importAndFillHappenOnce_data();
    void importAndFillHappenOnce();
    void proposalChangeIsAllOrNothing_data();
    void proposalChangeIsAllOrNothing();
};

// The pooler is started first, and the configuration directory is set before the client is
// configured against it.
void tst_SolicitacoesIntegration::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    // User 7 is stored as the logged-in user; the checks below expect 7 in ID_USUARIO of the rows
    // the operations write.
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, u"7"_qs);
    // The requests and points below name client 1 and regulations 1 to 3, which must exist.
    ExecutarSql(u"insert into cad_clientes set CODIGO = 1, NOME_DO_CLIENTE = 'Cliente 1'"_qs);
    // Regulations 1 to 3 are needed because points reference COD_PORTARIA 1, and the import case
    // uses 3.
    for (const QString& codigo : {u"1"_qs, u"2"_qs, u"3"_qs})
        ExecutarSql(u"insert into cad_portaria set CODIGO = :C, DESCRICAO = 'Portaria'"_qs,
                    {{u"C"_qs, codigo}});
    // Only the parameter keys are kept; the parameter names are not checked anywhere.
    FParam1 = ExecutarSql(u"insert into cad_parametros set PARAMETRO = 'pH'"_qs);
    FParam2 = ExecutarSql(u"insert into cad_parametros set PARAMETRO = 'Turbidez'"_qs);
    FParam3 = ExecutarSql(u"insert into cad_parametros set PARAMETRO = 'Cor'"_qs);
}

// Each row names an update, the column it sets, the value expected there, and whether
// DATA_ALTERACAO must be stamped. Only the point update leaves the stamp empty.
void tst_SolicitacoesIntegration::statusUpdates_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stamps");
    QTest::newRow("proposal imported") << u"import"_qs << u"PROPOSTA"_qs << u"S"_qs << true;
    QTest::newRow("out for sampling") << u"coleta1"_qs << u"EM_COLETA"_qs << u"1"_qs << true;
    QTest::newRow("back from sampling") << u"coleta0"_qs << u"EM_COLETA"_qs << u"0"_qs << true;
    QTest::newRow("receivables made") << u"financeiro"_qs << u"FINANCEIRO"_qs << u"SIM"_qs << true;
    QTest::newRow("point filled") << u"ponto"_qs << u"ADD_PARAMETRO"_qs << u"S"_qs << false;
}

void tst_SolicitacoesIntegration::statusUpdates()
{
    QFETCH(QString, update);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QFETCH(bool, stamps);
    // Start from the opposite values, and a neighbour that must not change.
    const QString r = request(u"ST-1"_qs, u", EM_COLETA = 1 - :E, PROPOSTA = 'N'"_qs,
                              {{u"E"_qs, expected == u"1"_qs ? 0 : 1}});
    // A neighbouring request whose whole row is compared before and after, to show each update
    // touches only its target.
    const QString other = request(u"ST-2"_qs);
    const QString p = point(r, u"Rio"_qs);
    // The point is inserted with 'S' and reset to 'N', so the point update has a change to make.
    ExecutarSql(u"update solicitacao_ponto_coleta set ADD_PARAMETRO = 'N' where CODIGO = :P"_qs,
                {{u"P"_qs, p}});
    // select * through ValorSql gives the whole row as one string, so a change to any column shows
    // up.
    const QString otherBefore =
        ValorSql(u"select * from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, other}});

    auto f = TModelUtilsUpdateSolicitacaoFactory::New();
    // The factory returns the same import-update object on repeated calls.
    QCOMPARE(f->ImportProposta(), f->ImportProposta());
    // Each branch sets only the key and the new value on its update object before Update runs; the
    // point update is keyed by the point's numeric key.
    if (update == u"import")
        f->ImportProposta()->IdSolicitacao(r)->Value(u"S"_qs)->Update();
    else if (update == u"coleta1")
        f->StatusColetaSolicitacao()->IdSolicitacao(r)->EmColeta(true)->Update();
    else if (update == u"coleta0")
        f->StatusColetaSolicitacao()->IdSolicitacao(r)->EmColeta(false)->Update();
    else if (update == u"financeiro")
        f->StatusFinanceiro()->IdSolicitacao(r)->Status(u"SIM"_qs)->Update();
    else
        f->StatusPontoColeta()->IDPontoColeta(p.toInt())->UpdateValue(u"S"_qs)->UpdatePontoColeta();

    // The point update writes solicitacao_ponto_coleta keyed by the point; the others write
    // solicitacao_ensaio keyed by the request.
    const QString table = update == u"ponto" ? u"solicitacao_ponto_coleta"_qs : u"solicitacao_ensaio"_qs;
    const QString key = update == u"ponto" ? p : r;
    QCOMPARE(
        ValorSql(u"select "_qs + column + u" from "_qs + table + u" where CODIGO = :C"_qs, {{u"C"_qs, key}}),
        expected);
    const QString stamp =
        ValorSql(u"select DATA_ALTERACAO from "_qs + table + u" where CODIGO = :C"_qs, {{u"C"_qs, key}});
    // The stamp is read as dd/MM/yyyy HH:mm:ss text and must lie within 600 seconds of now in
    // either direction, which allows for clock differences between host and server. An unparsable
    // stamp fails and prints the raw text.
    if (stamps) {
        const QDateTime at = QDateTime::fromString(stamp, u"dd/MM/yyyy HH:mm:ss"_qs);
        QVERIFY2(at.isValid() && qAbs(at.secsTo(QDateTime::currentDateTime())) < 600, qPrintable(stamp));
    } else {
        QCOMPARE(stamp, QString());
    }
    // The neighbour's row must match its earlier snapshot exactly.
    QCOMPARE(ValorSql(u"select * from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, other}}),
             otherBefore);
}

void tst_SolicitacoesIntegration::importCopiesPointsAndMarksTheRequest()
{
    // The proposal has two points: the first has code PROP01 and two parameters, the second has no
    // code or vial and one parameter. VLR_UNITARIO 99 differs from VLR_TOTAL 150, so the check can
    // show which one is copied.
    const QString prop = ExecutarSql(u"insert into proposta_comercial set N_PROPOSTA = 'P-1'"_qs);
    const QString pp1 =
        ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = "
                    "'Poço', COD_MATRIZ = 2, COD_PORTARIA = 3, COD_IDENTIFICADOR = 'PROP01', ADD_PARAMETRO "
                    "= 'S', ID_FRASCO = 'F-9', VLR_UNITARIO = 99, VLR_TOTAL = 150"_qs,
                    {{u"P"_qs, prop}});
    const QString pp2 =
        ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = "
                    "'Lago', COD_MATRIZ = 1, COD_PORTARIA = 1, ADD_PARAMETRO = 'N', VLR_TOTAL = 1234.56"_qs,
                    {{u"P"_qs, prop}});
    for (const QString& x : {FParam1, FParam2})
        ExecutarSql(
            u"insert into proposta_parametro set COD_PROPOSTA_PONTO_COLETA = :P, COD_PARAMETRO = :X"_qs,
            {{u"P"_qs, pp1}, {u"X"_qs, x}});
    ExecutarSql(u"insert into proposta_parametro set COD_PROPOSTA_PONTO_COLETA = :P, COD_PARAMETRO = :X"_qs,
                {{u"P"_qs, pp2}, {u"X"_qs, FParam3}});
    const QString r = request(u"IMP-1"_qs, u", PROPOSTA = 'N'"_qs);
    // Inserted before the import to show the import adds points and leaves existing ones in place.
    const QString existing = point(r, u"Já existia"_qs); // the import adds, never deletes

    auto progresso = std::make_shared<Progresso>();
    auto import = TSolicitacaoFactory::New()->ImportProposta();
    import->IDPropostaPesquisa(prop.toInt())
        ->IDSoliticatacao(r.toInt())
        ->Progress(progresso)
        ->ImportPropostaPontoColeta();

    // Two proposal points give max 2, then position 0 before show, then one position per point,
    // then hide.
    QCOMPARE(progresso->calls,
             (QStringList{u"max 2"_qs, u"pos 0"_qs, u"show"_qs, u"pos 1"_qs, u"pos 2"_qs, u"hide"_qs}));
    QCOMPARE(ValorSql(u"select PROPOSTA from solicitacao_ensaio where CODIGO = :R"_qs, {{u"R"_qs, r}}),
             u"S"_qs);
    const QStringList pts =
        LinhasSql(u"select LOCAL_COLETA, COD_MATRIZ, COD_PORTARIA, ADD_PARAMETRO, ID_FRASCO, "
                  "VALOR_AMOSTRA, ID_USUARIO from solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO "
                  "= :R and CODIGO <> :E order by CODIGO"_qs,
                  {{u"R"_qs, r}, {u"E"_qs, existing}});
    // Proposal fields map onto request points in insert order. VLR_TOTAL 150 becomes
    // VALOR_AMOSTRA, the unit value 99 is not used, the missing ID_FRASCO stays empty, and
    // ID_USUARIO is the session user 7.
    QCOMPARE(pts, (QStringList{u"Poço|2|3|S|F-9|150|7"_qs, u"Lago|1|1|N||1234.56|7"_qs}));
    // Each new point has a fresh code, shared by exactly its own parameters.
    const QStringList codes =
        LinhasSql(u"select p.CODIGO, p.COD_IDENTIFICADOR from solicitacao_ponto_coleta p where "
                  "p.COD_SOLICITACAO_ENSAIO = :R and p.CODIGO <> :E order by p.CODIGO"_qs,
                  {{u"R"_qs, r}, {u"E"_qs, existing}});
    // Each row is "key|code" as LinhasSql joins columns with '|'.
    QCOMPARE(codes.size(), 2);
    QStringList seen;
    const QList<QStringList> expectedParams = {{FParam1, FParam2}, {FParam3}};
    for (int i = 0; i < 2; ++i) {
        const QString id = codes[i].section(u'|', 0, 0);
        const QString code = codes[i].section(u'|', 1, 1);
        // Each code must fit kCodigo and differ from the proposal's PROP01 and from the other new
        // point's code.
        QVERIFY2(kCodigo.match(code).hasMatch(), qPrintable(code));
        QVERIFY(code != u"PROP01"_qs && !seen.contains(code));
        seen << code;
        // expectedParams lists the parameters per point in creation order, which matches order by
        // COD_PARAMETRO only if keys increase in creation order. Each row carries the request key,
        // the point's new code and user 7.
        QStringList expected;
        for (const QString& x : expectedParams[i])
            expected << x + u'|' + r + u'|' + code + u"|7"_qs;
        QCOMPARE(
            LinhasSql(
                u"select COD_PARAMETRO, COD_SOLICITACAO_ENSAIO, COD_IDENTIFICADOR, ID_USUARIO from "
                "solicitacao_parametro where COD_SOLICITACAO_PONTO_COLETA = :P order by COD_PARAMETRO"_qs,
                {{u"P"_qs, id}}),
            expected);
    }
    // The point that already existed is still there.
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, u"where CODIGO = :E"_qs, {{u"E"_qs, existing}}),
             u"1"_qs);
}

// Importing a proposal with no points changes nothing: the request row is identical afterwards, no
// point is added and progress is never touched.
void tst_SolicitacoesIntegration::importOfProposalWithoutPointsLeavesTheRequest()
{
    const QString prop = ExecutarSql(u"insert into proposta_comercial set N_PROPOSTA = 'P-vazia'"_qs);
    const QString r = request(u"IMP-2"_qs, u", PROPOSTA = 'N'"_qs);
    const QString before = ValorSql(u"select * from solicitacao_ensaio where CODIGO = :R"_qs, {{u"R"_qs, r}});
    auto progresso = std::make_shared<Progresso>();
    TSolicitacaoFactory::New()
        ->ImportProposta()
        ->IDPropostaPesquisa(prop.toInt())
        ->IDSoliticatacao(r.toInt())
        ->Progress(progresso)
        ->ImportPropostaPontoColeta();
    QCOMPARE(ValorSql(u"select * from solicitacao_ensaio where CODIGO = :R"_qs, {{u"R"_qs, r}}), before);
    // Shows the request's 'N' is in the snapshot, so the unchanged row means PROPOSTA was not set
    // to 'S'.
    QVERIFY(before.contains(u"|N|"_qs));
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}}),
             u"0"_qs);
    QCOMPARE(progresso->calls, QStringList());
}

void tst_SolicitacoesIntegration::copyOfRequest()
{
    // The source has every copied column set, plus a past DATA and DATA_ALTERACAO so the copy's
    // own values can be told apart.
    const QString src = request(
        u"CP-1"_qs,
        u", ID_ENGENHEIRO = 4, COD_PROPOSTA_COMERCIAL = 12, PROP_COMERCIAL = 'P-12', COPIARPROPOSTA "
        "= 1, PROPOSTA = 'S', USO_PREVISTO = 'Consumo', VALOR_TOTAL = 2500.75, COD_FORMA_PAGAMENTO = "
        "2, FORMA_PAGAMENTO = 'Pix', OBS = 'Observação', STATUS = 'F', FINANCEIRO = 'SIM', "
        "DATA_FECHAMENTO = '2024-03-05 14:30:00', USUARIO_FECHAMENTO = 3, EM_COLETA = 1, COLETOU = 1, "
        "DATA = '2020-01-02', DATA_ALTERACAO = '2021-01-01 00:00:00'"_qs);
    // Two placeholders carry the same key, one per value tuple.
    ExecutarSql(
        u"insert into solicitacao_analise (COD_SOLICITACAO, COD_ANALISE, ANALISE_CRITICA) values (:S, "
        u"'AN-1', "
        "'Fria'), (:S2, 'AN-2', 'Quente')"_qs,
        {{u"S"_qs, src}, {u"S2"_qs, src}});
    // The source points carry OLD001 and OLD002, and their parameters carry the same codes; the
    // copy must replace both.
    const QString p1 = point(src, u"Rio"_qs, u"OLD001"_qs);
    const QString p2 = point(src, u"Mar"_qs, u"OLD002"_qs);
    param(src, p1, FParam1, u"OLD001"_qs);
    param(src, p1, FParam2, u"OLD001"_qs);
    param(src, p2, FParam3, u"OLD002"_qs);

    auto progresso = std::make_shared<Progresso>();
    auto copy = TSolicitacaoFactory::New()->SalvarComo();
    copy->Progress(progresso)
        ->IDSolicitacaoPesquisa(src.toInt())
        ->NewNumeroSolicitacao(u"CP-2"_qs)
        ->SalvarComo();
    // IdNewSolicitacao is the copy's key; a key above the source's shows a new row was made.
    const QString t = QString::number(copy->IdNewSolicitacao());
    QVERIFY(copy->IdNewSolicitacao() > src.toInt());

    // Columns that must be equal in source and copy.
    const QString cols =
        u"ID_ENGENHEIRO, SOLICIT_CLIENTE, COD_PROPOSTA_COMERCIAL, PROP_COMERCIAL, COPIARPROPOSTA, "
        "PROPOSTA, USO_PREVISTO, VALOR_TOTAL, COD_FORMA_PAGAMENTO, FORMA_PAGAMENTO, OBS, STATUS, "
        "DATA_FECHAMENTO, USUARIO_FECHAMENTO, EM_COLETA, COLETOU"_qs;
    QCOMPARE(
        ValorSql(u"select "_qs + cols + u" from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, t}}),
        ValorSql(u"select "_qs + cols + u" from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, src}}));
    // Columns the copy sets itself: the new number, FINANCEIRO reset to NÃO, DATA equal to today
    // (the comparison yields 1), DATA_ALTERACAO empty, and ID_USUARIO 7. DATA_FECHAMENTO reads
    // back in dd/MM/yyyy HH:mm:ss form.
    QCOMPARE(ValorSql(u"select NUMERO_SOLICIT, FINANCEIRO, DATA = CURRENT_DATE, DATA_ALTERACAO, ID_USUARIO, "
                      "DATA_FECHAMENTO from solicitacao_ensaio where CODIGO = :C"_qs,
                      {{u"C"_qs, t}}),
             u"CP-2|NÃO|1||7|05/03/2024 14:30:00"_qs);
    QCOMPARE(
        LinhasSql(u"select COD_ANALISE, ANALISE_CRITICA from solicitacao_analise where COD_SOLICITACAO = :C "
                  "order by COD_ANALISE"_qs,
                  {{u"C"_qs, t}}),
        (QStringList{u"AN-1|Fria"_qs, u"AN-2|Quente"_qs}));
    // Points are copied in source order with their sample fields.
    QCOMPARE(LinhasSql(u"select LOCAL_COLETA, ID_AMOSTRA, VALOR_AMOSTRA, COORD_LONG, COORD_LAT from "
                       "solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :C order by CODIGO"_qs,
                       {{u"C"_qs, t}}),
             (QStringList{u"Rio|A1|80.5|-48.5|-27.6"_qs, u"Mar|A1|80.5|-48.5|-27.6"_qs}));
    // Each copied point has a new code, and its copied parameters carry it.
    const QStringList mismatched = LinhasSql(
        u"select sp.CODIGO from solicitacao_parametro sp join solicitacao_ponto_coleta p on p.CODIGO = "
        "sp.COD_SOLICITACAO_PONTO_COLETA where sp.COD_SOLICITACAO_ENSAIO = :C and (sp.COD_IDENTIFICADOR <> "
        "p.COD_IDENTIFICADOR or p.COD_SOLICITACAO_ENSAIO <> :C2 or p.COD_IDENTIFICADOR like 'OLD%')"_qs,
        {{u"C"_qs, t}, {u"C2"_qs, t}});
    QCOMPARE(mismatched, QStringList());
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :C"_qs, {{u"C"_qs, t}}),
             u"3"_qs);
    // Two distinct codes for two points, so the copied points did not share one code.
    QCOMPARE(ValorSql(u"select count(distinct COD_IDENTIFICADOR) from solicitacao_ponto_coleta where "
                      "COD_SOLICITACAO_ENSAIO = :C"_qs,
                      {{u"C"_qs, t}}),
             u"2"_qs);
    // Progress counts the two copied points, as in the import.
    QCOMPARE(progresso->calls,
             (QStringList{u"max 2"_qs, u"pos 0"_qs, u"show"_qs, u"pos 1"_qs, u"pos 2"_qs, u"hide"_qs}));
    // The source is untouched.
    QCOMPARE(ValorSql(u"select FINANCEIRO from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, src}}),
             u"SIM"_qs);
    // The source keeps its own three parameter rows.
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :C"_qs, {{u"C"_qs, src}}),
             u"3"_qs);
}

// Copying a key with no request neither throws nor inserts: no message, IdNewSolicitacao stays 0
// and the request count is unchanged.
void tst_SolicitacoesIntegration::copyOfMissingRequestCreatesNothing()
{
    const QString before = countOf(u"solicitacao_ensaio"_qs);
    auto copy = TSolicitacaoFactory::New()->SalvarComo();
    QCOMPARE(
        failureOf([&] { copy->IDSolicitacaoPesquisa(999999)->NewNumeroSolicitacao(u"X"_qs)->SalvarComo(); }),
        QString());
    QCOMPARE(copy->IdNewSolicitacao(), 0);
    QCOMPARE(countOf(u"solicitacao_ensaio"_qs), before);
}

void tst_SolicitacoesIntegration::copyFailingMidwayLeavesNothing()
{
    const QString src = request(u"CP-F"_qs, u", ID_ENGENHEIRO = 1"_qs);
    ExecutarSql(u"insert into solicitacao_analise set COD_SOLICITACAO = :S, COD_ANALISE = 'AN-1'"_qs,
                {{u"S"_qs, src}});
    const QString p1 = point(src, u"Um"_qs);
    const QString p2 = point(src, u"Dois"_qs);
    param(src, p1, FParam1);
    param(src, p2, FParam2);
    // The constraint added below singles out this parameter value.
    param(src, p2, u"424242"_qs);
    // Source rows carry no user; the copy of parameter 424242 does and is refused, after the
    // request, its analysis, both points and two parameters went in.
    ExecutarSql(
        u"alter table solicitacao_parametro add constraint ck_teste_falha check (COD_PARAMETRO <> 424242 or "
        "ID_USUARIO is null)"_qs);
    // Row counts of all four tables before the copy; equal counts afterwards show the partial copy
    // was rolled back.
    const QStringList tables = {u"solicitacao_ensaio"_qs, u"solicitacao_analise"_qs,
                                u"solicitacao_ponto_coleta"_qs, u"solicitacao_parametro"_qs};
    QStringList before;
    for (const QString& t : tables)
        before << countOf(t);
    auto copy = TSolicitacaoFactory::New()->SalvarComo();
    const QString failed = failureOf(
        [&] { copy->IDSolicitacaoPesquisa(src.toInt())->NewNumeroSolicitacao(u"CP-F2"_qs)->SalvarComo(); });
    // Dropped before any check, so a failing check cannot leave the constraint in place for later
    // cases.
    ExecutarSql(u"alter table solicitacao_parametro drop constraint ck_teste_falha"_qs);
    // The message nests the parameter step's error inside the point step's error, each with its
    // own prefix, and the server's text names the constraint.
    QVERIFY2(
        failed.startsWith(u"Erro ao adicionar os pontos de coleta. Retorno do servidor: Erro ao adicionar os "
                          "parâmetros. Retorno do servidor: "_qs),
        qPrintable(failed));
    QVERIFY2(failed.contains(u"ck_teste_falha"_qs), qPrintable(failed));
    // A failed copy leaves IdNewSolicitacao at 0.
    QCOMPARE(copy->IdNewSolicitacao(), 0);
    QStringList after;
    for (const QString& t : tables)
        after << countOf(t);
    QCOMPARE(after, before);

    // The same object copies once the cause is gone.
    copy->SalvarComo();
    // The object keeps its source and number, so the retry needs only SalvarComo, and all three
    // parameters are copied, including the one the constraint had refused.
    QVERIFY(copy->IdNewSolicitacao() > 0);
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :C"_qs,
                     {{u"C"_qs, QString::number(copy->IdNewSolicitacao())}}),
             u"3"_qs);
}

void tst_SolicitacoesIntegration::copyWithEmptyOptionalCodesStoresNull()
{
    // The managed server refuses a value that does not fit instead of storing 0.
    QCOMPARE(ValorSql(u"select @@session.sql_mode like '%STRICT_TRANS_TABLES%'"_qs), u"1"_qs);
    // A request with none of the optional codes set.
    const QString src = request(u"CP-N"_qs);
    // A point with no matrix or regulation.
    ExecutarSql(u"insert into solicitacao_ponto_coleta set COD_SOLICITACAO_ENSAIO = :R, LOCAL_COLETA = 'Sem "
                u"códigos', "
                "COD_IDENTIFICADOR = 'NUL001'"_qs,
                {{u"R"_qs, src}});
    auto copy = TSolicitacaoFactory::New()->SalvarComo();
    copy->IDSolicitacaoPesquisa(src.toInt())->NewNumeroSolicitacao(u"CP-N2"_qs)->SalvarComo();
    const QString t = QString::number(copy->IdNewSolicitacao());
    QVERIFY(copy->IdNewSolicitacao() > 0);
    const QString nulls =
        u"select ID_ENGENHEIRO is null, COD_PROPOSTA_COMERCIAL is null, COD_FORMA_PAGAMENTO is "
        "null, DATA_FECHAMENTO is null, USUARIO_FECHAMENTO is null from solicitacao_ensaio where "
        "CODIGO = :C"_qs;
    // Each "is null" yields 1, so five null columns read 1|1|1|1|1.
    QCOMPARE(ValorSql(nulls, {{u"C"_qs, t}}), u"1|1|1|1|1"_qs);
    // The copied point keeps its matrix and regulation null as well.
    QCOMPARE(ValorSql(u"select COD_MATRIZ is null, COD_PORTARIA is null from "
                      "solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :C"_qs,
                      {{u"C"_qs, t}}),
             u"1|1"_qs);
}

// Three regulation parameters give max 3 and positions 1 to 3; an empty regulation adds nothing
// and never shows progress.
void tst_SolicitacoesIntegration::fill_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("progress");
    QTest::newRow("three parameters") << 3 << QStringList{u"max 3"_qs, u"pos 0"_qs, u"show"_qs, u"pos 1"_qs,
                                                          u"pos 2"_qs, u"pos 3"_qs, u"hide"_qs};
    QTest::newRow("empty regulation") << 0 << QStringList();
}

void tst_SolicitacoesIntegration::fill()
{
    QFETCH(int, count);
    QFETCH(QStringList, progress);
    // A fresh regulation per row, so its parameter list holds exactly count entries.
    const QString portaria = ExecutarSql(u"insert into cad_portaria set DESCRICAO = 'CONAMA'"_qs);
    const QStringList params = {FParam1, FParam2, FParam3};
    for (int i = 0; i < count; ++i)
        ExecutarSql(u"insert into cad_portaria_param set COD_PORTARIA = :G, COD_PARAM = :X"_qs,
                    {{u"G"_qs, portaria}, {u"X"_qs, params[i]}});
    const QString r = request(u"FILL"_qs);
    const QString p = point(r, u"Rio"_qs, u"FILL01"_qs);
    // Reset to 'N' so the fill setting it back to 'S' can be seen.
    ExecutarSql(u"update solicitacao_ponto_coleta set ADD_PARAMETRO = 'N' where CODIGO = :P"_qs,
                {{u"P"_qs, p}});

    auto progresso = std::make_shared<Progresso>();
    // The request, point, point code and regulation are all given explicitly; the point code given
    // here is the one the new parameter rows carry.
    TSolicitacaoFactory::New()
        ->AddParametrosPortaria()
        ->IdSolicitacao(r)
        ->IdPontoColeta(p)
        ->CodIdentificador(u"FILL01"_qs)
        ->IdPortaria(portaria)
        ->Progress(progresso)
        ->AddParametros();

    // One row per regulation parameter in insertion order, with the request, the point code FILL01
    // and user 7.
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << params[i] + u'|' + r + u"|FILL01|7"_qs;
    QCOMPARE(LinhasSql(u"select COD_PARAMETRO, COD_SOLICITACAO_ENSAIO, COD_IDENTIFICADOR, ID_USUARIO from "
                       "solicitacao_parametro where COD_SOLICITACAO_PONTO_COLETA = :P order by CODIGO"_qs,
                       {{u"P"_qs, p}}),
             expected);
    QCOMPARE(
        ValorSql(u"select ADD_PARAMETRO from solicitacao_ponto_coleta where CODIGO = :P"_qs, {{u"P"_qs, p}}),
        u"S"_qs);
    // The fill marks the point filled even when the regulation has no parameters.
    QCOMPARE(progresso->calls, progress);
}

void tst_SolicitacoesIntegration::requestDeleteLeavesOtherRequestsRows()
{
    // Request R and another request whose point has R's code as its key (both keys above any
    // the other cases made).
    const QString r = request(u"DEL-1"_qs, u", CODIGO = 90001"_qs);
    ExecutarSql(u"insert into solicitacao_analise set COD_SOLICITACAO = :R, COD_ANALISE = 'AN-1'"_qs,
                {{u"R"_qs, r}});
    const QString rp = point(r, u"Rio"_qs);
    param(r, rp, FParam1);
    param(r, rp, FParam2);
    const QString other = request(u"DEL-2"_qs);
    // The other request's point has r as its key, so a delete that matched point keys to the
    // request key would reach it; the checks show it survives.
    ExecutarSql(
        u"insert into solicitacao_ponto_coleta set CODIGO = :C, COD_SOLICITACAO_ENSAIO = :O, LOCAL_COLETA = "
        "'Outro'"_qs,
        {{u"C"_qs, r}, {u"O"_qs, other}});
    // This parameter belongs to the other request but names r as its point.
    param(other, r, FParam3);
    ExecutarSql(u"insert into solicitacao_analise set COD_SOLICITACAO = :O, COD_ANALISE = 'AN-2'"_qs,
                {{u"O"_qs, other}});

    // The filter is a LIKE pattern on DEL-1 and a date range of today only, and must select
    // exactly that request.
    auto entity = TModelEntidadeFactory::New()->Solicitacao();
    entity->Params(u"Consulta"_qs, u"%DEL-1%"_qs)
        ->Params(u"DataInicial"_qs, QDate::currentDate().toString(u"dd/MM/yyyy"_qs))
        ->Params(u"DataFinal"_qs, QDate::currentDate().toString(u"dd/MM/yyyy"_qs))
        ->OpenParams()
        ->SetConfig();
    QCOMPARE(entity->DataSet()->RecordCount(), 1);
    // A scripted dialog is installed; its count of 0 after Delete shows the entity raised no
    // dialog.
    core::TScriptedMessageDlg dialog(true);
    entity->Delete();
    QCOMPARE(dialog.Count(), 0); // the screen asks, not the entity

    QCOMPARE(countOf(u"solicitacao_ensaio"_qs, u"where CODIGO = :R"_qs, {{u"R"_qs, r}}), u"0"_qs);
    QCOMPARE(countOf(u"solicitacao_analise"_qs, u"where COD_SOLICITACAO = :R"_qs, {{u"R"_qs, r}}), u"0"_qs);
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}}),
             u"0"_qs);
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}}),
             u"0"_qs);
    // The other request keeps its point (whose key is R's code), its parameter row and analysis.
    QCOMPARE(
        countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :O"_qs, {{u"O"_qs, other}}),
        u"1"_qs);
    // The other request's parameter, whose point key equals r, is kept.
    QCOMPARE(
        countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_PONTO_COLETA = :R"_qs, {{u"R"_qs, r}}),
        u"1"_qs);
    QCOMPARE(countOf(u"solicitacao_analise"_qs, u"where COD_SOLICITACAO = :O"_qs, {{u"O"_qs, other}}),
             u"1"_qs);

    // A cascade that fails midway deletes nothing and keeps the request.
    const QString r2 = request(u"DEL-3"_qs);
    ExecutarSql(u"insert into solicitacao_analise set COD_SOLICITACAO = :R, COD_ANALISE = 'AN-1'"_qs,
                {{u"R"_qs, r2}});
    point(r2, u"Rio"_qs);
    // Renaming the parameter table makes the parameter step of the cascade fail.
    ExecutarSql(u"rename table solicitacao_parametro to solicitacao_parametro_fora"_qs);
    auto cascade = TSolicitacaoFactory::New()->ExcluirSolicitacao();
    const QString failed = failureOf([&] { cascade->IdSolicitacao(r2)->Excluir(); });
    // Renamed back before any check, so a failing check cannot leave the table missing for later
    // cases.
    ExecutarSql(u"rename table solicitacao_parametro_fora to solicitacao_parametro"_qs);
    // The message nests the parameter step's error inside the request deletion's error.
    QVERIFY2(
        failed.startsWith(u"Erro ao deletar solicitação. Retorno do servidor: Erro ao deletar os parâmetros. "
                          "Retorno do servidor: "_qs),
        qPrintable(failed));
    // The analysis and point deleted in the same cascade are still there, so the failed cascade
    // was rolled back.
    QCOMPARE(countOf(u"solicitacao_analise"_qs, u"where COD_SOLICITACAO = :R"_qs, {{u"R"_qs, r2}}), u"1"_qs);
    QCOMPARE(
        countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r2}}),
        u"1"_qs);
    cascade->Excluir(); // runs again once the cause is gone
    QCOMPARE(
        countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r2}}),
        u"0"_qs);
    // The request row itself is still present after the cascade.
    QCOMPARE(countOf(u"solicitacao_ensaio"_qs, u"where CODIGO = :R"_qs, {{u"R"_qs, r2}}), u"1"_qs);
}

void tst_SolicitacoesIntegration::pointDeleteRemovesOnlyItsParameters()
{
    const QString r = request(u"PDEL"_qs);
    const QString p1 = point(r, u"A-Um"_qs);
    const QString p2 = point(r, u"B-Dois"_qs);
    param(r, p1, FParam1);
    param(r, p1, FParam2);
    param(r, p2, FParam3);
    auto entity = TModelEntidadeFactory::New()->SolicitacaoPontoColeta();
    // Loads the points of request r.
    entity->Params(u"Codigo"_qs, r)->OpenParams()->SetConfig();
    QCOMPARE(entity->DataSet()->RecordCount(), 2);
    entity->DataSet()->First(); // ordered by place: "A-Um"
    QCOMPARE(entity->DataSet()->FieldByName(u"CODIGO"_qs)->AsString(), p1);
    core::TScriptedMessageDlg dialog(true);
    entity->Delete();
    // The deleted point and its two parameters are gone.
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, u"where CODIGO = :P"_qs, {{u"P"_qs, p1}}), u"0"_qs);
    QCOMPARE(
        countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_PONTO_COLETA = :P"_qs, {{u"P"_qs, p1}}),
        u"0"_qs);
    // The other point keeps its one parameter.
    QCOMPARE(
        countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_PONTO_COLETA = :P"_qs, {{u"P"_qs, p2}}),
        u"1"_qs);
    // The data set drops the deleted record and keeps the other point.
    QCOMPARE(entity->DataSet()->RecordCount(), 1);
}

void tst_SolicitacoesIntegration::pointKeepsItsCodeWhenEdited()
{
    const QString r = request(u"COD"_qs);
    auto entity = TModelEntidadeFactory::New()->SolicitacaoPontoColeta();
    entity->Params(u"Codigo"_qs, r)->OpenParams()->SetConfig();
    // No COD_IDENTIFICADOR is set, so the stored code below is one generated on insert.
    entity->Insert();
    data::DataSet* d = entity->DataSet();
    d->FieldByName(u"COD_SOLICITACAO_ENSAIO"_qs)->AsString(r);
    d->FieldByName(u"LOCAL_COLETA"_qs)->AsString(u"Nascente"_qs);
    // Post, apply and refresh reload the data set, so the checks see the row as read back.
    entity->Post()->ApplyUpdates()->Refresh()->SetConfig();
    const QString code = ValorSql(u"select COD_IDENTIFICADOR from solicitacao_ponto_coleta where "
                                  "COD_SOLICITACAO_ENSAIO = :R"_qs,
                                  {{u"R"_qs, r}});
    // The generated code must fit kCodigo.
    QVERIFY2(kCodigo.match(code).hasMatch(), qPrintable(code));
    // The missing regulation does not hide the point.
    QCOMPARE(d->RecordCount(), 1);
    // DESC_PORTARIA is empty because the point has no regulation.
    QCOMPARE(d->FieldByName(u"DESC_PORTARIA"_qs)->AsString(), QString());

    // Editing only the place must leave the generated code unchanged and record user 7.
    entity->Edit();
    d->FieldByName(u"LOCAL_COLETA"_qs)->AsString(u"Nascente 2"_qs);
    entity->Post()->ApplyUpdates();
    QCOMPARE(
        ValorSql(u"select COD_IDENTIFICADOR, LOCAL_COLETA, ID_USUARIO from solicitacao_ponto_coleta where "
                 "COD_SOLICITACAO_ENSAIO = :R"_qs,
                 {{u"R"_qs, r}}),
        code + u"|Nascente 2|7"_qs);
}

// Expands to main(), which runs every slot declared in the class, including those defined after
// this line.
QTEST_MAIN(tst_SolicitacoesIntegration)
// A second import or fill (a stale screen, another station) is refused in the database and adds
// nothing.
void tst_SolicitacoesIntegration::importAndFillHappenOnce_data()
{
    // true runs the regulation fill, false runs the proposal import.
    QTest::addColumn<bool>("fill");
    QTest::newRow("import") << false;
    QTest::newRow("fill") << true;
}

void tst_SolicitacoesIntegration::importAndFillHappenOnce()
{
    QFETCH(bool, fill);
    // A number per row: a proposal number names one proposal.
    const QString prop =
        ExecutarSql(u"insert into proposta_comercial set N_PROPOSTA = :N"_qs,
                    {{u"N"_qs, QString(u"P-ONCE "_qs + QString::fromUtf8(QTest::currentDataTag()))}});
    // The proposal has one point with one parameter.
    const QString pp =
        ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = "
                    "'Rio', COD_MATRIZ = 1, COD_PORTARIA = 1, ADD_PARAMETRO = 'N', VLR_TOTAL = 10"_qs,
                    {{u"P"_qs, prop}});
    ExecutarSql(u"insert into proposta_parametro set COD_PROPOSTA_PONTO_COLETA = :P, COD_PARAMETRO = :X"_qs,
                {{u"P"_qs, pp}, {u"X"_qs, FParam1}});
    // The regulation has two parameters, so fill and import add different counts.
    const QString portaria = ExecutarSql(u"insert into cad_portaria set DESCRICAO = 'ONCE'"_qs);
    for (const QString& x : {FParam2, FParam3})
        ExecutarSql(u"insert into cad_portaria_param set COD_PORTARIA = :G, COD_PARAM = :X"_qs,
                    {{u"G"_qs, portaria}, {u"X"_qs, x}});
    // A request with one unfilled point ONCE01.
    const QString r = request(u"ONCE"_qs, u", PROPOSTA = 'N'"_qs);
    const QString p = point(r, u"Poço"_qs, u"ONCE01"_qs);
    ExecutarSql(u"update solicitacao_ponto_coleta set ADD_PARAMETRO = 'N' where CODIGO = :P"_qs,
                {{u"P"_qs, p}});

    // Builds a new operation object on each run, so the second run can only be refused by what the
    // first stored in the database.
    const auto run = [&] {
        if (fill)
            TSolicitacaoFactory::New()
                ->AddParametrosPortaria()
                ->IdSolicitacao(r)
                ->IdPontoColeta(p)
                ->CodIdentificador(u"ONCE01"_qs)
                ->IdPortaria(portaria)
                ->AddParametros();
        else
            TSolicitacaoFactory::New()
                ->ImportProposta()
                ->IDPropostaPesquisa(prop.toInt())
                ->IDSoliticatacao(r.toInt())
                ->ImportPropostaPontoColeta();
    };
    QCOMPARE(failureOf(run), QString());
    const QString points =
        countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}});
    const QString params =
        countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}});
    // Import adds one point next to the existing one and its one parameter (2 points, 1
    // parameter); fill adds two parameters to the existing point (1 point, 2 parameters).
    QCOMPARE(points, fill ? u"1"_qs : u"2"_qs);
    QCOMPARE(params, fill ? u"2"_qs : u"1"_qs);

    // The second run must fail with the exact message and leave both counts as after the first
    // run.
    const QString refused = failureOf(run);
    QCOMPARE(refused,
             fill ? u"Erro ao adicionar parâmetros. Retorno do servidor: Os parâmetros da portaria já foram "
                    "adicionados a este ponto de coleta."_qs
                  : u"A proposta já foi importada para esta solicitação."_qs);
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}}),
             points);
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, u"where COD_SOLICITACAO_ENSAIO = :R"_qs, {{u"R"_qs, r}}),
             params);
}

// Moving a request to another proposal empties it and records the new proposal to be imported, or,
// when any step fails, leaves the old points, parameters and proposal.
void tst_SolicitacoesIntegration::proposalChangeIsAllOrNothing_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("ok");
    QTest::newRow("changed") << u"P-NOVA"_qs << true;
    // Longer than PROP_COMERCIAL holds: the last statement fails after the deletions.
    QTest::newRow("failing at the last step") << QString(40, u'9') << false;
}

void tst_SolicitacoesIntegration::proposalChangeIsAllOrNothing()
{
    QFETCH(QString, numero);
    QFETCH(bool, ok);
    // Numbers per row: a proposal number names one proposal (the request keeps its own text).
    const QString linha = QString::number(qHash(QByteArray(QTest::currentDataTag())) % 100000);
    const QString velha = ExecutarSql(u"insert into proposta_comercial set N_PROPOSTA = :N"_qs,
                                      {{u"N"_qs, QString(u"P-VELHA "_qs + linha)}});
    const QString nova = ExecutarSql(u"insert into proposta_comercial set N_PROPOSTA = :N"_qs,
                                     {{u"N"_qs, QString(u"P-NOVA "_qs + linha)}});
    // The request is linked to the old proposal and marked imported, with two points of one
    // parameter each and one analysis.
    const QString r =
        request(u"TROCA"_qs, u", PROPOSTA = 'S', COD_PROPOSTA_COMERCIAL = :V, PROP_COMERCIAL = 'P-VELHA'"_qs,
                {{u"V"_qs, velha}});
    const QString p1 = point(r, u"Rio"_qs), p2 = point(r, u"Lago"_qs);
    param(r, p1, FParam1);
    param(r, p2, FParam2);
    ExecutarSql(u"insert into solicitacao_analise set COD_SOLICITACAO = :R, COD_ANALISE = 'AN-T'"_qs,
                {{u"R"_qs, r}});

    const QString failed = failureOf([&] {
        model::TModelUtilsSolicitacaoTrocarProposta::New()
            ->IdSolicitacao(r.toInt())
            ->Proposta(nova.toInt(), numero)
            ->Trocar();
    });
    // Success means no message; the failing row must give a message with the proposal-change
    // prefix.
    QCOMPARE(failed.isEmpty(), ok);
    if (!ok)
        QVERIFY2(failed.startsWith(u"Erro ao mudar a proposta da solicitação. Retorno do servidor: "_qs),
                 qPrintable(failed));
    const QString where = u"where COD_SOLICITACAO_ENSAIO = :R"_qs;
    // On success the points and parameters are gone; on failure both are still 2.
    QCOMPARE(countOf(u"solicitacao_ponto_coleta"_qs, where, {{u"R"_qs, r}}), ok ? u"0"_qs : u"2"_qs);
    QCOMPARE(countOf(u"solicitacao_parametro"_qs, where, {{u"R"_qs, r}}), ok ? u"0"_qs : u"2"_qs);
    // On success the request names the new proposal with the given number and PROPOSTA is back to
    // 'N', ready for import. On failure the old key, P-VELHA and 'S' remain.
    QCOMPARE(
        ValorSql(u"select COD_PROPOSTA_COMERCIAL, PROP_COMERCIAL, PROPOSTA from solicitacao_ensaio where "
                 "CODIGO = :R"_qs,
                 {{u"R"_qs, r}}),
        ok ? nova + u"|P-NOVA|N"_qs : velha + u"|P-VELHA|S"_qs);
    // The analyses belong to the request, not to the proposal.
    QCOMPARE(countOf(u"solicitacao_analise"_qs, u"where COD_SOLICITACAO = :R"_qs, {{u"R"_qs, r}}), u"1"_qs);
}

#include "tst_SolicitacoesIntegration.moc"
