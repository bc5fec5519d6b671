// The search dialog's client search reads only its covering index (never a client's row), and
// gives the same clients, in the same order, as it gives without that index.
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "model/search/TModelPesquisa.h"
#include "model/search/TModelPesquisaModelos.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;

// Each data row checks the client search twice: first the server's plan for the model's own SQL,
// then the rows it returns against the same SQL forced off the index.
class tst_PlanosListas : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // One query object on the configured connection, created in initTestCase and reused by the
    // test and by nomes.
    config::iModelConnectionQuery::Ptr FQuery;

    // Runs ASql with AConsulta bound as "Consulta" and collects the NOME column in the order the
    // server returns it, so callers can compare lists element by element.
    QStringList nomes(const QString& ASql, const QString& AConsulta)
    {
        FQuery->OpenSQL(ASql, {data::ParamValue{QStringLiteral("Consulta"), AConsulta}});
        QStringList out;
        data::DataSet* ds = FQuery->DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("NOME"))->AsString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        testing::PoolerProcess& pooler = testing::sharedPooler(options);
        QVERIFY(FDir.isValid());
        config::TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(pooler);
        FQuery = config::TModelConnectionFactory::New()->Query();
        // Enough clients beside the demo's for the plan to be the one a real registry gets.
        FQuery->ExecuteSQL(
            QStringLiteral("insert into cad_clientes (RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CONTATO) "
                           "select concat(elt(1 + seq % 4, 'Química', 'Laboratório', 'Saneamento', 'Águas'), "
                           "' Cliente ', seq, "
                           "' Ltda'), concat('Fantasia ', seq), concat('45.', lpad(seq, 6, '0'), '/0001-', "
                           "lpad(seq % 97, 2, "
                           "'0')), 'Contato' from seq_1_to_3000"));
    }
    // Clears the configured directory so it does not point into FDir once the temporary directory
    // is gone.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void searchDialogReadsOnlyItsIndex_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("linhas");
        // Seq 1234 is named "Saneamento Cliente 1234 Ltda" (1234 % 4 = 2 picks the third prefix)
        // with CNPJ "45.001234/0001-70" (1234 % 97 = 70); no other seq up to 3000 contains either
        // typed text.
        QTest::newRow("part of one name") << QStringLiteral("cliente 1234 ltda") << 1;
        // Every seq with seq % 4 = 3 gets the 'Águas' prefix, 750 clients in all, so the expected
        // 50 is the search's row limit; the text is typed without the accent.
        QTest::newRow("without accents, many") << QStringLiteral("aguas cliente") << 50;
        QTest::newRow("part of one CNPJ") << QStringLiteral("001234/0001") << 1;
        // An empty text becomes "%%", which matches every client and is cut to the same 50.
        QTest::newRow("nothing typed") << QString() << 50;
        QTest::newRow("no such client") << QStringLiteral("zzz-nenhum") << 0;
    }
    void searchDialogReadsOnlyItsIndex()
    {
        QFETCH(QString, digitado);
        QFETCH(int, linhas);
        const QString consulta = u'%' + digitado + u'%'; // as the dialog builds it
        const auto modelo =
            std::dynamic_pointer_cast<model::TModelPesquisa>(model::TModelPesquisaClientes::New());
        QVERIFY(modelo);
        const QString sql = modelo->SqlPesquisa();

        FQuery->OpenSQL(QStringLiteral("explain ") + sql,
                        {data::ParamValue{QStringLiteral("Consulta"), consulta}});
        data::DataSet* plano = FQuery->DataSet();
        // A single plan row means one table is read, and its key must be the covering index.
        QCOMPARE(plano->RecordCount(), 1);
        QCOMPARE(plano->FieldByName(QStringLiteral("key"))->AsString(),
                 QStringLiteral("ix_clientes_pesquisa"));
        // "Using index" in Extra means the server answers from the index alone without reading
        // client rows; on failure the message shows the actual Extra text.
        QVERIFY2(plano->FieldByName(QStringLiteral("Extra"))->AsString().contains(u"Using index"),
                 qPrintable(plano->FieldByName(QStringLiteral("Extra"))->AsString()));

        modelo->Params(QStringLiteral("CONSULTA"), consulta);
        modelo->OpenParams();
        QStringList achados;
        data::DataSet* ds = modelo->DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            achados << ds->FieldByName(QStringLiteral("NOME"))->AsString();
        QCOMPARE(achados.size(), linhas);
        QString semIndice = sql;
        // The hint is added only where the model's SQL contains exactly "from CAD_CLIENTES"; the
        // check below fails the test if nothing was replaced, rather than comparing the SQL with
        // itself.
        semIndice.replace(QStringLiteral("from CAD_CLIENTES"),
                          QStringLiteral("from CAD_CLIENTES ignore index (ix_clientes_pesquisa)"));
        QVERIFY(semIndice != sql);
        // The same list in the same order shows the index changes neither which clients are found
        // nor their ordering.
        QCOMPARE(achados, nomes(semIndice, consulta));
    }
};

QTEST_GUILESS_MAIN(tst_PlanosListas)
#include "tst_PlanosListas.moc"
