// The client's list and search statements on 100,000 clients and 1,000,000 receivable instalments
// generated with SQL in a private managed database. Each case opens the statement the screen sends,
// with the parameters the screen builds, through the same model objects and dataset the screens
// use (over a real pooler), and prints the median and p90 against the 100 ms goal, beside the plan
// MariaDB chose for it (EXPLAIN with the same parameters).
//   build/bin/bench_scale [runs] [--analyze] [--manter] [--buffer-pool-mb N]
// --analyze also prints ANALYZE FORMAT=JSON of each statement (pages, rows and time per table);
// --buffer-pool-mb gives the database another buffer pool (the default holds all the data);
// --manter keeps the filled database running until standard input ends (to try plans by hand).
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "model/entities/TModelEntidade.h"
#include "model/entities/TModelEntidadeClientes.h"
#include "model/entities/TModelEntidadeContasReceber.h"
#include "model/search/TModelPesquisa.h"
#include "model/search/TModelPesquisaModelos.h"

#include "../GrandeVolume.h"
#include "../Tempos.h"
#include "../WarmHeap.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tervalis;
using bench::ms;
using bench::Relogio;

namespace {

constexpr double kMetaMs = 100.0;
// Holds the 100,000 clients and 1,000,000 instalments with their indexes (printed after the fill),
// as on a machine sized for them.
constexpr unsigned kBufferPoolMb = 1024;
// The client the searches look for (any of the 100,000).
constexpr int kClienteAlvo = 73519;

struct Caso
{
    const char* nome;
    QString sql;                // as the model sends it
    data::ParamList params;     // as the screen gives them
    std::function<int()> abrir; // opens it through the model; returns the rows in the dataset
};

// The search dialog: the text typed between '%', under the name the dialog gives.
Caso pesquisaClientes(const char* aNome, const QString& aTexto)
{
    const QString consulta = u'%' + aTexto + u'%';
    const auto modelo =
        std::dynamic_pointer_cast<model::TModelPesquisa>(model::TModelPesquisaClientes::New());
    return {
        aNome, modelo->SqlPesquisa(), {data::ParamValue{QStringLiteral("Consulta"), consulta}}, [consulta] {
            const auto p = model::TModelPesquisaClientes::New();
            p->Params(QStringLiteral("CONSULTA"), consulta);
            p->OpenParams();
            return p->DataSet()->RecordCount();
        }};
}

// A registry screen's search: its entity with the parameters the screen adds, one object per run
// as a screen opened anew.
Caso entidade(const char* aNome, const std::function<model::IModelEntidade::Ptr()>& aNova,
              const data::ParamList& aParams)
{
    const auto modelo = std::dynamic_pointer_cast<model::TModelEntidade>(aNova());
    return {aNome, modelo->Definicao().FilteredSQL, aParams, [aNova, aParams] {
                const auto e = aNova();
                for (const data::ParamValue& p : aParams)
                    e->Params(p.name, p.value);
                e->OpenParams();
                return e->DataSet()->RecordCount();
            }};
}

Caso receberMes(const char* aNome, const QString& aSituacao, const QDate& aInicio, const QDate& aFim)
{
    return entidade(aNome, model::TModelEntidadeContasReceber::New,
                    {{QStringLiteral("CONSULTA"), QStringLiteral("%%")},
                     {QStringLiteral("SITUACAO"), aSituacao},
                     {QStringLiteral("DataInicial"), QVariant(aInicio)},
                     {QStringLiteral("DataFinal"), QVariant(aFim)}});
}

QString plano(config::iModelConnectionQuery& q, const Caso& c)
{
    q.OpenSQL(QStringLiteral("explain ") + c.sql, c.params);
    data::DataSet* ds = q.DataSet();
    QStringList linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString chave = ds->FieldByName(QStringLiteral("key"))->AsString();
        linhas << QStringLiteral("%1: %2, %3, rows %4 (%5)")
                      .arg(ds->FieldByName(QStringLiteral("table"))->AsString(),
                           ds->FieldByName(QStringLiteral("type"))->AsString(),
                           chave.isEmpty() ? QStringLiteral("sem índice") : chave,
                           ds->FieldByName(QStringLiteral("rows"))->AsString(),
                           ds->FieldByName(QStringLiteral("Extra"))->AsString());
    }
    return linhas.join(QStringLiteral("\n      "));
}

QString analise(config::iModelConnectionQuery& q, const Caso& c)
{
    q.OpenSQL(QStringLiteral("analyze format=json ") + c.sql, c.params);
    data::DataSet* ds = q.DataSet();
    ds->First();
    return ds->Eof() ? QString() : ds->Fields(0)->AsString();
}

// aSql with each :Name placeholder replaced by its value as an escaped SQL literal, to run the same
// statement straight on MariaDB (dates as 'yyyy-MM-dd', as the pooler sends them).
std::string comLiterais(MYSQL* m, const QString& aSql, const data::ParamList& aParams)
{
    QString sql;
    QChar aspas;
    for (qsizetype i = 0; i < aSql.size(); ++i) {
        const QChar ch = aSql.at(i);
        if (!aspas.isNull() || ch == u'\'' || ch == u'"' || ch == u'`') {
            aspas = aspas.isNull() ? ch : (ch == aspas ? QChar() : aspas);
            sql += ch;
            continue;
        }
        if (ch != u':' || i + 1 >= aSql.size() || !(aSql.at(i + 1).isLetter() || aSql.at(i + 1) == u'_')) {
            sql += ch;
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < aSql.size() && (aSql.at(fim).isLetterOrNumber() || aSql.at(fim) == u'_'))
            ++fim;
        const QString nome = aSql.mid(i + 1, fim - i - 1);
        QVariant valor;
        for (const data::ParamValue& p : aParams)
            if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
                valor = p.value;
        if (valor.isNull()) {
            sql += QStringLiteral("NULL");
        } else {
            const QByteArray texto =
                (valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString())
                    .toUtf8();
            std::string escapado(static_cast<std::size_t>(texto.size()) * 2 + 1, '\0');
            escapado.resize(mysql_real_escape_string(m, escapado.data(), texto.constData(),
                                                     static_cast<unsigned long>(texto.size())));
            sql += u'\'' + QString::fromStdString(escapado) + u'\'';
        }
        i = fim - 1;
    }
    return sql.toStdString();
}

// Median of aRuns timings of aPasso; the p90 in aP90.
double medir(int aRuns, const std::function<void()>& aPasso, double* aP90 = nullptr)
{
    const std::vector<double> t = bench::tempos(aRuns, aPasso);
    if (aP90)
        *aP90 = t[std::min(t.size() - 1, (t.size() * 9 + 9) / 10 - 1)];
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const char* heap = bench::keepHeapWarm();
    QCoreApplication app(argc, argv);
    int runs = 15;
    bool comAnalise = false;
    bool manter = false;
    unsigned bufferPoolMb = kBufferPoolMb;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--analyze") == 0)
            comAnalise = true;
        else if (std::strcmp(argv[i], "--manter") == 0)
            manter = true;
        else if (std::strcmp(argv[i], "--buffer-pool-mb") == 0 && i + 1 < argc)
            bufferPoolMb = static_cast<unsigned>(std::max(8, std::atoi(argv[++i])));
        else
            runs = std::max(3, std::atoi(argv[i]));
    }
    try {
        std::printf("%s\n", heap);
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.poolerSettings = "buffer_pool_mb = " + std::to_string(bufferPoolMb);
        testing::PoolerProcess pooler(options);
        MYSQL* m = bench::conectarDireto(pooler);
        std::printf(
            "MariaDB %s, innodb_buffer_pool_size %s MiB (buffer_pool_mb = %u)\n",
            bench::valor(m, "select version()").c_str(),
            std::to_string(std::stoull(bench::valor(m, "select @@innodb_buffer_pool_size")) >> 20).c_str(),
            bufferPoolMb);

        const auto inicio = Relogio::now();
        bench::criarSequencia(m);
        bench::gerarClientes(m);
        bench::gerarParcelas(m, bench::kDiasVencimentoDozeAnos);
        bench::apagarSequencia(m);
        bench::reaplicarMigracao(m, "0007_painel_indices.sql");
        for (const char* t : {"cad_clientes", "finan_contas_receber"})
            bench::rodar(m, std::string("analyze table ") + t);
        std::printf("%d clientes e %d parcelas gerados em %.1f s\n",
                    std::stoi(bench::valor(m, "select count(*) from cad_clientes")),
                    std::stoi(bench::valor(m, "select count(*) from finan_contas_receber")),
                    ms(Relogio::now() - inicio) / 1000.0);
        std::printf("tabelas e índices: %s MiB\n",
                    bench::valor(m, "select round(sum(data_length + index_length) / 1048576) from "
                                    "information_schema.tables where table_schema = database()")
                        .c_str());
        // Warm: every page of both tables and their indexes in the buffer pool.
        const auto aquecer = Relogio::now();
        for (const char* t : {"cad_clientes", "finan_contas_receber"})
            bench::rodar(m, std::string("check table ") + t);
        std::printf("aquecimento (check table): %.1f s\n", ms(Relogio::now() - aquecer) / 1000.0);

        if (manter) {
            std::printf("banco mantido até o fim da entrada: socket %s, usuário %s, senha em %s\n",
                        pooler.socketPath().c_str(), pooler.dbUser().c_str(),
                        (pooler.dir() / "db.password").c_str());
            std::fflush(stdout);
            while (std::getchar() != EOF) {
            }
        }

        QTemporaryDir dir;
        config::TModelConfiguracao::SetDirectory(dir.path());
        testing::ConfigurarCliente(pooler);
        core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                                core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));

        const QString palavra = QString::fromStdString(bench::palavraDoCliente(kClienteAlvo));
        const QString cnpj = QString::fromStdString(bench::raizCnpjDoCliente(kClienteAlvo));
        const QDate hoje = QDate::currentDate();
        const QDate inicioMes(hoje.year(), hoje.month(), 1);
        const QDate fimMes = inicioMes.addMonths(1).addDays(-1);
        std::printf("cliente procurado: %d (\"%s\", CNPJ %s...); mês: %s a %s\n", kClienteAlvo,
                    qPrintable(palavra), qPrintable(cnpj), qPrintable(inicioMes.toString(Qt::ISODate)),
                    qPrintable(fimMes.toString(Qt::ISODate)));

        const std::vector<Caso> casos = {
            pesquisaClientes("pesquisa: nome", palavra),
            pesquisaClientes("pesquisa: CNPJ", cnpj),
            // The last four syllables of the word: a few clients (see palavraDoCliente).
            entidade("clientes: busca", model::TModelEntidadeClientes::New,
                     {{QStringLiteral("CONSULTA"), QString(u'%' + palavra.right(8) + u'%')}}),
            // The receivables screen on a month, nothing typed: all situations, and the open ones
            // (what the screen shows when it opens).
            receberMes("receber: mês", QStringLiteral("%%"), inicioMes, fimMes),
            receberMes("receber: abertos", QStringLiteral("A"), inicioMes, fimMes),
        };

        auto q = config::TModelConnectionFactory::New()->Query();
        std::printf("\n%-16s %7s %10s %10s %6s %8s %10s\n", "caso", "linhas", "mediana", "p90", "meta",
                    "razão", "direto");
        for (const Caso& c : casos) {
            int linhas = c.abrir(); // warm: the same pages and plans as the timed runs
            double p90 = 0;
            const double mediana = medir(
                runs, [&] { linhas = c.abrir(); }, &p90);
            // The same statement straight on MariaDB (Connector/C, whole result fetched): what the
            // database and its protocol take, without the pooler and the dataset.
            const std::string direto = comLiterais(m, c.sql, c.params);
            const double medianaDireta = medir(runs, [&] {
                if (mysql_query(m, direto.c_str()) != 0)
                    throw std::runtime_error(std::string("direto: ") + mysql_error(m));
                MYSQL_RES* r = mysql_store_result(m);
                const auto n = r ? mysql_num_rows(r) : 0;
                mysql_free_result(r);
                if (n != static_cast<my_ulonglong>(linhas))
                    throw std::runtime_error(std::string("direto: outro número de linhas em ") + c.nome);
            });
            std::printf("%-16s %7d %7.1f ms %7.1f ms %3.0f ms %8.2f %7.1f ms\n      %s\n", c.nome, linhas,
                        mediana, p90, kMetaMs, mediana / kMetaMs, medianaDireta, qPrintable(plano(*q, c)));
            if (comAnalise)
                std::printf("      %s\n",
                            qPrintable(analise(*q, c).replace(u'\n', QStringLiteral("\n      "))));
        }
        std::printf("(%d execuções de cada caso pelo dataset do cliente; razão = mediana / meta; direto = "
                    "mediana da mesma consulta direto no MariaDB)\n",
                    runs);
        mysql_close(m);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    return 0;
}
