/*
 * Integration tests that drive the registry entities, their factories and the client copy and
 * delete operations against a database reached through a shared pooler with basic authentication.
 * initTestCase points the configuration at a temporary directory, sets session user 7 and seeds
 * every table the tests read; the rows it inserts, and those the tests add, stay for the whole
 * run, so checks count rows or filter by their own values rather than assume an empty table. A
 * test that makes the server refuse a statement renames or constrains a table for a moment and
 * restores it before its first check, so that a failed check cannot leave the schema changed for
 * the next test. failureOf turns a thrown ExceptionTervalis into its message, and Counting wraps a
 * dataset's session to count the opens and applies that reach the server.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/TModelFactory.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/entities/TDataSource.h"
#include "model/entities/TModelEntidade.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/operations/clients/TModelUtilsClienteExcluir.h"
#include "model/operations/clients/TModelUtilsClienteFactory.h"
#include "model/operations/clients/TModelUtilsClienteSalvarComo.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

using namespace tervalis;
using namespace tervalis::model;
using testing::ExecutarSql;
using testing::ValorSql;

namespace {

// Runs the step and returns the message of the ExceptionTervalis it throws, or an empty string
// when it returns normally; any other exception type is not caught here and reaches the test
// harness.
QString failureOf(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    }
    return {};
}

// Stores the user id in the login instance of the session store; postStamps shows the saved
// ID_USUARIO following it, and the tests that change it set "7" back afterwards.
void setUser(const QString& AId)
{
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, AId);
}

// Passes everything to the real session and counts what reaches the server.
class CountingSession final : public data::IDataSession
{
public:
    // Shares ownership of the session it wraps, so the inner session lives as long as the counter
    // does.
    explicit CountingSession(std::shared_ptr<data::IDataSession> AInner) : FInner(std::move(AInner)) {}
    // Counts and records the statement before forwarding it, so an open the server refuses is
    // still counted and lastSql still holds it.
    data::ResultSet Open(const QString& ASql, const data::ParamList& AParams) override
    {
        ++opens;
        lastSql = ASql;
        lastParams = AParams;
        return FInner->Open(ASql, AParams);
    }
    // Counts every apply before forwarding; applyWithNothingPendingMakesNoCall expects this to
    // stay at zero when nothing is pending.
    data::ApplyResult Apply(const data::ApplyRequest& ARequest) override
    {
        ++applies;
        return FInner->Apply(ARequest);
    }
    int opens = 0;
    int applies = 0;
    QString lastSql;
    data::ParamList lastParams;

private:
    std::shared_ptr<data::IDataSession> FInner;
};

// Installs a counting session on a dataset for the lifetime of the guard.
class Counting
{
public:
    // Takes the dataset's current session before installing the counter, both so the counter can
    // forward to it and so the destructor can put it back.
    explicit Counting(data::DataSet* ADataSet) : FDataSet(ADataSet), FPrevious(ADataSet->Session())
    {
        FCounter = std::make_shared<CountingSession>(FPrevious);
        FDataSet->Session(FCounter);
    }
    // Restores the saved session when the guard leaves scope, including when a failed check
    // returns early from the test.
    ~Counting() { FDataSet->Session(FPrevious); }
    // Gives the test the counters and the last statement seen through the guard.
    CountingSession* operator->() const { return FCounter.get(); }

private:
    data::DataSet* FDataSet;
    std::shared_ptr<data::IDataSession> FPrevious;
    std::shared_ptr<CountingSession> FCounter;
};

// An entity with the user-only Post, which no registry entity uses.
class EntidadeSoUsuario final : public TModelEntidade
{
public:
    // The constructor is private, so instances are made only here and handed out as the shared
    // pointer type the tests use.
    static IModelEntidade::Ptr New() { return IModelEntidade::Ptr(new EntidadeSoUsuario()); }

private:
    // The definition gives a name, a unit name, the update table, a statement filtered by :D, an
    // unfiltered statement ordered by code, and TPostForm::UserOnly; postStamps expects this form
    // to stamp ID_USUARIO but to leave DATA_ALTERACAO empty on edit.
    EntidadeSoUsuario()
        : TModelEntidade({"EntidadeSoUsuario", "Tervalis.Test.Entidade", QStringLiteral("cad_matriz"),
                          QStringLiteral("select * from cad_matriz where DESCRICAO like :D order by codigo"),
                          QStringLiteral("select * from cad_matriz order by codigo"), TPostForm::UserOnly})
    {
    }
};

using Getter = std::function<IModelEntidade::Ptr(IModelEntidadeFactory&)>;

// Maps the entity names used in the data tables to getters on a factory; built once on first use,
// and a name missing from it makes std::map::at throw, which is why postStamps handles "SoUsuario"
// before looking it up.
const std::map<QString, Getter>& entities()
{
    static const std::map<QString, Getter> map = {
        {QStringLiteral("Analise"), [](auto& f) { return f.Analise(); }},
        {QStringLiteral("Bancos"), [](auto& f) { return f.Bancos(); }},
        {QStringLiteral("Clientes"), [](auto& f) { return f.Clientes(); }},
        {QStringLiteral("ClientesEngenheiro"), [](auto& f) { return f.ClientesEngenheiro(); }},
        {QStringLiteral("CondicaoPagamento"), [](auto& f) { return f.CondicaoPagamento(); }},
        {QStringLiteral("Configuracao"), [](auto& f) { return f.Configuracao(); }},
        {QStringLiteral("Consideracoes"), [](auto& f) { return f.Consideracoes(); }},
        {QStringLiteral("Contas"), [](auto& f) { return f.Contas(); }},
        {QStringLiteral("Emitente"), [](auto& f) { return f.Emitente(); }},
        {QStringLiteral("Engenheiro"), [](auto& f) { return f.Engenheiro(); }},
        {QStringLiteral("Fornecedores"), [](auto& f) { return f.Fornecedores(); }},
        {QStringLiteral("FormaPagamento"), [](auto& f) { return f.FormaPagamento(); }},
        {QStringLiteral("Funcionario"), [](auto& f) { return f.Funcionario(); }},
        {QStringLiteral("Matriz"), [](auto& f) { return f.Matriz(); }},
        {QStringLiteral("Patrimonio"), [](auto& f) { return f.Patrimonio(); }},
        {QStringLiteral("Parametro"), [](auto& f) { return f.Parametro(); }},
        {QStringLiteral("Usuario"), [](auto& f) { return f.Usuario(); }},
    };
    return map;
}

// Collects the field's text for each row from the first to the end, leaving the cursor at Eof; a
// test that reads the current row afterwards must move it again.
QStringList column(data::DataSet* ADataSet, const QString& AField)
{
    QStringList out;
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next())
        out << ADataSet->FieldByName(AField)->AsString();
    return out;
}

} // namespace

// Slots run in the order declared below, all against the same seeded database and the same session
// store.
class tst_EntidadesIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Filled by initTestCase with the codes of the rows it inserts ("bb", "hidro", "solo", "ar")
    // and read by the data functions and the tests.
    QHash<QString, QString> FIds; // seeded rows by a short name

    // Returns count(*) as the text the SQL helper gives back; a non-empty where clause is appended
    // after a single space, so it must start with "where".
    QString countOf(const QString& ATable, const QString& AWhere = QString(),
                    const data::ParamList& AParams = {})
    {
        return ValorSql(QStringLiteral("select count(*) from ") + ATable +
                            (AWhere.isEmpty() ? QString() : u" "_qs + AWhere),
                        AParams);
    }
    // Returns what ExecutarSql returns for the insert, which the tests use as the new client's
    // CODIGO; the remaining columns are filled with fixed values so that each client is valid to
    // save.
    QString seedClient(const QString& AFantasia, const QString& ARazao, const QString& ACnpj,
                       const QString& ACod)
    {
        return ExecutarSql(
            QStringLiteral("insert into cad_clientes set NOME_FANTASIA = :F, RAZAO_SOCIAL = :R, CNPJ = :C, "
                           "COD_INTERNO = :I, NOME_DO_CLIENTE = :F, PESSOA = 'Jurídica', CPF = '', CEP = "
                           "'88000-000', CIDADE = 'Florianópolis', UF = 'SC', EMAIL = 'contato@x.br'"),
            {{u"F"_qs, AFantasia}, {u"R"_qs, ARazao}, {u"C"_qs, ACnpj}, {u"I"_qs, ACod}});
    }
    // Links an engineer id and name to a client code without checking either exists;
    // clientDeleteRemovesLinksFirst later removes links whose client is gone before adding its
    // foreign key.
    void seedLink(const QString& AClient, const QString& AEng, const QString& ANome)
    {
        ExecutarSql(
            QStringLiteral("insert into cad_clientes_engenheiro set ID_CLIENTE = :C, ID_ENGENHEIRO = :E, "
                           "NOME_ENGENHEIRO = :N"),
            {{u"C"_qs, AClient}, {u"E"_qs, AEng}, {u"N"_qs, ANome}});
    }

private Q_SLOTS:
    void initTestCase();
    // Clears the configuration directory before the temporary directory it points at is removed
    // with the test object.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // Each slot with a _data twin runs once per row that twin adds, with QFETCH reading that row's
    // columns.
    void filteredOpen_data();
    void filteredOpen();
    void plainOpenWithoutParameters();
    void searchAfterAFailedSearch();
    void repeatedParameterCodeRefused();
    void failedSaveCanBeRepeated_data();
    void failedSaveCanBeRepeated();
    void newAccountStartsWithOpeningBalance_data();
    void newAccountStartsWithOpeningBalance();
    void postStamps_data();
    void postStamps();
    void deleteAnsweredNoSendsNothing();
    void deleteAnsweredYesRemovesTheRow();
    void applyWithNothingPendingMakesNoCall();
    void applyRefusedKeepsTheChange();
    void repeatedParamsFails();
    void laterOpenRepeatsTheFilteredSearch();
    void failedOpenDoesNotWedgeTheEntity();
    void holdersOfOneFactoryShareTheRow();
    void clientSearchListsAtMost50();
    void clientDeleteRemovesLinksFirst();
    void clientThatCannotGoKeepsItsLinks();
    void clientCopyWithThreeLinks();
    void clientCopyOfVanishedCode();
    void clientCopyFailingMidwayLeavesNothing();
    void deletingLinksOfClientWithoutLinks();
};

// The pooler must exist before the client is configured against it, and the user must be set
// before any seeding or save that stamps ID_USUARIO.
void tst_EntidadesIntegration::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    setUser(QStringLiteral("7"));

    // AN-01 is matched by text and AN-02 only by its code in the filtered Analise row, so both
    // halves of that search are exercised.
    ExecutarSql(QStringLiteral(
        "insert into cad_analise (COD_INTERNO, ANALISE_CRITICA) values ('AN-01', 'Amostra fria'), "
        "('AN-02', 'Frasco quebrado'), ('AN-03', 'Amostra quente')"));
    // The code of the Banco do Brasil row is kept because the accounts seeded below point their
    // BANCO at it.
    FIds[QStringLiteral("bb")] =
        ExecutarSql(QStringLiteral("insert into cad_bancos set codCOMPE = '001', banco = 'Banco do Brasil'"));
    // COMPE 2370 begins with 237, so the exact-COMPE row finding only Bradesco shows that COMPE is
    // not matched as a prefix.
    ExecutarSql(QStringLiteral(
        "insert into cad_bancos (codCOMPE, banco) values ('237', 'Bradesco'), ('341', 'Itaú Unibanco'), "
        "('2370', 'Banco Teste')"));
    // The second client's company name starts with "Hidrotec Análises", so a search for %hidro%
    // finds it by company name while the first client matches by trade name.
    FIds[QStringLiteral("hidro")] =
        seedClient(QStringLiteral("Hidro Sul"), QStringLiteral("Águas do Sul Ltda"),
                   QStringLiteral("11.111.111/0001-11"), QStringLiteral("C-1"));
    FIds[QStringLiteral("solo")] =
        seedClient(QStringLiteral("Solo Vivo"), QStringLiteral("Hidrotec Análises"),
                   QStringLiteral("22.222.222/0001-22"), QStringLiteral("C-2"));
    FIds[QStringLiteral("ar")] = seedClient(QStringLiteral("Ar Limpo"), QStringLiteral("Ar Limpo SA"),
                                            QStringLiteral("33.333.333/0001-33"), QStringLiteral("C-3"));
    // The first client has two links and the second one, both naming Ana Souza, so the link search
    // must keep to the client it is given to return a single row.
    seedLink(FIds[QStringLiteral("hidro")], QStringLiteral("1"), QStringLiteral("Ana Souza"));
    seedLink(FIds[QStringLiteral("hidro")], QStringLiteral("2"), QStringLiteral("Bruno Lima"));
    seedLink(FIds[QStringLiteral("solo")], QStringLiteral("1"), QStringLiteral("Ana Souza"));
    // Cheque is the only inactive method, and its code goes to the one inactive payment term
    // below.
    const QString boleto = ExecutarSql(
        QStringLiteral("insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Boleto', STATUS = 1"));
    const QString pix = ExecutarSql(
        QStringLiteral("insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Pix', STATUS = 1"));
    const QString cheque = ExecutarSql(
        QStringLiteral("insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Cheque', STATUS = 0"));
    // FORMA_PAGAMENTO holds the method's code; the filtered statement joins in its name as
    // desc_Pagamento, which the data table checks.
    ExecutarSql(QStringLiteral(
                    "insert into cad_condicao_pagamento (CONDICAO_PAGAMENTO, FORMA_PAGAMENTO, STATUS) values "
                    "('30/60 dias', :B, 1), ('À vista', :P, 1), ('Antigo 90', :C, 0)"),
                {{u"B"_qs, boleto}, {u"P"_qs, pix}, {u"C"_qs, cheque}});
    // Updates rather than inserts: the settings row with CODIGO 1 must already exist in the
    // database the pooler manages.
    ExecutarSql(QStringLiteral("update configuracoes set EMPRESA = 'Laboratório Tervalis' where CODIGO = 1"));
    ExecutarSql(QStringLiteral(
        "insert into cad_consideracoes (COD_INTERNO, CONSIDERACAO) values ('CO-1', 'Prazo de 30 dias'), "
        "('CO-2', 'Amostras refrigeradas'), ('CO-3', 'Coleta pelo cliente')"));
    // Caixa has no bank and Conta antiga is inactive, so %conta% with STATUS 1 leaves Conta BB
    // alone, showing its joined bank name.
    ExecutarSql(
        QStringLiteral(
            "insert into cad_contas (NOME_CONTA, BANCO, STATUS, LIMITE) values ('Caixa', null, 1, 0), "
            "('Conta BB', :B, 1, 1500.5), ('Conta antiga', :B, 0, 0)"),
        {{u"B"_qs, FIds[QStringLiteral("bb")]}});
    // The only issuer row; its CNPJ is what the issuer row of the data table finds while the two
    // name filters match nothing.
    ExecutarSql(QStringLiteral(
        "insert into cad_emitente set RAZAO_SOCIAL = 'Lab Razão', NOME_FANTASIA = 'Lab Fantasia', "
        "CNPJ = '44.444.444/0001-44'"));
    ExecutarSql(QStringLiteral("insert into cad_engenheiro (NOME) values ('Ana Souza'), ('Bruno Lima')"));
    // Gama matches %alfa% only through its company name "Alfa Gama SA", and Beta is found by CNPJ
    // among the inactive ones.
    ExecutarSql(QStringLiteral(
        "insert into cad_fornecedor (FORNECEDOR, NOME_FANTASIA, RAZAO_SOCIAL, CNPJ, STATUS) values "
        "('A', 'Química Alfa', 'Alfa Ltda', '55.555.555/0001-55', 1), "
        "('B', 'Química Beta', 'Beta Ltda', '66.666.666/0001-66', 0), "
        "('C', 'Gama', 'Alfa Gama SA', '77.777.777/0001-77', 0)"));
    // João's code becomes the responsible person of two patrimony items, which the patrimony
    // search shows as NOME_RESPONSAVEL.
    const QString joao =
        ExecutarSql(QStringLiteral("insert into cad_funcionarios set NOME = 'João Silva', STATUS = 1"));
    ExecutarSql(QStringLiteral("insert into cad_funcionarios set NOME = 'Maria Silva', STATUS = 0"));
    // Inserted in this order so the unfiltered Matriz open, ordered by code, lists these three
    // first.
    ExecutarSql(QStringLiteral(
        "insert into cad_matriz (DESCRICAO) values ('Água superficial'), ('Solo'), ('Água subterrânea')"));
    ExecutarSql(QStringLiteral(
        "insert into cad_parametros (PARAMETRO, METODOLOGIA, CUSTO) values ('pH', 'Potenciometria', "
        "10.5), ('Turbidez', 'Nefelometria', 20), ('Cor', 'Espectrofotometria', 30)"));
    // Amostrador velho is inactive, so %amostrador% with STATUS 1 yields only the active item and
    // its responsible's name.
    ExecutarSql(
        QStringLiteral("insert into cad_patrimonio (OBJETO, SERIE, RESPONSAVEL, STATUS) values "
                       "('Amostrador', 'S-100', :J, 1), ('Bomba', 'S-200', null, 1), ('Amostrador velho', "
                       "'S-300', :J, 0)"),
        {{u"J"_qs, joao}});
    ExecutarSql(QStringLiteral(
        "insert into cad_usuario (USUARIO, NOME_COMPLETO, STATUS) values ('ana', 'Ana Admin', 1), "
        "('bruno', 'Bruno B', 0)"));
}

// Columns: entity name in the map, parameters as "name=value", the field read from each row, its
// expected values in order, the update table name, and the fields that must show a money format.
void tst_EntidadesIntegration::filteredOpen_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("money");
    // Converts from UTF-8 so the accented expected values compare equal to the database text.
    const auto L = [](std::initializer_list<const char*> AItems) {
        QStringList out;
        for (const char* i : AItems)
            out << QString::fromUtf8(i);
        return out;
    };
    // Two parameters act as alternatives: AN-01 matches the text filter case-insensitively and
    // AN-02 the code, giving both rows.
    QTest::newRow("analise by text or code")
        << u"Analise"_qs << L({"ANALISE=%FRIA%", "COD_INTERNO=AN-02"}) << u"COD_INTERNO"_qs
        << L({"AN-01", "AN-02"}) << u"CAD_ANALISE"_qs << QStringList();
    QTest::newRow("bank by exact COMPE, empty name")
        << u"Bancos"_qs << L({"COMPE=237", "Consulta="}) << u"banco"_qs << L({"Bradesco"}) << u"cad_bancos"_qs
        << QStringList();
    // 23 is a prefix of both 237 and 2370 yet finds nothing, since the COMPE filter is exact.
    QTest::newRow("bank COMPE is not a prefix") << u"Bancos"_qs << L({"COMPE=23", "Consulta="}) << u"banco"_qs
                                                << QStringList() << u"cad_bancos"_qs << QStringList();
    QTest::newRow("bank by name, ordered by name")
        << u"Bancos"_qs << L({"COMPE=", "Consulta=%ban%"})
        << u"banco"_qs
        // Alphabetical order, letter case aside (the text columns' collation).
        << L({"Banco do Brasil", "Banco Teste", "Itaú Unibanco"}) << u"cad_bancos"_qs << QStringList();
    // Solo Vivo comes back through its company name "Hidrotec Análises", not its trade name.
    QTest::newRow("client by trade or company name")
        << u"Clientes"_qs << L({"CONSULTA=%hidro%"}) << u"NOME_FANTASIA"_qs << L({"Hidro Sul", "Solo Vivo"})
        << u"CAD_CLIENTES"_qs << QStringList();
    // People type without accents.
    QTest::newRow("client typed without accents")
        << u"Clientes"_qs << L({"CONSULTA=%hidrotec analises%"}) << u"NOME_FANTASIA"_qs << L({"Solo Vivo"})
        << u"CAD_CLIENTES"_qs << QStringList();
    QTest::newRow("supplier typed without accents")
        << u"Fornecedores"_qs << L({"CONSULTA=%quimica%", "STATUS=1"}) << u"NOME_FANTASIA"_qs
        << L({"Química Alfa"}) << u"CAD_FORNECEDOR"_qs << QStringList();
    QTest::newRow("matrix typed without accents")
        << u"Matriz"_qs << L({"Descricao=%agua sub%"}) << u"DESCRICAO"_qs << L({"Água subterrânea"})
        << u"cad_matriz"_qs << QStringList();
    QTest::newRow("client by CNPJ") << u"Clientes"_qs << L({"CONSULTA=22.%"}) << u"NOME_FANTASIA"_qs
                                    << L({"Solo Vivo"}) << u"CAD_CLIENTES"_qs << QStringList();
    QTest::newRow("client by internal code") << u"Clientes"_qs << L({"CONSULTA=C-3"}) << u"NOME_FANTASIA"_qs
                                             << L({"Ar Limpo"}) << u"CAD_CLIENTES"_qs << QStringList();
    // Built when the data function runs, after initTestCase has filled FIds, so the client code is
    // the seeded one.
    QTest::newRow("engineer links of one client")
        << u"ClientesEngenheiro"_qs << QStringList{u"CONSULTA=%ana%"_qs, u"IDCliente="_qs + FIds[u"hidro"_qs]}
        << u"NOME_ENGENHEIRO"_qs << L({"Ana Souza"}) << u"cad_clientes_engenheiro"_qs << QStringList();
    // "%" with Status=1 keeps the two active terms; the checked field is the joined method name,
    // not the term itself.
    QTest::newRow("payment terms with method name")
        << u"CondicaoPagamento"_qs << L({"CONSULTA=%", "Status=1"}) << u"desc_Pagamento"_qs
        << L({"Boleto", "Pix"}) << u"CAD_CONDICAO_PAGAMENTO"_qs << QStringList();
    QTest::newRow("settings by code") << u"Configuracao"_qs << L({"codigo=1"}) << u"EMPRESA"_qs
                                      << L({"Laboratório Tervalis"}) << u"configuracoes"_qs << QStringList();
    QTest::newRow("considerations by text or code")
        << u"Consideracoes"_qs << L({"Consideracao=%PRAZO%", "COD_INTERNO=CO-2"}) << u"COD_INTERNO"_qs
        << L({"CO-1", "CO-2"}) << u"CAD_CONSIDERACOES"_qs << QStringList();
    // Only Conta BB matches %conta% among active accounts (Caixa does not contain it), and its
    // three balance fields must show the money format.
    QTest::newRow("accounts with bank name")
        << u"Contas"_qs << L({"CONSULTA=%conta%", "STATUS=1"}) << u"nomeBanco"_qs << L({"Banco do Brasil"})
        << u"CAD_CONTAS"_qs << L({"LIMITE", "SALDO_INICIAL", "SALDO_ATUAL"});
    QTest::newRow("active accounts") << u"Contas"_qs << L({"CONSULTA=%", "STATUS=1"}) << u"NOME_CONTA"_qs
                                     << L({"Caixa", "Conta BB"}) << u"CAD_CONTAS"_qs << QStringList();
    // The two name filters match nothing; the row is found by CNPJ alone, so the issuer's filters
    // are also alternatives.
    QTest::newRow("issuer by CNPJ") << u"Emitente"_qs << L({"FANTASIA=x", "RAZAO=x", "CNPJ=44.%"})
                                    << u"NOME_FANTASIA"_qs << L({"Lab Fantasia"}) << u"cad_emitente"_qs
                                    << QStringList();
    QTest::newRow("engineer by name") << u"Engenheiro"_qs << L({"CONSULTA=%SOUZA%"}) << u"NOME"_qs
                                      << L({"Ana Souza"}) << u"cad_engenheiro"_qs << QStringList();
    QTest::newRow("supplier active, any column")
        << u"Fornecedores"_qs << L({"CONSULTA=%alfa%", "STATUS=1"}) << u"NOME_FANTASIA"_qs
        << L({"Química Alfa"}) << u"CAD_FORNECEDOR"_qs << QStringList();
    QTest::newRow("supplier inactive, company name matched")
        << u"Fornecedores"_qs << L({"CONSULTA=%alfa%", "STATUS=0"}) << u"NOME_FANTASIA"_qs << L({"Gama"})
        << u"CAD_FORNECEDOR"_qs << QStringList();
    QTest::newRow("supplier inactive, by CNPJ")
        << u"Fornecedores"_qs << L({"CONSULTA=66.%", "STATUS=0"}) << u"NOME_FANTASIA"_qs
        << L({"Química Beta"}) << u"CAD_FORNECEDOR"_qs << QStringList();
    QTest::newRow("payment methods inactive")
        << u"FormaPagamento"_qs << L({"CONSULTA=%", "Status=0"}) << u"FORMA_PAGAMENTO"_qs << L({"Cheque"})
        << u"CAD_FORMA_PAGAMENTO"_qs << QStringList();
    QTest::newRow("employees active by name")
        << u"Funcionario"_qs << L({"NOME=%silva%", "STATUS=1"}) << u"NOME"_qs << L({"João Silva"})
        << u"Cad_funcionarios"_qs << QStringList();
    QTest::newRow("matrices ignoring case")
        << u"Matriz"_qs << L({"Descricao=%ÁGUA%"}) << u"DESCRICAO"_qs
        << L({"Água superficial", "Água subterrânea"}) << u"cad_matriz"_qs << QStringList();
    // pH matches only by methodology and Turbidez only by name; ordered by name, case aside, pH
    // comes before Turbidez.
    QTest::newRow("parameters by name or method, ordered by name")
        << u"Parametro"_qs << L({"PARAMETRO=%tur%", "METODOLOGIA=%POTENCIO%"}) << u"PARAMETRO"_qs
        << L({"pH", "Turbidez"}) << u"Cad_parametros"_qs << L({"CUSTO"});
    QTest::newRow("patrimony with responsible")
        << u"Patrimonio"_qs << L({"Consulta=%amostrador%", "STATUS=1"}) << u"NOME_RESPONSAVEL"_qs
        << L({"João Silva"}) << u"cad_patrimonio"_qs << L({"CUSTO_ULTIMA_COMPRA", "CUSTO_ATUAL"});
    QTest::newRow("patrimony by serial")
        << u"Patrimonio"_qs << L({"Consulta=S-2%", "STATUS=1"}) << u"OBJETO"_qs << L({"Bomba"})
        << u"cad_patrimonio"_qs << QStringList();
    QTest::newRow("users active") << u"Usuario"_qs << L({"Consulta=%ANA%", "Status=1"}) << u"USUARIO"_qs
                                  << L({"ana"}) << u"cad_usuario"_qs << QStringList();
    QTest::newRow("users inactive by full name")
        << u"Usuario"_qs << L({"Consulta=%bruno b%", "Status=0"}) << u"USUARIO"_qs << L({"bruno"})
        << u"cad_usuario"_qs << QStringList();
}

// Shows that Params returns the entity itself, that VerificaParams reports whether a parameter map
// exists, and that an open leaves the map in place.
void tst_EntidadesIntegration::filteredOpen()
{
    QFETCH(QString, entity);
    QFETCH(QStringList, params);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    QFETCH(QString, table);
    QFETCH(QStringList, money);

    auto factory = TModelEntidadeFactory::New();
    IModelEntidade::Ptr e = entities().at(entity)(*factory);
    QVERIFY(!e->VerificaParams());
    for (const QString& p : params) {
        // Splits at the first '=', so a value may itself contain '=' while the name may not.
        const qsizetype at = p.indexOf(u'=');
        QCOMPARE(e->Params(p.left(at), p.mid(at + 1)), e);
    }
    QVERIFY(e->VerificaParams());
    // SetConfig must follow Open: the key, update table and display formats checked below are
    // applied by it, not by the open.
    e->Open()->SetConfig();
    QVERIFY(e->VerificaParams()); // emptied, not removed
    QCOMPARE(column(e->DataSet(), field), expected);

    data::DataSet* ds = e->DataSet();
    QCOMPARE(ds->UpdateTableName(), table);
    QCOMPARE(ds->SequenceField(), u"CODIGO"_qs);
    // The key is not required because the server fills it from its sequence, yet it is part of
    // updates, of the where clause and of the key.
    data::Field* key = ds->FieldByName(u"CODIGO"_qs);
    QVERIFY(!key->Required());
    QCOMPARE(key->Flags(),
             data::ProviderFlag::InUpdate | data::ProviderFlag::InWhere | data::ProviderFlag::InKey);
    for (const QString& m : money)
        QCOMPARE(ds->FieldByName(m)->DisplayFormat(), u"###,###,##0.00"_qs);
}

// Without parameters the entity runs its unfiltered statement, which for Matriz lists rows by
// code, so the three seeded rows come first.
void tst_EntidadesIntegration::plainOpenWithoutParameters()
{
    auto factory = TModelEntidadeFactory::New();
    auto e = factory->Matriz();
    e->Open()->SetConfig();
    QCOMPARE(column(e->DataSet(), u"DESCRICAO"_qs).mid(0, 3),
             (QStringList{u"Água superficial"_qs, u"Solo"_qs, u"Água subterrânea"_qs}));
    // The joined column exists only in the filtered statement.
    auto contas = factory->Contas();
    contas->Open();
    // The accounts' settings name nomeBanco, which only the filtered statement's join provides, so
    // SetConfig after an unfiltered open fails naming that field.
    QVERIFY(failureOf([&] { contas->SetConfig(); }).contains(u"nomeBanco"_qs));
}

// Columns: entity, its table, a text field to type, the session user, whether an edit stamps
// DATA_ALTERACAO, and the ID_USUARIO expected after both insert and edit.
void tst_EntidadesIntegration::postStamps_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("stampsEdit");
    QTest::addColumn<QString>("expectedUser"); // empty: ID_USUARIO stays as the row had it
    QTest::newRow("stamped") << u"Matriz"_qs << u"cad_matriz"_qs << u"DESCRICAO"_qs << u"7"_qs << true
                             << u"7"_qs;
    // With a non-numeric session user the row is expected to hold ID_USUARIO 1.
    QTest::newRow("stamped, non-numeric user")
        << u"Engenheiro"_qs << u"cad_engenheiro"_qs << u"NOME"_qs << u"abc"_qs << true << u"1"_qs;
    // "SoUsuario" is not in the entity map and is built from the local UserOnly entity instead.
    QTest::newRow("user only") << u"SoUsuario"_qs << u"cad_matriz"_qs << u"DESCRICAO"_qs << u"12"_qs << false
                               << u"12"_qs;
    // Usuario stamps the edit date but not ID_USUARIO, which stays as the row had it (empty).
    QTest::newRow("edit stamp only") << u"Usuario"_qs << u"cad_usuario"_qs << u"NOME_COMPLETO"_qs << u"7"_qs
                                     << true << QString();
    // Emitente has no stamp columns at all; the test then checks they are missing from its
    // dataset.
    QTest::newRow("plain") << u"Emitente"_qs << u"cad_emitente"_qs << u"NOME_FANTASIA"_qs << u"7"_qs << false
                           << QString();
}

void tst_EntidadesIntegration::postStamps()
{
    QFETCH(QString, entity);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, user);
    QFETCH(bool, stampsEdit);
    QFETCH(QString, expectedUser);
    setUser(user);
    auto factory = TModelEntidadeFactory::New();
    IModelEntidade::Ptr e =
        entity == u"SoUsuario" ? EntidadeSoUsuario::New() : entities().at(entity)(*factory);
    // Only the issuer table lacks DATA_ALTERACAO and ID_USUARIO among the tables in the data rows.
    const bool hasStamps = table != u"cad_emitente";
    const QString name = u"Novo "_qs + entity;

    e->Open()->SetConfig();
    e->Insert();
    e->DataSet()->FieldByName(field)->AsString(name);
    // The refresh is needed before reading CODIGO: the new row's code comes from the server and is
    // only seen after reopening.
    e->Post()->ApplyUpdates()->Refresh()->SetConfig();
    QVERIFY(e->DataSet()->Locate(field, name));
    const QString code = e->DataSet()->FieldByName(u"CODIGO"_qs)->AsString();
    QVERIFY(code.toInt() > 0);
    const QString where = u"where CODIGO = :C"_qs;
    if (hasStamps) {
        // An insert is not an edit.
        QCOMPARE(
            ValorSql(u"select DATA_ALTERACAO is null from "_qs + table + u" "_qs + where, {{u"C"_qs, code}}),
            u"1"_qs);
        QCOMPARE(ValorSql(u"select coalesce(ID_USUARIO, '') from "_qs + table + u" "_qs + where,
                          {{u"C"_qs, code}}),
                 expectedUser);
    }

    // Two seconds of slack allow for the database clock and stamps stored to the whole second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    e->Edit();
    e->DataSet()->FieldByName(field)->AsString(name + u" editado"_qs);
    e->Post()->ApplyUpdates();
    QCOMPARE(ValorSql(u"select "_qs + field + u" from "_qs + table + u" "_qs + where, {{u"C"_qs, code}}),
             name + u" editado"_qs);
    if (hasStamps) {
        const QString stamped = ValorSql(
            u"select coalesce(DATA_ALTERACAO, '') from "_qs + table + u" "_qs + where, {{u"C"_qs, code}});
        if (stampsEdit)
            QVERIFY2(QDateTime::fromString(stamped, Qt::ISODate) >= before ||
                         QDateTime::fromString(stamped, u"yyyy-MM-dd HH:mm:ss"_qs) >= before,
                     qPrintable(stamped));
        else
            QCOMPARE(stamped, QString());
        QCOMPARE(ValorSql(u"select coalesce(ID_USUARIO, '') from "_qs + table + u" "_qs + where,
                          {{u"C"_qs, code}}),
                 expectedUser);
    } else {
        QVERIFY(!e->DataSet()->FindField(u"DATA_ALTERACAO"_qs));
        QVERIFY(!e->DataSet()->FindField(u"ID_USUARIO"_qs));
    }
    // Restores the user id that initTestCase set and the other tests assume.
    setUser(u"7"_qs);
}

// What a registry screen does on each search: Params, then OpenParams. One failed search (the
// table away for a moment) must not make every later search refuse its parameters.
void tst_EntidadesIntegration::searchAfterAFailedSearch()
{
    auto e = TModelEntidadeFactory::New()->Matriz();
    // Renaming the table makes the server refuse the next statement without touching the entity.
    ExecutarSql(u"rename table cad_matriz to cad_matriz_fora"_qs);
    const QString failed = failureOf([&] { e->Params(u"Descricao"_qs, u"%solo%"_qs)->OpenParams(); });
    // The table is put back before the first check, so a failed check cannot leave it renamed for
    // later tests.
    ExecutarSql(u"rename table cad_matriz_fora to cad_matriz"_qs);
    QVERIFY2(failed.startsWith(u"Erro ao executar o SQL. Retorno do servidor: "_qs), qPrintable(failed));
    e->Params(u"Descricao"_qs, u"%solo%"_qs)->OpenParams()->SetConfig();
    QVERIFY(e->DataSet()->RecordCount() >= 1);
    QCOMPARE(e->DataSet()->FieldByName(u"DESCRICAO"_qs)->AsString(), u"Solo"_qs);
    // An open with an empty map repeats the last search; the row is saved as usual.
    e->Open()->SetConfig();
    QCOMPARE(e->DataSet()->FieldByName(u"DESCRICAO"_qs)->AsString(), u"Solo"_qs);
    e->Edit();
    e->DataSet()->FieldByName(u"DESCRICAO"_qs)->AsString(u"Solo"_qs);
    e->Post()->ApplyUpdates()->Refresh()->SetConfig();
    // MassiveCount is the number of changes still pending; zero shows the save sent them all.
    QCOMPARE(e->DataSet()->MassiveCount(), 0);
}

// The screen asks before it deletes (see the template's tests); the entity itself never asks.
// A parameter's code names one parameter: a new one or an edited one taking a code in use is
// refused before anything is written; a parameter saved with its own code is not.
void tst_EntidadesIntegration::repeatedParameterCodeRefused()
{
    // PX-1 and PX-2 belong to two different parameters, giving an insert and an edit a code
    // already in use.
    ExecutarSql(u"insert into cad_parametros set COD_INTERNO = 'PX-1', PARAMETRO = 'Repetido A'"_qs);
    ExecutarSql(u"insert into cad_parametros set COD_INTERNO = 'PX-2', PARAMETRO = 'Repetido B'"_qs);
    auto e = TModelEntidadeFactory::New()->Parametro();
    e->Open()->SetConfig();
    const QString antes = countOf(u"cad_parametros"_qs, QString(), {});

    e->Insert();
    // The leading space does not get the code past the check: the message names it as PX-1.
    e->DataSet()->FieldByName(u"COD_INTERNO"_qs)->AsString(u" PX-1"_qs);
    e->DataSet()->FieldByName(u"PARAMETRO"_qs)->AsString(u"Repetido C"_qs);
    QString falha = failureOf([&] { e->Post(); });
    QVERIFY2(falha.contains(u"Já existe um parâmetro com o código PX-1"_qs), qPrintable(falha));
    // Cancel discards the refused insert; the unchanged count shows Post wrote nothing.
    e->Cancel();
    QCOMPARE(countOf(u"cad_parametros"_qs, QString(), {}), antes);

    QVERIFY(e->DataSet()->Locate(u"PARAMETRO"_qs, u"Repetido B"_qs));
    e->Edit();
    e->DataSet()->FieldByName(u"COD_INTERNO"_qs)->AsString(u"PX-1"_qs);
    falha = failureOf([&] { e->Post(); });
    QVERIFY2(falha.contains(u"PX-1"_qs), qPrintable(falha));
    e->Cancel();

    // Saving PX-1 on the parameter that already owns it is accepted, and each code remains on
    // exactly one row.
    QVERIFY(e->DataSet()->Locate(u"PARAMETRO"_qs, u"Repetido A"_qs));
    e->Edit();
    e->DataSet()->FieldByName(u"METODOLOGIA"_qs)->AsString(u"Nova"_qs);
    QCOMPARE(failureOf([&] { e->Post()->ApplyUpdates(); }), QString());
    QCOMPARE(countOf(u"cad_parametros"_qs, u"where COD_INTERNO = 'PX-1'"_qs, {}), u"1"_qs);
    QCOMPARE(countOf(u"cad_parametros"_qs, u"where COD_INTERNO = 'PX-2'"_qs, {}), u"1"_qs);
}

void tst_EntidadesIntegration::failedSaveCanBeRepeated_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("new record") << true;
    QTest::newRow("edited record") << false;
}

// The screen's save is Post, ApplyUpdates, Refresh, SetConfig. When the apply cannot reach the
// table, pressing "Salvar" again once it is back stores the typing, once.
void tst_EntidadesIntegration::failedSaveCanBeRepeated()
{
    // In the edit case the row is inserted first so there is an existing row to locate and change.
    QFETCH(bool, novo);
    const QString antes = u"Repetir "_qs + (novo ? u"novo"_qs : u"editado"_qs);
    const QString depois = antes + u" salvo"_qs;
    if (!novo)
        ExecutarSql(u"insert into cad_matriz set DESCRICAO = :D"_qs, {{u"D"_qs, antes}});
    auto e = TModelEntidadeFactory::New()->Matriz();
    e->Open()->SetConfig();
    if (novo) {
        e->Insert();
    } else {
        QVERIFY(e->DataSet()->Locate(u"DESCRICAO"_qs, antes));
        e->Edit();
    }
    e->DataSet()->FieldByName(u"DESCRICAO"_qs)->AsString(depois);
    // The same sequence the screen runs on save, repeated unchanged after the table returns.
    const auto salvar = [&] { e->Post()->ApplyUpdates()->Refresh()->SetConfig(); };
    ExecutarSql(u"rename table cad_matriz to cad_matriz_fora"_qs);
    const QString failed = failureOf(salvar);
    ExecutarSql(u"rename table cad_matriz_fora to cad_matriz"_qs);
    QVERIFY2(failed.startsWith(u"Erro ao salvar o registro:"_qs), qPrintable(failed));
    // After the table is back, the same pending change saves; one row with the new text and none
    // with the old shows it was applied once, as an update in the edit case.
    QCOMPARE(failureOf(salvar), QString());
    QCOMPARE(countOf(u"cad_matriz"_qs, u"where DESCRICAO = :D"_qs, {{u"D"_qs, depois}}), u"1"_qs);
    QCOMPARE(countOf(u"cad_matriz"_qs, u"where DESCRICAO = :D"_qs, {{u"D"_qs, antes}}), u"0"_qs);
    QCOMPARE(e->DataSet()->MassiveCount(), 0);
}

// An empty "atual" means the current balance is left untyped, and "esperado" is SALDO_ATUAL as
// two-decimal text.
void tst_EntidadesIntegration::newAccountStartsWithOpeningBalance_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("atual"); // empty: not typed
    QTest::addColumn<QString>("esperado");
    QTest::newRow("no current balance") << u"1500.75"_qs << QString() << u"1500.75"_qs;
    QTest::newRow("current balance typed") << u"1500.75"_qs << u"10.00"_qs << u"10.00"_qs;
    QTest::newRow("neither") << QString() << QString() << u"0.00"_qs;
}

void tst_EntidadesIntegration::newAccountStartsWithOpeningBalance()
{
    QFETCH(QString, inicial);
    QFETCH(QString, atual);
    QFETCH(QString, esperado);
    // The data tag keeps each row's account name distinct, since all rows share one table.
    const QString nome = u"Conta nova "_qs + QString::fromLatin1(QTest::currentDataTag());
    auto e = TModelEntidadeFactory::New()->Contas();
    // Opened with parameters so the joined bank name exists; an unfiltered accounts open fails
    // SetConfig.
    e->Params(u"CONSULTA"_qs, u"%"_qs)->Params(u"STATUS"_qs, u"1"_qs)->Open()->SetConfig()->Insert();
    data::DataSet* ds = e->DataSet();
    ds->FieldByName(u"NOME_CONTA"_qs)->AsString(nome);
    if (!inicial.isEmpty())
        ds->FieldByName(u"SALDO_INICIAL"_qs)->AsMoney(core::Money::fromDecimalText(inicial));
    if (!atual.isEmpty())
        ds->FieldByName(u"SALDO_ATUAL"_qs)->AsMoney(core::Money::fromDecimalText(atual));
    e->Post()->ApplyUpdates();
    // Casting to decimal(18,2) inside concat gives text with exactly two decimals, e.g. 1500.75 or
    // 0.00, whatever the column's own scale.
    QCOMPARE(
        ValorSql(
            u"select concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas where NOME_CONTA = :N"_qs,
            {{u"N"_qs, nome}}),
        esperado);
}

void tst_EntidadesIntegration::deleteAnsweredNoSendsNothing()
{
    ExecutarSql(u"insert into cad_matriz set DESCRICAO = 'Sem pergunta'"_qs);
    auto e = TModelEntidadeFactory::New()->Matriz();
    e->Open()->SetConfig();
    QVERIFY(e->DataSet()->Locate(u"DESCRICAO"_qs, u"Sem pergunta"_qs));
    const int rows = e->DataSet()->RecordCount();
    // The scripted dialog answers no, yet the row goes; a count of zero shows the entity never
    // consulted it.
    core::TScriptedMessageDlg dialog(false);
    e->Delete();
    QCOMPARE(dialog.Count(), 0);
    QCOMPARE(e->DataSet()->RecordCount(), rows - 1);
    QCOMPARE(e->DataSet()->MassiveCount(), 0);
    QCOMPARE(countOf(u"cad_matriz"_qs, u"where DESCRICAO = 'Sem pergunta'"_qs), u"0"_qs);
    // Solo remains, so only the current row was deleted.
    QCOMPARE(countOf(u"cad_matriz"_qs, u"where DESCRICAO = 'Solo'"_qs), u"1"_qs);
}

void tst_EntidadesIntegration::deleteAnsweredYesRemovesTheRow()
{
    ExecutarSql(u"insert into cad_engenheiro set NOME = 'Para excluir'"_qs);
    auto e = TModelEntidadeFactory::New()->Engenheiro();
    e->Params(u"CONSULTA"_qs, u"%"_qs)->Open()->SetConfig();
    const int rows = e->DataSet()->RecordCount();
    QVERIFY(e->DataSet()->Locate(u"NOME"_qs, u"Para excluir"_qs));
    core::TScriptedMessageDlg dialog(true);
    e->Delete();
    QCOMPARE(dialog.Count(), 0);
    QCOMPARE(e->DataSet()->RecordCount(), rows - 1);
    QCOMPARE(e->DataSet()->MassiveCount(), 0);
    QVERIFY(!e->DataSet()->Locate(u"NOME"_qs, u"Para excluir"_qs));
    QCOMPARE(countOf(u"cad_engenheiro"_qs, u"where NOME = 'Para excluir'"_qs), u"0"_qs);
    // Settings hold again after the refresh.
    QVERIFY(e->DataSet()->FieldByName(u"CODIGO"_qs)->Flags().testFlag(data::ProviderFlag::InKey));
}

void tst_EntidadesIntegration::applyWithNothingPendingMakesNoCall()
{
    auto factory = TModelEntidadeFactory::New();
    // Never opened: nothing to send, and no failure.
    factory->Analise()->ApplyUpdates();
    auto e = factory->Bancos();
    e->Open()->SetConfig();
    // Installed after the open so that only calls from the applies below are counted.
    Counting counting(e->DataSet());
    e->ApplyUpdates();
    // Even mid-edit: the buffer holds nothing yet.
    e->Edit();
    e->ApplyUpdates();
    e->Cancel();
    QCOMPARE(counting->applies, 0);
    QCOMPARE(counting->opens, 0);
}

void tst_EntidadesIntegration::applyRefusedKeepsTheChange()
{
    auto e = TModelEntidadeFactory::New()->Matriz();
    e->Open()->SetConfig();
    // The first row's code is already taken, so reusing it on the insert makes the server refuse
    // the apply.
    const QString taken = e->DataSet()->FieldByName(u"CODIGO"_qs)->AsString();
    e->Insert();
    e->DataSet()->FieldByName(u"CODIGO"_qs)->AsString(taken); // duplicate key
    e->DataSet()->FieldByName(u"DESCRICAO"_qs)->AsString(u"Duplicada"_qs);
    // Post only buffers the row; the server sees it only on ApplyUpdates.
    e->Post();
    const QString failed = failureOf([&] { e->ApplyUpdates(); });
    // The message is the fixed prefix, a carriage return, then the server's text, which must not
    // be empty.
    QVERIFY2(failed.startsWith(u"Erro ao salvar o registro:\r"_qs), qPrintable(failed));
    QVERIFY2(failed.size() > QStringLiteral("Erro ao salvar o registro:\r").size(), qPrintable(failed));
    // The refused change stays pending and nothing reaches the table, so it can be applied again.
    QCOMPARE(e->DataSet()->MassiveCount(), 1);
    QCOMPARE(countOf(u"cad_matriz"_qs, u"where DESCRICAO = 'Duplicada'"_qs), u"0"_qs);
    try {
        e->ApplyUpdates();
        QFAIL("a refused apply must raise");
    } catch (const core::ExceptionTervalis& ex) {
        // The raised exception carries the entity's class and unit names.
        QCOMPARE(ex.ClassName(), u"TModelEntidadeMatriz"_qs);
        QCOMPARE(ex.UnitName(), u"Tervalis.Model.Entidade.Matriz"_qs);
    }
}

void tst_EntidadesIntegration::repeatedParamsFails()
{
    auto e = TModelEntidadeFactory::New()->Bancos();
    e->Params(u"Consulta"_qs, u"%BRA%"_qs);
    // Giving the same parameter name twice before an open is refused with a message.
    QVERIFY(!failureOf([&] { e->Params(u"Consulta"_qs, u"%itaú%"_qs); }).isEmpty());
    // The first value is the one used.
    e->Params(u"COMPE"_qs, QString())->Open();
    // %BRA% matches Banco do Brasil and Bradesco, so the first value is the one kept; the refused
    // second call did not replace it.
    QCOMPARE(column(e->DataSet(), u"banco"_qs), (QStringList{u"Banco do Brasil"_qs, u"Bradesco"_qs}));
    // After an open the name may be given again.
    e->Params(u"Consulta"_qs, u"%b%"_qs);
}

void tst_EntidadesIntegration::laterOpenRepeatsTheFilteredSearch()
{
    auto e = TModelEntidadeFactory::New()->Engenheiro();
    // The concrete type is needed to read the definition's filtered statement.
    auto* entidade = dynamic_cast<TModelEntidade*>(e.get());
    QVERIFY(entidade);
    // Installed before the first open, so all three opens below are counted.
    Counting counting(e->DataSet());
    e->Params(u"CONSULTA"_qs, u"%lima%"_qs)->Open();
    QCOMPARE(column(e->DataSet(), u"NOME"_qs), QStringList{u"Bruno Lima"_qs});
    // A later Open without new parameters reruns the filtered statement, as lastSql shows.
    e->Open();
    QCOMPARE(counting->opens, 2);
    QCOMPARE(counting->lastSql, entidade->Definicao().FilteredSQL);
    QCOMPARE(column(e->DataSet(), u"NOME"_qs), QStringList{u"Bruno Lima"_qs});
    // OpenParams also reopens with the remembered map, a third call to the server.
    e->OpenParams();
    QCOMPARE(counting->opens, 3);
    // A new search replaces the remembered one.
    e->Params(u"CONSULTA"_qs, u"%souza%"_qs)->Open();
    QCOMPARE(column(e->DataSet(), u"NOME"_qs), QStringList{u"Ana Souza"_qs});
    // Without any parameter map OpenParams does nothing.
    auto plain = TModelEntidadeFactory::New()->Engenheiro();
    plain->OpenParams();
    QVERIFY(!plain->DataSet()->Active());
}

void tst_EntidadesIntegration::failedOpenDoesNotWedgeTheEntity()
{
    auto e = TModelEntidadeFactory::New()->Matriz();
    ExecutarSql(u"rename table cad_matriz to cad_matriz_fora"_qs);
    e->Params(u"Descricao"_qs, u"%solo%"_qs);
    const QString failed = failureOf([&] { e->Open(); });
    ExecutarSql(u"rename table cad_matriz_fora to cad_matriz"_qs);
    // The failed open used the parameter map, so the next open reruns the same search and the name
    // may be given again.
    QVERIFY2(failed.startsWith(u"Erro ao executar o SQL. Retorno do servidor: "_qs), qPrintable(failed));
    // The failed run used the map up; an open without new parameters repeats the attempt ...
    e->Open();
    QCOMPARE(column(e->DataSet(), u"DESCRICAO"_qs), QStringList{u"Solo"_qs});
    // ... and the same name is taken again for the next search.
    QCOMPARE(failureOf([&] { e->Params(u"Descricao"_qs, u"%água%"_qs); }), QString());
    e->Open();
    // %água% matches the two seeded water matrices, showing the new value replaced the old one.
    QCOMPARE(column(e->DataSet(), u"DESCRICAO"_qs).size(), 2);
}

void tst_EntidadesIntegration::holdersOfOneFactoryShareTheRow()
{
    // Entities from the factory that TModelFactory hands out are shared: both screens get the same
    // object.
    auto factory = TModelFactory::New()->Entidade();
    IModelEntidade::Ptr screenA = factory->Engenheiro();
    IModelEntidade::Ptr screenB = factory->Engenheiro();
    QCOMPARE(screenA, screenB);
    // Binding a data source to an entity gives it that entity's dataset.
    TDataSource sourceA;
    screenA->DataSet(sourceA);
    QCOMPARE(sourceA.DataSet(), screenA->DataSet());
    // A data source that already has a dataset keeps it.
    TModelEntidadeFactory::New()->Engenheiro()->DataSet(sourceA);
    QCOMPARE(sourceA.DataSet(), screenA->DataSet());

    screenA->Params(u"CONSULTA"_qs, u"%"_qs)->Open()->SetConfig();
    QVERIFY(screenA->DataSet()->RecordCount() >= 2);
    QCOMPARE(sourceA.Model()->rowCount(), screenA->DataSet()->RecordCount());
    // Both screens hold one dataset, so moving A's cursor from the first row moves B's to the
    // second.
    screenA->DataSet()->Next();
    QCOMPARE(screenB->DataSet()->RecNo(), 2);
    QCOMPARE(screenB->DataSet()->FieldByName(u"NOME"_qs)->AsString(),
             screenA->DataSet()->FieldByName(u"NOME"_qs)->AsString());
    // Without wildcards the search matches only Ana Souza, and A and the source's model both see
    // the narrowed result.
    screenB->Params(u"CONSULTA"_qs, u"Ana Souza"_qs)->Open();
    QCOMPARE(screenA->DataSet()->RecordCount(), 1);
    QCOMPARE(sourceA.Model()->rowCount(), 1);
    // Another factory gives another entity.
    QVERIFY(TModelEntidadeFactory::New()->Engenheiro() != screenA);
}

void tst_EntidadesIntegration::clientSearchListsAtMost50()
{
    QStringList codes;
    // Sixty clients with no CNPJ or code, named Lote 01 to Lote 60 so they sort like their
    // insertion order.
    for (int i = 1; i <= 60; ++i)
        codes << seedClient(u"Lote %1"_qs.arg(i, 2, 10, QLatin1Char('0')), u"Lote SA"_qs, QString(),
                            QString());
    auto e = TModelEntidadeFactory::New()->Clientes();
    e->Params(u"CONSULTA"_qs, u"lote%"_qs)->Open()->SetConfig();
    // Only the first fifty codes, in the order they were created, come back.
    QCOMPARE(column(e->DataSet(), u"CODIGO"_qs), codes.mid(0, 50));
}

void tst_EntidadesIntegration::clientDeleteRemovesLinksFirst()
{
    const QString client =
        seedClient(u"Excluível"_qs, u"Excluível Ltda"_qs, u"88.888.888/0001-88"_qs, u"C-X"_qs);
    seedLink(client, u"1"_qs, u"Ana Souza"_qs);
    seedLink(client, u"2"_qs, u"Bruno Lima"_qs);
    // With the link pointing at the client, the client row can only go after its links.
    ExecutarSql(
        u"delete from cad_clientes_engenheiro where ID_CLIENTE not in (select CODIGO from cad_clientes)"_qs);
    ExecutarSql(
        u"alter table cad_clientes_engenheiro add constraint fk_teste_cliente foreign key (ID_CLIENTE) "
        "references cad_clientes (CODIGO)"_qs);
    // Drops the constraint when the test leaves, whatever path it takes; a failure to drop is only
    // logged, since a destructor must not throw.
    struct DropFk
    {
        ~DropFk()
        {
            try {
                ExecutarSql(u"alter table cad_clientes_engenheiro drop foreign key fk_teste_cliente"_qs);
            } catch (const std::exception& e) {
                qWarning("could not drop fk_teste_cliente: %s", e.what());
            }
        }
    } dropFk;

    // With the constraint in place, the client row can be deleted only if its links are removed
    // before it.
    auto e = TModelFactory::New()->Entidade()->Clientes();
    e->Params(u"CONSULTA"_qs, u"C-X"_qs)->Open()->SetConfig();
    QCOMPARE(e->DataSet()->RecordCount(), 1);
    core::TScriptedMessageDlg dialog(false);
    e->Delete();
    QCOMPARE(countOf(u"cad_clientes"_qs, u"where CODIGO = :C"_qs, {{u"C"_qs, client}}), u"0"_qs);
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs, u"where ID_CLIENTE = :C"_qs, {{u"C"_qs, client}}),
             u"0"_qs);
    QCOMPARE(e->DataSet()->RecordCount(), 0);
    QCOMPARE(dialog.Count(), 0); // the screen asks, not the entity
}

// Another table still points at the client: the delete fails as a whole, the links stay.
void tst_EntidadesIntegration::clientThatCannotGoKeepsItsLinks()
{
    const QString client =
        seedClient(u"Referida"_qs, u"Referida Ltda"_qs, u"77.777.777/0001-77"_qs, u"C-R"_qs);
    seedLink(client, u"1"_qs, u"Ana Souza"_qs);
    seedLink(client, u"2"_qs, u"Bruno Lima"_qs);
    // A second table pointing at the client makes the client row's delete fail after its links
    // could have gone.
    ExecutarSql(u"create table it_referencia (id int primary key, cliente int, "
                "foreign key (cliente) references cad_clientes (CODIGO))"_qs);
    // Drops the table at scope exit, logging instead of throwing if the drop fails.
    struct DropTable
    {
        ~DropTable()
        {
            try {
                ExecutarSql(u"drop table it_referencia"_qs);
            } catch (const std::exception& e) {
                qWarning("could not drop it_referencia: %s", e.what());
            }
        }
    } dropTable;
    ExecutarSql(u"insert into it_referencia values (1, :C)"_qs, {{u"C"_qs, client}});

    auto e = TModelFactory::New()->Entidade()->Clientes();
    e->Params(u"CONSULTA"_qs, u"C-R"_qs)->Open()->SetConfig();
    core::TScriptedMessageDlg dialog(true);
    const QString failed = failureOf([&] { e->Delete(); });
    // The client and both links remain, so the link delete was undone along with the refused
    // client delete.
    QCOMPARE(countOf(u"cad_clientes"_qs, u"where CODIGO = :C"_qs, {{u"C"_qs, client}}), u"1"_qs);
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs, u"where ID_CLIENTE = :C"_qs, {{u"C"_qs, client}}),
             u"2"_qs);
    QVERIFY2(failed.startsWith(u"Erro ao deletar o cliente. Retorno do servidor: "_qs), qPrintable(failed));
}

void tst_EntidadesIntegration::clientCopyWithThreeLinks()
{
    const QString source =
        seedClient(u"Original"_qs, u"Original Ltda"_qs, u"99.999.999/0001-99"_qs, u"C-O"_qs);
    // FAX and CPF get values the seed leaves empty, so the column comparison below has something
    // to compare.
    ExecutarSql(u"update cad_clientes set FAX = '48 3333-0000', CPF = '123.456.789-00' where CODIGO = :C"_qs,
                {{u"C"_qs, source}});
    seedLink(source, u"1"_qs, u"Ana Souza"_qs);
    seedLink(source, u"2"_qs, u"Bruno Lima"_qs);
    seedLink(source, u"3"_qs, u"Carla Dias"_qs);
    // User 9 is set so the copy's stamps can be told apart from the seeded rows.
    setUser(u"9"_qs);
    auto model = TModelFactory::New();
    // The model factory returns one client object and one copy operation on each call.
    QCOMPARE(model->Cliente(), model->Cliente());
    auto copy = model->Cliente()->SalvarComo();
    QCOMPARE(copy, model->Cliente()->SalvarComo());
    copy->IdClientePesquisa(source)->SalvarComo();
    // The user is restored before any check so a failed check cannot leave it at 9.
    setUser(u"7"_qs);
    const QString created = copy->IdNewCliente();
    QVERIFY(!created.isEmpty());
    QVERIFY(created != source);
    // The copy is the newest client, since codes come from a rising sequence.
    QCOMPARE(ValorSql(u"select max(CODIGO) from cad_clientes"_qs), created);

    // kColunas lists the columns the copy carries over; each must equal the source's.
    const QString cols = TModelUtilsClienteSalvarComo::kColunas.join(u", ");
    auto a = config::TModelConnectionFactory::New()->Query();
    a->Params(u"C"_qs, source)->OpenSQL(u"select "_qs + cols + u" from cad_clientes where CODIGO = :C"_qs);
    auto b = config::TModelConnectionFactory::New()->Query();
    b->Params(u"C"_qs, created)
        ->OpenSQL(u"select "_qs + cols + u", ID_USUARIO from cad_clientes where CODIGO = :C"_qs);
    QCOMPARE(b->DataSet()->RecordCount(), 1);
    for (const QString& c : TModelUtilsClienteSalvarComo::kColunas)
        QCOMPARE(b->DataSet()->FieldByName(c)->AsString(), a->DataSet()->FieldByName(c)->AsString());
    QCOMPARE(b->DataSet()->FieldByName(u"FAX"_qs)->AsString(), u"48 3333-0000"_qs);
    QCOMPARE(b->DataSet()->FieldByName(u"ID_USUARIO"_qs)->AsString(), u"9"_qs);

    auto links = config::TModelConnectionFactory::New()->Query();
    links->Params(u"C"_qs, created)
        ->OpenSQL(u"select ID_ENGENHEIRO, NOME_ENGENHEIRO, ID_USUARIO from cad_clientes_engenheiro "
                  "where ID_CLIENTE = :C order by CODIGO"_qs);
    // Links are copied in their original order, with the copying user stamped on each.
    QCOMPARE(column(links->DataSet(), u"ID_ENGENHEIRO"_qs), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    QCOMPARE(column(links->DataSet(), u"NOME_ENGENHEIRO"_qs),
             (QStringList{u"Ana Souza"_qs, u"Bruno Lima"_qs, u"Carla Dias"_qs}));
    QCOMPARE(column(links->DataSet(), u"ID_USUARIO"_qs), (QStringList{u"9"_qs, u"9"_qs, u"9"_qs}));
    // The source keeps its own links.
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs, u"where ID_CLIENTE = :C"_qs, {{u"C"_qs, source}}),
             u"3"_qs);
}

void tst_EntidadesIntegration::clientCopyOfVanishedCode()
{
    const QString clients = countOf(u"cad_clientes"_qs);
    const QString links = countOf(u"cad_clientes_engenheiro"_qs);
    auto copy = TModelUtilsClienteFactory::New()->SalvarComo();
    // A code with no client copies nothing, reports no failure and leaves no new code.
    QCOMPARE(failureOf([&] { copy->IdClientePesquisa(u"999999"_qs)->SalvarComo(); }), QString());
    QCOMPARE(copy->IdNewCliente(), QString());
    QCOMPARE(countOf(u"cad_clientes"_qs), clients);
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs), links);
}

void tst_EntidadesIntegration::clientCopyFailingMidwayLeavesNothing()
{
    const QString source = seedClient(u"Falhará"_qs, u"Falhará Ltda"_qs, u"10.101.010/0001-10"_qs, u"C-F"_qs);
    seedLink(source, u"1"_qs, u"Ana Souza"_qs);
    seedLink(source, u"2"_qs, u"Bruno Lima"_qs);
    // This link's name is the one the check constraint below refuses once a user is stamped on it.
    seedLink(source, u"3"_qs, u"FALHA"_qs);
    // The source links carry no user; a copied "FALHA" link does and is refused: the third link
    // insert fails after the client row and two links went in.
    ExecutarSql(u"alter table cad_clientes_engenheiro add constraint ck_teste_falha "
                "check (NOME_ENGENHEIRO <> 'FALHA' or ID_USUARIO is null)"_qs);
    const QString clients = countOf(u"cad_clientes"_qs);
    const QString links = countOf(u"cad_clientes_engenheiro"_qs);
    auto copy = TModelUtilsClienteFactory::New()->SalvarComo();
    const QString failed = failureOf([&] { copy->IdClientePesquisa(source)->SalvarComo(); });
    // Removed before the checks so the retry below can succeed and later tests are unaffected.
    ExecutarSql(u"alter table cad_clientes_engenheiro drop constraint ck_teste_falha"_qs);
    // The message nests the link's failure inside the client's, each with its own prefix.
    QVERIFY2(failed.startsWith(u"Erro ao salvar o cliente. Retorno do servidor: "
                               "Erro ao salvar o engenheiro. Retorno do servidor: "_qs),
             qPrintable(failed));
    QVERIFY2(failed.contains(u"ck_teste_falha"_qs), qPrintable(failed));
    QCOMPARE(copy->IdNewCliente(), QString());
    // The client row and the two links inserted before the failure are gone, so the copy ran as a
    // single unit.
    QCOMPARE(countOf(u"cad_clientes"_qs), clients);
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs), links);

    // The same object copies once the cause is gone.
    copy->SalvarComo();
    QVERIFY(!copy->IdNewCliente().isEmpty());
    QCOMPARE(countOf(u"cad_clientes_engenheiro"_qs, u"where ID_CLIENTE = :C"_qs,
                     {{u"C"_qs, copy->IdNewCliente()}}),
             u"3"_qs);
}

void tst_EntidadesIntegration::deletingLinksOfClientWithoutLinks()
{
    const QString client = seedClient(u"Sem vínculos"_qs, u"Sem vínculos Ltda"_qs, QString(), u"C-S"_qs);
    auto excluir = TModelUtilsClienteFactory::New()->Excluir();
    // A client with no links is still deleted without failure.
    QCOMPARE(failureOf([&] { excluir->IdCliente(client)->Excluir(); }), QString());
    QCOMPARE(countOf(u"cad_clientes"_qs, u"where CODIGO = :C"_qs, {{u"C"_qs, client}}), u"0"_qs);
    // A refused statement reports with the operation's prefix, and the next call runs again.
    ExecutarSql(u"rename table cad_clientes_engenheiro to cad_clientes_engenheiro_fora"_qs);
    const QString failed = failureOf([&] { excluir->IdCliente(client)->Excluir(); });
    ExecutarSql(u"rename table cad_clientes_engenheiro_fora to cad_clientes_engenheiro"_qs);
    QVERIFY2(failed.startsWith(u"Erro ao deletar o cliente. Retorno do servidor: "_qs), qPrintable(failed));
    // After the table returns the same object runs again without failure, though the client is
    // already gone.
    QCOMPARE(failureOf([&] { excluir->IdCliente(client)->Excluir(); }), QString());
}

// Creates the application object and runs every private slot of the test class in declaration
// order.
QTEST_MAIN(tst_EntidadesIntegration)
#include "tst_EntidadesIntegration.moc"
