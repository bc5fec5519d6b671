#pragma once
// The big private database the list benchmarks share: 100,000 clients and 1,000,000 receivable
// instalments, generated with SQL straight into the managed MariaDB of a test fixture (nothing is
// shipped). bench_painel adds the other tables of the dashboard on top.
#include "fixtures/PoolerProcess.h"
#include "managed/SqlScript.h"

#include <mysql.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tervalis::bench {

constexpr int kClientes = 100000;
constexpr int kParcelas = 1000000;
// Instalments fall due from about five years back to two months ahead (the dashboard's spread:
// ~530 a day). The list benchmark spreads them over about twelve years instead, ~7,000 a month,
// the month of the laboratory it stands for.
constexpr int kDiasVencimento = 1886;
constexpr int kDiasVencimentoDozeAnos = 4300;

inline MYSQL* conectarDireto(const testing::PoolerProcess& aPooler)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, nullptr, aPooler.dbUser().c_str(), aPooler.dbPassword().c_str(),
                            aPooler.schema().c_str(), 0, aPooler.socketPath().c_str(), 0))
        throw std::runtime_error(std::string("conexão direta: ") + mysql_error(m));
    return m;
}

inline void rodar(MYSQL* m, const std::string& aSql)
{
    if (mysql_query(m, aSql.c_str()) != 0)
        throw std::runtime_error(std::string(mysql_error(m)) + " em: " + aSql.substr(0, 120));
    if (MYSQL_RES* r = mysql_store_result(m))
        mysql_free_result(r);
}

// First column of the first row of aSql (empty when there is none).
inline std::string valor(MYSQL* m, const std::string& aSql)
{
    if (mysql_query(m, aSql.c_str()) != 0)
        throw std::runtime_error(std::string(mysql_error(m)) + " em: " + aSql.substr(0, 120));
    MYSQL_RES* r = mysql_store_result(m);
    std::string v;
    if (r) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            v = row[0];
        mysql_free_result(r);
    }
    return v;
}

// seq_grande holds 1..1,000,000: a ten-row table joined with itself (the server caps recursive
// queries). Drop it with apagarSequencia when the tables are filled.
inline void criarSequencia(MYSQL* m)
{
    rodar(m, "create temporary table d (n int not null primary key)");
    rodar(m, "insert into d values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)");
    rodar(m, "create table seq_grande (i int not null primary key)");
    rodar(m, "insert into seq_grande select 1 + a.n + 10*b.n + 100*c.n + 1000*e.n + 10000*f.n + 100000*g.n "
             "from d a, d b, d c, d e, d f, d g");
    rodar(m, "drop temporary table d");
}

inline void apagarSequencia(MYSQL* m)
{
    rodar(m, "drop table seq_grande");
}

// The word that makes client i's name unique: one syllable per digit of i in six digits
// ("Babadifomece" for 2,361), so a search for it finds that client only, and a search for its last
// four syllables finds the few whose six digits hold the same four in a row (20 for 73,519).
inline std::string palavraDoCliente(int aCliente)
{
    static const char* const silabas[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru"};
    std::string digitos = std::to_string(aCliente);
    digitos.insert(0, 6 - digitos.size(), '0');
    std::string w;
    for (char d : digitos)
        w += silabas[d - '0'];
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
}

// 100,000 clients with a company name, trade name, CNPJ (unique, formatted), internal code and a
// contact, in the shapes real ones have.
inline void gerarClientes(MYSQL* m)
{
    std::string silabas = "elt(1 + substr(d, 1, 1), 'Ba','Ce','Di','Fo','Gu','La','Me','Ni','Po','Ru')";
    for (int k = 2; k <= 6; ++k)
        silabas += ", elt(1 + substr(d, " + std::to_string(k) +
                   ", 1), 'ba','ce','di','fo','gu','la','me','ni','po','ru')";
    rodar(m, "insert into cad_clientes (COD_INTERNO, PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CONTATO, "
             "CIDADE, UF) "
             "select concat('CLI-', d), 'JURIDICA', "
             "concat(elt(1 + i % 12, 'Laboratório', 'Indústria', 'Comércio', 'Metalúrgica', 'Saneamento', "
             "'Transportes', 'Construtora', 'Agropecuária', 'Distribuidora', 'Cerâmica', 'Frigorífico', "
             "'Química'), ' ', w, ' ', elt(1 + (i div 12) % 15, 'Sabará', 'Araújo', 'Gonçalves', 'Ribeirão', "
             "'Itaúna', 'Conceição', 'São João', 'Mogi', 'Paraná', 'Goiás', 'Pereira', 'Lima', 'Souza', "
             "'Oliveira', 'Carvalho'), ' ', elt(1 + i % 5, 'Ltda', 'S.A.', 'EIRELI', 'ME', 'Ltda EPP')), "
             "concat(w, ' ', elt(1 + (i div 5) % 6, 'Análises', 'Alimentos', 'Águas', 'Ambiental', "
             "'Engenharia', 'Serviços')), "
             "concat(substr(c, 1, 2), '.', substr(c, 3, 3), '.', substr(c, 6, 3), '/0001-', "
             "lpad(i % 97, 2, '0')), "
             "elt(1 + i % 10, 'Ana Paula', 'Bruno', 'Carla', 'Diego', 'Fernanda', 'João', 'Márcia', 'Paulo', "
             "'Renata', 'Sérgio'), "
             "elt(1 + i % 6, 'Belo Horizonte', 'Contagem', 'Betim', 'Sabará', 'Nova Lima', 'Itabira'), 'MG' "
             "from (select i, d, lpad((i * 7919) % 100000000, 8, '0') c, concat(" +
                 silabas + ") w from (select i, lpad(i, 6, '0') d from seq_grande where i <= " +
                 std::to_string(kClientes) + ") s) x");
}

// CNPJ of client i as gerarClientes writes it, up to the branch ("12.345.678"): unique.
inline std::string raizCnpjDoCliente(int aCliente)
{
    std::string c = std::to_string((static_cast<long long>(aCliente) * 7919) % 100000000);
    c.insert(0, 8 - c.size(), '0');
    return c.substr(0, 2) + '.' + c.substr(2, 3) + '.' + c.substr(5, 3);
}

// 1,000,000 instalments, due over aDias days up to two months ahead: paid mostly, some
// open, some overdue; every client has ten. Generated without the dashboard's per-row triggers;
// the migration that made them runs again afterwards and sums the rows up, as it does on an
// existing database.
inline void gerarParcelas(MYSQL* m, int aDias = kDiasVencimento)
{
    for (const char* t : {"trg_finan_contas_receber_painel_ai", "trg_finan_contas_receber_painel_ad",
                          "trg_finan_contas_receber_painel_au"})
        rodar(m, std::string("drop trigger if exists ") + t);
    const std::string dias = std::to_string(aDias);
    rodar(m, "insert into finan_contas_receber (DATA_LANCAMENTO, DATA_VENCIMENTO, CLIENTE, DESCRICAO, VALOR, "
             "VALORTOTAL, QTDPARCELAS, SITUACAO, DATA_PAGAMENTO) "
             "select v, v, 1 + (i * 7919) % " +
                 std::to_string(kClientes) +
                 ", 'Análises', 100 + (i % 5000) / 10, 100 + (i % 5000) / 10, '1/1', "
                 "s, if(s = 'P', date_add(v, interval i % 20 day), null) from ("
                 "select i, date_sub(curdate(), interval (i * 37) % " +
                 dias + " - 60 day) v, case when (i * 37) % " + dias +
                 " < 60 then 'A' when i % 17 = 0 then 'V' else 'P' end s from seq_grande where i <= " +
                 std::to_string(kParcelas) + ") x");
    rodar(m, "update finan_contas_receber set SITUACAO = 'P', DATA_PAGAMENTO = DATA_VENCIMENTO "
             "where SITUACAO = 'P' and DATA_PAGAMENTO > curdate()");
}

// Runs db/schema/aArquivo again over the data now there (the migrations are written to be run
// again).
inline void reaplicarMigracao(MYSQL* m, const char* aArquivo)
{
    std::ifstream arquivo(testing::sourceDir() / "db" / "schema" / aArquivo);
    if (!arquivo)
        throw std::runtime_error(std::string("migração não encontrada: ") + aArquivo);
    std::stringstream texto;
    texto << arquivo.rdbuf();
    for (const std::string& comando : server::splitSqlScript(texto.str()))
        rodar(m, comando);
}

} // namespace tervalis::bench
