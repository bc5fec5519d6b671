/*
 * Integration tests for the finance model, run against a shared pooler process and a real
 * database. They cover instalment calculation, generating payables and receivables through
 * entities, settlement, account transfers, overdue checks, billing, statements and concurrent use.
 * initTestCase seeds a supplier, a client, a payment form and three payment conditions once. init
 * empties the finance tables before each test while accounts and requests accumulate, so each test
 * works only with the keys its helpers return. Tests drive entities the way screens do (open,
 * SetConfig, Insert or Edit, field writes, Post, ApplyUpdates), then check stored rows with SQL
 * formatted by d2, while a scripted message dialog counts prompts that most tests require to stay
 * at zero.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerUpdateFinanceiro.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/entities/TModelFinanceiroTransferenciaContas.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

#include <QAtomicInt>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tervalis;
using namespace tervalis::model;
using core::Money;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Runs AStep and returns the text of whatever it threw. ExceptionTervalis is caught first so its
// message() is used; any other std::exception gives what(). If nothing is thrown the result is an
// empty string. Exceptions of other types are not caught and reach the test framework.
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

// An amount as the d2() columns show it.
QString dec2(Money m)
{
    // The code takes raw()/100 as whole cents. For 1234.50 the cents are 123450, giving "1234" and
    // "50". The remainder is padded so that 5 cents prints as "05", matching the text d2() makes
    // the database return.
    const qint64 cents = m.raw() / 100;
    return QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
}

// Date filters as the screens send them.
QString curta(const QDate& d)
{
    // Day/month/year text, the form the transfer, billing and listing parameters receive here;
    // iso() gives the year-first form used in SQL inserts and comparisons.
    return d.toString(u"dd/MM/yyyy"_qs);
}

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Money columns as text with two decimals.
QString d2(const char* AColuna)
{
    // Builds an SQL expression: d2("VALOR") gives concat('', cast(VALOR as decimal(18,2))). The
    // cast fixes two decimals and the concat turns the result into text, so a stored 1000 reads
    // back as "1000.00" and compares directly with the expected strings.
    return u"concat('', cast("_qs + QString::fromLatin1(AColuna) + u" as decimal(18,2)))"_qs;
}

} // namespace

// QtTest fixture whose private slots run in declaration order, each preceded by init(). The helper
// members build rows directly with SQL or drive entities as the screens do. FFalha carries the
// last Post failure from postar() to the assertions.
class tst_FinanceiroIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Stands in for message dialogs; tests compare Count() with zero after model work, and init()
    // clears it before each test.
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // Keys of the rows seeded in initTestCase, shared by the tests because init() never deletes
    // those tables. FCond3 allows three instalments, FCond1 allows one, and FCondSem has a NULL
    // maximum.
    QString FFornecedor, FCliente, FForma, FCond3, FCond1, FCondSem;

    // Inserts an account and returns the new key that ExecutarSql gives back. Status 1 is the
    // default; the refusal tests pass 0 to get an account the server reports as missing or
    // inactive.
    QString conta(const QString& ANome, const QString& ASaldo, int AStatus = 1)
    {
        return ExecutarSql(u"insert into cad_contas set NOME_CONTA = :N, SALDO_ATUAL = :S, STATUS = :T"_qs,
                           {{u"N"_qs, ANome}, {u"S"_qs, ASaldo}, {u"T"_qs, QString::number(AStatus)}});
    }
    // Balance of one account as two-decimal text, so it can be compared directly with strings such
    // as "890.00".
    QString saldo(const QString& AConta)
    {
        return ValorSql(u"select "_qs + d2("SALDO_ATUAL") + u" from cad_contas where CODIGO = :C"_qs,
                        {{u"C"_qs, AConta}});
    }
    // Inserts a payable instalment straight into the table, bypassing the entity. It uses a fixed
    // expense type, invoice number and '2/3' count, and these values reappear in the settlement
    // description that settlement() checks. VALOR and VALORTOTAL get the same amount, and the
    // situation defaults to open ('A').
    QString novaPagar(const QString& ATotal, const QDate& AVencimento, const QString& ASituacao = u"A"_qs)
    {
        return ExecutarSql(
            u"insert into finan_contas_pagar set DATA_LANCAMENTO = curdate(), DATA_VENCIMENTO = :V, "
            "TIPO_DESPESA = 'Aluguel', DESCRICAO = 'Despesa', NOTA_FISCAL = 'NF-9', FORNECEDOR = :F, "
            "CONDICAO_PAGAMENTO = :C, VALOR = :T, VALORTOTAL = :T, QTDPARCELAS = '2/3', SITUACAO = :S"_qs,
            {{u"V"_qs, iso(AVencimento)},
             {u"F"_qs, FFornecedor},
             {u"C"_qs, FCond3},
             {u"T"_qs, ATotal},
             {u"S"_qs, ASituacao}});
    }
    // Receivable counterpart of novaPagar. It sets no request key, which is why the expected
    // settlement description shows an empty request number.
    QString novaReceber(const QString& ATotal, const QDate& AVencimento, const QString& ASituacao = u"A"_qs)
    {
        return ExecutarSql(
            u"insert into finan_contas_receber set DATA_LANCAMENTO = curdate(), DATA_VENCIMENTO = :V, "
            "CLIENTE = :K, DESCRICAO = 'Receita', NUMERO_NFSE = 'NFS-4', CONDICAO_PAGAMENTO = :C, "
            "VALOR = :T, VALORTOTAL = :T, QTDPARCELAS = '2/3', SITUACAO = :S"_qs,
            {{u"V"_qs, iso(AVencimento)},
             {u"K"_qs, FCliente},
             {u"C"_qs, FCond3},
             {u"T"_qs, ATotal},
             {u"S"_qs, ASituacao}});
    }
    // Inserts a request for FCliente with a fixed total of 1000 and returns its key; the billing
    // tests find it again by its number pattern.
    QString solicitacao(const QString& ANumero)
    {
        return ExecutarSql(
            u"insert into solicitacao_ensaio set NUMERO_SOLICIT = :N, SOLICIT_CLIENTE = :K, DATA = "
            u"curdate(), "
            "VALOR_TOTAL = 1000"_qs,
            {{u"N"_qs, ANumero}, {u"K"_qs, FCliente}});
    }
    // A Post whose generation, settlement or transfer fails throws; the test keeps the text.
    QString FFalha;
    // Clears the previous failure first, so a successful Post leaves ultimaFalha() empty. Only
    // std::exception is caught, so after a refusal the test keeps running and can assert the
    // entity state and the database.
    void postar(const IModelEntidade::Ptr& AEntidade)
    {
        FFalha.clear();
        try {
            AEntidade->Post();
        } catch (const std::exception& e) {
            FFalha = QString::fromUtf8(e.what());
        }
    }
    QString ultimaFalha() const { return FFalha; }
    // Settles one instalment through its settle entity, as the settle screen does.
    IModelEntidade::Ptr baixar(bool APagar, const QString& ACodigo, const QString& AConta,
                               const QString& ATotal)
    {
        auto fabrica = TModelEntidadeFactory::New();
        IModelEntidade::Ptr e = APagar ? fabrica->ContasPagarBaixar() : fabrica->ContasReceberBaixar();
        // The payable and receivable settle entities take the key under differently cased
        // parameter names, used as they stand. OpenParams loads the single instalment, which Edit
        // then changes.
        e->Params(APagar ? u"CODIGO"_qs : u"Codigo"_qs, ACodigo)->OpenParams()->SetConfig();
        data::DataSet* ds = e->DataSet();
        e->Edit();
        ds->FieldByName(u"DATA_PAGAMENTO"_qs)->AsDate(QDate::currentDate());
        ds->FieldByName(u"ID_CONTA"_qs)->AsString(AConta);
        // The amount typed here is what moves, not the stored VALORTOTAL: settlement() settles a
        // 100 instalment with 110, and the balance moves by 110.
        ds->FieldByName(u"VALORTOTAL"_qs)->AsMoney(Money::fromDecimalText(ATotal));
        ds->FieldByName(u"SITUACAO"_qs)->AsString(u"P"_qs);
        // ApplyUpdates runs even after a refused Post; the refusal tests then check that the
        // record stayed in Edit and that nothing reached the tables.
        postar(e);
        e->ApplyUpdates();
        return e;
    }

    // A transfer through its entity, as the transfer screen saves it; the entity is returned.
    IModelEntidade::Ptr transferir(const QString& ASai, const QString& AEntra, const QString& AValor)
    {
        // Opens the transfer list for today's range using QDate values, then inserts a new row.
        // The same range bounds what a later Refresh loads back.
        auto e = TModelEntidadeFactory::New()->TransferenciaContas();
        e->Params(u"DataInicial"_qs, QVariant(QDate::currentDate()))
            ->Params(u"DataFinal"_qs, QVariant(QDate::currentDate()));
        e->OpenParams()->SetConfig()->Insert();
        data::DataSet* ds = e->DataSet();
        ds->FieldByName(u"ID_CONTA_SAI"_qs)->AsString(ASai);
        ds->FieldByName(u"CONTASAI"_qs)->AsString(u"Origem"_qs);
        ds->FieldByName(u"ID_CONTA_ENTRA"_qs)->AsString(AEntra);
        ds->FieldByName(u"CONTAENTRA"_qs)->AsString(u"Destino"_qs);
        ds->FieldByName(u"DESCRICAO"_qs)->AsString(u"Remanejamento"_qs);
        ds->FieldByName(u"VALOR_TRANS"_qs)->AsMoney(Money::fromDecimalText(AValor));
        ds->FieldByName(u"DATA_TRANS"_qs)->AsDate(QDate::currentDate());
        // Post is where the transfer is applied; per transfer(), the ApplyUpdates that follows
        // sends nothing more for it.
        postar(e);
        e->ApplyUpdates();
        return e;
    }

private Q_SLOTS:
    // QtTest runs these in order. Each name ending in _data fills the rows that its partner reads
    // with QFETCH, and the partner runs once per row.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void instalmentTable_data();
    void instalmentTable();
    void generationThroughEntity_data();
    void generationThroughEntity();
    void termOfOneStoresTypedRow();
    void editingStoresEditedRow_data();
    void editingStoresEditedRow();
    void termWithoutCountWritesNothing();
    void settlement_data();
    void settlement();
    void settlementRefused_data();
    void settlementRefused();
    void transfer();
    void failingCreditLeavesNoDebit_data();
    void failingCreditLeavesNoDebit();
    void overdueCheck_data();
    void overdueCheck();
    void failedOverdueCheckIsNotRecorded();
    void overdueCheckAfterLogin();
    void billing();
    void billingWithoutInstalmentCount();
    void concurrentSettlements();
    void transferRefused_data();
    void transferRefused();
    void transferDeletionGivesMoneyBack();
    void transferEdit_data();
    void transferEdit();
    void statementIncludesLastDay();
    void concurrentSettlementsAndTransfers();
};

void tst_FinanceiroIntegration::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    // The pooler serves each open client connection with one of its threads while the connection
    // lives; the concurrent tests run eight clients with several query objects each.
    options.threads = 64;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    // Configuration goes into the temporary directory; cleanupTestCase clears this path before
    // FDir's destructor removes the folder.
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    // User id 7 is the value the assertions expect in ID_USUARIO on generated instalments,
    // settlements, transfers, edits and billing rows.
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, u"7"_qs);
    // Created once here; tests require its Count() to stay at 0 after model calls, and init()
    // resets it.
    FDlg = std::make_unique<core::TScriptedMessageDlg>();
    // Seed rows are inserted once per run; init() does not delete these tables, so the keys stay
    // valid for each test.
    FFornecedor = ExecutarSql(
        u"insert into cad_fornecedor set RAZAO_SOCIAL = 'Fornecedor Azul', CNPJ = '11222333000181', "
        "FORNECEDOR = 'Azul'"_qs);
    FCliente =
        ExecutarSql(u"insert into cad_clientes set RAZAO_SOCIAL = 'Cliente Verde', CNPJ = '44555666000199', "
                    "NOME_DO_CLIENTE = 'Verde'"_qs);
    FForma = ExecutarSql(u"insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Boleto'"_qs);
    // Three conditions cover the instalment cases: up to 3 with a payment form, exactly 1 (which
    // termOfOneStoresTypedRow expects to store the typed row), and NULL (which generation refuses
    // with a message about the instalment count).
    FCond3 =
        ExecutarSql(u"insert into cad_condicao_pagamento set CONDICAO_PAGAMENTO = '3x', MAX_PARCELA = 3, "
                    "FORMA_PAGAMENTO = :F"_qs,
                    {{u"F"_qs, FForma}});
    FCond1 = ExecutarSql(
        u"insert into cad_condicao_pagamento set CONDICAO_PAGAMENTO = 'A vista', MAX_PARCELA = 1"_qs);
    FCondSem = ExecutarSql(
        u"insert into cad_condicao_pagamento set CONDICAO_PAGAMENTO = 'Sem parcelas', MAX_PARCELA = NULL"_qs);
}

// Empties the five finance tables before each test so that counts and row lists start at zero.
// Accounts, requests and the Verify row are kept, so tests use the keys their helpers return and
// set the Verify dates they need.
void tst_FinanceiroIntegration::init()
{
    for (const char* t : {"finan_contas_pagar", "finan_contas_receber", "finan_transacoes",
                          "finan_trans_contas", "finan_faturamento"})
        ExecutarSql(u"delete from "_qs + QString::fromLatin1(t));
    FDlg->Clear();
}

// The dialog is released first, and the configuration directory is cleared before FDir removes the
// folder it points to.
void tst_FinanceiroIntegration::cleanupTestCase()
{
    FDlg.reset();
    config::TModelConfiguracao::SetDirectory(QString());
}

// Values are compared as the text CalcularParcelas produces, so they carry its formatting ("110"
// and "25" with no decimals). 200 in 3 gives 66.66 twice and 200 - 133.32 = 66.68 last. 100.01 in
// 7 gives 14.28 per share and 100.01 - 85.68 = 14.33 last, each plus 0.5 interest, hence 14.78 and
// 14.83.
void tst_FinanceiroIntegration::instalmentTable_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("juros");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("primeiro");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("datas");
    const QDate d(2024, 3, 10);
    QTest::newRow("200 in 3: lost cents on the last")
        << u"200"_qs << u"0"_qs << 3 << d << QStringList{u"66.66"_qs, u"66.66"_qs, u"66.68"_qs}
        << QStringList{u"2024-03-10"_qs, u"2024-04-10"_qs, u"2024-05-10"_qs};
    QTest::newRow("300 in 3 with 10 interest on each")
        << u"300"_qs << u"10"_qs << 3 << d << QStringList{u"110"_qs, u"110"_qs, u"110"_qs}
        << QStringList{u"2024-03-10"_qs, u"2024-04-10"_qs, u"2024-05-10"_qs};
    QTest::newRow("1000 in 3") << u"1000"_qs << u"0"_qs << 3 << d
                               << QStringList{u"333.33"_qs, u"333.33"_qs, u"333.34"_qs}
                               << QStringList{u"2024-03-10"_qs, u"2024-04-10"_qs, u"2024-05-10"_qs};
    // Dates step a month at a time from the clamped day: 31 January leads to 29 February in leap
    // year 2024, and the later instalments keep day 29 instead of going back to 31.
    QTest::newRow("first due on 31 January")
        << u"100"_qs << u"0"_qs << 4 << QDate(2024, 1, 31)
        << QStringList{u"25"_qs, u"25"_qs, u"25"_qs, u"25"_qs}
        << QStringList{u"2024-01-31"_qs, u"2024-02-29"_qs, u"2024-03-29"_qs, u"2024-04-29"_qs};
    QTest::newRow("cents in 7 with interest")
        << u"100.01"_qs << u"0.5"_qs << 7 << d
        << QStringList{u"14.78"_qs, u"14.78"_qs, u"14.78"_qs, u"14.78"_qs,
                       u"14.78"_qs, u"14.78"_qs, u"14.83"_qs}
        << QStringList{u"2024-03-10"_qs, u"2024-04-10"_qs, u"2024-05-10"_qs, u"2024-06-10"_qs,
                       u"2024-07-10"_qs, u"2024-08-10"_qs, u"2024-09-10"_qs};
}

void tst_FinanceiroIntegration::instalmentTable()
{
    QFETCH(QString, total);
    QFETCH(QString, juros);
    QFETCH(int, n);
    QFETCH(QDate, primeiro);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, datas);
    const Money t = Money::fromDecimalText(total), j = Money::fromDecimalText(juros);
    // The first due date is passed as the start of that day; each returned entry carries a value,
    // a date and an "i/n" count.
    const QList<TListParcelas> lista = financeiro::CalcularParcelas(t, j, n, primeiro.startOfDay());
    QCOMPARE(lista.size(), n);
    Money soma;
    for (int i = 0; i < n; ++i) {
        QCOMPARE(lista[i].ValorParcela, valores[i]);
        QCOMPARE(iso(lista[i].DataParcela.date()), datas[i]);
        QCOMPARE(lista[i].QTDParcela, QString::number(i + 1) + u'/' + QString::number(n));
        // Interest is added to each instalment, so subtracting j before summing must give back the
        // total exactly: for 300 in 3 with 10 interest, (110 - 10) × 3 = 300.
        soma += Money::fromDecimalText(lista[i].ValorParcela) - j;
    }
    QCOMPARE(soma, t); // the instalments add up to the total
}

void tst_FinanceiroIntegration::generationThroughEntity_data()
{
    QTest::addColumn<bool>("pagar");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("juros"); // empty: left blank
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("payable 200 in 3, blank interest")
        << true << u"200"_qs << QString()
        << QStringList{u"66.66|0.00|66.66|1/3|2024-01-31|A|7"_qs, u"66.66|0.00|66.66|2/3|2024-02-29|A|7"_qs,
                       u"66.68|0.00|66.68|3/3|2024-03-29|A|7"_qs};
    QTest::newRow("receivable 300 in 3, interest 10")
        << false << u"300"_qs << u"10"_qs
        << QStringList{u"110.00|10.00|110.00|1/3|2024-01-31|A|7"_qs,
                       u"110.00|10.00|110.00|2/3|2024-02-29|A|7"_qs,
                       u"110.00|10.00|110.00|3/3|2024-03-29|A|7"_qs};
}

void tst_FinanceiroIntegration::generationThroughEntity()
{
    QFETCH(bool, pagar);
    QFETCH(QString, total);
    QFETCH(QString, juros);
    QFETCH(QStringList, esperado);
    auto fabrica = TModelEntidadeFactory::New();
    IModelEntidade::Ptr e = pagar ? fabrica->ContasPagar() : fabrica->ContasReceber();
    // Open without parameters, then Insert, as on the entry screen. With FCond3, Post generates
    // three instalments instead of storing the typed row.
    e->Open()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"DATA_VENCIMENTO"_qs)->AsDate(QDate(2024, 1, 31));
    ds->FieldByName(u"DESCRICAO"_qs)->AsString(u"Manutenção"_qs);
    ds->FieldByName(u"CONDICAO_PAGAMENTO"_qs)->AsString(FCond3);
    ds->FieldByName(u"FORMA_PAGAMENTO"_qs)->AsString(FForma);
    ds->FieldByName(u"VALORTOTAL"_qs)->AsMoney(Money::fromDecimalText(total));
    if (!juros.isEmpty())
        ds->FieldByName(u"JUROSMULTA"_qs)->AsMoney(Money::fromDecimalText(juros));
    ds->FieldByName(pagar ? u"FORNECEDOR"_qs : u"CLIENTE"_qs)->AsString(pagar ? FFornecedor : FCliente);
    // Post on a multi-instalment term writes the generated rows itself. The typed row stays in
    // Insert with nothing queued, so no ApplyUpdates is needed.
    e->Post();

    // The model asks and tells nothing: the screen shows the success after its task.
    QCOMPARE(FDlg->Count(), 0);
    // The typed row itself is not stored.
    QCOMPARE(ds->state(), data::DataSet::State::Insert);
    QCOMPARE(ds->MassiveCount(), 0);

    const QString tabela = pagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
    QCOMPARE(LinhasSql(u"select "_qs + d2("VALOR") + u", "_qs + d2("JUROSMULTA") + u", "_qs +
                       d2("VALORTOTAL") +
                       u", QTDPARCELAS, concat('', DATA_VENCIMENTO), SITUACAO, ID_USUARIO from "_qs + tabela +
                       u" order by DATA_VENCIMENTO"_qs),
             esperado);
    // Receivable descriptions get a "Referente: " prefix and a carriage return before the typed
    // text, while payables keep the text as typed; distinct collapses the three rows to one value.
    const QString descricao = ValorSql(u"select distinct DESCRICAO from "_qs + tabela);
    QCOMPARE(descricao, pagar ? u"Manutenção"_qs : u"Referente: \rManutenção"_qs);
}

void tst_FinanceiroIntegration::termOfOneStoresTypedRow()
{
    auto e = TModelEntidadeFactory::New()->ContasPagar();
    e->Open()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"DATA_VENCIMENTO"_qs)->AsDate(QDate(2024, 6, 5));
    ds->FieldByName(u"CONDICAO_PAGAMENTO"_qs)->AsString(FCond1);
    ds->FieldByName(u"FORNECEDOR"_qs)->AsString(FFornecedor);
    ds->FieldByName(u"VALORTOTAL"_qs)->AsMoney(Money::fromDecimalText(u"99.99"_qs));
    // With the one-instalment condition, Post goes to Browse instead, and ApplyUpdates stores the
    // typed row itself as 1/1.
    e->Post();
    QCOMPARE(FDlg->Count(), 0); // no task, no message
    QCOMPARE(ds->state(), data::DataSet::State::Browse);
    e->ApplyUpdates();
    QCOMPARE(LinhasSql(u"select QTDPARCELAS, "_qs + d2("VALORTOTAL") +
                       u", ID_USUARIO, SITUACAO from finan_contas_pagar"_qs),
             QStringList{u"1/1|99.99|7|A"_qs});
}

void tst_FinanceiroIntegration::editingStoresEditedRow_data()
{
    QTest::addColumn<bool>("pagar");
    QTest::newRow("payable") << true;
    QTest::newRow("receivable") << false;
}

void tst_FinanceiroIntegration::editingStoresEditedRow()
{
    QFETCH(bool, pagar);
    const QString codigo =
        pagar ? novaPagar(u"50"_qs, QDate(2030, 1, 1)) : novaReceber(u"50"_qs, QDate(2030, 1, 1));
    const QString tabela = pagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
    auto fabrica = TModelEntidadeFactory::New();
    IModelEntidade::Ptr e = pagar ? fabrica->ContasPagar() : fabrica->ContasReceber();
    e->Open()->SetConfig();
    data::DataSet* ds = e->DataSet();
    // Locate needs the numeric key. The entity opened without parameters, and the helper's row is
    // found among what it loaded.
    QVERIFY(ds->Locate(u"CODIGO"_qs, codigo.toInt()));
    e->Edit();
    ds->FieldByName(u"DESCRICAO"_qs)->AsString(u"Corrigida"_qs);
    // Editing does not regenerate instalments: the row keeps its '2/3' count, only the description
    // changes, and ID_USUARIO, which the raw insert left unset, is stamped with 7.
    e->Post();
    e->ApplyUpdates();
    QCOMPARE(FDlg->Count(), 0);
    // The term has three instalments, yet the edit stores the one row as edited.
    QCOMPARE(LinhasSql(u"select CODIGO, DESCRICAO, QTDPARCELAS, ID_USUARIO from "_qs + tabela),
             QStringList{codigo + u"|Corrigida|2/3|7"_qs});
}

void tst_FinanceiroIntegration::termWithoutCountWritesNothing()
{
    const QString sol = solicitacao(u"SEM-1"_qs);
    const QString erro = failureOf([&] {
        // Calls the generator directly with the NULL-maximum condition and an amount in
        // comma-decimal text ("1.000,00").
        TModelUtilsFinanceiroFactory::New()
            ->GerarParcelas()
            ->ParcelasContasReceber()
            ->DataVencimento(QDate(2024, 5, 1).startOfDay())
            ->IdCliente(FCliente)
            ->IdSolicitacao(sol)
            ->IdCondicaoPag(FCondSem)
            ->Valor(u"1.000,00"_qs)
            ->GerarParcelasContasReceber(0, 1);
    });
    // The error carries the server's own text after a fixed prefix, so the prefix and the part
    // about the instalment count are checked separately.
    QVERIFY2(erro.startsWith(u"Erro ao calcular as parcelas. Retorno do servidor: "_qs), qPrintable(erro));
    QVERIFY2(erro.contains(u"quantidade de parcelas"_qs), qPrintable(erro));
    // A refusal must leave no instalment behind and must leave the request's FINANCEIRO flag at
    // NÃO.
    QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"0"_qs);
    QCOMPARE(ValorSql(u"select FINANCEIRO from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, sol}}),
             u"NÃO"_qs);
}

// movimento lists TIPO, previous balance, amount and new balance. A payable settled with 110
// debits 1000 down to 890; a receivable credits 1000 up to 1110. The instalments were created at
// 100, but baixar types 110.
void tst_FinanceiroIntegration::settlement_data()
{
    QTest::addColumn<bool>("pagar");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saldoFinal");
    QTest::addColumn<QString>("movimento"); // TIPO|before|value|after
    QTest::newRow("payable from 1000") << true << 1 << u"890.00"_qs << u"D|1000.00|110.00|890.00"_qs;
    QTest::newRow("receivable into 1000") << false << 1 << u"1110.00"_qs << u"C|1000.00|110.00|1110.00"_qs;
}

void tst_FinanceiroIntegration::settlement()
{
    QFETCH(bool, pagar);
    QFETCH(int, status);
    QFETCH(QString, saldoFinal);
    QFETCH(QString, movimento);
    const QString c = conta(u"Caixa"_qs, u"1000"_qs, status);
    const QString codigo =
        pagar ? novaPagar(u"100"_qs, QDate(2030, 1, 1)) : novaReceber(u"100"_qs, QDate(2030, 1, 1));
    auto e = baixar(pagar, codigo, c, u"110"_qs);

    QCOMPARE(FDlg->Count(), 0);
    // After a successful settlement the entity is back in Browse with nothing queued.
    QCOMPARE(e->DataSet()->state(), data::DataSet::State::Browse);
    QCOMPARE(e->DataSet()->MassiveCount(), 0);
    QCOMPARE(saldo(c), saldoFinal);
    // Exactly one movement must exist, on account c, stamped with the session user.
    QCOMPARE(LinhasSql(u"select TIPO, "_qs + d2("SALDO_ANTERIOR") + u", "_qs + d2("VALOR_TRANSACAO") +
                       u", "_qs + d2("SALDO_ATUAL") + u", ID_CONTA, ID_USUARIO from finan_transacoes"_qs),
             QStringList{movimento + u'|' + c + u"|7"_qs});
    const QString descricao = ValorSql(u"select DESCRICAO from finan_transacoes"_qs);
    // The description is built from the stored supplier or client name, expense type, invoice
    // numbers and the '2/3' count. The receivable has no request, so its request number is empty.
    QCOMPARE(descricao,
             pagar
                 ? u"Pagamento do fornecedor: Fornecedor Azul, Ref a despesa: Aluguel, NFe/Boleto nº: NF-9, "
                   "Parcela paga nº: 2/3"_qs
                 : u"Recebimento do cliente: Cliente Verde, Ref Solicitação nº: , NFSe nº: NFS-4, "
                   "Parcela paga nº: 2/3"_qs);
    const QString tabela = pagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
    // The instalment itself is marked P, with the account, today's payment date and the typed 110
    // as its new total.
    QCOMPARE(ValorSql(u"select concat(SITUACAO, '|', ID_CONTA, '|', DATA_PAGAMENTO, '|', "_qs +
                      d2("VALORTOTAL") + u") from "_qs + tabela),
             u"P|"_qs + c + u'|' + iso(QDate::currentDate()) + u"|110.00"_qs);
}

// Each row gives the amount, whether the account is left empty, the instalment's starting
// situation, the exact message and the account status. The no-account row starts from V (overdue)
// and is refused for the missing account.
void tst_FinanceiroIntegration::settlementRefused_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("semConta");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("status");
    QTest::newRow("zero amount") << u"0"_qs << false << u"A"_qs
                                 << u"O campo valor da transação não pode ser vazio."_qs << 1;
    QTest::newRow("no account") << u"110"_qs << true << u"V"_qs
                                << u"O campo Id da conta não pode ser vazio."_qs << 1;
    QTest::newRow("already paid") << u"110"_qs << false << u"P"_qs
                                  << u"A parcela não está em aberto: já foi baixada ou foi excluída."_qs << 1;
    // Paying from an inactive account would mark the instalment paid with no money moved.
    QTest::newRow("inactive account")
        << u"110"_qs << false << u"A"_qs
        << u"Erro ao gerar a transação. Retorno do servidor: A conta informada não existe ou está inativa. "
           "Nenhum valor foi movimentado."_qs
        << 0;
}

void tst_FinanceiroIntegration::settlementRefused()
{
    QFETCH(QString, total);
    QFETCH(bool, semConta);
    QFETCH(QString, situacao);
    QFETCH(QString, mensagem);
    QFETCH(int, status);
    const QString c = conta(u"Banco"_qs, u"1000"_qs, status);
    const QString codigo = novaPagar(u"100"_qs, QDate(2030, 1, 1), situacao);
    // semConta passes an empty account key to the settle entity, but c still exists, so the
    // balance check below still has an account to read.
    auto e = baixar(true, codigo, semConta ? QString() : c, total);

    QCOMPARE(ultimaFalha(), mensagem);
    QCOMPARE(FDlg->Count(), 0);
    // A refused Post leaves the record in Edit; the account, the movements table and the
    // instalment must all be untouched.
    QCOMPARE(e->DataSet()->state(), data::DataSet::State::Edit); // left unposted
    QCOMPARE(saldo(c), u"1000.00"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_transacoes"_qs), u"0"_qs);
    // coalesce shows '-' for a NULL payment date, so the expected text is the starting situation
    // followed by "|-".
    QCOMPARE(
        ValorSql(u"select concat(SITUACAO, '|', coalesce(DATA_PAGAMENTO, '-')) from finan_contas_pagar"_qs),
        situacao + u"|-"_qs);
}

void tst_FinanceiroIntegration::transfer()
{
    const QString a = conta(u"Conta A"_qs, u"5000"_qs), b = conta(u"Conta B"_qs, u"100"_qs);
    auto e = TModelEntidadeFactory::New()->TransferenciaContas();
    // The date parameters here are dd/MM/yyyy text, while transferir passes QDate values; the same
    // entity is opened either way.
    e->Params(u"DataInicial"_qs, curta(QDate::currentDate()))
        ->Params(u"DataFinal"_qs, curta(QDate::currentDate()));
    e->OpenParams()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"ID_CONTA_SAI"_qs)->AsString(a);
    ds->FieldByName(u"CONTASAI"_qs)->AsString(u"Conta A"_qs);
    ds->FieldByName(u"ID_CONTA_ENTRA"_qs)->AsString(b);
    ds->FieldByName(u"CONTAENTRA"_qs)->AsString(u"Conta B"_qs);
    ds->FieldByName(u"DESCRICAO"_qs)->AsString(u"Reforço de caixa"_qs);
    ds->FieldByName(u"VALOR_TRANS"_qs)->AsMoney(Money::fromDecimalText(u"1234.5"_qs));
    ds->FieldByName(u"DATA_TRANS"_qs)->AsDate(QDate::currentDate());
    e->Post();
    e->ApplyUpdates();

    QCOMPARE(FDlg->Count(), 0);
    // 1234.5 moves from A to B: 5000 - 1234.50 = 3765.50 and 100 + 1234.50 = 1334.50.
    QCOMPARE(saldo(a), u"3765.50"_qs);
    QCOMPARE(saldo(b), u"1334.50"_qs);
    // Two movements in insertion order: the debit on the origin first, then the credit on the
    // destination. Each description formats the amount as R$ 1.234,50.
    QCOMPARE(LinhasSql(u"select TIPO, ID_CONTA, "_qs + d2("SALDO_ANTERIOR") + u", "_qs + d2("SALDO_ATUAL") +
                       u", DESCRICAO from finan_transacoes order by CODIGO"_qs),
             (QStringList{
                 u"D|"_qs + a +
                     u"|5000.00|3765.50|Transferência entre contas. Transferido o valor R$ 1.234,50 da conta "
                     "Conta A, para a conta Conta B."_qs,
                 u"C|"_qs + b +
                     u"|100.00|1334.50|Transferência entre contas. Recebido o valor R$ 1.234,50 da conta "
                     "Conta A."_qs}));
    // One transfer row, stored once (the later ApplyUpdates sends nothing), under the entity's key.
    QCOMPARE(LinhasSql(u"select CODIGO, ID_CONTA_SAI, ID_CONTA_ENTRA, "_qs + d2("VALOR_TRANS") +
                       u", ID_USUARIO, DESCRICAO from finan_trans_contas"_qs),
             QStringList{ds->FieldByName(u"CODIGO"_qs)->AsString() + u'|' + a + u'|' + b +
                         u"|1234.50|7|Reforço de caixa"_qs});
}

void tst_FinanceiroIntegration::failingCreditLeavesNoDebit_data()
{
    QTest::addColumn<bool>("falhaNoServidor");
    QTest::newRow("credit without account") << false;
    QTest::newRow("credit refused by the server") << true;
}

void tst_FinanceiroIntegration::failingCreditLeavesNoDebit()
{
    QFETCH(bool, falhaNoServidor);
    const QString a = conta(u"Origem"_qs, u"5000"_qs), b = conta(u"Destino"_qs, u"100"_qs);
    // Movements are written debit first (see transfer()), so this trigger fails the transfer after
    // its debit row has been sent. The checks below require that debit to be gone as well.
    if (falhaNoServidor)
        ExecutarSql(
            u"create trigger tst_falha_credito before insert on finan_transacoes for each row "
            "if NEW.TIPO = 'C' then signal sqlstate '45000' set message_text = 'credito recusado'; end if"_qs);
    // The guard drops the trigger even when a QCOMPARE returns early, so later tests can still
    // insert credits.
    const auto semGatilho = qScopeGuard([&] {
        if (falhaNoServidor)
            ExecutarSql(u"drop trigger if exists tst_falha_credito"_qs);
    });
    auto e = TModelEntidadeFactory::New()->TransferenciaContas();
    e->Params(u"DataInicial"_qs, curta(QDate::currentDate()))
        ->Params(u"DataFinal"_qs, curta(QDate::currentDate()));
    e->OpenParams()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"ID_CONTA_SAI"_qs)->AsString(a);
    // Without the trigger, the destination is left empty, and the refusal is the missing-account
    // message.
    ds->FieldByName(u"ID_CONTA_ENTRA"_qs)->AsString(falhaNoServidor ? b : QString());
    ds->FieldByName(u"VALOR_TRANS"_qs)->AsMoney(Money::fromDecimalText(u"700"_qs));
    postar(e);
    e->ApplyUpdates();

    QVERIFY2(ultimaFalha().contains(falhaNoServidor ? u"credito recusado"_qs
                                                    : u"O campo Id da conta não pode ser vazio."_qs),
             qPrintable(ultimaFalha()));
    // Both failures leave the new row in Insert, with balances, movements and transfer rows
    // unchanged.
    QCOMPARE(ds->state(), data::DataSet::State::Insert);
    QCOMPARE(saldo(a), u"5000.00"_qs);
    QCOMPARE(saldo(b), u"100.00"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_transacoes"_qs), u"0"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_trans_contas"_qs), u"0"_qs);
}

void tst_FinanceiroIntegration::overdueCheck_data()
{
    QTest::addColumn<bool>("pagar");
    QTest::newRow("payables") << true;
    QTest::newRow("receivables") << false;
}

void tst_FinanceiroIntegration::overdueCheck()
{
    QFETCH(bool, pagar);
    const QString tabela = pagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
    const QString coluna = pagar ? u"LastUpdateFinanCPVencimento"_qs : u"LastUpdateFinanCRVencimento"_qs;
    const QDate hoje = QDate::currentDate();
    const auto nova = [&](const QDate& AVenc, const QString& ASit = u"A"_qs) {
        return pagar ? this->novaPagar(u"10"_qs, AVenc, ASit) : novaReceber(u"10"_qs, AVenc, ASit);
    };
    // Five instalments of 10: due today, due yesterday, due 31 days ago, due yesterday but already
    // paid, and one already V with an old DATA_ALTERACAO.
    const QString dueToday = nova(hoje), yesterday = nova(hoje.addDays(-1)),
                  monthAgo = nova(hoje.addDays(-31)), paid = nova(hoje.addDays(-1)),
                  overdue = nova(hoje.addDays(-5), u"V"_qs);
    ExecutarSql(u"update "_qs + tabela + u" set DATA_PAGAMENTO = :D where CODIGO = :C"_qs,
                {{u"D"_qs, iso(hoje.addDays(-2))}, {u"C"_qs, paid}});
    ExecutarSql(u"update "_qs + tabela + u" set DATA_ALTERACAO = '2020-01-01 00:00:00' where CODIGO = :C"_qs,
                {{u"C"_qs, overdue}});
    // The last check date is set 40 days back so that a check is due today.
    ExecutarSql(u"update Verify set "_qs + coluna + u" = :D"_qs, {{u"D"_qs, iso(hoje.addDays(-40))}});

    auto financeiro = TModelUtilsFinanceiroFactory::New();
    auto check = pagar ? financeiro->UpdateContasPagar() : financeiro->UpdateContasReceber();
    check->DataInicial(hoje.addDays(-30).toString(u"dd/MM/yyyy"_qs))
        ->DataFinal(hoje.toString(u"dd/MM/yyyy"_qs))
        ->Verificar();
    // Marcadas counts the rows turned to V: yesterday and monthAgo, so 2. monthAgo is marked even
    // though its due date is before DataInicial.
    QCOMPARE(check->Marcadas(), 2);

    const auto situacao = [&](const QString& ACodigo) {
        return ValorSql(u"select SITUACAO from "_qs + tabela + u" where CODIGO = :C"_qs,
                        {{u"C"_qs, ACodigo}});
    };
    // A due date of today is not yet overdue.
    QCOMPARE(situacao(dueToday), u"A"_qs);
    QCOMPARE(situacao(yesterday), u"V"_qs);
    QCOMPARE(situacao(monthAgo), u"V"_qs);
    // An instalment with DATA_PAGAMENTO set stays A even though its due date has passed.
    QCOMPARE(situacao(paid), u"A"_qs);
    // A row that is already overdue is not updated again, so its DATA_ALTERACAO keeps the 2020
    // value.
    QCOMPARE(
        ValorSql(u"select concat(SITUACAO, '|', DATA_ALTERACAO) from "_qs + tabela + u" where CODIGO = :C"_qs,
                 {{u"C"_qs, overdue}}),
        u"V|2020-01-01 00:00:00"_qs); // not rewritten
    // The check records today's date in the Verify column it uses.
    QCOMPARE(ValorSql(u"select concat('', "_qs + coluna + u") from Verify"_qs), iso(hoje));

    // A second check on the same day does nothing.
    const QString later = nova(hoje.addDays(-3));
    // Verify now holds today, so the second run skips, reports -1 and leaves the new overdue row
    // open.
    check->Verificar();
    QCOMPARE(check->Marcadas(), -1);
    QCOMPARE(situacao(later), u"A"_qs);
}

void tst_FinanceiroIntegration::failedOverdueCheckIsNotRecorded()
{
    const QDate hoje = QDate::currentDate();
    const QString vencida = novaPagar(u"10"_qs, hoje.addDays(-1));
    // Setting the last check to yesterday makes a check due; the trigger then refuses any update
    // to payables.
    ExecutarSql(u"update Verify set LastUpdateFinanCPVencimento = :D"_qs, {{u"D"_qs, iso(hoje.addDays(-1))}});
    ExecutarSql(u"create trigger tst_falha_vencimento before update on finan_contas_pagar for each row "
                "signal sqlstate '45000' set message_text = 'marcacao recusada'"_qs);
    // The guard runs at scope exit. The explicit drop below comes first, and "if exists" makes the
    // second drop harmless.
    const auto semGatilho =
        qScopeGuard([] { ExecutarSql(u"drop trigger if exists tst_falha_vencimento"_qs); });

    const QString erro =
        failureOf([] { TModelUtilsFinanceiroFactory::New()->UpdateContasPagar()->Verificar(); });
    QVERIFY2(erro.startsWith(u"Erro na verificação do contas a pagar. Retorno do servidor: "_qs),
             qPrintable(erro));
    QVERIFY2(erro.contains(u"marcacao recusada"_qs), qPrintable(erro));
    // The failed run must not record today; if it did, the next check would skip and the
    // instalment would stay open.
    QCOMPARE(ValorSql(u"select concat('', LastUpdateFinanCPVencimento) from Verify"_qs),
             iso(hoje.addDays(-1)));
    QCOMPARE(ValorSql(u"select SITUACAO from finan_contas_pagar where CODIGO = :C"_qs, {{u"C"_qs, vencida}}),
             u"A"_qs);

    // The next check, with the fault gone, does the work.
    ExecutarSql(u"drop trigger if exists tst_falha_vencimento"_qs);
    // With the trigger gone, this run finds the date still at yesterday and marks the instalment.
    TModelUtilsFinanceiroFactory::New()->UpdateContasPagar()->Verificar();
    QCOMPARE(ValorSql(u"select SITUACAO from finan_contas_pagar where CODIGO = :C"_qs, {{u"C"_qs, vencida}}),
             u"V"_qs);
}

void tst_FinanceiroIntegration::overdueCheckAfterLogin()
{
    const QDate hoje = QDate::currentDate();
    const QString p = novaPagar(u"10"_qs, hoje.addDays(-1)), r = novaReceber(u"10"_qs, hoje.addDays(-1));
    // Both last-check dates are set far back so that each check is due.
    ExecutarSql(
        u"update Verify set LastUpdateFinanCPVencimento = '2000-01-01', LastUpdateFinanCRVencimento = '2000-01-01'"_qs);
    // Verificar starts both checks and returns at once. The QTRY loops poll the database for up to
    // 20 seconds each until the expected values appear.
    auto controller = controllers::TControllerUpdateFinanceiro::New();
    controller->DataInicial(hoje.addDays(-30).toString(u"dd/MM/yyyy"_qs))
        ->DataFinal(hoje.toString(u"dd/MM/yyyy"_qs));
    controller->Verificar(); // returns at once; the check runs in the background
    QTRY_COMPARE_WITH_TIMEOUT(
        ValorSql(u"select SITUACAO from finan_contas_receber where CODIGO = :C"_qs, {{u"C"_qs, r}}), u"V"_qs,
        20000);
    QTRY_COMPARE_WITH_TIMEOUT(
        ValorSql(u"select SITUACAO from finan_contas_pagar where CODIGO = :C"_qs, {{u"C"_qs, p}}), u"V"_qs,
        20000);
    QTRY_COMPARE_WITH_TIMEOUT(
        ValorSql(
            u"select concat(LastUpdateFinanCPVencimento, '|', LastUpdateFinanCRVencimento) from Verify"_qs),
        iso(hoje) + u'|' + iso(hoje), 20000);
    // The background work must not have shown any message either.
    QCOMPARE(FDlg->Count(), 0);
}

void tst_FinanceiroIntegration::billing()
{
    const QString sol = solicitacao(u"FAT-77"_qs);
    const QDate hoje = QDate::currentDate();
    // Counts the requests matching FAT-77 between yesterday and tomorrow in the billing list. It
    // is 1 before billing and 0 after, because a billed request drops out of the list.
    auto listados = [&] {
        auto e = TModelEntidadeFactory::New()->FaturamentoSolicitacao();
        e->Params(u"consulta"_qs, u"%FAT-77%"_qs)
            ->Params(u"DataInicial"_qs, curta(hoje.addDays(-1)))
            ->Params(u"DataFinal"_qs, curta(hoje.addDays(1)))
            ->OpenParams()
            ->SetConfig();
        return e->DataSet()->RecordCount();
    };
    QCOMPARE(listados(), 1);

    // Bills the request at 1000 in 3 instalments from 10 May 2024 with sample text. The entity is
    // returned so its key can be compared with the stored billing row.
    const auto faturar = [&]() {
        auto e = TModelEntidadeFactory::New()->Faturamento();
        e->Params(u"Consulta"_qs, u"%%%"_qs)
            ->Params(u"DataInicial"_qs, curta(hoje))
            ->Params(u"DataFinal"_qs, curta(hoje))
            ->OpenParams()
            ->SetConfig()
            ->Insert();
        data::DataSet* ds = e->DataSet();
        ds->FieldByName(u"DATA"_qs)->AsDate(hoje);
        ds->FieldByName(u"VENCIMENTO_BOLETO"_qs)->AsDate(QDate(2024, 5, 10));
        ds->FieldByName(u"COD_CLIENTE"_qs)->AsString(FCliente);
        ds->FieldByName(u"COD_SOLICITACAO"_qs)->AsString(sol);
        ds->FieldByName(u"VALOR"_qs)->AsMoney(Money::fromUnits(1000));
        ds->FieldByName(u"NUMERO_NFSE"_qs)->AsString(u"NFS-500"_qs);
        ds->FieldByName(u"AMOSTRAS"_qs)->AsString(u"Solicitação Nº: FAT-77\rPoço 1\r"_qs);
        ds->FieldByName(u"FORMA_PAGAMENTO"_qs)->AsString(FForma);
        ds->FieldByName(u"CONDICAO_PAGAMENTO"_qs)->AsString(FCond3);
        postar(e);
        e->ApplyUpdates();
        return e;
    };
    auto primeiro = faturar();
    QCOMPARE(ultimaFalha(), QString());
    QCOMPARE(FDlg->Count(), 0);
    // 1000 in 3 gives 333.33, 333.33 and 333.34, a month apart. Each description is the sample
    // text with a "Referente: " prefix and a carriage return.
    QCOMPARE(
        LinhasSql(u"select "_qs + d2("VALOR") +
                  u", QTDPARCELAS, concat('', DATA_VENCIMENTO), NUMERO_NFSE, "
                  "SOLICITACAO, SITUACAO, DESCRICAO from finan_contas_receber order by DATA_VENCIMENTO"_qs),
        (QStringList{u"333.33|1/3|2024-05-10|NFS-500|"_qs + sol +
                         u"|A|Referente: \rSolicitação Nº: FAT-77\rPoço 1\r"_qs,
                     u"333.33|2/3|2024-06-10|NFS-500|"_qs + sol +
                         u"|A|Referente: \rSolicitação Nº: FAT-77\rPoço 1\r"_qs,
                     u"333.34|3/3|2024-07-10|NFS-500|"_qs + sol +
                         u"|A|Referente: \rSolicitação Nº: FAT-77\rPoço 1\r"_qs}));
    // Billing sets the request's FINANCEIRO flag to SIM and stores one billing row under the
    // entity's key.
    QCOMPARE(ValorSql(u"select FINANCEIRO from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, sol}}),
             u"SIM"_qs);
    QCOMPARE(LinhasSql(u"select CODIGO, COD_SOLICITACAO, "_qs + d2("VALOR") +
                       u", ID_USUARIO from finan_faturamento"_qs),
             QStringList{primeiro->DataSet()->FieldByName(u"CODIGO"_qs)->AsString() + u'|' + sol +
                         u"|1000.00|7"_qs});
    QCOMPARE(listados(), 0);

    // A second billing of the same request is refused and writes nothing.
    auto segundo = faturar();
    QVERIFY2(ultimaFalha().contains(u"já foi faturada"_qs), qPrintable(ultimaFalha()));
    QCOMPARE(segundo->DataSet()->state(), data::DataSet::State::Insert);
    QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"3"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_faturamento"_qs), u"1"_qs);
}

void tst_FinanceiroIntegration::billingWithoutInstalmentCount()
{
    const QString sol = solicitacao(u"FAT-78"_qs);
    auto e = TModelEntidadeFactory::New()->Faturamento();
    // Opened without parameters. With the NULL-maximum condition, Post is refused: no instalments
    // or billing rows are written, and the request stays NÃO.
    e->Open()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"VENCIMENTO_BOLETO"_qs)->AsDate(QDate(2024, 5, 10));
    ds->FieldByName(u"COD_CLIENTE"_qs)->AsString(FCliente);
    ds->FieldByName(u"COD_SOLICITACAO"_qs)->AsString(sol);
    ds->FieldByName(u"VALOR"_qs)->AsMoney(Money::fromUnits(500));
    ds->FieldByName(u"CONDICAO_PAGAMENTO"_qs)->AsString(FCondSem);
    postar(e);
    e->ApplyUpdates();
    QVERIFY2(ultimaFalha().contains(u"quantidade de parcelas"_qs), qPrintable(ultimaFalha()));
    QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"0"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_faturamento"_qs), u"0"_qs);
    QCOMPARE(ValorSql(u"select FINANCEIRO from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, sol}}),
             u"NÃO"_qs);
}

void tst_FinanceiroIntegration::concurrentSettlements()
{
    constexpr int kThreads = 8;
    constexpr int kPorThread = 50;
    const QString c = conta(u"Concorrida"_qs, u"100000"_qs);
    QList<QStringList> parcelas(kThreads);
    Money soma;
    for (int i = 0; i < kThreads * kPorThread; ++i) {
        // Amounts grow by 7 cents per step: i = 0 gives 1.01 and i = 399 gives 1.01 + 27.93 =
        // 28.94. The sum is 40400 + 558600 = 599000 cents (5990.00), so the final balance should
        // be 94010.00.
        const Money valor = Money::fromCents(101 + i * 7); // 1,01 .. 28,94
        soma += valor;
        // Codes are dealt round robin, so each thread gets 50.
        parcelas[i % kThreads] << novaPagar(valor.toDecimalText(), QDate(2030, 1, 1));
    }

    QAtomicInt falhas;
    QMutex mutex;
    QStringList erros;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread copies its own code list. The account key, counter, mutex and error list are
        // shared by reference and stay valid because the test waits for every thread.
        threads.emplace_back(QThread::create([&, minhas = parcelas[t]] {
            try {
                // Its own entity, query objects and settle tasks.
                auto e = TModelEntidadeFactory::New()->ContasPagarBaixar();
                // One entity per thread is reused, reloaded with the next code before each Edit.
                // VALORTOTAL is not set, so the stored amount is what gets settled.
                for (const QString& codigo : minhas) {
                    e->Params(u"CODIGO"_qs, codigo)->OpenParams()->SetConfig()->Edit();
                    data::DataSet* ds = e->DataSet();
                    ds->FieldByName(u"DATA_PAGAMENTO"_qs)->AsDate(QDate::currentDate());
                    ds->FieldByName(u"ID_CONTA"_qs)->AsString(c);
                    ds->FieldByName(u"SITUACAO"_qs)->AsString(u"P"_qs);
                    e->Post();
                    // A Post that does not return to Browse was refused. The counter is atomic
                    // because several threads may update it at the same moment.
                    if (ds->state() != data::DataSet::State::Browse)
                        falhas.fetchAndAddRelaxed(1);
                    e->ApplyUpdates();
                }
            } catch (const std::exception& ex) {
                QMutexLocker lock(&mutex);
                erros << QString::fromUtf8(ex.what());
            }
        }));
    }
    // All threads are created first and then started in a row, so their work overlaps.
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        QVERIFY(t->wait(QDeadlineTimer(240000)));

    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
    QCOMPARE(falhas.loadRelaxed(), 0);
    QCOMPARE(FDlg->Count(), 0);
    QCOMPARE(saldo(c), dec2(Money::fromUnits(100000) - soma));
    QCOMPARE(ValorSql(u"select count(*) from finan_transacoes where ID_CONTA = :C"_qs, {{u"C"_qs, c}}),
             QString::number(kThreads * kPorThread));
    QCOMPARE(ValorSql(u"select count(*) from finan_contas_pagar where SITUACAO = 'P'"_qs),
             QString::number(kThreads * kPorThread));
    // The movements form one unbroken history: each starts from the balance the previous one left.
    const QStringList historia =
        LinhasSql(u"select "_qs + d2("SALDO_ANTERIOR") + u", "_qs + d2("VALOR_TRANSACAO") + u", "_qs +
                  d2("SALDO_ATUAL") + u" from finan_transacoes order by SALDO_ANTERIOR desc"_qs);
    // Every movement here is a debit of a positive amount, so balances only fall, and ordering by
    // previous balance gives the order they were applied. The chain breaks if two settlements
    // started from the same balance.
    QString esperado = u"100000.00"_qs;
    for (const QString& linha : historia) {
        const QStringList p = linha.split(u'|');
        QCOMPARE(p[0], esperado);
        // Each row must also be consistent on its own: previous balance minus amount equals new
        // balance.
        QCOMPARE(Money::fromDecimalText(p[0]) - Money::fromDecimalText(p[1]), Money::fromDecimalText(p[2]));
        esperado = p[2];
    }
    // The last balance in the chain must equal the account's stored balance.
    QCOMPARE(esperado, saldo(c));
}

// Same account, zero and negative amounts are refused with the model's own messages; an inactive
// origin or destination gets the server's inactive-account text.
void tst_FinanceiroIntegration::transferRefused_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("mesmaConta");
    QTest::addColumn<int>("statusSai");
    QTest::addColumn<int>("statusEntra");
    QTest::addColumn<QString>("mensagem");
    const QString inativa =
        u"Erro ao gerar a transação. Retorno do servidor: A conta informada não existe ou está "
        "inativa. Nenhum valor foi movimentado."_qs;
    QTest::newRow("same account")
        << u"50"_qs << true << 1 << 1
        << u"Você não pode selecionar a mesma conta. Verifique e tente novamente!"_qs;
    QTest::newRow("zero") << u"0"_qs << false << 1 << 1
                          << u"O valor da transferência deve ser maior que zero."_qs;
    QTest::newRow("negative") << u"-10"_qs << false << 1 << 1
                              << u"O valor da transferência deve ser maior que zero."_qs;
    QTest::newRow("inactive origin") << u"50"_qs << false << 0 << 1 << inativa;
    QTest::newRow("inactive destination") << u"50"_qs << false << 1 << 0 << inativa;
}

void tst_FinanceiroIntegration::transferRefused()
{
    QFETCH(QString, valor);
    QFETCH(bool, mesmaConta);
    QFETCH(int, statusSai);
    QFETCH(int, statusEntra);
    QFETCH(QString, mensagem);
    const QString a = conta(u"Origem"_qs, u"500"_qs, statusSai),
                  b = conta(u"Destino"_qs, u"100"_qs, statusEntra);
    // mesmaConta sends the origin as the destination too.
    auto e = transferir(a, mesmaConta ? a : b, valor);

    QCOMPARE(ultimaFalha(), mensagem);
    // Every refusal leaves the row in Insert, both balances at their opening values, and no
    // movement or transfer row.
    QCOMPARE(e->DataSet()->state(), data::DataSet::State::Insert);
    QCOMPARE(saldo(a), u"500.00"_qs);
    QCOMPARE(saldo(b), u"100.00"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_transacoes"_qs), u"0"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_trans_contas"_qs), u"0"_qs);
}

void tst_FinanceiroIntegration::transferDeletionGivesMoneyBack()
{
    const QString a = conta(u"Origem"_qs, u"500"_qs), b = conta(u"Destino"_qs, u"100"_qs);
    // 120.5 moves from a to b: 500 - 120.50 = 379.50 and 100 + 120.50 = 220.50.
    auto e = transferir(a, b, u"120.5"_qs);
    QCOMPARE(ultimaFalha(), QString());
    QCOMPARE(saldo(a), u"379.50"_qs);
    QCOMPARE(saldo(b), u"220.50"_qs);

    // Refresh reloads today's range, so the stored transfer is the current record before Delete.
    e->Refresh()->SetConfig();
    QCOMPARE(e->DataSet()->RecordCount(), 1);
    // Deleting gives the money back and removes the transfer row; the dataset is left empty.
    e->Delete();

    QCOMPARE(saldo(a), u"500.00"_qs);
    QCOMPARE(saldo(b), u"100.00"_qs);
    QCOMPARE(ValorSql(u"select count(*) from finan_trans_contas"_qs), u"0"_qs);
    QCOMPARE(e->DataSet()->RecordCount(), 0);
    // The reversal is written down: a debit on the destination, then a credit on the origin.
    const QStringList estorno =
        LinhasSql(u"select TIPO, ID_CONTA, "_qs + d2("SALDO_ANTERIOR") + u", "_qs + d2("SALDO_ATUAL") +
                  u", DESCRICAO from finan_transacoes order by CODIGO"_qs)
            .mid(2);
    // The first two movements belong to the original transfer, so mid(2) keeps the reversal. It
    // debits the destination from 220.50 back to 100.00, then credits the origin from 379.50 back
    // to 500.00.
    QCOMPARE(estorno.size(), 2);
    QVERIFY(
        estorno[0].startsWith(u"D|"_qs + b + u"|220.50|100.00|Estorno de transferência entre contas."_qs));
    QVERIFY(
        estorno[1].startsWith(u"C|"_qs + a + u"|379.50|500.00|Estorno de transferência entre contas."_qs));
    QVERIFY2(estorno[0].contains(u"R$ 120,50"_qs), qPrintable(estorno[0]));
}

// Changing the amount or the destination of a stored transfer is refused; changing only its
// description is stored.
void tst_FinanceiroIntegration::transferEdit_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("value") << u"VALOR_TRANS"_qs << u"99"_qs << true;
    QTest::newRow("destination") << u"ID_CONTA_ENTRA"_qs << u"terceira"_qs << true;
    QTest::newRow("description") << u"DESCRICAO"_qs << u"Outra descrição"_qs << false;
}

void tst_FinanceiroIntegration::transferEdit()
{
    QFETCH(QString, campo);
    QFETCH(QString, novo);
    QFETCH(bool, recusada);
    const QString a = conta(u"Origem"_qs, u"500"_qs), b = conta(u"Destino"_qs, u"100"_qs),
                  c = conta(u"Terceira"_qs, u"0"_qs);
    auto e = transferir(a, b, u"50"_qs);
    e->Refresh()->SetConfig()->Edit();
    data::DataSet* ds = e->DataSet();
    // For the destination row, the third account's key (known only at run time) is written in
    // place of the "terceira" marker.
    if (campo == u"VALOR_TRANS")
        ds->FieldByName(campo)->AsMoney(Money::fromDecimalText(novo));
    else
        ds->FieldByName(campo)->AsString(novo == u"terceira" ? c : novo);
    postar(e);
    e->ApplyUpdates();

    // A refused edit fails with kEdicaoRecusada and stays in Edit; an accepted one returns to
    // Browse.
    QCOMPARE(ultimaFalha(), recusada ? TModelFinanceiroTransferenciaContas::kEdicaoRecusada : QString());
    QCOMPARE(ds->state(), recusada ? data::DataSet::State::Edit : data::DataSet::State::Browse);
    // Either way, the balances still reflect only the original 50 move and the third account stays
    // at zero. Only the description can change in the stored row.
    QCOMPARE(saldo(a), u"450.00"_qs);
    QCOMPARE(saldo(b), u"150.00"_qs);
    QCOMPARE(saldo(c), u"0.00"_qs);
    QCOMPARE(ValorSql(u"select concat(ID_CONTA_ENTRA, '|', "_qs + d2("VALOR_TRANS") +
                      u", '|', DESCRICAO) from finan_trans_contas"_qs),
             b + u"|50.00|"_qs + (recusada ? u"Remanejamento"_qs : novo));
}

void tst_FinanceiroIntegration::statementIncludesLastDay()
{
    const QString c = conta(u"Extrato"_qs, u"0"_qs);
    const QDate primeiro(2031, 3, 1), ultimo(2031, 3, 31);
    // Five movements straddle March 2031: one second before it, its first and last instants, a
    // mid-month one, and the first instant of April. Each description holds its own timestamp, so
    // the list read back shows which ones the filter kept.
    for (const QString& quando :
         {u"2031-02-28 23:59:59"_qs, u"2031-03-01 00:00:00"_qs, u"2031-03-15 12:00:00"_qs,
          u"2031-03-31 23:59:59"_qs, u"2031-04-01 00:00:00"_qs})
        ExecutarSql(
            u"insert into finan_transacoes set ID_CONTA = :C, TIPO = 'C', DESCRICAO = :D, SALDO_ANTERIOR = "
            u"0, "
            "VALOR_TRANSACAO = 1, SALDO_ATUAL = 1, REALIZADA_EM = :R"_qs,
            {{u"C"_qs, c}, {u"D"_qs, quando}, {u"R"_qs, quando}});
    auto e = TModelEntidadeFactory::New()->Transacoes();
    // Date-only bounds for 1 and 31 March must take in 31 March 23:59:59 and leave out both
    // neighbours.
    e->Params(u"DataInicial"_qs, QVariant(primeiro))
        ->Params(u"Datafinal"_qs, QVariant(ultimo))
        ->Params(u"idConta"_qs, c)
        ->OpenParams()
        ->SetConfig();
    QStringList lidas;
    data::DataSet* ds = e->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        lidas << ds->FieldByName(u"DESCRICAO"_qs)->AsString();
    // The three March rows are expected in time order.
    QCOMPARE(lidas,
             (QStringList{u"2031-03-01 00:00:00"_qs, u"2031-03-15 12:00:00"_qs, u"2031-03-31 23:59:59"_qs}));
}

// Settlements and transfers in opposite directions at the same time over three accounts: every
// operation goes through (no raw deadlock) and no money appears or disappears.
void tst_FinanceiroIntegration::concurrentSettlementsAndTransfers()
{
    constexpr int kClientes = 8;
    constexpr int kOperacoes = 50;
    const QStringList contas = {conta(u"C1"_qs, u"10000"_qs), conta(u"C2"_qs, u"10000"_qs),
                                conta(u"C3"_qs, u"10000"_qs)};
    // One planned operation. For transfers, codigo carries the amount as decimal text instead of a
    // key.
    struct Op
    {
        int tipo; // 0 settle payable, 1 settle receivable, 2 transfer
        QString codigo;
        QString sai, entra;
    };
    QList<QList<Op>> planos(kClientes);
    Money pagas, recebidas;
    for (int t = 0; t < kClientes; ++t)
        for (int i = 0; i < kOperacoes; ++i) {
            // Operations cycle through settle payable, settle receivable and transfer, so each
            // client does 16 transfers (i = 2, 5, ..., 47).
            const int tipo = i % 3;
            // Amounts differ by client and step: client 1, step 2 gives 100 + 13 + 2 = 115 cents.
            const Money valor = Money::fromCents(100 + t * 13 + i);
            // Pairs rotate over the three accounts. For client 1, step 2, the pair is contas[0] to
            // contas[1], which the swap below turns into contas[1] to contas[0].
            Op op{tipo, {}, contas[(t + i) % 3], contas[(t + i + 1) % 3]};
            if (t % 2)
                std::swap(op.sai, op.entra); // odd clients move the same pairs the other way
            // Instalments are created before the threads start. pagas and recebidas total what the
            // settlements should take out and put in.
            if (tipo == 0) {
                op.codigo = novaPagar(valor.toDecimalText(), QDate(2030, 1, 1));
                pagas += valor;
            } else if (tipo == 1) {
                op.codigo = novaReceber(valor.toDecimalText(), QDate(2030, 1, 1));
                recebidas += valor;
            } else {
                op.codigo = valor.toDecimalText();
            }
            planos[t] << op;
        }

    QMutex mutex;
    QStringList erros;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kClientes; ++t) {
        // Each client thread copies its plan and uses its own factory. Errors are caught per
        // operation, so one failure does not stop the rest of the plan.
        threads.emplace_back(QThread::create([&, plano = planos[t]] {
            auto fabrica = TModelEntidadeFactory::New();
            for (const Op& op : plano) {
                try {
                    if (op.tipo == 2) {
                        auto e = fabrica->TransferenciaContas();
                        e->Params(u"DataInicial"_qs, QVariant(QDate::currentDate()))
                            ->Params(u"DataFinal"_qs, QVariant(QDate::currentDate()));
                        e->OpenParams()->SetConfig()->Insert();
                        data::DataSet* ds = e->DataSet();
                        ds->FieldByName(u"ID_CONTA_SAI"_qs)->AsString(op.sai);
                        ds->FieldByName(u"ID_CONTA_ENTRA"_qs)->AsString(op.entra);
                        ds->FieldByName(u"DESCRICAO"_qs)->AsString(u"Concorrente"_qs);
                        ds->FieldByName(u"VALOR_TRANS"_qs)->AsMoney(Money::fromDecimalText(op.codigo));
                        // A transfer is applied at Post, so no ApplyUpdates follows here.
                        e->Post();
                    } else {
                        const bool pagar = op.tipo == 0;
                        auto e = pagar ? fabrica->ContasPagarBaixar() : fabrica->ContasReceberBaixar();
                        e->Params(pagar ? u"CODIGO"_qs : u"Codigo"_qs, op.codigo)
                            ->OpenParams()
                            ->SetConfig()
                            ->Edit();
                        data::DataSet* ds = e->DataSet();
                        ds->FieldByName(u"DATA_PAGAMENTO"_qs)->AsDate(QDate::currentDate());
                        // Settlements use op.sai as their account, so they also spread over the
                        // three accounts.
                        ds->FieldByName(u"ID_CONTA"_qs)->AsString(op.sai);
                        ds->FieldByName(u"SITUACAO"_qs)->AsString(u"P"_qs);
                        e->Post()->ApplyUpdates();
                    }
                } catch (const std::exception& ex) {
                    QMutexLocker lock(&mutex);
                    erros << QString::fromUtf8(ex.what());
                }
            }
        }));
    }
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        QVERIFY(t->wait(QDeadlineTimer(300000)));

    // Only the first five errors are printed.
    QVERIFY2(erros.isEmpty(), qPrintable(erros.mid(0, 5).join(u'\n')));
    Money soma;
    for (const QString& c : contas)
        soma += Money::fromDecimalText(saldo(c));
    // Transfers move money between the three accounts without changing their sum, so the total
    // must be 30000 plus receipts minus payments.
    QCOMPARE(dec2(soma), dec2(Money::fromUnits(30000) + recebidas - pagas));
    // Each balance is its opening plus its movements.
    for (const QString& c : contas)
        QCOMPARE(saldo(c), dec2(Money::fromUnits(10000) +
                                Money::fromDecimalText(ValorSql(
                                    u"select coalesce(sum(case when TIPO = 'C' then VALOR_TRANSACAO else "
                                    "-VALOR_TRANSACAO end), 0) from finan_transacoes where ID_CONTA = :C"_qs,
                                    {{u"C"_qs, c}}))));
    // Each client planned 50 / 3 = 16 transfers, so there must be 8 × 16 = 128 transfer rows, one
    // per transfer.
    QCOMPARE(ValorSql(u"select count(*) from finan_trans_contas"_qs),
             QString::number(kClientes * (kOperacoes / 3)));
}

// Generates main(), which creates the application object and runs the test slots. The moc include
// that follows is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_FinanceiroIntegration)
#include "tst_FinanceiroIntegration.moc"
