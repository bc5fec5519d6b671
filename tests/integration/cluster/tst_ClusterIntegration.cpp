// Three Galera nodes and two poolers (scripts/cluster); four client processes settle instalments
// and transfer money through both poolers while one node is killed with SIGKILL and restarted and
// one pooler is killed and restarted. Afterwards the money adds up to the cent, every operation a
// client reported done is stored exactly once, and the restarted node holds the same data.
#include "config/IniFile.h"
#include "config/TModelConfiguracao.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "model/entities/TModelEntidadeFactory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <memory>
#include <vector>

using namespace tervalis;

namespace {

constexpr int kClientes = 4;
constexpr int kOperacoes = 100;             // per client: half settlements, half transfers
// Also passed to scripts/cluster through the environment, so the script and this test agree on
// ports.
constexpr int kDeslocamento = 500;          // ports: nodes 23561-23563, poolers 8591 and 8592
constexpr int kPausaEntreOperacoesMs = 100; // keeps the run going while a node restarts

// Pooler 1 listens on 8090 + 500 + 1 = 8591 and pooler 2 on 8592.
int poolerPort(int ANumero)
{
    return 8090 + kDeslocamento + ANumero;
}

// ---- the client process -------------------------------------------------------------------------

// One line of a plan: "P <codigo> <conta>" / "R <codigo> <conta>" settle a payable / receivable;
// "T <sai> <entra> <valor> <marca>" transfers. The result file gets "OK <line>" or "FALHA <line>".
void executar(const QStringList& AOp)
{
    // A transfer is inserted and posted; a settlement opens the instalment by its code, marks it
    // paid today into the given account, posts and applies the updates.
    auto fabrica = model::TModelEntidadeFactory::New();
    if (AOp[0] == u"T") {
        auto e = fabrica->TransferenciaContas();
        e->Params(QStringLiteral("DataInicial"), QVariant(QDate::currentDate()))
            ->Params(QStringLiteral("DataFinal"), QVariant(QDate::currentDate()));
        e->OpenParams()->SetConfig()->Insert();
        data::DataSet* ds = e->DataSet();
        ds->FieldByName(QStringLiteral("ID_CONTA_SAI"))->AsString(AOp[1]);
        ds->FieldByName(QStringLiteral("CONTASAI"))->AsString(QStringLiteral("Origem"));
        ds->FieldByName(QStringLiteral("ID_CONTA_ENTRA"))->AsString(AOp[2]);
        ds->FieldByName(QStringLiteral("CONTAENTRA"))->AsString(QStringLiteral("Destino"));
        ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(AOp[4]);
        // The amount comes from text such as "5.13" and is parsed as money rather than as a
        // floating-point number.
        ds->FieldByName(QStringLiteral("VALOR_TRANS"))->AsMoney(core::Money::fromDecimalText(AOp[3]));
        ds->FieldByName(QStringLiteral("DATA_TRANS"))->AsDate(QDate::currentDate());
        e->Post();
        return;
    }
    const bool pagar = AOp[0] == u"P";
    auto e = pagar ? fabrica->ContasPagarBaixar() : fabrica->ContasReceberBaixar();
    // The two entities spell their key parameter differently: "CODIGO" for payables, "Codigo" for
    // receivables.
    e->Params(pagar ? QStringLiteral("CODIGO") : QStringLiteral("Codigo"), AOp[1])->OpenParams()->SetConfig();
    // A missing instalment throws, so cliente records that line as FALHA.
    if (e->DataSet()->IsEmpty())
        throw std::runtime_error("parcela não encontrada");
    e->Edit();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate(QDate::currentDate());
    ds->FieldByName(QStringLiteral("ID_CONTA"))->AsString(AOp[2]);
    ds->FieldByName(QStringLiteral("SITUACAO"))->AsString(QStringLiteral("P"));
    e->Post()->ApplyUpdates();
}

// Body of a client child process: points the configuration at this client's directory, sets the
// session's user id to 1, runs each plan line and writes one result line per plan line; returns 2
// when either file cannot be opened.
int cliente(const QString& AConfigDir, const QString& APlano, const QString& AResultado)
{
    config::TModelConfiguracao::SetDirectory(AConfigDir);
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));
    QFile plano(APlano), resultado(AResultado);
    if (!plano.open(QIODevice::ReadOnly | QIODevice::Text) ||
        !resultado.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    // SkipEmptyParts drops the empty piece after the plan's final newline.
    const QStringList linhas = QString::fromUtf8(plano.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& linha : linhas) {
        QString saida;
        try {
            executar(linha.split(u' '));
            saida = QStringLiteral("OK ") + linha;
        } catch (const core::ExceptionTervalis& e) {
            saida = QStringLiteral("FALHA ") + linha + QStringLiteral(" | ") + e.message().simplified();
        } catch (const std::exception& e) {
            saida = QStringLiteral("FALHA ") + linha + QStringLiteral(" | ") + QString::fromUtf8(e.what());
        }
        resultado.write((saida + u'\n').toUtf8());
        // Flushed after every line, so the parent polling the file sees progress while this
        // process runs.
        resultado.flush();
        QThread::msleep(kPausaEntreOperacoesMs);
    }
    return 0;
}

// ---- the test ---------------------------------------------------------------------------------

class tst_ClusterIntegration : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    // Set once the start was attempted, even if it failed, so cleanupTestCase stops whatever part
    // of the cluster came up.
    bool FIniciado = false;

    // Environment for scripts/cluster: the work directory, the port offset, the pooler binary and
    // the admin password.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TERVALIS_CLUSTER_DIR"), FDir.path());
        env.insert(QStringLiteral("TERVALIS_CLUSTER_PORT_OFFSET"), QString::number(kDeslocamento));
        env.insert(QStringLiteral("TERVALIS_POOLER_BIN"), QStringLiteral(TERVALIS_CLUSTER_POOLER));
        env.insert(QStringLiteral("TERVALIS_ADMIN_PASSWORD"), QStringLiteral("admin-cluster-teste"));
        return env;
    }

    // scripts/cluster with the given arguments; its output when it fails.
    QString cluster(const QStringList& AArgs, int ATimeoutMs = 240000) const
    {
        // Runs the script with merged output; returns an empty string on success, and the output,
        // prefixed by a timeout note when it ran past ATimeoutMs and was killed, otherwise.
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TERVALIS_CLUSTER_SCRIPT)} + AArgs);
        if (!p.waitForFinished(ATimeoutMs)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("scripts/cluster %1: tempo esgotado\n").arg(AArgs.join(u' ')) +
                   QString::fromUtf8(p.readAll());
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString::fromUtf8(p.readAll());
        return {};
    }

    // One statement on one node as root (its socket); the rows, tab-separated.
    QString sql(int ANo, const QString& ASql) const
    {
        // The mariadb client as root over the node's socket; -N -B gives headerless tab-separated
        // rows, and a failure returns "ERRO: " plus its stderr so comparisons show it.
        QProcess p;
        p.start(QStringLiteral("mariadb"),
                {QStringLiteral("--no-defaults"), QStringLiteral("-S"),
                 FDir.filePath(QStringLiteral("n%1/sock").arg(ANo)), QStringLiteral("-uroot"),
                 QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("tervalis"), QStringLiteral("-e"),
                 ASql});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QStringLiteral("ERRO: ") + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // Trimmed file content from the work directory; a missing file gives an empty string.
    QString lerArquivo(const QString& ANome) const
    {
        QFile f(FDir.filePath(ANome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    void matar(const QString& APidFile) const
    {
        // The pid comes from the file the cluster script keeps; SIGKILL gives the process no
        // chance to shut down cleanly.
        const qint64 pid = lerArquivo(APidFile).toLongLong();
        QVERIFY2(pid > 0, qPrintable(APidFile));
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    }

    // Writes the client's config: the primary pooler's address and the credentials the cluster
    // wrote to pooler.user and pooler.password, then PoolerFallback pointing at the other pooler.
    void configurarCliente(const QString& ADir, int APooler, int AReserva) const
    {
        QDir().mkpath(ADir);
        config::TModelConfiguracao::SetDirectory(ADir);
        testing::ConfigurarCliente({QStringLiteral("127.0.0.1"), poolerPort(APooler),
                                    QStringLiteral("tervalis"), lerArquivo(QStringLiteral("pooler.user")),
                                    lerArquivo(QStringLiteral("pooler.password"))});
        config::IniFile(config::TModelConfiguracao::FilePath())
            .WriteString(QString::fromLatin1(config::TModelConfiguracao::kSection),
                         QStringLiteral("PoolerFallback"),
                         QStringLiteral("127.0.0.1:%1").arg(poolerPort(AReserva)));
        // Reset so this process is not left pointing at the last client's configuration.
        config::TModelConfiguracao::SetDirectory(QString());
    }

    // Files are read trimmed, so lines are newlines plus one when non-empty: "OK a\nOK b\n"
    // becomes "OK a\nOK b", giving 1 + 1 = 2.
    int linhasDeResultado() const
    {
        int n = 0;
        for (int c = 0; c < kClientes; ++c)
            n += static_cast<int>(lerArquivo(QStringLiteral("resultado%1.txt").arg(c)).count(u'\n')) +
                 (lerArquivo(QStringLiteral("resultado%1.txt").arg(c)).isEmpty() ? 0 : 1);
        return n;
    }

    // Polls every 100 ms for up to 180 s; gives up early with false once every client has exited
    // without reaching AQuantos.
    bool esperarResultados(int AQuantos, const std::vector<std::unique_ptr<QProcess>>& AClientes) const
    {
        QDeadlineTimer prazo(180000);
        while (!prazo.hasExpired()) {
            if (linhasDeResultado() >= AQuantos)
                return true;
            bool algumVivo = false;
            for (const auto& p : AClientes)
                algumVivo = algumVivo || p->state() != QProcess::NotRunning;
            if (!algumVivo)
                return false;
            QThread::msleep(100);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Galera's provider library or mariabackup missing skips the whole test instead of failing
        // it.
        if (!QFile::exists(QStringLiteral("/usr/lib/galera/libgalera_smm.so")) ||
            QStandardPaths::findExecutable(QStringLiteral("mariabackup")).isEmpty())
            QSKIP("galera-4 ou mariadb-backup não está instalado (scripts/setup instala): o teste do cluster "
                  "não roda aqui");
        QVERIFY(FDir.isValid());
        // Kept for a look at the nodes' and poolers' logs when asked to.
        FDir.setAutoRemove(qEnvironmentVariableIsEmpty("TERVALIS_KEEP_TEST_DIR"));
        const QString falha = cluster({QStringLiteral("start")});
        // Set before the check, so a half-started cluster is still stopped.
        FIniciado = true;
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void cleanupTestCase()
    {
        if (FIniciado)
            cluster({QStringLiteral("stop")}, 120000);
    }

    void noEPoolerCaemNoMeioDoTrabalho()
    {
        // Accounts, a supplier and a client of the demo data; instalments to settle.
        const QStringList contas =
            sql(2, QStringLiteral("SELECT CODIGO FROM cad_contas WHERE STATUS = 1 ORDER BY CODIGO"))
                .split(u'\n');
        QVERIFY2(contas.size() >= 2, qPrintable(contas.join(u',')));
        const QString fornecedor = sql(2, QStringLiteral("SELECT MIN(CODIGO) FROM cad_fornecedor"));
        const QString clienteId = sql(2, QStringLiteral("SELECT MIN(CODIGO) FROM cad_clientes"));
        // 4 clients × 100 operations / 4 = 100 payables and 100 receivables, one per settlement
        // line.
        const int porTipo = kClientes * kOperacoes / 4;
        // seq_1_to_N is a MariaDB sequence table: payable 7 is "cluster-7" for 10.07, open ('A');
        // a successful INSERT prints nothing, hence the empty expected string.
        QCOMPARE(
            sql(2, QStringLiteral("INSERT INTO finan_contas_pagar (DATA_LANCAMENTO, DATA_VENCIMENTO, "
                                  "FORNECEDOR, DESCRICAO, TIPO_DESPESA, NOTA_FISCAL, VALOR, VALORTOTAL, "
                                  "QTDPARCELAS, SITUACAO) SELECT CURDATE(), CURDATE(), %1, "
                                  "CONCAT('cluster-', seq), 'Teste', seq, 10 + seq / 100, 10 + seq / 100, "
                                  "'1/1', 'A' FROM seq_1_to_%2")
                       .arg(fornecedor)
                       .arg(porTipo)),
            QString());
        QCOMPARE(
            sql(2, QStringLiteral("INSERT INTO finan_contas_receber (DATA_LANCAMENTO, DATA_VENCIMENTO, "
                                  "CLIENTE, DESCRICAO, NUMERO_NFSE, VALOR, VALORTOTAL, QTDPARCELAS, "
                                  "SITUACAO) SELECT CURDATE(), CURDATE(), %1, CONCAT('cluster-', seq), seq, "
                                  "20 + seq / 100, 20 + seq / 100, '1/1', 'A' FROM seq_1_to_%2")
                       .arg(clienteId)
                       .arg(porTipo)),
            QString());
        const QStringList pagar =
            sql(2, QStringLiteral("SELECT CODIGO FROM finan_contas_pagar WHERE DESCRICAO "
                                  "LIKE 'cluster-%' ORDER BY CODIGO"))
                .split(u'\n');
        const QStringList receber = sql(2, QStringLiteral("SELECT CODIGO FROM finan_contas_receber WHERE "
                                                          "DESCRICAO LIKE 'cluster-%' ORDER BY CODIGO"))
                                        .split(u'\n');
        // Exactly porTipo of each, so the plans' indexes 0 to 99 all exist.
        QCOMPARE(pagar.size(), porTipo);
        QCOMPARE(receber.size(), porTipo);
        // The opening balance and the last movement before the run; the final checks measure the
        // run against these two.
        const QString abertura = sql(2, QStringLiteral("SELECT SUM(SALDO_ATUAL) FROM cad_contas"));
        const QString ultimoMovimento =
            sql(2, QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM finan_transacoes"));

        // Plans: clients 0 and 2 start on pooler 1, 1 and 3 on pooler 2; each falls back on the other.
        std::vector<std::unique_ptr<QProcess>> clientes;
        // Clients 0 and 2 use pooler 1 with pooler 2 as fallback, 1 and 3 the reverse.
        for (int c = 0; c < kClientes; ++c) {
            QStringList plano;
            for (int i = 0; i < kOperacoes; ++i) {
                // i % 4 picks P at 0, R at 2 and a transfer at 1 and 3; k = c·25 + i/4 gives each
                // client its own 25 payables and 25 receivables (client 1, i = 6 uses receivable
                // 26).
                const int k = c * (kOperacoes / 4) + i / 4;
                // The account rotates with c + i, so the clients hit different accounts at once.
                const QString conta = contas[(c + i) % contas.size()];
                if (i % 4 == 0)
                    plano << QStringLiteral("P %1 %2").arg(pagar[k], conta);
                else if (i % 4 == 2)
                    plano << QStringLiteral("R %1 %2").arg(receber[k], conta);
                else
                    plano << QStringLiteral("T %1 %2 %3.%4 cluster-t%5-%6")
                                 .arg(contas[(c + i) % contas.size()], contas[(c + i + 1) % contas.size()])
                                 .arg(1 + i % 9)
                                 .arg(i % 100, 2, 10, QLatin1Char('0'))
                                 .arg(c)
                                 .arg(i);
            }
            QFile f(FDir.filePath(QStringLiteral("plano%1.txt").arg(c)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write((plano.join(u'\n') + u'\n').toUtf8());
            f.close();
            const QString dir = FDir.filePath(QStringLiteral("cliente%1").arg(c));
            configurarCliente(dir, c % 2 == 0 ? 1 : 2, c % 2 == 0 ? 2 : 1);
            auto p = std::make_unique<QProcess>();
            // The clients' stderr goes to the test's console, so their errors show in its log.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // This same executable is started again in client mode, which main recognises by
            // "--cliente".
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--cliente"), dir, f.fileName(),
                      FDir.filePath(QStringLiteral("resultado%1.txt").arg(c))});
            QVERIFY(p->waitForStarted());
            clientes.push_back(std::move(p));
        }

        // In the middle of the run: the writer node dies, later a pooler; both come back.
        const int total = kClientes * kOperacoes;
        // After 400 / 6 = 66 results the node dies, while the clients are mid-run.
        QVERIFY2(esperarResultados(total / 6, clientes), "os clientes não avançaram");
        matar(QStringLiteral("n1/mariadbd.pid"));
        QThread::msleep(2000);
        // The node rejoins (catching up by IST) while the clients keep working.
        QProcess volta;
        volta.setProcessEnvironment(ambiente());
        volta.setProcessChannelMode(QProcess::MergedChannels);
        // Started without waiting, so the clients keep working while node 1 rejoins.
        volta.start(QStringLiteral("bash"), {QStringLiteral(TERVALIS_CLUSTER_SCRIPT),
                                             QStringLiteral("start-node"), QStringLiteral("1")});
        // At 133 results the first pooler is killed, while node 1 may still be rejoining.
        QVERIFY2(esperarResultados(total / 3, clientes), "os clientes pararam depois da queda do nó 1");
        matar(QStringLiteral("pooler1.pid"));
        QThread::msleep(1500);
        const QString falha = cluster({QStringLiteral("start-pooler"), QStringLiteral("1")});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // The node's restart is awaited only here, after the pooler has been restarted.
        QVERIFY(volta.waitForFinished(240000));
        QVERIFY2(volta.exitCode() == 0, volta.readAll().constData());

        // Exit code 0 from a client means both files opened and every plan line got a result.
        for (auto& p : clientes) {
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        // What the clients reported.
        QStringList feitas, falhas;
        for (int c = 0; c < kClientes; ++c)
            for (const QString& l : lerArquivo(QStringLiteral("resultado%1.txt").arg(c)).split(u'\n'))
                (l.startsWith(u"OK ") ? feitas : falhas) << l;
        // One result line per plan line: 400 in total.
        QCOMPARE(feitas.size() + falhas.size(), total);
        qInfo("%lld operações concluídas, %lld recusadas", static_cast<long long>(feitas.size()),
              static_cast<long long>(falhas.size()));
        for (const QString& f : falhas.mid(0, 5))
            qInfo("%s", qPrintable(f));
        // Failures are allowed only around the two failures, not as the rule.
        QVERIFY2(feitas.size() >= total * 3 / 4, qPrintable(falhas.mid(0, 5).join(u'\n')));

        // The restarted node is back in the primary component and synced.
        QDeadlineTimer prazo(120000);
        bool sincronizados = false;
        // Polls every 500 ms for up to 120 s until every node reports wsrep_local_state 4 (synced)
        // and a cluster size of 3; -B output ends each status line with a tab and the value.
        while (!prazo.hasExpired() && !sincronizados) {
            sincronizados = true;
            for (int n = 1; n <= 3; ++n)
                sincronizados =
                    sincronizados &&
                    sql(n, QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_local_state'")).endsWith(u"\t4") &&
                    sql(n, QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_cluster_size'")).endsWith(u"\t3");
            if (!sincronizados)
                QThread::msleep(500);
        }
        QVERIFY2(sincronizados, "o nó 1 não voltou ao cluster");

        // Every operation reported done is stored exactly once.
        for (const QString& l : std::as_const(feitas)) {
            // mid(3) drops "OK ", leaving the plan line's fields.
            const QStringList op = l.mid(3).split(u' ');
            if (op[0] == u"T") {
                // A transfer must be stored once, and its operation must have exactly two
                // movements: "1\t2".
                QCOMPARE(
                    sql(2, QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM finan_transacoes t WHERE "
                                          "t.ID_OPERACAO = MIN(tc.ID_OPERACAO)) FROM finan_trans_contas tc "
                                          "WHERE tc.DESCRICAO = '%1'")
                               .arg(op[4])),
                    QStringLiteral("1\t2"));
            } else {
                // A settlement must be marked paid with exactly one movement for its operation.
                const QString tabela = op[0] == u"P" ? QStringLiteral("finan_contas_pagar")
                                                     : QStringLiteral("finan_contas_receber");
                QCOMPARE(
                    sql(2, QStringLiteral("SELECT p.SITUACAO, (SELECT COUNT(*) FROM finan_transacoes t WHERE "
                                          "t.ID_OPERACAO = p.ID_OPERACAO) FROM %1 p WHERE p.CODIGO = %2")
                               .arg(tabela, op[1])),
                    QStringLiteral("P\t1"));
            }
        }

        // The balances add up exactly: opening plus received minus paid (transfers move, never make).
        QCOMPARE(
            sql(2, QStringLiteral("SELECT (SELECT SUM(SALDO_ATUAL) FROM cad_contas) - (%1 + (SELECT "
                                  "COALESCE(SUM(VALORTOTAL), 0) FROM finan_contas_receber WHERE SITUACAO = "
                                  "'P' AND DESCRICAO LIKE 'cluster-%') - (SELECT COALESCE(SUM(VALORTOTAL), "
                                  "0) FROM finan_contas_pagar WHERE SITUACAO = 'P' AND DESCRICAO LIKE "
                                  "'cluster-%'))")
                       .arg(abertura)),
            QStringLiteral("0.0000"));
        // Every movement belongs to a settled instalment or a stored transfer, and each of those has
        // exactly its own movements.
        QCOMPARE(sql(2, QStringLiteral("SELECT COUNT(*) FROM finan_transacoes t WHERE t.CODIGO > %1 AND NOT "
                                       "EXISTS (SELECT 1 FROM finan_contas_pagar p WHERE p.ID_OPERACAO = "
                                       "t.ID_OPERACAO) AND NOT EXISTS (SELECT 1 FROM finan_contas_receber r "
                                       "WHERE r.ID_OPERACAO = t.ID_OPERACAO) AND NOT EXISTS (SELECT 1 FROM "
                                       "finan_trans_contas tc WHERE tc.ID_OPERACAO = t.ID_OPERACAO)")
                            .arg(ultimoMovimento)),
                 QStringLiteral("0"));
        // Counts cluster instalments whose paid state disagrees with having exactly one movement;
        // a paid one without its movement, or an open one with a movement, makes the count
        // non-zero.
        for (const char* tabela : {"finan_contas_pagar", "finan_contas_receber"})
            QCOMPARE(sql(2, QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE p.DESCRICAO LIKE 'cluster-%' AND "
                                           "(p.SITUACAO = 'P') <> ((SELECT COUNT(*) FROM finan_transacoes t "
                                           "WHERE t.ID_OPERACAO = p.ID_OPERACAO) = 1)")
                                .arg(QLatin1String(tabela))),
                     QStringLiteral("0"));
        // Each cluster transfer must have exactly two movements, one per account.
        QCOMPARE(sql(2, QStringLiteral("SELECT COUNT(*) FROM finan_trans_contas tc WHERE tc.DESCRICAO LIKE "
                                       "'cluster-%' AND (SELECT COUNT(*) FROM finan_transacoes t WHERE "
                                       "t.ID_OPERACAO = tc.ID_OPERACAO) <> 2")),
                 QStringLiteral("0"));

        // The same data on every node, the restarted one included.
        const QString checksum = QStringLiteral("SET SESSION wsrep_sync_wait = 1; CHECKSUM TABLE cad_contas, "
                                                "finan_transacoes, finan_trans_contas, "
                                                "finan_contas_pagar, finan_contas_receber");
        // wsrep_sync_wait = 1 makes each node catch up with the cluster before it reads; node 1's
        // checksum, the restarted node's, is the reference the other two must match.
        const QString primeiro = sql(1, checksum);
        QVERIFY2(!primeiro.startsWith(u"ERRO"), qPrintable(primeiro));
        QCOMPARE(sql(2, checksum), primeiro);
        QCOMPARE(sql(3, checksum), primeiro);

        // The poolers took node 1 out when it died and back once it was synced again.
        const QString log2 = lerArquivo(QStringLiteral("pooler2.log"));
        // Pooler 2 must have sent new connections to node 2 when node 1 died, and its last switch
        // back to node 1 must come after that.
        QVERIFY2(log2.contains(QStringLiteral("novas conexões vão ao nó 2")), qPrintable(log2.right(2000)));
        QVERIFY2(log2.lastIndexOf(QStringLiteral("novas conexões vão ao nó 1")) >
                     log2.indexOf(QStringLiteral("novas conexões vão ao nó 2")),
                 qPrintable(log2.right(2000)));
    }
};

} // namespace

// With exactly "--cliente <dir> <plan> <result>" this process runs one client and exits with its
// code; otherwise it runs the QtTest object.
int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--cliente") == 0) {
        QCoreApplication app(argc, argv);
        return cliente(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    tst_ClusterIntegration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ClusterIntegration.moc"
