/*
 * Integration tests for the search models built by TModelPesquisaFactory, run against a shared
 * pooler with demo data plus rows that initTestCase and some tests add. Each test gets a model by
 * TTipoPesquisa, binds parameters with Params, runs OpenParams and reads the resulting DataSet,
 * usually through nomes, which builds a fresh factory per call so no binding carries over between
 * searches. The database persists across tests and data rows, so inserted rows accumulate: the
 * expected lists already count the banks, accounts and consideration from initTestCase, and
 * clientWithoutCompanyNameIsNamed inserts its clients only once. The static Placeholders parser is
 * checked on plain strings, without running them.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/search/TModelPesquisa.h"
#include "model/search/TModelPesquisaFactory.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::model;

// Registers the enum so QTest data columns can hold TTipoPesquisa values.
Q_DECLARE_METATYPE(tervalis::model::TTipoPesquisa)

namespace {

using testing::ExecutarSql;
using testing::ValorSql;

// Both lists are upper-cased before comparing, so column names match regardless of letter case but
// still in order.
QStringList upper(QStringList AList)
{
    for (QString& s : AList)
        s = s.toUpper();
    return AList;
}

} // namespace

class tst_PesquisaModelosIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // ID of a client that has engineers, bound as CODIGO for the PClientesEngenheiro search; the
    // lowest such ID is taken.
    QString FClienteComEngenheiros;

    // Rows of a fresh model of the kind for the given parameters, as "NOME" texts.
    QStringList nomes(TTipoPesquisa ATipo, const QList<QPair<QString, QString>>& AParams)
    {
        // A new factory per call yields a model that has never held parameters, so the names given
        // here cannot clash with an earlier binding.
        auto model = PesquisaDoTipo(*TModelPesquisaFactory::New(), ATipo);
        for (const auto& [name, value] : AParams)
            model->Params(name, value);
        model->OpenParams();
        QStringList out;
        data::DataSet* ds = model->DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("NOME"))->AsString();
        return out;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void everyModelRunsWithItsColumns_data();
    void everyModelRunsWithItsColumns();
    void placeholders_data();
    void placeholders();
    void bankCodeLeftOutMatchesNothing();
    void textFiltersAndLetterCase_data();
    void textFiltersAndLetterCase();
    void limitedTo50();
    void nothingGivenRunsNothingAndMapEmptiesAfterASearch();
    void repeatedNameRefused();
    void accountBalanceShownAsMoney();
    void clientWithoutCompanyNameIsNamed_data();
    void clientWithoutCompanyNameIsNamed();
};

void tst_PesquisaModelosIntegration::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    FClienteComEngenheiros = ValorSql(QStringLiteral("select min(ID_CLIENTE) from cad_clientes_engenheiro"));
    QVERIFY(!FClienteComEngenheiros.isEmpty());

    // Two banks without a COMPE code, one blank and one NULL, used by
    // bankCodeLeftOutMatchesNothing and the letter-case rows.
    ExecutarSql(QStringLiteral(
        "insert into cad_bancos (codCOMPE, banco) values ('', 'Zeta Sem Compe'), (NULL, 'Zeta Nulo')"));
    // Accounts that differ in letter case and status for textFiltersAndLetterCase: two active, one
    // inactive.
    ExecutarSql(QStringLiteral(
        "insert into cad_contas (NOME_CONTA, TIPO_CONTA, STATUS) values ('Fundo Pequeno', 'Caixa', 1), "
        "('fundo reserva', 'Caixa', 1), ('Fundo Antigo', 'Caixa', 0)"));
    // A consideration whose code is stored in lower case, for the code and text case rows.
    ExecutarSql(QStringLiteral(
        "insert into cad_consideracoes (COD_INTERNO, CONSIDERACAO) values ('cons-x', 'Texto Livre')"));
}

void tst_PesquisaModelosIntegration::everyModelRunsWithItsColumns_data()
{
    QTest::addColumn<TTipoPesquisa>("tipo");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("columns");

    // An empty status means the row binds no STATUS parameter; "1" asks for active records and
    // PPatrimonio takes "0".
    const QString none;
    const QString ativo = QStringLiteral("1");
    const QStringList base{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    // Most searches list CODIGO and NOME first, then their own columns; PPatrimonio's order
    // differs, so its list is written out in full.
    const auto cols = [&](QStringList AExtra) { return base + AExtra; };
    QTest::newRow("PAnalise") << TTipoPesquisa::PAnalise << none << cols({QStringLiteral("DESCRICAO")});
    QTest::newRow("PBancos") << TTipoPesquisa::PBancos << none << base;
    QTest::newRow("PClientes") << TTipoPesquisa::PClientes << none
                               << cols({QStringLiteral("DESCRICAO"), QStringLiteral("Campo1"),
                                        QStringLiteral("Campo2")});
    QTest::newRow("PClientesEngenheiro") << TTipoPesquisa::PClientesEngenheiro << none << base;
    QTest::newRow("PCondicaoPagamento")
        << TTipoPesquisa::PCondicaoPagamento << ativo
        << cols({QStringLiteral("Id"), QStringLiteral("Campo2"), QStringLiteral("DESCRICAO")});
    QTest::newRow("PConsideracao") << TTipoPesquisa::PConsideracao << none
                                   << cols({QStringLiteral("DESCRICAO")});
    QTest::newRow("PContas") << TTipoPesquisa::PContas << ativo
                             << cols({QStringLiteral("DESCRICAO"), QStringLiteral("Campo1"),
                                      QStringLiteral("Campo2")});
    QTest::newRow("PEngenheiro") << TTipoPesquisa::PEngenheiro << none << cols({QStringLiteral("DESCRICAO")});
    QTest::newRow("PFormaPagamento") << TTipoPesquisa::PFormaPagamento << ativo << base;
    QTest::newRow("PFornecedores") << TTipoPesquisa::PFornecedores << ativo
                                   << cols({QStringLiteral("DESCRICAO"), QStringLiteral("Campo1")});
    QTest::newRow("PFuncionarios") << TTipoPesquisa::PFuncionarios << ativo << base;
    QTest::newRow("PGenerica") << TTipoPesquisa::PGenerica << none
                               << cols({QStringLiteral("DESCRICAO"), QStringLiteral("descricao2")});
    QTest::newRow("PMatriz") << TTipoPesquisa::PMatriz << none << base;
    QTest::newRow("PParametro") << TTipoPesquisa::PParametro << none << cols({QStringLiteral("DESCRICAO")});
    QTest::newRow("PPatrimonio") << TTipoPesquisa::PPatrimonio << QStringLiteral("0")
                                 << QStringList{QStringLiteral("CODIGO"), QStringLiteral("SERIE"),
                                                QStringLiteral("NOME"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("Campo1")};
    QTest::newRow("PPortaria") << TTipoPesquisa::PPortaria << none << base;
    QTest::newRow("PProposta") << TTipoPesquisa::PProposta << none
                               << cols({QStringLiteral("Id"), QStringLiteral("Campo1"),
                                        QStringLiteral("Campo2"), QStringLiteral("Campo3"),
                                        QStringLiteral("DESCRICAO")});
    QTest::newRow("PSolicitacao") << TTipoPesquisa::PSolicitacao << none
                                  << cols({QStringLiteral("Campo3"), QStringLiteral("DESCRICAO")});
}

void tst_PesquisaModelosIntegration::everyModelRunsWithItsColumns()
{
    QFETCH(TTipoPesquisa, tipo);
    QFETCH(QString, status);
    QFETCH(QStringList, columns);

    auto factory = TModelPesquisaFactory::New();
    auto model = PesquisaDoTipo(*factory, tipo);
    QVERIFY(model);
    // Asking the same factory again for the same kind must return the same pointer.
    QCOMPARE(PesquisaDoTipo(*factory, tipo), model); // one model per factory and kind
    // Upper-case names as the dialog sends them.
    model->Params(QStringLiteral("CONSULTA"), QStringLiteral("%%"));
    if (!status.isEmpty())
        model->Params(QStringLiteral("STATUS"), status);
    // This search lists one client's engineers, so it needs that client's code.
    if (tipo == TTipoPesquisa::PClientesEngenheiro)
        model->Params(QStringLiteral("CODIGO"), FClienteComEngenheiros);
    model->OpenParams();

    data::DataSet* ds = model->DataSet();
    QVERIFY(ds->Active());
    QCOMPARE(upper(ds->FieldNames()), upper(columns));
    QVERIFY2(ds->RecordCount() > 0, "the demo data has rows for every search");
    // Every row must have a positive code and a non-null name.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QVERIFY(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger() > 0);
        QVERIFY(!ds->FieldByName(QStringLiteral("NOME"))->IsNull());
    }
}

void tst_PesquisaModelosIntegration::placeholders_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    // Placeholders returns each name once, in order of first appearance and in that first
    // spelling; text inside single or double quotes is not scanned, so 'A:x', ":y" and '10:30'
    // yield no names.
    QTest::newRow("same name in two cases")
        << QStringLiteral("a like :Consulta or b like :consulta") << QStringList{QStringLiteral("Consulta")};
    QTest::newRow("quoted text skipped") << QStringLiteral("s = 'A:x' and c = :Codigo and d = \":y\"")
                                         << QStringList{QStringLiteral("Codigo")};
    QTest::newRow("order of appearance")
        << QStringLiteral("c = :COMPE or b like upper(:Consulta) and s = :STATUS")
        << QStringList{QStringLiteral("COMPE"), QStringLiteral("Consulta"), QStringLiteral("STATUS")};
    QTest::newRow("time literal is text")
        << QStringLiteral("h = '10:30' and x = :Id") << QStringList{QStringLiteral("Id")};
}

void tst_PesquisaModelosIntegration::placeholders()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(TModelPesquisa::Placeholders(sql), names);
}

void tst_PesquisaModelosIntegration::bankCodeLeftOutMatchesNothing()
{
    // :COMPE is never given: it must not match banks with a blank code.
    const QStringList rows =
        nomes(TTipoPesquisa::PBancos, {{QStringLiteral("CONSULTA"), QStringLiteral("%Itaú%")}});
    // Only the name matches here, so the two code-less banks from initTestCase stay out.
    QCOMPARE(rows, QStringList{QStringLiteral("Itaú Unibanco S.A.")});
    // Given, it matches by code.
    const QStringList byCode =
        nomes(TTipoPesquisa::PBancos, {{QStringLiteral("CONSULTA"), QStringLiteral("%nenhum%")},
                                       {QStringLiteral("compe"), QString()}});
    // Bound as empty text, "compe" matches the bank stored with a blank code but not the one
    // stored as NULL, while "%nenhum%" matches no bank name; the lower-case name binds the same
    // parameter as :COMPE.
    QCOMPARE(byCode, QStringList{QStringLiteral("Zeta Sem Compe")});
}

void tst_PesquisaModelosIntegration::textFiltersAndLetterCase_data()
{
    QTest::addColumn<TTipoPesquisa>("tipo");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("expected");
    // The account name keeps its letter case; inactive accounts are left out.
    QTest::newRow("contas exact case") << TTipoPesquisa::PContas << QStringLiteral("%Fundo%")
                                       << QStringLiteral("1") << QStringList{QStringLiteral("Fundo Pequeno")};
    QTest::newRow("contas lower case") << TTipoPesquisa::PContas << QStringLiteral("%fundo%")
                                       << QStringLiteral("1") << QStringList{QStringLiteral("fundo reserva")};
    // With STATUS "0" only the inactive account is listed.
    QTest::newRow("contas inactive") << TTipoPesquisa::PContas << QStringLiteral("%Fundo%")
                                     << QStringLiteral("0") << QStringList{QStringLiteral("Fundo Antigo")};
    // Consideration codes keep their case; the text ignores it.
    QTest::newRow("consideracao code other case")
        << TTipoPesquisa::PConsideracao << QStringLiteral("%CONS-X%") << QString() << QStringList{};
    // The code matches only in the case it was stored, "cos-x" in lower case; the row above with
    // "CONS-X" finds nothing.
    QTest::newRow("consideracao code same case") << TTipoPesquisa::PConsideracao << QStringLiteral("%cons-x%")
                                                 << QString() << QStringList{QStringLiteral("cons-x")};
    QTest::newRow("consideracao text any case")
        << TTipoPesquisa::PConsideracao << QStringLiteral("%texto livre%") << QString()
        << QStringList{QStringLiteral("cons-x")};
    // Bank names match in any case; this finds the NULL-code bank by its name.
    QTest::newRow("bancos any case") << TTipoPesquisa::PBancos << QStringLiteral("%ZETA NULO%") << QString()
                                     << QStringList{QStringLiteral("Zeta Nulo")};
}

void tst_PesquisaModelosIntegration::textFiltersAndLetterCase()
{
    QFETCH(TTipoPesquisa, tipo);
    QFETCH(QString, consulta);
    QFETCH(QString, status);
    QFETCH(QStringList, expected);
    // STATUS is bound only when the row gives one.
    QList<QPair<QString, QString>> params{{QStringLiteral("CONSULTA"), consulta}};
    if (!status.isEmpty())
        params.append({QStringLiteral("STATUS"), status});
    QCOMPARE(nomes(tipo, params), expected);
}

void tst_PesquisaModelosIntegration::limitedTo50()
{
    // Six inserts of ten rows each add 60 clients named "Limite 00" to "Limite 59"; each name is
    // bound once and used for both RAZAO_SOCIAL and NOME_FANTASIA.
    for (int i = 0; i < 6; ++i) {
        QStringList values;
        data::ParamList params;
        for (int j = 0; j < 10; ++j) {
            const QString nome = QStringLiteral("N%1").arg(j);
            values << QStringLiteral("(:%1, :%1)").arg(nome);
            // i * 10 + j padded to two digits: i = 3, j = 4 gives "Limite 34".
            params.append({nome, QStringLiteral("Limite %1").arg(i * 10 + j, 2, 10, QLatin1Char('0'))});
        }
        ExecutarSql(QStringLiteral("insert into cad_clientes (RAZAO_SOCIAL, NOME_FANTASIA) values ") +
                        values.join(QStringLiteral(", ")),
                    params);
    }
    // The client search stops at 50 rows although 60 match.
    QCOMPARE(
        nomes(TTipoPesquisa::PClientes, {{QStringLiteral("CONSULTA"), QStringLiteral("%Limite%")}}).size(),
        50);
    // The generic search lists all 60, so it has no such limit.
    QCOMPARE(
        nomes(TTipoPesquisa::PGenerica, {{QStringLiteral("CONSULTA"), QStringLiteral("%Limite%")}}).size(),
        60);
}

void tst_PesquisaModelosIntegration::nothingGivenRunsNothingAndMapEmptiesAfterASearch()
{
    auto model = TModelPesquisaFactory::New()->PesquisaMatriz();
    // With no parameter bound VerificaParams is false, and OpenParams leaves the dataset closed
    // instead of running the SQL.
    QVERIFY(!model->VerificaParams());
    model->OpenParams();
    QVERIFY(!model->DataSet()->Active());

    // Binding Consulta makes the check pass and the search runs.
    model->Params(QStringLiteral("Consulta"), QStringLiteral("%"));
    QVERIFY(model->VerificaParams());
    model->OpenParams();
    QVERIFY(model->DataSet()->Active());
    // The same name again for the next search is accepted: the map was emptied.
    model->Params(QStringLiteral("CONSULTA"), QStringLiteral("%zzz-nada%"));
    model->OpenParams();
    // A text that matches nothing still opens the dataset, with zero rows.
    QCOMPARE(model->DataSet()->RecordCount(), 0);
}

void tst_PesquisaModelosIntegration::repeatedNameRefused()
{
    auto model = TModelPesquisaFactory::New()->PesquisaMatriz();
    model->Params(QStringLiteral("CONSULTA"), QStringLiteral("%"));
    // Parameter names are compared without letter case, so "consulta" after "CONSULTA" is a repeat
    // and Params throws ExceptionTervalis.
    QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                             model->Params(QStringLiteral("consulta"), QStringLiteral("%")));
}

QTEST_GUILESS_MAIN(tst_PesquisaModelosIntegration)
// The account search shows the balance as money; the number itself still travels (Campo2).
void tst_PesquisaModelosIntegration::accountBalanceShownAsMoney()
{
    ExecutarSql(QStringLiteral("insert into cad_contas (NOME_CONTA, TIPO_CONTA, STATUS, SALDO_ATUAL) values "
                               "('Saldo Visivel', 'Caixa', 1, 12500.5)"));
    auto model = PesquisaDoTipo(*TModelPesquisaFactory::New(), TTipoPesquisa::PContas);
    // Params returns the model, so bindings and OpenParams can be chained.
    model->Params(QStringLiteral("CONSULTA"), QStringLiteral("%Saldo Visivel%"))
        ->Params(QStringLiteral("STATUS"), QStringLiteral("1"))
        ->OpenParams();
    data::DataSet* ds = model->DataSet();
    QCOMPARE(ds->RecordCount(), 1);
    // Campo1 carries the balance formatted as Brazilian reais, with dot thousands and a comma
    // before the cents.
    QCOMPARE(ds->FieldByName(QStringLiteral("Campo1"))->AsString(), QStringLiteral("R$ 12.500,50"));
    // Campo2 is parsed back into Money on both sides, so the comparison is by amount, not by how
    // the decimal text is written.
    QCOMPARE(core::Money::fromDecimalText(ds->FieldByName(QStringLiteral("Campo2"))->AsString()),
             core::Money::fromDecimalText(QStringLiteral("12500.5")));
}

// A client without a company name (a person) is found by its name and shown with it, in every
// search that lists clients (null and blank company names alike).
void tst_PesquisaModelosIntegration::clientWithoutCompanyNameIsNamed_data()
{
    QTest::addColumn<TTipoPesquisa>("tipo");
    QTest::addColumn<QString>("coluna");
    // PProposta shows the client's name in DESCRICAO; the other searches show it in NOME.
    QTest::newRow("PClientes") << TTipoPesquisa::PClientes << QStringLiteral("NOME");
    QTest::newRow("PGenerica") << TTipoPesquisa::PGenerica << QStringLiteral("NOME");
    QTest::newRow("PProposta") << TTipoPesquisa::PProposta << QStringLiteral("DESCRICAO");
    QTest::newRow("PSolicitacao") << TTipoPesquisa::PSolicitacao << QStringLiteral("NOME");
}

void tst_PesquisaModelosIntegration::clientWithoutCompanyNameIsNamed()
{
    QFETCH(TTipoPesquisa, tipo);
    QFETCH(QString, coluna);
    // The database outlives each data row, so the clients, proposals and requests are inserted
    // only on the first row that finds none.
    if (ValorSql(QStringLiteral(
            "select count(*) from cad_clientes where NOME_DO_CLIENTE like 'Pessoa Sem Raz%'")) == u"0") {
        // The two kinds of missing company name: "NULL" gives client "Pessoa Sem Razão A", "''"
        // gives "Pessoa Sem Razão B".
        for (const char* razao : {"NULL", "''"}) {
            const QString nome = QStringLiteral("Pessoa Sem Razão ") + (razao[0] == 'N' ? u'A' : u'B');
            // The value ExecutarSql returns for the client insert is bound as the client code of
            // the proposal and the request below.
            const QString cliente = ExecutarSql(
                QStringLiteral("insert into cad_clientes set PESSOA = 'Física', RAZAO_SOCIAL = ") +
                    QString::fromLatin1(razao) +
                    QStringLiteral(", NOME_DO_CLIENTE = :N, CPF = '111.444.777-35'"),
                {{QStringLiteral("N"), nome}});
            // Proposal "PSR-A" or "PSR-B" and request "SSR-A" or "SSR-B", from the name's last
            // letter, so PProposta and PSolicitacao each have a row for both clients.
            ExecutarSql(
                QStringLiteral("insert into proposta_comercial set N_PROPOSTA = :N, COD_CLIENTE = :C"),
                {{QStringLiteral("N"), QString(QStringLiteral("PSR-") + nome.right(1))},
                 {QStringLiteral("C"), cliente}});
            ExecutarSql(QStringLiteral(
                            "insert into solicitacao_ensaio set NUMERO_SOLICIT = :N, SOLICIT_CLIENTE = :C"),
                        {{QStringLiteral("N"), QString(QStringLiteral("SSR-") + nome.right(1))},
                         {QStringLiteral("C"), cliente}});
        }
    }
    auto model = PesquisaDoTipo(*TModelPesquisaFactory::New(), tipo);
    // The text is lower case while the stored names are capitalized, so the match must ignore
    // letter case.
    model->Params(QStringLiteral("CONSULTA"), QStringLiteral("%pessoa sem razão%"))->OpenParams();
    QStringList achados;
    data::DataSet* ds = model->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        achados << ds->FieldByName(coluna)->AsString();
    // Sorted because only which clients are found is checked, not their order.
    achados.sort();
    QCOMPARE(achados,
             (QStringList{QStringLiteral("Pessoa Sem Razão A"), QStringLiteral("Pessoa Sem Razão B")}));
}

#include "tst_PesquisaModelosIntegration.moc"
