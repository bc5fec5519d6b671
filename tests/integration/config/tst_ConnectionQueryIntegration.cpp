/*
 * Integration tests that drive the query layer against a real pooler. initTestCase attaches to a
 * shared pooler with basic authentication, points the configuration at a temporary directory,
 * configures the client and seeds one group and three items. QtTest runs the private slots in
 * declaration order, and they share FQuery and those rows, so each expected count depends on what
 * earlier slots committed. failureOf and applyError turn a thrown error into its text, so a slot
 * can check both refusals and successes. The last three slots skip the query model and use
 * PoolerClient, PoolerSession and the pooler-name combo directly.
 */
#include "config/PoolerClient.h"
#include "config/PoolerNamesCombo.h"
#include "config/PoolerSession.h"
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "config/TModelConnectionQueryRDW.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {
// The text of a refused apply; empty when the apply went through.
[[maybe_unused]] QString applyError(tervalis::data::DataSet* ADataSet)
{
    // ApplyUpdates either goes through, giving an empty string, or throws, and the caught
    // std::exception's text becomes the result.
    try {
        ADataSet->ApplyUpdates();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
} // namespace

using namespace tervalis;
using namespace tervalis::config;

namespace {
// Only core::ExceptionTervalis is caught, and its message is returned; a step that returns
// normally gives an empty string, and any other exception type escapes and fails the slot.
QString failureOf(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    }
    return {};
}
} // namespace

class tst_ConnectionQueryIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Points at the shared pooler instance from testing::sharedPooler; this class does not own it.
    testing::PoolerProcess* FPooler = nullptr;
    // Shared by every slot, so parameters left pending on it would carry into the next slot.
    iModelConnectionQuery::Ptr FQuery;

    // Builds a fresh query object on each call, so it runs apart from any transaction another
    // query holds; transactionCommitAndRollback relies on this to count only committed rows.
    iModelConnectionQuery::Ptr count(const QString& AWhere)
    {
        auto q = TModelConnectionQueryRDW::New();
        q->OpenSQL(QStringLiteral("select count(*) as N from it_item ") + AWhere);
        return q;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        FPooler = &testing::sharedPooler(options);
        // The configuration directory is set to the temporary one before the client is configured
        // and the factory query is built; cleanupTestCase clears it again.
        TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(*FPooler, true);
        FQuery = TModelConnectionFactory::New()->Query();
        // Dropping both tables first means every run starts from the same one group and three
        // items.
        FQuery->ExecuteSQL(QStringLiteral("drop table if exists it_item"));
        FQuery->ExecuteSQL(QStringLiteral("drop table if exists it_grupo"));
        FQuery->ExecuteSQL(QStringLiteral(
            "create table it_grupo (CODIGO int auto_increment primary key, DESCRICAO varchar(40) not null)"));
        FQuery->ExecuteSQL(QStringLiteral(
            "create table it_item (CODIGO int auto_increment primary key, NOME varchar(60) not null, "
            "VALOR decimal(12,2), DATA date, GRUPO int)"));
        // On a freshly created table this single group gets CODIGO 1, which every seeded item
        // names in GRUPO, so the join in applyInsertsUpdatesDeletes reads "Águas".
        FQuery->Params(QStringLiteral("D"), QStringLiteral("Águas"))
            ->ExecuteSQL(QStringLiteral("insert into it_grupo set DESCRICAO = :D"));
        const QStringList rows = {QStringLiteral("Rio|10.50|2024-01-10"),
                                  QStringLiteral("Poço|20.00|2024-02-15"),
                                  QStringLiteral("Lago|30.25|2024-03-20")};
        // Each entry is split on '|' into name, value and an ISO date, e.g.
        // "Poço|20.00|2024-02-15" gives N=Poço, V=20.00, T=2024-02-15.
        for (const QString& r : rows) {
            const QStringList p = r.split(u'|');
            FQuery->Params(QStringLiteral("N"), p[0])
                ->Params(QStringLiteral("V"), p[1])
                ->Params(QStringLiteral("T"), p[2])
                ->ExecuteSQL(
                    QStringLiteral("insert into it_item (NOME, VALOR, DATA, GRUPO) values (:N, :V, :T, 1)"));
        }
    }
    void cleanupTestCase() { TModelConfiguracao::SetDirectory(QString()); }

    void openWithParameters()
    {
        FQuery->Params(QStringLiteral("Nome"), QStringLiteral("Lago"))
            ->OpenSQL(QStringLiteral("select * from it_item where NOME <> :Nome order by CODIGO"));
        data::DataSet* ds = FQuery->DataSet();
        // Excluding Lago leaves Rio and Poço, in CODIGO order.
        QCOMPARE(ds->RecordCount(), 2);
        // The field is found by its lower-case name even though the column is NOME.
        QCOMPARE(ds->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("Rio"));
        ds->Next();
        QCOMPARE(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Poço"));
        // The stored 20.00 reads back as 2000 cents.
        QCOMPARE(ds->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(2000));
        QCOMPARE(ds->FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2024, 2, 15));
        // Parameters are forgotten after a success.
        FQuery->Params(QStringLiteral("Nome"), QStringLiteral("Lago"))
            ->OpenSQL(QStringLiteral("select * from it_item where NOME = :Nome"));
        // Had the first :Nome stayed pending, setting it again would have been refused as a
        // repeat, as the next slots show; one row, Lago, matches.
        QCOMPARE(ds->RecordCount(), 1);
    }

    void dateParameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Only the exact names DataInicial and DataFinal have "05/03/2024" turned into the ISO
        // date 2024-03-05; a different case or another name passes the text unchanged.
        QTest::newRow("DataInicial is a date")
            << QStringLiteral("DataInicial") << QStringLiteral("2024-03-05");
        QTest::newRow("DataFinal is a date") << QStringLiteral("DataFinal") << QStringLiteral("2024-03-05");
        QTest::newRow("other case is text") << QStringLiteral("datainicial") << QStringLiteral("05/03/2024");
        QTest::newRow("other name is text") << QStringLiteral("Data") << QStringLiteral("05/03/2024");
    }
    void dateParameters()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Casting the parameter to char echoes back what the server received.
        FQuery->Params(name, QStringLiteral("05/03/2024"))
            ->OpenSQL(QStringLiteral("select cast(:") + name + QStringLiteral(" as char) as V"));
        QCOMPARE(FQuery->DataSet()->FieldByName(QStringLiteral("V"))->AsString(), expected);
    }

    void datesFilterARange()
    {
        // 01/02/2024 to 31/03/2024 become ISO dates, so Poço (Feb 15) and Lago (Mar 20) fall
        // inside the range and Rio (Jan 10) does not, giving 2.
        FQuery->Params(QStringLiteral("DataInicial"), QStringLiteral("01/02/2024"))
            ->Params(QStringLiteral("DataFinal"), QStringLiteral("31/03/2024"))
            ->OpenSQL(
                QStringLiteral("select NOME from it_item where DATA between :DataInicial and :DataFinal"));
        QCOMPARE(FQuery->DataSet()->RecordCount(), 2);
    }

    void repeatedNameRefusedAndFailureForgetsParameters()
    {
        auto q = TModelConnectionQueryRDW::New();
        q->Params(QStringLiteral("X"), QStringLiteral("1"));
        // A name already pending on the same query is refused with an exception.
        QVERIFY(!failureOf([&] { q->Params(QStringLiteral("X"), QStringLiteral("2")); }).isEmpty());
        const QString failed =
            failureOf([&] { q->OpenSQL(QStringLiteral("select :X from tabela_que_nao_existe")); });
        // The message is the fixed prefix followed by the server's text, which names the missing
        // table.
        QVERIFY2(failed.startsWith(QStringLiteral("Erro ao executar o SQL. Retorno do servidor: ")),
                 qPrintable(failed));
        QVERIFY2(failed.contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(failed));
        // The failed statement took its parameters with it: the name is free for the next one.
        q->Params(QStringLiteral("X"), QStringLiteral("3"))->OpenSQL(QStringLiteral("select :X as V"));
        QCOMPARE(q->DataSet()->FieldByName(QStringLiteral("V"))->AsString(), QStringLiteral("3"));
        // A failed ExecuteSQL must also drop its parameters, or the Params call on the next line
        // would be refused as a repeated X.
        const QString failedExecute = failureOf([&] {
            q->Params(QStringLiteral("X"), 1)
                ->ExecuteSQL(QStringLiteral("delete from nao_existe where A = :X"));
        });
        QVERIFY(!failedExecute.isEmpty());
        // The integer 5 travels as a number, so the server's addition gives 6.
        q->Params(QStringLiteral("X"), 5)->OpenSQL(QStringLiteral("select :X + 1 as V"));
        QCOMPARE(q->DataSet()->FieldByName(QStringLiteral("V"))->AsInteger(), 6);
    }

    // Values keep their type on the wire: the database stores NULL, an exact DECIMAL and a DATE,
    // read back with plain SQL.
    void typedParametersArriveTyped()
    {
        auto q = TModelConnectionQueryRDW::New();
        q->ExecuteSQL(QStringLiteral("drop table if exists it_tipos"));
        q->ExecuteSQL(QStringLiteral("create table it_tipos (CODIGO int auto_increment primary key, I int, "
                                     "D decimal(18,4), T date, M datetime, B tinyint(1), S varchar(10))"));
        // Row one sends a null QVariant, an exact Money decimal, a QDate, a QDateTime, a bool and
        // an empty string, one per column.
        q->Params(QStringLiteral("I"), QVariant())
            ->Params(QStringLiteral("D"),
                     QVariant::fromValue(*core::Money::tryFromDecimalText(QStringLiteral("1234567.8912"))))
            ->Params(QStringLiteral("T"), QDate(2024, 2, 29))
            ->Params(QStringLiteral("M"), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 58)))
            ->Params(QStringLiteral("B"), true)
            ->Params(QStringLiteral("S"), QStringLiteral(""))
            ->ExecuteSQL(
                QStringLiteral("insert into it_tipos (I, D, T, M, B, S) values (:I, :D, :T, :M, :B, :S)"));
        // A null text, as a null field reads, is NULL too.
        q->Params(QStringLiteral("I"), QString())
            ->Params(QStringLiteral("T"), QString())
            ->ExecuteSQL(QStringLiteral("insert into it_tipos (I, T) values (:I, :T)"));
        // Each check is done in SQL and comes back as 1 or 0, so the result does not depend on how
        // the client reads decimals or dates.
        q->OpenSQL(QStringLiteral(
            "select I is null as INULO, D = 1234567.8912 as DEXATO, cast(D as char) as DTEXTO, "
            "T = date '2024-02-29' as TDATA, cast(M as char) as MTEXTO, B, S is null as SNULO, S = '' as "
            "SVAZIO "
            "from it_tipos order by CODIGO"));
        data::DataSet* ds = q->DataSet();
        // A null QVariant was stored as NULL in the integer column.
        QCOMPARE(ds->FieldByName(QStringLiteral("INULO"))->AsInteger(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("DEXATO"))->AsInteger(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("DTEXTO"))->AsString(), QStringLiteral("1234567.8912"));
        QCOMPARE(ds->FieldByName(QStringLiteral("TDATA"))->AsInteger(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("MTEXTO"))->AsString(),
                 QStringLiteral("2024-03-01 23:59:58"));
        QCOMPARE(ds->FieldByName(QStringLiteral("B"))->AsInteger(), 1);
        // An empty text stays text, a null QVariant is NULL.
        QCOMPARE(ds->FieldByName(QStringLiteral("SNULO"))->AsInteger(), 0);
        QCOMPARE(ds->FieldByName(QStringLiteral("SVAZIO"))->AsInteger(), 1);
        ds->Next();
        // Row two: a null QString was stored as NULL for both the integer and the date column.
        QCOMPARE(ds->FieldByName(QStringLiteral("INULO"))->AsInteger(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("TDATA"))->IsNull(), true);
        // The strict server refuses an empty text for a number instead of storing 0.
        const QString refused = failureOf([&] {
            q->Params(QStringLiteral("I"), QStringLiteral(""))
                ->ExecuteSQL(QStringLiteral("insert into it_tipos (I) values (:I)"));
        });
        QVERIFY2(!refused.isEmpty(), "an empty text went into an integer column");
        // Only the two earlier inserts are counted, so the refused insert stored nothing.
        q->OpenSQL(QStringLiteral("select count(*) as N from it_tipos"));
        QCOMPARE(q->DataSet()->FieldByName(QStringLiteral("N"))->AsInteger(), 2);
        q->ExecuteSQL(QStringLiteral("drop table it_tipos"));
    }

    void openTableRefusesAnythingButAName()
    {
        // A table name carrying a second statement fails with the open-table prefix; the plain
        // open that follows still finds the three seeded rows, so it_item was not dropped.
        const QString failed =
            failureOf([&] { FQuery->OpenTable(QStringLiteral("it_item; drop table it_item")); });
        QVERIFY2(failed.startsWith(QStringLiteral("Erro ao abrir tabela. Retorno do servidor: ")),
                 qPrintable(failed));
        FQuery->OpenTable(QStringLiteral("it_item"));
        QCOMPARE(FQuery->DataSet()->RecordCount(), 3);
    }

    void applyInsertsUpdatesDeletes()
    {
        auto q = TModelConnectionQueryRDW::New();
        q->OpenSQL(QStringLiteral(
            "select i.*, g.DESCRICAO from it_item i left join it_grupo g on g.CODIGO = i.GRUPO "
            "order by i.CODIGO"));
        data::DataSet* ds = q->DataSet();
        // Writes go to it_item; DESCRICAO comes from it_grupo through the join (its OriginTable),
        // so edits to it are never written, as the checks after Refresh show.
        ds->UpdateTableName(QStringLiteral("IT_ITEM"));
        // CODIGO is filled by the server, so it is declared the sequence field and made optional;
        // appended rows can then be posted without a key.
        ds->SequenceField(QStringLiteral("CODIGO"));
        ds->FieldByName(QStringLiteral("CODIGO"))->Required(false);
        QCOMPARE(ds->FieldByName(QStringLiteral("DESCRICAO"))->OriginTable().toLower(),
                 QStringLiteral("it_grupo"));

        ds->Append();
        ds->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Efluente"));
        // The Brazilian-formatted text "1.234,56" is stored as 1234.56, read back as 123456 cents
        // after the refresh.
        ds->FieldByName(QStringLiteral("VALOR"))->AsString(QStringLiteral("1.234,56"));
        ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(QStringLiteral("só na tela"));
        ds->Post();
        ds->Append();
        ds->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Solo"));
        ds->Post();
        QVERIFY(ds->Locate(QStringLiteral("NOME"), QStringLiteral("Rio")));
        ds->Edit();
        ds->FieldByName(QStringLiteral("VALOR"))->AsMoney(core::Money::fromCents(999));
        ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(QStringLiteral("ignorado"));
        ds->Post();
        QVERIFY(ds->Locate(QStringLiteral("NOME"), QStringLiteral("Lago")));
        ds->Delete();
        // Two appends, one edit and one delete make four logged changes.
        QCOMPARE(ds->MassiveCount(), 4);

        QString error;
        error = applyError(ds);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A successful apply empties the change log.
        QCOMPARE(ds->MassiveCount(), 0);
        QVERIFY(ds->Locate(QStringLiteral("NOME"), QStringLiteral("Solo")));
        // After the apply, the appended row holds its server-assigned key, above the three seeded
        // keys.
        const qint64 soloKey = ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        QVERIFY(soloKey > 3);

        ds->Refresh();
        // Three seeded rows plus two inserts minus one delete gives 4.
        QCOMPARE(ds->RecordCount(), 4);
        QVERIFY(ds->Locate(QStringLiteral("CODIGO"), soloKey));
        QCOMPARE(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Solo"));
        QVERIFY(ds->Locate(QStringLiteral("NOME"), QStringLiteral("Efluente")));
        QCOMPARE(ds->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(123456));
        QVERIFY(ds->FieldByName(QStringLiteral("DESCRICAO"))->IsNull());
        QVERIFY(ds->Locate(QStringLiteral("NOME"), QStringLiteral("Rio")));
        QCOMPARE(ds->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(999));
        QCOMPARE(ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Águas"));
        QVERIFY(!ds->Locate(QStringLiteral("NOME"), QStringLiteral("Lago")));

        // A refused apply keeps the log and gives the server's text.
        ds->Edit();
        // The current row takes Solo's key, so applying the update breaks the primary key and the
        // server reports a duplicate.
        ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(soloKey);
        ds->Post();
        error = applyError(ds);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("Duplicate")), qPrintable(error));
        // The refused change stays in the log; CancelUpdates then drops it so it is not sent
        // again.
        QCOMPARE(ds->MassiveCount(), 1);
        ds->CancelUpdates();
    }

    void transactionCommitAndRollback()
    {
        auto q = TModelConnectionQueryRDW::New();
        q->StartTransaction();
        QVERIFY(q->InTransaction());
        q->Params(QStringLiteral("N"), QStringLiteral("Transação desfeita"))
            ->ExecuteSQL(QStringLiteral("insert into it_item set NOME = :N"));
        q->OpenSQL(QStringLiteral("select count(*) as N from it_item where NOME = 'Transação desfeita'"));
        // Inside its own transaction q sees its insert, while the separate query from count() sees
        // none until a commit.
        QCOMPARE(q->DataSet()->FieldByName(QStringLiteral("N"))->AsInteger(), 1); // seen inside
        QCOMPARE(
            count(QStringLiteral("where NOME = 'Transação desfeita'"))->DataSet()->Fields(0)->AsInteger(), 0);
        // After the rollback the row is gone for everyone and the query is out of its transaction.
        q->Rollback();
        QVERIFY(!q->InTransaction());
        QCOMPARE(
            count(QStringLiteral("where NOME = 'Transação desfeita'"))->DataSet()->Fields(0)->AsInteger(), 0);

        q->StartTransaction();
        q->Params(QStringLiteral("N"), QStringLiteral("Transação feita"))
            ->ExecuteSQL(QStringLiteral("insert into it_item set NOME = :N"));
        // The dataset is opened and applied inside the open transaction, so the edit becomes
        // visible to count() only after the Commit below.
        q->OpenSQL(QStringLiteral("select * from it_item where NOME = 'Transação feita'"));
        q->DataSet()->UpdateTableName(QStringLiteral("it_item"));
        q->DataSet()->Edit();
        q->DataSet()->FieldByName(QStringLiteral("VALOR"))->AsString(QStringLiteral("7"));
        QString error;
        error = applyError(q->DataSet());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        q->Commit();
        auto check = count(QStringLiteral("where NOME = 'Transação feita' and VALOR = 7"));
        QCOMPARE(check->DataSet()->Fields(0)->AsInteger(), 1);
    }

    // The pooler refuses a begin at once when the identity's share of open transactions is taken;
    // the client asks again until its own time is up, so a begin waits for the share to come free
    // instead of failing the user's operation.
    void beginWaitsForAFreeTransactionShare()
    {
        testing::PoolerOptions options = FPooler->options();
        options.attachTo = FPooler;
        // Caps each identity at one open transaction, on a pooler attached to the shared one.
        options.poolerSettings = "transactions_per_identity = 1\n";
        testing::PoolerProcess capped(options);
        PoolerSettings settings;
        settings.host = capped.host();
        settings.port = capped.port();
        settings.poolerName = capped.poolerName();
        settings.auth = AuthMode::Basic;
        settings.user = capped.user();
        settings.password = capped.password();
        // Both sessions use the same settings and so the same identity, so the second Begin finds
        // the share taken.
        PoolerSession first(std::make_shared<PoolerClient>(settings));
        PoolerSession second(std::make_shared<PoolerClient>(settings));
        first.Begin();
        // The first session gives its transaction up after 400 ms; second.Begin must keep retrying
        // until then instead of failing.
        std::thread ender([&first] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            first.Rollback();
        });
        QString failure;
        try {
            second.Begin();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // Joined before any check, so the thread never outlives first.
        ender.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(second.InTransaction());
        second.Rollback();
    }

    // Big results are read while they arrive, in each text encoding and with compression; a big
    // request body goes compressed; an error at the end of a big result still reaches the caller.
    void bigResultsReadWhileArriving_data()
    {
        QTest::addColumn<protocol::TextEncoding>("encoding");
        QTest::addColumn<bool>("compression");
        QTest::newRow("utf-8, gzip") << protocol::TextEncoding::Utf8 << true;
        QTest::newRow("utf-8, plain") << protocol::TextEncoding::Utf8 << false;
        QTest::newRow("latin-1, plain") << protocol::TextEncoding::Latin1 << false;
        QTest::newRow("latin-1, gzip") << protocol::TextEncoding::Latin1 << true;
    }
    void bigResultsReadWhileArriving()
    {
        QFETCH(protocol::TextEncoding, encoding);
        QFETCH(bool, compression);
        PoolerSettings s;
        s.host = FPooler->host();
        s.port = FPooler->port();
        s.poolerName = FPooler->poolerName();
        s.auth = AuthMode::Basic;
        s.user = FPooler->user();
        s.password = FPooler->password();
        s.encoding = encoding;
        s.compression = compression;
        PoolerClient client(s);
        auto request = [](std::string ASql) {
            protocol::StatementRequest r;
            r.sql = std::move(ASql);
            return r;
        };

        // 60000 rows of non-ASCII text; the last row checks that decoding held to the end in every
        // encoding and compression pair.
        const auto big = client.Query(request("SELECT seq, CONCAT('Água nº ', seq) FROM seq_1_to_60000"));
        QCOMPARE(big.rows.size(), std::size_t(60000));
        QCOMPARE(*big.rows[59999][1], std::string("Água nº 60000"));

        std::string in;
        // 3000 multiples of seven, from 7 to 21000, all within the 60000-row sequence, make a
        // large request body; the count must be 3000.
        for (int i = 1; i <= 3000; ++i)
            in += (i > 1 ? "," : "") + std::to_string(i * 7);
        const auto counted =
            client.Query(request("SELECT COUNT(*) FROM seq_1_to_60000 WHERE seq IN (" + in + ")"));
        QCOMPARE(*counted.rows[0][0], std::string("3000"));

        try {
            // At seq 59000 the subquery returns two rows, so the error arrives after most of the
            // result has streamed and must still be thrown.
            client.Query(
                request("SELECT seq, IF(seq = 59000, (SELECT 1 UNION SELECT 2), seq) FROM seq_1_to_60000"));
            QFAIL("no error");
        } catch (const PoolerClientError& e) {
            QVERIFY2(std::string(e.what()).find("more than 1 row") != std::string::npos, e.what());
        }
    }

    void clientPoolerNameSelectsTheStoredName()
    {
        const auto c = TModelConfiguracao::New();
        // Loads the configuration that initTestCase wrote to the temporary directory.
        c->Carregar();
        QComboBox box;
        // The shared pooler offers one name, and it becomes the selected one.
        ClientPoolerName(*c->Params(), &box);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.currentText(), QString::fromStdString(FPooler->poolerName()));
        // Wrong password: the prefix and the server's text, items added so far stay.
        c->Params()->Password(QStringLiteral("errada"));
        const QString failed = failureOf([&] { ClientPoolerName(*c->Params(), &box); });
        QVERIFY2(failed.startsWith(QStringLiteral("Erro ao carregar servidores. Retorno do Servidor: ")),
                 qPrintable(failed));
        QCOMPARE(box.count(), 1);
    }
};

QTEST_MAIN(tst_ConnectionQueryIntegration)
#include "tst_ConnectionQueryIntegration.moc"
