// What synchronous replication costs a settlement: the same settlements (instalment marked paid,
// balance moved, movement written, in one transaction) run by a few concurrent clients through a
// pooler in front of one MariaDB, then through a pooler in front of the three-node Galera cluster
// of scripts/cluster (every commit certified on all nodes). Prints both rates and their ratio.
//
//   bench_cluster [settlements per client (default 100)] [clients (default 4)]
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "model/operations/finance/TModelUtilsFinanceiroBaixa.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace tervalis;

namespace {

// Added to the default ports: the cluster's pooler is reached at 8091 + 700 = 8791.
constexpr int kDeslocamento = 700; // cluster ports: nodes 23761-23763, poolers 8791 and 8792

// Runs ASql through a new connection from the factory and returns the first column of every row as
// text, in result order.
QStringList coluna(const QString& ASql)
{
    auto q = config::TModelConnectionFactory::New()->Query();
    q->OpenSQL(ASql);
    QStringList out;
    data::DataSet* d = q->DataSet();
    for (d->First(); !d->Eof(); d->Next())
        out << d->Fields(0)->AsString();
    return out;
}

// Settles `porCliente` fresh payables from each of `clientes` threads; settlements per second.
double medir(const QString& ANome, int porCliente, int clientes)
{
    // The marker in DESCRICAO tags this run's payables, so the select below finds exactly them;
    // the two runs use different names.
    const QString marca = QStringLiteral("bench-") + ANome;
    const int total = porCliente * clientes;
    config::TModelConnectionFactory::New()->Query()->ExecuteSQL(
        QStringLiteral(
            "INSERT INTO finan_contas_pagar (DATA_LANCAMENTO, DATA_VENCIMENTO, DESCRICAO, VALOR, "
            "VALORTOTAL, QTDPARCELAS, SITUACAO) SELECT CURDATE(), CURDATE(), '%1', 1 + seq / 100, 1 + "
            "seq / 100, '1/1', 'A' FROM seq_1_to_%2")
            .arg(marca)
            .arg(total));
    const QStringList parcelas =
        coluna(QStringLiteral("SELECT CODIGO FROM finan_contas_pagar WHERE DESCRICAO = '%1' ORDER BY CODIGO")
                   .arg(marca));
    const QStringList contas =
        coluna(QStringLiteral("SELECT CODIGO FROM cad_contas WHERE STATUS = 1 ORDER BY CODIGO"));
    // Preparation must yield one payable per planned settlement and at least one active account;
    // otherwise the run reports 0, which makes main exit with 1.
    if (parcelas.size() != total || contas.isEmpty()) {
        std::fprintf(stderr, "%s: preparo falhou\n", qPrintable(ANome));
        return 0;
    }
    // Failures are counted across threads; a failed settlement still takes time but is left out of
    // the rate.
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<QThread>> threads;
    const auto inicio = std::chrono::steady_clock::now();
    // Thread c settles codes c * porCliente up to c * porCliente + porCliente - 1, so no two
    // threads share a payable. Accounts rotate by (c + i) mod count: with 3 accounts, c = 1 and i
    // = 4 pick index 2.
    for (int c = 0; c < clientes; ++c)
        threads.emplace_back(QThread::create([&, c] {
            for (int i = 0; i < porCliente; ++i) {
                model::TBaixaParcela b;
                b.Tabela = QStringLiteral("finan_contas_pagar");
                b.Codigo = parcelas[c * porCliente + i];
                b.IdConta = contas[(c + i) % contas.size()];
                b.Valor = b.ValorTotal = core::Money::fromDecimalText(QStringLiteral("1.00"));
                b.IdFornecedor = QStringLiteral("0");
                b.IdCliente = QStringLiteral("0");
                b.Tipo = QStringLiteral("D");
                b.Descricao = marca;
                try {
                    model::TModelUtilsFinanceiroBaixa::Baixar(b);
                } catch (const std::exception&) {
                    ++falhas;
                }
            }
        }));
    // All threads are created before any starts, and the clock began before creation, so start-up
    // cost is inside the time.
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        t->wait();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // Only successful settlements count toward the rate.
    const double taxa = (total - falhas) / segundos;
    std::printf("%-28s %5d baixas em %6.2f s: %8.1f baixas/s (%d falhas)\n", qPrintable(ANome), total,
                segundos, taxa, falhas.load());
    return taxa;
}

// Contents of a small file in ADir, trimmed; empty when it cannot be opened.
QString ler(const QTemporaryDir& ADir, const char* ANome)
{
    QFile f(ADir.filePath(QString::fromLatin1(ANome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int porCliente = argc > 1 ? std::atoi(argv[1]) : 100;
    const int clientes = argc > 2 ? std::atoi(argv[2]) : 4;
    QTemporaryDir config;
    // Client configuration goes to a temporary directory, and the session runs as user ID 1.
    config::TModelConfiguracao::SetDirectory(config.path());
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));

    double umNo = 0;
    {
        testing::PoolerOptions o;
        o.auth = testing::FixtureAuth::Basic;
        o.demoData = true;
        testing::PoolerProcess pooler(o);
        testing::ConfigurarCliente(pooler);
        umNo = medir(QStringLiteral("um nó"), porCliente, clientes);
    }

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERVALIS_CLUSTER_DIR"), dir.path());
    env.insert(QStringLiteral("TERVALIS_CLUSTER_PORT_OFFSET"), QString::number(kDeslocamento));
    env.insert(QStringLiteral("TERVALIS_POOLER_BIN"), QStringLiteral(TERVALIS_CLUSTER_POOLER));
    // Runs the cluster script with one command; true only when it finishes within 300 s with exit
    // code 0.
    auto cluster = [&](const QString& ACmd) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(TERVALIS_CLUSTER_SCRIPT), ACmd});
        return p.waitForFinished(300000) && p.exitCode() == 0;
    };
    double noCluster = 0;
    if (cluster(QStringLiteral("start"))) {
        // Credentials come from the files the cluster script writes into its directory.
        testing::ConfigurarCliente({QStringLiteral("127.0.0.1"), 8091 + kDeslocamento,
                                    QStringLiteral("tervalis"), ler(dir, "pooler.user"),
                                    ler(dir, "pooler.password")});
        noCluster = medir(QStringLiteral("cluster de três nós"), porCliente, clientes);
    }
    // stop runs even when start failed, to tear down whatever came up.
    cluster(QStringLiteral("stop"));
    // On a busy machine one run varies by tens of percent: run it a few times before reading much
    // into one ratio.
    if (umNo > 0 && noCluster > 0)
        std::printf("cluster / um nó: %.2f\n", noCluster / umNo);
    // Exits with 0 only when both setups produced a rate.
    return umNo > 0 && noCluster > 0 ? 0 : 1;
}
