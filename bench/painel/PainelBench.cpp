// The dashboard's statements together on 1,000,000 receivable instalments, 200,000 payables and
// 100,000 clients (plus bills, proposals, requests and expeditions in proportion), generated with
// SQL in a private managed database. Prints the time of the dashboard's migration over that data,
// each statement's time and the index it reads (EXPLAIN), and the whole dashboard's time against
// the 200 ms goal.
//   build/bin/bench_painel [runs]
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "managed/SqlScript.h"
#include "model/painel/TModelPainel.h"

#include "../GrandeVolume.h"
#include "../Tempos.h"

#include <mysql.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tervalis;
using bench::ms;
using bench::Relogio;
using bench::rodar;

namespace {

// Fills a private database with dashboard-sized data, reapplies the dashboard migration over it,
// then times each dashboard statement and the whole dashboard. encher generates every table from a
// number sequence with set-based SQL, analyzes the tables and times the migration. main then
// points the client at the fixture pooler, sets a user in the session store, loads the dashboard
// once and calls medirTudo. parametros binds only the parameters a statement's text names, so one
// helper serves every statement. medirTudo reports each statement's median, best time and EXPLAIN
// plan, and the full load against 200 ms.
void encher(MYSQL* m)
{
    const auto inicio = Relogio::now();
    // The inserts below read from this sequence, and bench::apagarSequencia at the end of the
    // inserts pairs with it.
    bench::criarSequencia(m);
    bench::gerarClientes(m);
    bench::gerarParcelas(m);
    // Payables name a supplier that exists (the schema's foreign key).
    rodar(m, "insert into cad_fornecedor (RAZAO_SOCIAL, STATUS) values ('Insumos de Laboratório Ltda', 1)");
    // The date v moves back from today by (i * 31) % 1886 - 60 days, so it ranges from 60 days
    // ahead to 1,825 days back. Future rows get 'A'; past rows get 'V' for every 13th i and 'P'
    // otherwise.
    rodar(m,
          "insert into finan_contas_pagar (DATA_LANCAMENTO, DATA_VENCIMENTO, FORNECEDOR, DESCRICAO, VALOR, "
          "VALORTOTAL, QTDPARCELAS, SITUACAO) "
          "select v, v, (select max(CODIGO) from cad_fornecedor), 'Despesa', 50 + i % 900, 50 + i % 900, "
          "'1/1', "
          "if(v >= curdate(), 'A', if(i % 13 = 0, 'V', 'P')) from ("
          "select i, date_sub(curdate(), interval (i * 31) % 1886 - 60 day) v from seq_grande "
          "where i <= 200000) x");
    // These tables hold one row per i, spread over the last 1,826 days by i % 1826 and over
    // clients 1 to 100,000 by 1 + i % 100000.
    rodar(m, "insert into finan_faturamento (DATA, COD_CLIENTE, VALOR) "
             "select date_sub(curdate(), interval i % 1826 day), 1 + i % 100000, 500 + i % 4000 "
             "from seq_grande where i <= 100000");
    rodar(
        m,
        "insert into proposta_comercial (N_PROPOSTA, DATA, COD_CLIENTE, VLOR_PROPOSTA) "
        "select concat('P', i), date_sub(curdate(), interval i % 1826 day), 1 + i % 100000, 1000 + i % 9000 "
        "from seq_grande where i <= 100000");
    rodar(
        m,
        "insert into solicitacao_ensaio (NUMERO_SOLICIT, DATA, SOLICIT_CLIENTE, STATUS, PROPOSTA, EM_COLETA, "
        "COLETOU, FINANCEIRO) select concat('S', i), date_sub(curdate(), interval i % 1826 day), "
        "1 + i % 100000, if(i % 10 = 0, 'A', 'F'), if(i % 30 = 0, 'N', 'S'), i % 7 = 0, i % 3 = 0, "
        "if(i % 5 = 0, 'SIM', 'NÃO') from seq_grande where i <= 100000");
    rodar(m,
          "insert into expedicao_saida (COD_SOLICITACAO, NUMERO_SOLICITACAO, COD_CLIENTE, DATASAIDA, STATUS) "
          "select i, concat('S', i), 1 + i % 100000, date_sub(curdate(), interval i % 1826 day), i % 50 = 0 "
          "from seq_grande where i <= 50000");
    // Forty accounts, and every fourth one has STATUS 0.
    rodar(m, "insert into cad_contas (NOME_CONTA, SALDO_ATUAL, STATUS) "
             "select concat('Conta ', i), i * 1000, i % 4 <> 0 from seq_grande where i <= 40");
    bench::apagarSequencia(m);
    // Analyzing after the bulk inserts gives the optimizer statistics for the generated volume,
    // which the EXPLAIN plans below depend on.
    for (const char* t :
         {"finan_contas_receber", "finan_contas_pagar", "finan_faturamento", "proposta_comercial",
          "solicitacao_ensaio", "expedicao_saida", "cad_contas", "cad_clientes"})
        rodar(m, std::string("analyze table ") + t);
    std::printf("dados gerados em %.1f s\n", ms(Relogio::now() - inicio) / 1000.0);

    const auto migracao = Relogio::now();
    // Reapplied once the data exists, so the printed time is the migration's cost over a full
    // database.
    bench::reaplicarMigracao(m, "0007_painel_indices.sql");
    std::printf("migração 0007 sobre esses dados (somas por dia, gatilhos, índices): %.1f s\n",
                ms(Relogio::now() - migracao) / 1000.0);
    // These two tables are analyzed only after the migration has run over the generated rows.
    for (const char* t : {"painel_receber_vencimento", "painel_receber_pagamento"})
        rodar(m, std::string("analyze table ") + t);
}

// Binds a parameter only when its name appears in the SQL. :Ate is today plus kDiasPagar. :Inicio
// is the first day of this month for proposals; otherwise it is the first day of the month kMeses
// - 1 months back, so with kMeses at 12 and today in March it is 1 April of the previous year.
void parametros(config::iModelConnectionQuery& q, const QString& aSql, const QDate& aHoje)
{
    const QDate inicioMes(aHoje.year(), aHoje.month(), 1);
    if (aSql.contains(u":Hoje"))
        q.Params(QStringLiteral("Hoje"), QVariant(aHoje));
    if (aSql.contains(u":Ate"))
        q.Params(QStringLiteral("Ate"), QVariant(aHoje.addDays(model::TModelPainel::kDiasPagar)));
    if (aSql.contains(u":Inicio"))
        q.Params(QStringLiteral("Inicio"),
                 QVariant(aSql.contains(u"proposta_comercial")
                              ? inicioMes
                              : inicioMes.addMonths(-(model::TModelPainel::kMeses - 1))));
}

// Median and best of aRuns timings of aPasso.
std::pair<double, double> medir(int aRuns, const std::function<void()>& aPasso)
{
    const std::vector<double> t = bench::tempos(aRuns, aPasso);
    // Indexing assumes tempos returns the timings in ascending order. size/2 is then the median
    // (the upper one for an even count) and front is the best. main never passes fewer than 3
    // runs.
    return {t[t.size() / 2], t.front()};
}

double medirTudo(int aRuns, const QDate& aHoje, bool aDetalhe)
{
    // One query object serves every statement and its EXPLAIN.
    auto q = config::TModelConnectionFactory::New()->Query();
    if (aDetalhe) {
        std::printf("\n%-15s %9s %9s  %s\n", "consulta", "mediana", "melhor",
                    "plano (tabela: tipo, índice, linhas)");
        for (const auto& c : model::TModelPainel::Consultas()) {
            const auto [mediana, melhor] = medir(aRuns, [&] {
                // Parameters are bound inside the timed step, so each run binds them again.
                parametros(*q, c.Sql, aHoje);
                q->OpenSQL(c.Sql);
            });
            parametros(*q, c.Sql, aHoje);
            // EXPLAIN needs the same parameters. Each plan row becomes "table: type, key, rows
            // (Extra)", with "sem índice" when key is empty.
            q->OpenSQL(QStringLiteral("explain ") + c.Sql);
            data::DataSet* ds = q->DataSet();
            QStringList plano;
            for (ds->First(); !ds->Eof(); ds->Next())
                plano << ds->FieldByName(QStringLiteral("table"))->AsString() + QStringLiteral(": ") +
                             ds->FieldByName(QStringLiteral("type"))->AsString() + QStringLiteral(", ") +
                             (ds->FieldByName(QStringLiteral("key"))->AsString().isEmpty()
                                  ? QStringLiteral("sem índice")
                                  : ds->FieldByName(QStringLiteral("key"))->AsString()) +
                             QStringLiteral(", ") + ds->FieldByName(QStringLiteral("rows"))->AsString() +
                             QStringLiteral(" (") + ds->FieldByName(QStringLiteral("Extra"))->AsString() +
                             QStringLiteral(")");
            std::printf("%-15s %7.1f ms %7.1f ms  %s\n", qPrintable(c.Nome), mediana, melhor,
                        qPrintable(plano.join(QStringLiteral("; "))));
        }
    }
    // The dashboard as the start tab reads it: every group, a fresh query object each time.
    const auto [mediana, melhor] =
        medir(aRuns, [&] { model::TModelPainel::New()->Carregar(aHoje, model::TPainelGrupos{}); });
    // A ratio above 1.00 means the median exceeded 200 ms: 260 ms gives 1.30.
    std::printf("painel inteiro: mediana %.1f ms, melhor %.1f ms; razão para a meta de 200 ms: %.2f\n",
                mediana, melhor, mediana / 200.0);
    return mediana;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A given count is raised to at least 3, and a non-number gives atoi 0, which is also raised
    // to 3. The default is 15.
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    try {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PoolerProcess pooler(options);
        MYSQL* m = bench::conectarDireto(pooler);
        encher(m);
        QTemporaryDir dir;
        config::TModelConfiguracao::SetDirectory(dir.path());
        testing::ConfigurarCliente(pooler);
        // Sets user id "1" in the login session before the first dashboard load.
        core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                                core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));
        const QDate hoje = QDate::currentDate();
        model::TModelPainel::New()->Carregar(hoje, model::TPainelGrupos{}); // warm: pages in memory
        medirTudo(runs, hoje, true);

        mysql_close(m);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    return 0;
}
