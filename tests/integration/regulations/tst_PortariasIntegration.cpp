/*
 * Integration tests for copying and deleting regulations against a database set up by
 * configurarCliente in a temporary directory. The helper portaria inserts a regulation and its
 * parameter rows with descending COD_PARAM values. listaDe reads those rows back in CODIGO order,
 * so a copy can be compared row for row with its source. The copy tests drive the SalvarComo model
 * through OldIdPortaria, Descricao, an optional Progresso and CriarPortaria, then read
 * NewIdPortaria. The failure test adds a temporary check constraint so the copy breaks partway,
 * then checks that neither table's row count changed.
 */
#include "../proposals/PoolerDb.h"

#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisFormat.h"
#include "model/TModelFactory.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/operations/proposals/iModelUtilsProposta.h"
#include "model/operations/regulations/TModelPortaria.h"

#include <QDate>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::model;
using namespace tervalis::testing;

// FDir holds the client configuration for the whole run, so initTestCase must succeed before any
// slot touches the database helpers.
class tst_PortariasIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

    // A regulation whose parameters are stored in a non-alphabetical order, without a user.
    QString portaria(const QString& ADescricao, const QStringList& AParametros)
    {
        // The value returned by ExecutarSql becomes the new regulation's code: it fills
        // COD_PORTARIA in each parameter row and is the helper's result.
        const QString r =
            ExecutarSql(u"insert into cad_portaria set DESCRICAO = :D"_qs, {{u"D"_qs, ADescricao}});
        // COD_PARAM counts down from 50 while rows are inserted in list order, so three parameters
        // get 50, 49 and 48. Ordering by COD_PARAM would reverse the list, which makes a copy that
        // sorts by it detectable.
        int cod = 50;
        for (const QString& p : AParametros)
            ExecutarSql(
                u"insert into cad_portaria_param set COD_PORTARIA = :R, COD_PARAM = :C, PARAMETRO = :P, "
                "UNIDADE = 'mg/L'"_qs,
                {{u"R"_qs, r}, {u"C"_qs, QString::number(cod--)}, {u"P"_qs, p}});
        return r;
    }
    QStringList listaDe(const QString& APortaria)
    {
        // Each row is flattened to COD_PARAM|PARAMETRO|UNIDADE, for example "50|Zinco|mg/L", in
        // CODIGO order. Comparing two lists therefore checks content and insertion order but not
        // the regulation code.
        return LinhasSql(
            u"select concat_ws('|', COD_PARAM, PARAMETRO, UNIDADE) from cad_portaria_param where "
            "COD_PORTARIA = :R order by CODIGO"_qs,
            {{u"R"_qs, APortaria}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Stops the run if the temporary directory could not be created, since configurarCliente
        // writes the client configuration into it.
        QVERIFY(FDir.isValid());
        configurarCliente(FDir);
    }
    // Clears the configuration directory so nothing still points at the temporary directory once
    // it is removed.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void copiaNaOrdemDaOrigem_data();
    void copiaNaOrdemDaOrigem();
    void copiaQueFalhaNoMeioNaoDeixaNada();
    void exclusaoDaPortaria();
    void fabricaDoModelo();
};

// The three-parameter row expects the progress sink to be reset, given a maximum equal to the
// count, shown, advanced once per copied parameter and then hidden. With no parameters it must
// receive no calls at all.
void tst_PortariasIntegration::copiaNaOrdemDaOrigem_data()
{
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QStringList>("progresso");
    QTest::newRow("três") << QStringList{u"Zinco"_qs, u"Arsênio"_qs, u"Mercúrio"_qs}
                          << QStringList{u"pos 0"_qs, u"max 3"_qs, u"show"_qs, u"pos 1"_qs,
                                         u"pos 2"_qs, u"pos 3"_qs, u"hide"_qs};
    QTest::newRow("sem parâmetros") << QStringList() << QStringList();
}

void tst_PortariasIntegration::copiaNaOrdemDaOrigem()
{
    QFETCH(QStringList, parametros);
    QFETCH(QStringList, progresso);
    const QString origem = portaria(u"CONAMA 357"_qs, parametros);
    auto gravado = std::make_shared<ProgressoGravado>();
    auto copia = TModelPortariaFactory::New()->SalvarComo();
    // Progress is optional in the chain; ProgressoGravado records each call as text so the
    // sequence can be compared as a list.
    copia->OldIdPortaria(origem)->Descricao(u"CONAMA 357 (cópia)"_qs)->Progresso(gravado)->CriarPortaria();
    const QString nova = copia->NewIdPortaria();
    // The new code must be above the source's, so the copy is a fresh row rather than the source
    // row reused.
    QVERIFY(nova.toInt() > origem.toInt());
    // The copy is stamped with today's date in the application's date format and with user 7,
    // although the source was inserted without a user.
    QCOMPARE(ValorSql(u"select concat_ws('|', DESCRICAO, DATA_CADASTRO, ID_USUARIO) from cad_portaria where "
                      "CODIGO = :R"_qs,
                      {{u"R"_qs, nova}}),
             u"CONAMA 357 (cópia)|%1|7"_qs.arg(core::TTervalisFormat::ToDate(QDate::currentDate())));
    QCOMPARE(listaDe(nova), listaDe(origem));
    // Every copied parameter row also carries user 7; the expected count is the parameter count,
    // which is zero for the empty row.
    QCOMPARE(
        ValorSql(u"select count(*) from cad_portaria_param where COD_PORTARIA = :R and ID_USUARIO = 7"_qs,
                 {{u"R"_qs, nova}}),
        QString::number(parametros.size()));
    QCOMPARE(gravado->chamadas, progresso);
}

void tst_PortariasIntegration::copiaQueFalhaNoMeioNaoDeixaNada()
{
    // The middle parameter name is what the constraint added next rejects.
    const QString origem = portaria(u"Falhará"_qs, {u"Cobre"_qs, u"FALHA"_qs, u"Níquel"_qs});
    // The constraint rejects a FALHA row only once it has a user. The source inserts therefore
    // succeed, but the copy, which sets ID_USUARIO, fails on the second parameter after the header
    // and first parameter were written.
    ExecutarSql(
        u"alter table cad_portaria_param add constraint ck_teste_falha check (PARAMETRO <> 'FALHA' or "
        "ID_USUARIO is null)"_qs);
    // Counts taken before the copy; equal counts afterwards mean the header and the first copied
    // parameter were both undone.
    const QString portarias = ValorSql(u"select count(*) from cad_portaria"_qs);
    const QString linhas = ValorSql(u"select count(*) from cad_portaria_param"_qs);
    auto copia = TModelPortariaFactory::New()->SalvarComo();
    const QString falha =
        falhaDe([&] { copia->OldIdPortaria(origem)->Descricao(u"Cópia"_qs)->CriarPortaria(); });
    // The constraint is dropped before any assertion, so later tests and the retry below run
    // without it.
    ExecutarSql(u"alter table cad_portaria_param drop constraint ck_teste_falha"_qs);
    // The message nests the parameter-step error inside the creation error, each followed by the
    // server's reply.
    QVERIFY2(falha.startsWith(u"Erro ao criar portaria. Retorno do servidor: Erro ao adicionar parâmetros da "
                              "portaria. Retorno do servidor: "_qs),
             qPrintable(falha));
    QVERIFY2(falha.contains(u"ck_teste_falha"_qs), qPrintable(falha));
    // A failed copy leaves no new code set.
    QCOMPARE(copia->NewIdPortaria(), QString());
    QCOMPARE(ValorSql(u"select count(*) from cad_portaria"_qs), portarias);
    QCOMPARE(ValorSql(u"select count(*) from cad_portaria_param"_qs), linhas);

    // The same object is reused after the failure: with the constraint gone, the retry copies all
    // three parameters.
    copia->CriarPortaria();
    QCOMPARE(listaDe(copia->NewIdPortaria()).size(), 3);
}

void tst_PortariasIntegration::exclusaoDaPortaria()
{
    const QString alvo = portaria(u"Para excluir"_qs, {u"Cádmio"_qs, u"Cromo"_qs});
    const QString outra = portaria(u"Fica"_qs, {u"Boro"_qs});
    auto entidade = TModelEntidadeFactory::New()->Portaria();
    // The LIKE pattern on DESCRICAO matches only the target, so Delete acts on that single record.
    entidade->Params(u"DESCRICAO"_qs, u"%excluir%"_qs)->Open()->SetConfig();
    QCOMPARE(entidade->DataSet()->RecordCount(), 1);
    {
        // The scripted dialog lives only in this block, answering any prompt raised while Delete
        // runs.
        core::TScriptedMessageDlg dialogo(true);
        entidade->Delete();
    }
    // Deleting the regulation removes its parameter rows too, while the other regulation keeps its
    // single row.
    QCOMPARE(listaDe(alvo).size(), 0);
    QCOMPARE(ValorSql(u"select count(*) from cad_portaria where CODIGO = :R"_qs, {{u"R"_qs, alvo}}), u"0"_qs);
    QCOMPARE(listaDe(outra).size(), 1);
}

void tst_PortariasIntegration::fabricaDoModelo()
{
    auto modelo = TModelFactory::New();
    QVERIFY(modelo->Portaria());
    // Repeated calls return the same object for the regulation model, its copy model and the
    // proposal copy model.
    QCOMPARE(modelo->Portaria().get(), modelo->Portaria().get());
    QCOMPARE(modelo->Portaria()->SalvarComo().get(), modelo->Portaria()->SalvarComo().get());
    QVERIFY(modelo->Proposta());
    QCOMPARE(modelo->Proposta()->SalvarComo().get(), modelo->Proposta()->SalvarComo().get());
}

QTEST_MAIN(tst_PortariasIntegration)
#include "tst_PortariasIntegration.moc"
