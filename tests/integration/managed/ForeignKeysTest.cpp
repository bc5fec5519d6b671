// The keys between the laboratory's tables: added by a migration to databases that already hold
// data (rows that would break a key are reported, never deleted) and present on a fresh demo one.
#include <gtest/gtest.h>
#include <mysql.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/PoolerProcess.h"
#include "managed/ManagedDatabase.h"

namespace fs = std::filesystem;
using namespace tervalis::testing;

namespace {

constexpr int kKeyMigration = 6;
// Every key of the migration, by name.
const std::vector<std::string> kKeys = {"fk_proposta_cliente",        "fk_solicitacao_cliente",
                                        "fk_faturamento_cliente",     "fk_receber_cliente",
                                        "fk_transacao_cliente",       "fk_pagar_fornecedor",
                                        "fk_transacao_fornecedor",    "fk_transacao_conta",
                                        "fk_proposta_ponto_portaria", "fk_solicitacao_ponto_portaria"};

struct Db
{
    MYSQL* conn = nullptr;
    explicit Db(const PoolerProcess& p)
    {
        conn = mysql_init(nullptr);
        if (!mysql_real_connect(conn, nullptr, p.dbUser().c_str(), p.dbPassword().c_str(), p.schema().c_str(),
                                0, p.socketPath().c_str(), 0))
            throw std::runtime_error(std::string("conexão: ") + mysql_error(conn));
    }
    ~Db() { mysql_close(conn); }
    // The error number, 0 on success.
    unsigned exec(const std::string& sql)
    {
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            return mysql_errno(conn);
        if (MYSQL_RES* r = mysql_store_result(conn))
            mysql_free_result(r);
        return 0;
    }
    std::string value(const std::string& sql)
    {
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(std::string(mysql_error(conn)) + " em: " + sql);
        MYSQL_RES* r = mysql_store_result(conn);
        std::string out = "<nenhuma linha>";
        if (MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr)
            out = row[0] ? row[0] : "NULL";
        if (r)
            mysql_free_result(r);
        return out;
    }
    std::string insert(const std::string& sql)
    {
        const unsigned e = exec(sql);
        if (e != 0)
            throw std::runtime_error(std::string(mysql_error(conn)) + " em: " + sql);
        return std::to_string(mysql_insert_id(conn));
    }
    bool hasKey(const std::string& name)
    {
        return value("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                     "CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_NAME = '" +
                     name + "'") == "1";
    }
};

// Takes a migrated database back to where it stood before the keys' migration (the fixture's
// databases come with every migration applied).
void undoKeyMigration(Db& db)
{
    for (const char* sql : {"DROP TRIGGER IF EXISTS trg_finan_transacoes_nenhum_bi",
                            "ALTER TABLE finan_transacoes MODIFY ID_CLIENTE INT NULL DEFAULT 0",
                            "ALTER TABLE finan_transacoes MODIFY ID_FORNECEDOR INT NULL DEFAULT 0",
                            "DROP TABLE IF EXISTS schema_avisos"})
        ASSERT_EQ(db.exec(sql), 0u) << sql;
    const std::string tabelas[] = {"proposta_comercial",      "solicitacao_ensaio", "finan_faturamento",
                                   "finan_contas_receber",    "finan_transacoes",   "finan_contas_pagar",
                                   "finan_transacoes",        "finan_transacoes",   "proposta_ponto_coleta",
                                   "solicitacao_ponto_coleta"};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        ASSERT_EQ(db.exec("ALTER TABLE " + tabelas[i] + " DROP FOREIGN KEY " + kKeys[i]), 0u) << kKeys[i];
    ASSERT_EQ(db.exec("DELETE FROM schema_version WHERE VERSAO >= " + std::to_string(kKeyMigration)), 0u);
    for (const std::string& key : kKeys)
        ASSERT_FALSE(db.hasKey(key)) << key;
}

} // namespace

TEST(ForeignKeys, MigrationReportsOrphansKeepsThemAndKeysTheRest)
{
    PoolerProcess p;
    Db db(p);
    undoKeyMigration(db);
    if (HasFatalFailure())
        return;
    const std::string cliente = db.insert("INSERT INTO cad_clientes SET NOME_DO_CLIENTE = 'Cliente FK'");
    const std::string conta = db.insert("INSERT INTO cad_contas SET NOME_CONTA = 'Conta FK'");
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'FK-VIVA', COD_CLIENTE = " + cliente);
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'FK-ORFA-1', COD_CLIENTE = 99901");
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'FK-ORFA-2', COD_CLIENTE = 99902");
    db.insert("INSERT INTO finan_contas_pagar SET DESCRICAO = 'sem fornecedor', FORNECEDOR = 0");
    db.insert("INSERT INTO finan_transacoes SET ID_CLIENTE = 0, ID_FORNECEDOR = 0, TIPO = 'C', ID_CONTA = " +
              conta + ", VALOR_TRANSACAO = 1");

    std::vector<std::string> notices;
    EXPECT_GE(tervalis::server::applyMigrations(db.conn, sourceDir() / "db" / "schema", &notices), 1);

    // One line for the one table with orphans; its rows are all still there.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("proposta_comercial.COD_CLIENTE"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(" 2 linha"), std::string::npos) << notices[0];
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM proposta_comercial WHERE N_PROPOSTA LIKE 'FK-ORFA-%'"), "2");
    EXPECT_FALSE(db.hasKey("fk_proposta_cliente"));
    for (const std::string& key : kKeys) {
        if (key != "fk_proposta_cliente")
            EXPECT_TRUE(db.hasKey(key)) << key;
    }

    // "None" stored as 0 became NULL, and a 0 written now is stored as NULL too.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM finan_contas_pagar WHERE FORNECEDOR IS NULL"), "1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM finan_transacoes WHERE ID_CLIENTE IS NULL AND ID_FORNECEDOR IS "
                       "NULL"),
              "1");
    db.insert("INSERT INTO finan_transacoes SET ID_CLIENTE = 0, ID_FORNECEDOR = 0, TIPO = 'D', ID_CONTA = " +
              conta + ", VALOR_TRANSACAO = 1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM finan_transacoes WHERE ID_CLIENTE IS NULL"), "2");

    // The keys hold: a referenced account cannot go, a reference to no account cannot come.
    EXPECT_EQ(db.exec("DELETE FROM cad_contas WHERE CODIGO = " + conta), 1451u);
    EXPECT_EQ(db.exec("INSERT INTO finan_transacoes SET TIPO = 'C', ID_CONTA = 99903, VALOR_TRANSACAO = 1"),
              1452u);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM cad_contas WHERE CODIGO = " + conta), "1");

    // Nothing pending: the migration is not run twice.
    EXPECT_EQ(tervalis::server::applyMigrations(db.conn, sourceDir() / "db" / "schema"), 0);
}

TEST(ForeignKeys, DemoDatabaseHasEveryKeyAndNothingReported)
{
    PoolerOptions o;
    o.demoData = true;
    PoolerProcess p(o);
    Db db(p);
    for (const std::string& key : kKeys)
        EXPECT_TRUE(db.hasKey(key)) << key;
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM schema_avisos"), "0");
    EXPECT_NE(db.value("SELECT COUNT(*) FROM proposta_comercial"), "0");
    // Every key is RESTRICT.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                       "CONSTRAINT_SCHEMA = DATABASE() AND (DELETE_RULE <> 'RESTRICT' OR UPDATE_RULE <> "
                       "'RESTRICT')"),
              "0");
}

namespace {
bool hasIndex(Db& db, const std::string& table, const std::string& name)
{
    return db.value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                    "TABLE_NAME = '" +
                    table + "' AND INDEX_NAME = '" + name + "'") != "0";
}
} // namespace

// A proposal number and a parameter code name one row each: the migration adds the unique keys
// where the data allows, and where repeats exist it reports them and deletes nothing. A discount
// typed as negative interest before becomes a discount, the total kept.
TEST(UniqueKeys, MigrationReportsRepeatsKeepsThemAndKeysTheRest)
{
    PoolerProcess p;
    Db db(p);
    ASSERT_TRUE(hasIndex(db, "proposta_comercial", "uq_proposta_numero"));
    ASSERT_TRUE(hasIndex(db, "cad_parametros", "uq_parametro_codigo"));
    for (const char* sql : {"ALTER TABLE proposta_comercial DROP INDEX uq_proposta_numero",
                            "ALTER TABLE cad_parametros DROP INDEX uq_parametro_codigo",
                            "DELETE FROM schema_version WHERE VERSAO >= 10"})
        ASSERT_EQ(db.exec(sql), 0u) << sql;
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'DUP-1'");
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'DUP-1'");
    db.insert("INSERT INTO proposta_comercial SET N_PROPOSTA = 'UNICA'");
    db.insert("INSERT INTO cad_parametros SET COD_INTERNO = 'P-UNICO', PARAMETRO = 'Cor'");
    const std::string pagar =
        db.insert("INSERT INTO finan_contas_pagar SET DESCRICAO = 'com desconto', VALOR = "
                  "333.33, JUROSMULTA = -10, VALORTOTAL = 323.33, SITUACAO = 'P'");

    std::vector<std::string> notices;
    EXPECT_GE(tervalis::server::applyMigrations(db.conn, sourceDir() / "db" / "schema", &notices), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("uq_proposta_numero"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("DUP-1"), std::string::npos) << notices[0];
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM proposta_comercial WHERE N_PROPOSTA = 'DUP-1'"), "2");
    EXPECT_FALSE(hasIndex(db, "proposta_comercial", "uq_proposta_numero"));
    // No repeats among the parameters: their key is there and holds.
    EXPECT_TRUE(hasIndex(db, "cad_parametros", "uq_parametro_codigo"));
    EXPECT_EQ(db.exec("INSERT INTO cad_parametros SET COD_INTERNO = 'P-UNICO', PARAMETRO = 'Outra'"), 1062u);
    EXPECT_EQ(
        db.value("SELECT concat(cast(JUROSMULTA as decimal(18,2)), '|', cast(DESCONTO as decimal(18,2)), "
                 "'|', cast(VALORTOTAL as decimal(18,2))) FROM finan_contas_pagar WHERE CODIGO = " +
                 pagar),
        "0.00|10.00|323.33");

    // Nothing pending: the migration is not run twice.
    EXPECT_EQ(tervalis::server::applyMigrations(db.conn, sourceDir() / "db" / "schema"), 0);
}
