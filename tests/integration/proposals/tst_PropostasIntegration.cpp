/*
 * Integration tests for the proposal operations, run against the shared pooler database. They
 * cover copying a proposal with its points, parameters and considerations; filling a point's
 * parameters from a regulation; cascading and failing deletions; single-column updates; and edits
 * made through the entity screens. initTestCase builds the registry rows once, and the helpers
 * insert fresh proposals for each test. Rows from earlier tests stay in the tables, so tests that
 * check totals compare contagens() snapshots taken before and after the operation rather than
 * fixed numbers. Rollback tests add a constraint or trigger to the schema and drop it again before
 * asserting.
 */
#include "PoolerDb.h"

#include "core/TScriptedMessageDlg.h"
#include "model/TModelFactory.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/operations/proposals/TPropostaFactory.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace tervalis;
using namespace tervalis::model;
using namespace tervalis::testing;

// The private slots are the test cases; the helper methods insert fixture rows and read table
// totals through the fixtures' SQL functions.
class tst_PropostasIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Codes of the registry rows built in initTestCase: the client, the matrix, a regulation
    // linked to all three parameters and a regulation with no parameters.
    QString FCliente, FMatriz, FPortaria, FPortariaVazia;
    QStringList FParametros; // three registry parameters

    // The text ExecutarSql returns for the insert serves as the new proposal's code. The fixed
    // date 2020-01-02 falls inside the date range used by propostaEditadaDaListaGrava, and the
    // copy test reads these values back (1500.25 comes back as 1500.2500).
    QString novaProposta(const QString& ANumero)
    {
        return ExecutarSql(
            u"insert into proposta_comercial set N_PROPOSTA = :N, DATA = '2020-01-02', COD_CLIENTE = :C, "
            "DIST_LABORATORIO = '12 km', MOTIVO_SOLICITA = 'Monitoramento', QTD_PONTO = '2', OBS = 'Obs', "
            "VLOR_PROPOSTA = 1500.25"_qs,
            {{u"N"_qs, ANumero}, {u"C"_qs, FCliente}});
    }
    // The point is stored with ADD_PARAMETRO = 'S', so it already counts as filled. The matrix and
    // regulation come from initTestCase, and the values are compared field by field after a copy.
    QString novoPonto(const QString& AProposta, const QString& ACodigo, const QString& ALocal)
    {
        return ExecutarSql(
            u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = :L, "
            "COD_MATRIZ = :M, COD_PORTARIA = :R, COD_IDENTIFICADOR = :I, ADD_PARAMETRO = 'S', "
            "ID_FRASCO = 'F-1', VLR_UNITARIO = 100.5, VLR_TOTAL = 201"_qs,
            {{u"P"_qs, AProposta},
             {u"L"_qs, ALocal},
             {u"M"_qs, FMatriz},
             {u"R"_qs, FPortaria},
             {u"I"_qs, ACodigo}});
    }
    // No ID_USUARIO is set, so source parameters carry no user. The check constraint in
    // copiaQueFalhaNoMeioNaoDeixaNada relies on this to refuse only the copies.
    void novoParametro(const QString& AProposta, const QString& APonto, const QString& ACodigo,
                       const QString& AParametro)
    {
        ExecutarSql(
            u"insert into proposta_parametro set COD_PROPOSTA_COMERCIAL = :P, COD_PROPOSTA_PONTO_COLETA = "
            u":T, "
            "COD_IDENTIFICADOR = :I, COD_PARAMETRO = :R"_qs,
            {{u"P"_qs, AProposta}, {u"T"_qs, APonto}, {u"I"_qs, ACodigo}, {u"R"_qs, AParametro}});
    }
    // A proposal with two points of two parameters each and two considerations.
    QString propostaCompleta(const QString& ANumero)
    {
        // The proposal code, then the two point codes. The returned proposal therefore owns 2
        // points, 4 parameters and 2 considerations, the "2|4|2" checked in
        // exclusaoDaPropostaEmCascata.
        const QString p = novaProposta(ANumero);
        const QString a = novoPonto(p, u"AAAAAA"_qs, u"Poço 1"_qs);
        const QString b = novoPonto(p, u"BBBBBB"_qs, u"Poço 2"_qs);
        // Each parameter repeats its point's identifier. Parameter 1 appears on both points, so a
        // copy must keep the rows apart by point, not by parameter.
        novoParametro(p, a, u"AAAAAA"_qs, FParametros[0]);
        novoParametro(p, a, u"AAAAAA"_qs, FParametros[1]);
        novoParametro(p, b, u"BBBBBB"_qs, FParametros[1]);
        novoParametro(p, b, u"BBBBBB"_qs, FParametros[2]);
        ExecutarSql(
            u"insert into proposta_consideracao (COD_PROPOSTA, COD_CONSIDERACAO, CONSIDERACAO) values "
            "(:P, 'C1', 'Prazo de 15 dias'), (:P, 'C2', 'Frete incluso')"_qs,
            {{u"P"_qs, p}});
        return p;
    }
    // The table name is concatenated as is; every caller passes a fixed name.
    QString contagem(const QString& ATabela) { return ValorSql(u"select count(*) from "_qs + ATabela); }
    // Order of the returned totals: proposals, points, parameters, considerations. Tests index
    // them 0 to 3.
    QStringList contagens()
    {
        return {contagem(u"proposta_comercial"_qs), contagem(u"proposta_ponto_coleta"_qs),
                contagem(u"proposta_parametro"_qs), contagem(u"proposta_consideracao"_qs)};
    }

private Q_SLOTS:
    void initTestCase();
    // Undoes the directory set by configurarCliente before FDir is removed with the test object.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void copiaComPontosParametrosEConsideracoes();
    void copiaSemPontosNaoMostraProgresso();
    void copiaDeOrigemInexistenteNaoCriaNada();
    void copiaQueFalhaNoMeioNaoDeixaNada();
    void preencherPontoComPortaria_data();
    void preencherPontoComPortaria();
    void exclusaoDaPropostaEmCascata();
    void exclusaoComCodigoVazioUsaZero();
    void exclusaoDoPontoApagaSoSeusParametros();
    void exclusaoDoPontoQueFalhaNaoApagaNada();
    void pontoMantemCodigoAoSerEditado();
    void atualizacoes();
    void preenchimentoSoUmaVez_data();
    void preenchimentoSoUmaVez();
    void preenchimentosSimultaneosNaoDobram();
    void propostaEditadaDaListaGrava();
};

// Runs once before every test. It configures the client against the pooler as user 7 and stores
// the codes of the registry rows that later tests need.
void tst_PropostasIntegration::initTestCase()
{
    QVERIFY(FDir.isValid());
    configurarCliente(FDir);
    FCliente =
        ExecutarSql(u"insert into cad_clientes set NOME_FANTASIA = 'Hidro', RAZAO_SOCIAL = 'Hidro Ltda', "
                    "CNPJ = '11.111.111/0001-11', COD_INTERNO = 'C-1'"_qs);
    FMatriz = ExecutarSql(u"insert into cad_matriz set DESCRICAO = 'Água subterrânea'"_qs);
    // Insertion order fixes FParametros[0..2] as the three names in this order.
    for (const char* nome : {"Arsênio", "Benzeno", "Chumbo"})
        FParametros << ExecutarSql(u"insert into cad_parametros set PARAMETRO = :P, UNIDADE = 'mg/L'"_qs,
                                   {{u"P"_qs, QString::fromUtf8(nome)}});
    FPortaria = ExecutarSql(u"insert into cad_portaria set DESCRICAO = 'CONAMA 396'"_qs);
    FPortariaVazia = ExecutarSql(u"insert into cad_portaria set DESCRICAO = 'Vazia'"_qs);
    // Links all three parameters to FPortaria, so a fill from it adds 3 rows; FPortariaVazia gets
    // no links.
    for (const QString& p : FParametros)
        ExecutarSql(
            u"insert into cad_portaria_param set COD_PORTARIA = :R, COD_PARAM = :P, PARAMETRO = 'x'"_qs,
            {{u"R"_qs, FPortaria}, {u"P"_qs, p}});
}

void tst_PropostasIntegration::copiaComPontosParametrosEConsideracoes()
{
    const QString origem = propostaCompleta(u"P-100"_qs);
    auto progresso = std::make_shared<ProgressoGravado>();
    // The factory's SalvarComo yields the copy operation. The chain sets the source, the new
    // number and the progress sink, and the last SalvarComo runs the copy.
    auto copia = TPropostaFactory::New()->SalvarComo();
    copia->IDPropostaPesquisa(origem.toInt())
        ->NewNumeroProposta(u"P-101"_qs)
        ->Progress(progresso)
        ->SalvarComo();
    const QString nova = QString::number(copia->IDNewProposta());
    // New codes come after the source's, so a value not above it means no new row was reported.
    QVERIFY(copia->IDNewProposta() > origem.toInt());

    // Expected for the client C: "P-101|C|12 km|Monitoramento|2|Obs|1500.2500|7|0". The user 7
    // comes from the session store, and the trailing 0 shows the copy does not keep the source
    // date 2020-01-02.
    QCOMPARE(
        ValorSql(u"select concat_ws('|', N_PROPOSTA, COD_CLIENTE, DIST_LABORATORIO, MOTIVO_SOLICITA, "
                 "QTD_PONTO, OBS, VLOR_PROPOSTA, ID_USUARIO, DATA = '2020-01-02') from proposta_comercial "
                 "where CODIGO = :C"_qs,
                 {{u"C"_qs, nova}}),
        u"P-101|%1|12 km|Monitoramento|2|Obs|1500.2500|7|0"_qs.arg(FCliente));

    // Points: copied in source order, each with a fresh code shared by its parameters.
    const QStringList pontos =
        LinhasSql(u"select CODIGO from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL "
                  "= :P order by CODIGO"_qs,
                  {{u"P"_qs, nova}});
    // Ordered by CODIGO, pontos[0] is the copy of "Poço 1" and pontos[1] the copy of "Poço 2".
    QCOMPARE(pontos.size(), 2);
    // A generated identifier is six characters, each a digit or an uppercase letter.
    const QRegularExpression formato(u"^[0-9A-Z]{6}$"_qs);
    QStringList codigos;
    const QStringList locais = {u"Poço 1"_qs, u"Poço 2"_qs};
    // Expected parameters per copied point, in the order propostaCompleta inserted them.
    const QList<QStringList> parametros = {{FParametros[0], FParametros[1]},
                                           {FParametros[1], FParametros[2]}};
    for (int i = 0; i < 2; ++i) {
        const QString codigo =
            ValorSql(u"select COD_IDENTIFICADOR from proposta_ponto_coleta where CODIGO = :C"_qs,
                     {{u"C"_qs, pontos[i]}});
        QVERIFY2(formato.match(codigo).hasMatch(), qPrintable(codigo));
        codigos << codigo;
        // The money columns come back with four decimals: 100.5 as 100.5000 and 201 as 201.0000.
        QCOMPARE(
            ValorSql(
                u"select concat_ws('|', LOCAL_COLETA, COD_MATRIZ, COD_PORTARIA, ADD_PARAMETRO, ID_FRASCO, "
                "VLR_UNITARIO, VLR_TOTAL, ID_USUARIO) from proposta_ponto_coleta where CODIGO = :C"_qs,
                {{u"C"_qs, pontos[i]}}),
            u"%1|%2|%3|S|F-1|100.5000|201.0000|7"_qs.arg(locais[i], FMatriz, FPortaria));
        // Each copied parameter must point at the new point, the new proposal and the point's new
        // identifier, and must carry user 7.
        QCOMPARE(
            LinhasSql(u"select COD_PARAMETRO from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :T "
                      "and COD_PROPOSTA_COMERCIAL = :P and COD_IDENTIFICADOR = :I and ID_USUARIO = 7 "
                      "order by CODIGO"_qs,
                      {{u"T"_qs, pontos[i]}, {u"P"_qs, nova}, {u"I"_qs, codigo}}),
            parametros[i]);
    }
    // Each point gets its own identifier, and neither keeps the source's AAAAAA or BBBBBB.
    QVERIFY(codigos[0] != codigos[1]);
    QVERIFY(!codigos.contains(u"AAAAAA"_qs) && !codigos.contains(u"BBBBBB"_qs));
    QCOMPARE(LinhasSql(u"select concat(COD_CONSIDERACAO, ':', CONSIDERACAO) from proposta_consideracao where "
                       "COD_PROPOSTA = :P order by CODIGO"_qs,
                       {{u"P"_qs, nova}}),
             (QStringList{u"C1:Prazo de 15 dias"_qs, u"C2:Frete incluso"_qs}));
    // With 2 points the progress reads: maximum 2, position 0 before showing, one position per
    // point, then hide.
    QCOMPARE(progresso->chamadas,
             (QStringList{u"max 2"_qs, u"pos 0"_qs, u"show"_qs, u"pos 1"_qs, u"pos 2"_qs, u"hide"_qs}));
}

void tst_PropostasIntegration::copiaSemPontosNaoMostraProgresso()
{
    // A proposal with no points, so only the proposal row should be copied.
    const QString origem = novaProposta(u"P-200"_qs);
    const QStringList antes = contagens();
    auto progresso = std::make_shared<ProgressoGravado>();
    auto copia = TPropostaFactory::New()->SalvarComo();
    copia->IDPropostaPesquisa(origem.toInt())
        ->NewNumeroProposta(u"P-201"_qs)
        ->Progress(progresso)
        ->SalvarComo();
    QVERIFY(copia->IDNewProposta() > 0);
    // If the proposals counted N before, they count N+1 after; the other three totals stay as they
    // were.
    QCOMPARE(contagens(), (QStringList{QString::number(antes[0].toInt() + 1), antes[1], antes[2], antes[3]}));
    // With no points the progress is never touched, not even to show or hide.
    QCOMPARE(progresso->chamadas, QStringList());
}

void tst_PropostasIntegration::copiaDeOrigemInexistenteNaoCriaNada()
{
    const QStringList antes = contagens();
    auto progresso = std::make_shared<ProgressoGravado>();
    auto copia = TPropostaFactory::New()->SalvarComo();
    // No proposal has code 987654, so the copy has nothing to read.
    copia->IDPropostaPesquisa(987654)->NewNumeroProposta(u"P-X"_qs)->Progress(progresso)->SalvarComo();
    // A copy that found no source leaves IDNewProposta at 0, inserts nothing and makes no progress
    // calls.
    QCOMPARE(copia->IDNewProposta(), 0);
    QCOMPARE(contagens(), antes);
    QCOMPARE(progresso->chamadas, QStringList());
}

void tst_PropostasIntegration::copiaQueFalhaNoMeioNaoDeixaNada()
{
    const QString origem = propostaCompleta(u"P-300"_qs);
    // A third parameter on the second point. The copy writes it last, after the point's other two.
    const QString falhara = ExecutarSql(u"insert into cad_parametros set PARAMETRO = 'Falhará'"_qs);
    // The later insert of propostaCompleta has the larger code, so this is the "Poço 2" point.
    const QString segundo =
        ValorSql(u"select max(CODIGO) from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL "
                 "= :P"_qs,
                 {{u"P"_qs, origem}});
    novoParametro(origem, segundo, u"BBBBBB"_qs, falhara);
    // Source parameters carry no user; a copy of the last one does and is refused: the failure
    // comes after the proposal, its considerations, a whole point and two parameters went in.
    ExecutarSql(u"alter table proposta_parametro add constraint ck_teste_falha check (COD_PARAMETRO <> %1 or "
                "ID_USUARIO is null)"_qs.arg(falhara));
    // Taken after the setup inserts, so any change in the totals can only come from the copy.
    const QStringList antes = contagens();
    auto progresso = std::make_shared<ProgressoGravado>();
    auto copia = TPropostaFactory::New()->SalvarComo();
    // falhaDe turns an ExceptionTervalis into its message; any other exception leaves the test.
    const QString falha = falhaDe([&] {
        copia->IDPropostaPesquisa(origem.toInt())
            ->NewNumeroProposta(u"P-301"_qs)
            ->Progress(progresso)
            ->SalvarComo();
    });
    // The constraint is dropped before the checks, since a failing QVERIFY returns at once and
    // would otherwise leave it in place for later tests.
    ExecutarSql(u"alter table proposta_parametro drop constraint ck_teste_falha"_qs);
    // The message wraps the parameter step's error inside the point step's error, with the
    // database error (naming the constraint) at the end.
    QVERIFY2(falha.startsWith(u"Erro ao adicionar os pontos de coleta: Erro ao adicionar os parâmetros: "_qs),
             qPrintable(falha));
    QVERIFY2(falha.contains(u"ck_teste_falha"_qs), qPrintable(falha));
    // The whole copy is undone: no new code, unchanged totals and no proposal numbered P-301.
    // Progress is still hidden after the failure.
    QCOMPARE(copia->IDNewProposta(), 0);
    QCOMPARE(contagens(), antes);
    QCOMPARE(ValorSql(u"select count(*) from proposta_comercial where N_PROPOSTA = 'P-301'"_qs), u"0"_qs);
    QCOMPARE(progresso->chamadas.last(), u"hide"_qs);

    // The same object copies once the cause is gone.
    copia->SalvarComo();
    // The rerun copies 5 parameters: 2 on the first point and 3 on the second.
    QVERIFY(copia->IDNewProposta() > 0);
    QCOMPARE(ValorSql(u"select count(*) from proposta_parametro where COD_PROPOSTA_COMERCIAL = :P"_qs,
                      {{u"P"_qs, QString::number(copia->IDNewProposta())}}),
             u"5"_qs);
}

// Filling from the linked regulation adds 3 rows with a maximum of 3 and one position each. The
// empty regulation adds no rows and makes no progress calls.
void tst_PropostasIntegration::preencherPontoComPortaria_data()
{
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QStringList>("progresso");
    QTest::newRow("três parâmetros") << false << 3
                                     << QStringList{u"max 3"_qs, u"pos 0"_qs, u"show"_qs, u"pos 1"_qs,
                                                    u"pos 2"_qs, u"pos 3"_qs, u"hide"_qs};
    QTest::newRow("portaria vazia") << true << 0 << QStringList();
}

void tst_PropostasIntegration::preencherPontoComPortaria()
{
    QFETCH(bool, vazia);
    QFETCH(int, linhas);
    QFETCH(QStringList, progresso);
    // A number per row: a proposal number names one proposal.
    const QString proposta = novaProposta(u"P-400 "_qs + QString::fromUtf8(QTest::currentDataTag()));
    // Only the proposal and the identifier are set; the check below shows ADD_PARAMETRO then reads
    // "N".
    const QString ponto = ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, "
                                      "COD_IDENTIFICADOR = 'QWERTY'"_qs,
                                      {{u"P"_qs, proposta}});
    QCOMPARE(
        ValorSql(u"select ADD_PARAMETRO from proposta_ponto_coleta where CODIGO = :C"_qs, {{u"C"_qs, ponto}}),
        u"N"_qs);
    auto gravado = std::make_shared<ProgressoGravado>();
    // As with the copy, the factory call yields the operation, the chain configures it and the
    // final addParametrosPortaria runs it.
    TPropostaFactory::New()
        ->addParametrosPortaria()
        ->IDProposta(proposta.toInt())
        ->IDPontoColeta(ponto.toInt())
        ->IDPesquisaPortaria((vazia ? FPortariaVazia : FPortaria).toInt())
        ->CodIdentificador(u"QWERTY"_qs)
        ->Progress(gravado)
        ->addParametrosPortaria();
    // Only rows for this point, this proposal and identifier QWERTY, stamped with user 7, are
    // counted.
    QCOMPARE(ValorSql(u"select count(*) from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :T and "
                      "COD_PROPOSTA_COMERCIAL = :P and COD_IDENTIFICADOR = 'QWERTY' and ID_USUARIO = 7"_qs,
                      {{u"T"_qs, ponto}, {u"P"_qs, proposta}}),
             QString::number(linhas));
    // Even the empty regulation marks the point as filled and stamps DATA_ALTERACAO: "S" followed
    // by the boolean 1 gives "S1".
    QCOMPARE(ValorSql(u"select concat(ADD_PARAMETRO, DATA_ALTERACAO is not null) from proposta_ponto_coleta "
                      "where CODIGO = :C"_qs,
                      {{u"C"_qs, ponto}}),
             u"S1"_qs);
    QCOMPARE(gravado->chamadas, progresso);
}

void tst_PropostasIntegration::exclusaoDaPropostaEmCascata()
{
    const QString alvo = propostaCompleta(u"P-500"_qs);
    const QString outra = propostaCompleta(u"P-501"_qs);
    // Totals of the other proposal before the delete; they must be the same afterwards.
    const QString outras =
        ValorSql(u"select concat_ws('|', (select count(*) from proposta_ponto_coleta where "
                 "COD_PROPOSTA_COMERCIAL = :P), (select count(*) from proposta_parametro where "
                 "COD_PROPOSTA_COMERCIAL = :P), (select count(*) from proposta_consideracao where "
                 "COD_PROPOSTA = :P))"_qs,
                 {{u"P"_qs, outra}});
    QCOMPARE(outras, u"2|4|2"_qs);

    auto entidade = TModelEntidadeFactory::New()->Proposta();
    // The entity is opened without parameters, and Locate must find the target among its rows.
    entidade->Open()->SetConfig();
    data::DataSet* ds = entidade->DataSet();
    QVERIFY(ds->Locate(u"CODIGO"_qs, alvo.toInt()));
    {
        // The block limits dialogo's lifetime to the Delete call.
        core::TScriptedMessageDlg dialogo(true);
        entidade->Delete();
    }
    // Each child table is checked through the column that holds its proposal code.
    for (const auto& [tabela, coluna] : {std::pair{"proposta_comercial", "CODIGO"},
                                         {"proposta_ponto_coleta", "COD_PROPOSTA_COMERCIAL"},
                                         {"proposta_parametro", "COD_PROPOSTA_COMERCIAL"},
                                         {"proposta_consideracao", "COD_PROPOSTA"}})
        QCOMPARE(ValorSql(u"select count(*) from %1 where %2 = :P"_qs.arg(QLatin1String(tabela),
                                                                          QLatin1String(coluna)),
                          {{u"P"_qs, alvo}}),
                 u"0"_qs);
    QCOMPARE(ValorSql(u"select concat_ws('|', (select count(*) from proposta_ponto_coleta where "
                      "COD_PROPOSTA_COMERCIAL = :P), (select count(*) from proposta_parametro where "
                      "COD_PROPOSTA_COMERCIAL = :P), (select count(*) from proposta_consideracao where "
                      "COD_PROPOSTA = :P))"_qs,
                      {{u"P"_qs, outra}}),
             outras);
}

void tst_PropostasIntegration::exclusaoComCodigoVazioUsaZero()
{
    // An empty code is sent as "0": only rows stored under proposal 0 are hit.
    ExecutarSql(u"insert into proposta_consideracao set COD_PROPOSTA = 0, CONSIDERACAO = 'órfã'"_qs);
    // Taken after the orphan insert, so the fall of one consideration is exactly that row.
    const QStringList antes = contagens();
    auto excluir = TPropostaFactory::New()->ExcluirProposta();
    // An empty proposal code is passed to the delete operation.
    excluir->Proposta(QString())->Excluir();
    QStringList depois = contagens();
    // Proposals, points and parameters are untouched.
    QCOMPARE(depois[0], antes[0]);
    QCOMPARE(depois[1], antes[1]);
    QCOMPARE(depois[2], antes[2]);
    // The empty code became "0", like the screens expect.
    QCOMPARE(depois[3].toInt(), antes[3].toInt() - 1);
}

void tst_PropostasIntegration::exclusaoDoPontoApagaSoSeusParametros()
{
    const QString proposta = propostaCompleta(u"P-600"_qs);
    const QStringList pontos =
        LinhasSql(u"select CODIGO from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL "
                  "= :P order by CODIGO"_qs,
                  {{u"P"_qs, proposta}});
    auto entidade = TModelEntidadeFactory::New()->PropostaPontoColeta();
    // The "codigo" parameter limits the entity to this proposal's points, two of them.
    entidade->Params(u"codigo"_qs, proposta)->Open()->SetConfig();
    QCOMPARE(entidade->DataSet()->RecordCount(), 2);
    // The first point, holding parameters 0 and 1, is the one deleted.
    QVERIFY(entidade->DataSet()->Locate(u"CODIGO"_qs, pontos[0].toInt()));
    core::TScriptedMessageDlg dialogo(true);
    entidade->Delete();
    // Only the second point's two parameters remain, both referring to pontos[1].
    QCOMPARE(
        LinhasSql(
            u"select COD_PROPOSTA_PONTO_COLETA from proposta_parametro where COD_PROPOSTA_COMERCIAL = :P"_qs,
            {{u"P"_qs, proposta}}),
        (QStringList{pontos[1], pontos[1]}));
    QCOMPARE(LinhasSql(u"select CODIGO from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P"_qs,
                       {{u"P"_qs, proposta}}),
             QStringList{pontos[1]});
}

void tst_PropostasIntegration::exclusaoDoPontoQueFalhaNaoApagaNada()
{
    const QString proposta = propostaCompleta(u"P-700"_qs);
    auto entidade = TModelEntidadeFactory::New()->PropostaPontoColeta();
    entidade->Params(u"codigo"_qs, proposta)->Open()->SetConfig();
    // The first point is the current row, so Delete targets it.
    entidade->DataSet()->First();
    // The point row itself is refused: its parameters were deleted first and must come back.
    ExecutarSql(u"create trigger tg_teste_falha before delete on proposta_ponto_coleta for each row "
                "signal sqlstate '45000' set message_text = 'recusado no teste'"_qs);
    // dialogo lives to the end of the test, covering the Delete below.
    core::TScriptedMessageDlg dialogo(true);
    const QString falha = falhaDe([&] { entidade->Delete(); });
    // The trigger is dropped before the checks so a failing check cannot leave it behind.
    ExecutarSql(u"drop trigger tg_teste_falha"_qs);
    QVERIFY2(falha.contains(u"recusado no teste"_qs), qPrintable(falha));
    // All 4 parameters and both points are still there: the parameter delete was undone together
    // with the refused point delete.
    QCOMPARE(ValorSql(u"select count(*) from proposta_parametro where COD_PROPOSTA_COMERCIAL = :P"_qs,
                      {{u"P"_qs, proposta}}),
             u"4"_qs);
    QCOMPARE(ValorSql(u"select count(*) from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P"_qs,
                      {{u"P"_qs, proposta}}),
             u"2"_qs);
    // The entity still searches afterwards.
    entidade->Cancel();
    // The entity reopens after the failure and still shows both points.
    entidade->Params(u"codigo"_qs, proposta)->Open()->SetConfig();
    QCOMPARE(entidade->DataSet()->RecordCount(), 2);
}

void tst_PropostasIntegration::pontoMantemCodigoAoSerEditado()
{
    const QString proposta = novaProposta(u"P-800"_qs);
    auto entidade = TModelEntidadeFactory::New()->PropostaPontoColeta();
    entidade->Params(u"codigo"_qs, proposta)->Open()->SetConfig();
    data::DataSet* ds = entidade->DataSet();
    // The inserted row leaves COD_IDENTIFICADOR unset; the value read after ApplyUpdates must be a
    // generated six-character code.
    entidade->Insert();
    ds->FieldByName(u"COD_PROPOSTA_COMERCIAL"_qs)->AsString(proposta);
    ds->FieldByName(u"LOCAL_COLETA"_qs)->AsString(u"Rio"_qs);
    ds->FieldByName(u"COD_MATRIZ"_qs)->AsString(FMatriz);
    ds->FieldByName(u"COD_PORTARIA"_qs)->AsString(FPortaria);
    entidade->Post()->ApplyUpdates();
    const QString codigo = ds->FieldByName(u"COD_IDENTIFICADOR"_qs)->AsString();
    QVERIFY2(QRegularExpression(u"^[0-9A-Z]{6}$"_qs).match(codigo).hasMatch(), qPrintable(codigo));
    // Reopening reloads the saved row, so the edit below works on the stored record.
    entidade->Params(u"codigo"_qs, proposta)->Open()->SetConfig();
    QCOMPARE(ds->RecordCount(), 1);
    entidade->Edit();
    ds->FieldByName(u"LOCAL_COLETA"_qs)->AsString(u"Rio Norte"_qs);
    entidade->Post()->ApplyUpdates();
    // The edit changes the location but must keep the identifier generated on the first save.
    QCOMPARE(ValorSql(u"select concat(LOCAL_COLETA, '|', COD_IDENTIFICADOR) from proposta_ponto_coleta where "
                      "COD_PROPOSTA_COMERCIAL = :P"_qs,
                      {{u"P"_qs, proposta}}),
             u"Rio Norte|"_qs + codigo);
}

void tst_PropostasIntegration::atualizacoes()
{
    const QString proposta = novaProposta(u"P-900"_qs);
    const QString ponto = novoPonto(proposta, u"ZZZZZZ"_qs, u"Lago"_qs);
    // A single factory object gives both update operations. Each chain sets the row and the new
    // value, then runs the update.
    auto fabrica = TPropostaFactory::New()->UpdateProposta();
    fabrica->UpdateProposta()->IDProposta(proposta.toInt())->UpdateValue(u"30 km"_qs)->UpdateProposta();
    fabrica->UpdatePontoColeta()->IDPontoColeta(ponto.toInt())->UpdateValue(u"N"_qs)->UpdatePontoColeta();
    // The proposal update writes DIST_LABORATORIO and stamps DATA_ALTERACAO, giving "30 km1".
    QCOMPARE(ValorSql(u"select concat(DIST_LABORATORIO, DATA_ALTERACAO is not null) from proposta_comercial "
                      "where CODIGO = :C"_qs,
                      {{u"C"_qs, proposta}}),
             u"30 km1"_qs);
    // The point update writes ADD_PARAMETRO and stamps DATA_ALTERACAO, giving "N1".
    QCOMPARE(ValorSql(u"select concat(ADD_PARAMETRO, DATA_ALTERACAO is not null) from proposta_ponto_coleta "
                      "where CODIGO = :C"_qs,
                      {{u"C"_qs, ponto}}),
             u"N1"_qs);
}

// The fill re-reads the point's mark inside its transaction: only a point still "N" in the database
// is filled, whatever the caller believed.
void tst_PropostasIntegration::preenchimentoSoUmaVez_data()
{
    QTest::addColumn<QString>("marca"); // ADD_PARAMETRO in the database at the time of the fill
    QTest::addColumn<int>("primeira");  // rows the first fill adds
    QTest::newRow("N: fills once") << u"N"_qs << 3;
    QTest::newRow("S: already filled") << u"S"_qs << 0;
    // A null mark is not "N", so no rows are added.
    QTest::newRow("null counts as filled") << QString() << 0;
}

void tst_PropostasIntegration::preenchimentoSoUmaVez()
{
    QFETCH(QString, marca);
    QFETCH(int, primeira);
    const QString proposta = novaProposta(u"P-410 "_qs + QString::fromUtf8(QTest::currentDataTag()));
    const QString ponto = ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, "
                                      "COD_IDENTIFICADOR = 'ONCEXX'"_qs,
                                      {{u"P"_qs, proposta}});
    // isNull picks out the null row so the column is set to SQL null rather than to a text value.
    if (marca.isNull())
        ExecutarSql(u"update proposta_ponto_coleta set ADD_PARAMETRO = null where CODIGO = :C"_qs,
                    {{u"C"_qs, ponto}});
    else
        ExecutarSql(u"update proposta_ponto_coleta set ADD_PARAMETRO = :M where CODIGO = :C"_qs,
                    {{u"M"_qs, marca}, {u"C"_qs, ponto}});
    auto contar = [&] {
        return ValorSql(u"select count(*) from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :T"_qs,
                        {{u"T"_qs, ponto}})
            .toInt();
    };
    // The same operation object is run twice, so the second run starts from the first run's state.
    auto preencher = TPropostaFactory::New()->addParametrosPortaria();
    preencher->IDProposta(proposta.toInt())
        ->IDPontoColeta(ponto.toInt())
        ->IDPesquisaPortaria(FPortaria.toInt())
        ->CodIdentificador(u"ONCEXX"_qs)
        ->addParametrosPortaria();
    QCOMPARE(contar(), primeira);
    // Preencheu is true only for a run that added rows.
    QCOMPARE(preencher->Preencheu(), primeira > 0);
    // A second run from the same (now stale) caller adds nothing.
    preencher->addParametrosPortaria();
    // After the first fill the mark is no longer "N", so the count stays where it was.
    QCOMPARE(contar(), primeira);
    QVERIFY(!preencher->Preencheu());
}

// Two stations fill the same point at once: the row lock lets exactly one of them add.
void tst_PropostasIntegration::preenchimentosSimultaneosNaoDobram()
{
    const QString proposta = novaProposta(u"P-420"_qs);
    const QString ponto = ExecutarSql(u"insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, "
                                      "COD_IDENTIFICADOR = 'TWOSTA'"_qs,
                                      {{u"P"_qs, proposta}});
    // Both threads update these counters, hence the atomics.
    std::atomic<int> preencheram{0};
    std::atomic<int> falhas{0};
    // Each station builds its own operation object from the factory and runs the fill for the same
    // point.
    auto estacao = [&] {
        try {
            auto op = TPropostaFactory::New()->addParametrosPortaria();
            op->IDProposta(proposta.toInt())
                ->IDPontoColeta(ponto.toInt())
                ->IDPesquisaPortaria(FPortaria.toInt())
                ->CodIdentificador(u"TWOSTA"_qs)
                ->addParametrosPortaria();
            if (op->Preencheu())
                ++preencheram;
        } catch (...) {
            ++falhas;
        }
    };
    // Both threads start before either is waited on, so the two fills can overlap.
    std::unique_ptr<QThread> a(QThread::create(estacao));
    std::unique_ptr<QThread> b(QThread::create(estacao));
    a->start();
    b->start();
    // Each thread gets 60000 ms; a timeout fails the test.
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    QCOMPARE(falhas.load(), 0);
    QCOMPARE(preencheram.load(), 1);
    // 3 rows means only one fill went in; two fills would leave 6.
    QCOMPARE(ValorSql(u"select count(*) from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :T"_qs,
                      {{u"T"_qs, ponto}}),
             u"3"_qs);
}

// A proposal opened through the list's filtered statement, edited and saved: the edit stamp has
// a column to go to.
void tst_PropostasIntegration::propostaEditadaDaListaGrava()
{
    const QString proposta = novaProposta(u"P-950"_qs);
    auto entidade = TModelEntidadeFactory::New()->Proposta();
    // The filter matches P-950, and the January 2020 range contains the proposal's 2020-01-02
    // date, so exactly one row comes back.
    entidade->Params(u"Consulta"_qs, u"%P-950%"_qs)
        ->Params(u"DataInicial"_qs, QVariant(QDate(2020, 1, 1)))
        ->Params(u"DataFinal"_qs, QVariant(QDate(2020, 1, 31)))
        ->OpenParams()
        ->SetConfig();
    data::DataSet* ds = entidade->DataSet();
    QCOMPARE(ds->RecordCount(), 1);
    entidade->Edit();
    ds->FieldByName(u"OBS"_qs)->AsString(u"Revisada"_qs);
    entidade->Post()->ApplyUpdates();
    // The saved edit keeps the new remark, sets DATA_ALTERACAO and carries user 7: "Revisada|1|7".
    QCOMPARE(ValorSql(u"select concat(OBS, '|', DATA_ALTERACAO is not null, '|', ID_USUARIO) from "
                      "proposta_comercial where CODIGO = :C"_qs,
                      {{u"C"_qs, proposta}}),
             u"Revisada|1|7"_qs);
}

// Generates main for the test class; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(tst_PropostasIntegration)
#include "tst_PropostasIntegration.moc"
