// The case tables are written as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "core/TervalisPaths.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "reports/documents/TModelRelatorio.h"
#include "reports/engine/ReportDocument.h"
#include "views/people/TViewCliente.h"
#include "views/people/TViewClientesEngenheiro.h"
#include "views/people/TViewEmitente.h"
#include "views/people/TViewEngenheiro.h"
#include "views/people/TViewFornecedores.h"
#include "views/people/TViewFuncionario.h"
#include "views/people/TViewRegistroPessoas.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tervalis;
using views::TViewCadastroPessoa;
using views::TViewTemplate;

using Fabrica = std::function<TViewTemplate*()>;
// Registers the factory type so data rows can carry a function that builds each screen; QFETCH
// needs it as a metatype.
Q_DECLARE_METATYPE(Fabrica)

namespace {

using testing::ExecutarSql;
using testing::ValorSql;

// Reads the field from the current dataset record, not from the control, so it shows what was
// actually written into the record.
QString campo(TViewTemplate* AView, const QString& ANome)
{
    return AView->Entidade()->DataSet()->FieldByName(ANome)->AsString();
}

// Joins the texts of each list row with '|', for example "Beta SA|22|Bia", using the screen's list
// link to get what each row displays.
QStringList linhas(TViewTemplate* AView)
{
    QStringList out;
    // Only column 0 is read; Textos returns every line drawn for that row.
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).join(u'|');
    return out;
}

// Hints of the required controls of the record page, in the page's order.
QStringList obrigatorios(TViewTemplate* AView)
{
    QStringList out;
    // Only direct children of the record layout are checked; IsRequired decides which count, and
    // each one's tooltip is taken as its hint.
    for (QWidget* w : testing::Ctl<QWidget>(AView, "LayoutCadastroEdit")
                          ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (core::IsRequired(w))
            out << w->toolTip();
    // Sorted alphabetically; screens() sorts its expected list the same way before comparing.
    out.sort();
    return out;
}

// Called from init, so each test and each data row starts from empty tables.
void limpar()
{
    // Rows that name a client or supplier go first, or the keys keep those from going.
    for (const char* t : {"proposta_comercial", "solicitacao_ensaio", "finan_contas_receber",
                          "finan_contas_pagar", "cad_clientes", "cad_clientes_engenheiro", "cad_engenheiro",
                          "cad_fornecedor", "cad_funcionarios", "cad_emitente"})
        ExecutarSql(QStringLiteral("delete from ") + QString::fromLatin1(t));
}

// Selecting everything first makes the typing replace the text instead of appending to it;
// keyClicks sends real key events, so the box's input handling applies.
void digitar(TViewTemplate* AView, const QString& ACampo, const QString& ATexto)
{
    auto* e = qobject_cast<QLineEdit*>(AView->Formulario().Controle(ACampo));
    // A missing control, or one that is not a QLineEdit, fails the test with the field name;
    // because this is a helper, the failure returns only from digitar.
    QVERIFY2(e, qPrintable(ACampo));
    e->selectAll();
    QTest::keyClicks(e, ATexto);
}

// What the look-up services answer in these tests.
views::TResultadoConsulta respostaCEP()
{
    // The keys the CEP look-up answer carries. lookups expects them in ENDERECO, BAIRRO, CEP,
    // CIDADE and COMPLEMENTO, and in UF only on screens that map it.
    return {{QStringLiteral("Rua"), QStringLiteral("Rua das Flores")},
            {QStringLiteral("Bairro"), QStringLiteral("Centro")},
            {QStringLiteral("CEP"), QStringLiteral("01001000")},
            {QStringLiteral("Cidade"), QStringLiteral("São Paulo")},
            {QStringLiteral("UF"), QStringLiteral("SP")},
            {QStringLiteral("Complemento"), QStringLiteral("lado ímpar")}};
}

views::TResultadoConsulta respostaCNPJ()
{
    // The CNPJ look-up answer. Per lookups_data, Telefone lands in CELULAR and Email lands in
    // EMAIL or EMIAL depending on the screen.
    return {{QStringLiteral("RazaoSocial"), QStringLiteral("LABORATORIO ALFA LTDA")},
            {QStringLiteral("Fantasia"), QStringLiteral("Alfa")},
            {QStringLiteral("Telefone"), QStringLiteral("1133334444")},
            {QStringLiteral("Email"), QStringLiteral("contato@alfa.com.br")},
            {QStringLiteral("Logradouro"), QStringLiteral("Av. Paulista")},
            {QStringLiteral("Numero"), QStringLiteral("1000")},
            {QStringLiteral("Bairro"), QStringLiteral("Bela Vista")},
            {QStringLiteral("CEP"), QStringLiteral("01310100")},
            {QStringLiteral("Municipio"), QStringLiteral("SAO PAULO")},
            {QStringLiteral("UF"), QStringLiteral("SP")},
            {QStringLiteral("Complemento"), QStringLiteral("andar 5")},
            {QStringLiteral("CNPJ"), QStringLiteral("12345678000195")}};
}

} // namespace

// Holds the temporary folder and the log of look-up arguments. The look-up functions installed in
// initTestCase append to FConsultas, and init clears that log and the tables before each test.
class tst_ViewPessoas : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    QStringList FConsultas; // texts the look-ups were asked for

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Report templates are copied into the folder before the client is prepared;
        // printOneClient renders with them.
        QVERIFY(testing::CopiarRelatorios(QStringLiteral(TERVALIS_REPORT_TEMPLATES), FDir.path()));
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        // Basic auth without demo data, so the tables hold only what each test inserts.
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(options), QStringLiteral("3"));
        views::RegistrarViewsPessoas();
        // Installs a CEP look-up that logs its argument, throws for 00000-000 and otherwise
        // answers respostaCEP. It captures this, so cleanupTestCase clears it before the object
        // goes.
        TViewCadastroPessoa::SetConsultaCEP([this](const QString& ACep) {
            FConsultas << ACep;
            if (ACep == u"00000-000")
                throw core::ExceptionTervalis(QStringLiteral("CEP não encontrado"), QStringLiteral("Teste"),
                                              QStringLiteral("Teste"));
            return respostaCEP();
        });
        // The CNPJ look-up logs its argument the same way and never throws.
        TViewCadastroPessoa::SetConsultaCNPJ([this](const QString& ACnpj) {
            FConsultas << ACnpj;
            return respostaCNPJ();
        });
    }
    void cleanupTestCase()
    {
        // Empty functions detach both lambdas that hold this.
        TViewCadastroPessoa::SetConsultaCEP({});
        TViewCadastroPessoa::SetConsultaCNPJ({});
        // An empty directory clears the configuration location for whatever runs afterwards.
        config::TModelConfiguracao::SetDirectory(QString());
    }
    void init()
    {
        limpar();
        FConsultas.clear();
    }

    // What every screen of the family declares: caption, title, filters, search, list lines and
    // the required fields with their hints.
    void screens_data()
    {
        // fabrica builds the screen and seed holds inserts run first. pesquisa is typed and sent
        // with Enter, or skipped when empty, and lista is linhas() after that. hints are the
        // tooltips of the required fields, and filtroStatus says whether the status filter is
        // shown.
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("pesquisa");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<bool>("filtroStatus");
        QTest::addColumn<QString>("buscas"); // look-up buttons on the record page

        // Searching "bet" keeps only Beta SA; its list line shows the company name, CNPJ and
        // contact.
        QTest::newRow("clientes")
            << Fabrica([] { return new views::TViewCliente; }) << "Clientes"
            << "Cadastro de Clientes"
            << QStringList{"insert into cad_clientes (RAZAO_SOCIAL, CNPJ, CONTATO, NOME_FANTASIA) values "
                           "('Alfa Ltda', '11', 'Ana', 'Alfa'), ('Beta SA', '22', 'Bia', 'Beta')"}
            << "bet" << QStringList{"Beta SA|22|Bia"}
            << QStringList{"Código Interno", "Contato", "Nome do Cliente"} << false << "recCEP recCNPJ";
        // Upper-case "DIA" still finds Diana, so the search ignores case.
        QTest::newRow("engenheiros")
            << Fabrica([] { return new views::TViewEngenheiro; }) << "Engenheiro"
            << "Cadastro de Engenheiros"
            << QStringList{"insert into cad_engenheiro (NOME, TELEFONE, EMAIL) values "
                           "('Carlos', '1', 'c@x'), ('Diana', '2', 'd@x')"}
            << "DIA" << QStringList{"Diana|2|d@x"} << QStringList{"Nome do Engenheiro"} << false << "";
        // Gama Velha matches "gama" too, but with STATUS 0 the default status filter hides it,
        // leaving only Gama Ltda.
        QTest::newRow("fornecedores")
            << Fabrica([] { return new views::TViewFornecedores; }) << "Fornecedores"
            << "Cadastro de Fornecedores"
            << QStringList{"insert into cad_fornecedor (RAZAO_SOCIAL, FORNECEDOR, CNPJ, NOME_FANTASIA, "
                           "STATUS) "
                           "values ('Gama Ltda', 'Gama', '33', 'Gama', 1), ('Gama Velha', 'GV', '34', 'GV', "
                           "0),"
                           " ('Delta', 'D', '44', 'Delta', 1)"}
            << "gama" << QStringList{"Gama Ltda|Gama|33"}
            << QStringList{"Código Interno", "Nome do Fornecedor"} << true << "recCEP recCNPJ";
        // Evaldo is inactive, so Eva alone is listed, showing just the name.
        QTest::newRow("funcionarios")
            << Fabrica([] { return new views::TViewFuncionario; }) << "Funcionários"
            << "Cadastro de Funcionários"
            << QStringList{"insert into cad_funcionarios (NOME, STATUS) values ('Eva', 1), ('Evaldo', 0), "
                           "('Fabio', 1)"}
            << "eva" << QStringList{"Eva"} << QStringList{"Celular", "Nome Completo do funcionário"} << true
            << "recCEP";
        // No search is typed, the single issuer row is listed, and no field is required, so the
        // empty-save check below is skipped.
        QTest::newRow("emitente")
            << Fabrica([] { return new views::TViewEmitente; }) << "Emitente"
            << "Cadastro de Emitente"
            << QStringList{"insert into cad_emitente (RAZAO_SOCIAL, NOME_FANTASIA, CNPJ) "
                           "values ('Lab Ltda', 'Lab', '55')"}
            << "" << QStringList{"Lab Ltda|Lab|55"} << QStringList() << false << "recCEP recCNPJ";
    }
    void screens()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, caption);
        QFETCH(QString, titulo);
        QFETCH(QStringList, seed);
        QFETCH(QString, pesquisa);
        QFETCH(QStringList, lista);
        QFETCH(QStringList, hints);
        QFETCH(bool, filtroStatus);
        QFETCH(QString, buscas);
        for (const QString& s : seed)
            ExecutarSql(s);
        // Owned by unique_ptr, so the screen is destroyed at the end of each row even when a check
        // fails.
        std::unique_ptr<TViewTemplate> v(fabrica());
        QCOMPARE(v->windowTitle(), caption);
        QCOMPARE(testing::Ctl<QLabel>(v.get(), "lblTitulo")->text(), titulo);
        // Uses isHidden instead of isVisible, because the screen is never shown here.
        QCOMPARE(!testing::Ctl<QWidget>(v.get(), "LayoutFiltro")->isHidden(), filtroStatus);
        // The date filter stays hidden on every screen of the family.
        QVERIFY(testing::Ctl<QWidget>(v.get(), "lyFiltroData")->isHidden());
        if (!pesquisa.isEmpty()) {
            QTest::keyClicks(testing::Ctl<QLineEdit>(v.get(), "edtPesquisa"), pesquisa);
            QTest::keyClick(testing::Ctl<QLineEdit>(v.get(), "edtPesquisa"), Qt::Key_Return);
        }
        QCOMPARE(linhas(v.get()), lista);
        // Sorted to match obrigatorios, which sorts its result.
        hints.sort();
        QCOMPARE(obrigatorios(v.get()), hints);
        QStringList botoes;
        // Collects the buttons in a fixed order, so the joined text compares directly with buscas,
        // for example "recCEP recCNPJ".
        for (const char* b : {"recCEP", "recCNPJ"})
            if (v->findChild<QToolButton*>(QString::fromLatin1(b)))
                botoes << QString::fromLatin1(b);
        QCOMPARE(botoes.join(u' '), buscas);
        if (!hints.isEmpty()) {
            // A new record saved empty is refused with the hint of a required field.
            core::TScriptedMessageDlg dlg;
            // A dialog scoped to this block records the refusal; saving right after acNovo leaves
            // every field empty.
            testing::Ctl<QAction>(v.get(), "acNovo")->trigger();
            testing::Ctl<QAction>(v.get(), "acSalvar")->trigger();
            QCOMPARE(dlg.Count(), 1);
            const QString corpo = dlg.Shown().first().Body;
            QVERIFY2(corpo.startsWith(u"O campo, ") && corpo.endsWith(u", precisa ser preenchido!"),
                     qPrintable(corpo));
            // Strips the 9-character prefix "O campo, " and the 25-character suffix to recover the
            // hint, which must be one of the required ones.
            QVERIFY2(hints.contains(corpo.mid(9).chopped(25)), qPrintable(corpo));
            // The screen switches to the record tab, so the user sees the field in question.
            QCOMPARE(testing::Ctl<QTabWidget>(v.get(), "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(v.get(), "TabCadastro"));
            // Cancel leaves insert state before the screen is destroyed.
            testing::Ctl<QAction>(v.get(), "acCancelar")->trigger();
        }
    }

    // The status box follows the browsed record; toggling it by hand changes what is saved.
    void statusBoxFollowsRecord()
    {
        // Only an inactive supplier exists, so the default list is empty until the status box is
        // cleared.
        ExecutarSql(QStringLiteral(
            "insert into cad_fornecedor (COD_INTERNO, FORNECEDOR, RAZAO_SOCIAL, STATUS) values "
            "('F1', 'Inativo', 'Inativo Ltda', 0)"));
        views::TViewFornecedores v;
        QCOMPARE(testing::Ctl<QListView>(&v, "ListView")->model()->rowCount(), 0);
        testing::Ctl<QCheckBox>(&v, "chkStatus")->setChecked(false); // list the inactive ones
        QCOMPARE(testing::Ctl<QListView>(&v, "ListView")->model()->rowCount(), 1);
        // With the inactive record current, the record page's box is unchecked and reads
        // Desativado, and StatusEdit holds 0, while the label bound to STATUS still reads Status.
        QVERIFY(!v.CheckBoxStatus()->isChecked());
        QCOMPARE(v.CheckBoxStatus()->text(), QStringLiteral("Desativado"));
        QCOMPARE(v.StatusEdit(), QStringLiteral("0"));
        QCOMPARE(v.Formulario().Rotulo(QStringLiteral("STATUS"))->text(), QStringLiteral("Status"));
        // Enter selects the row, and acEditar then puts it in edit state.
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(&v, "acEditar")->trigger();
        // A click goes through the box's own click handling: it flips the text to Ativado and
        // StatusEdit to 1, and the save then stores 1.
        v.CheckBoxStatus()->click();
        QCOMPARE(v.CheckBoxStatus()->text(), QStringLiteral("Ativado"));
        QCOMPARE(v.StatusEdit(), QStringLiteral("1"));
        testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        QCOMPARE(ValorSql(QStringLiteral("select STATUS from cad_fornecedor")), QStringLiteral("1"));
    }

    void newEmployeeStartsInactive_data()
    {
        // deixado leaves the box unchecked and expects 0; marcado clicks it once and expects 1.
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<QString>("status");
        QTest::newRow("deixado") << false << "0";
        QTest::newRow("marcado") << true << "1";
    }
    void newEmployeeStartsInactive()
    {
        QFETCH(bool, marcar);
        QFETCH(QString, status);
        // An active employee is browsed first, so the box starts checked and the test shows that
        // acNovo resets it.
        ExecutarSql(
            QStringLiteral("insert into cad_funcionarios (NOME, CELULAR, STATUS) values ('Ativo', '9', 1)"));
        views::TViewFuncionario v;
        QVERIFY(v.CheckBoxStatus()->isChecked()); // the browsed record is active
        testing::Ctl<QAction>(&v, "acNovo")->trigger();
        // A new record starts unchecked, whatever the browsed record held.
        QVERIFY(!v.CheckBoxStatus()->isChecked());
        QCOMPARE(v.CheckBoxStatus()->text(), QStringLiteral("Desativado"));
        // NOME and CELULAR are the required fields that screens() lists for this screen.
        digitar(&v, QStringLiteral("NOME"), QStringLiteral("Novo"));
        digitar(&v, QStringLiteral("CELULAR"), QStringLiteral("119"));
        if (marcar)
            v.CheckBoxStatus()->click();
        testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        QCOMPARE(ValorSql(QStringLiteral("select STATUS from cad_funcionarios where NOME = 'Novo'")), status);
        // The save fills DATA_CADASTRO for the new row.
        QVERIFY(!ValorSql(QStringLiteral("select DATA_CADASTRO from cad_funcionarios where NOME = 'Novo'"))
                     .isEmpty());
    }

    void employeeSaveStampsRegistrationDate()
    {
        // The stored date is in 2000; after an edit and save it carries the current year, so
        // saving an existing row stamps the date too, not only an insert.
        ExecutarSql(
            QStringLiteral("insert into cad_funcionarios (NOME, CELULAR, STATUS, DATA_CADASTRO) values "
                           "('Eva', '9', 1, '2000-01-01 00:00:00')"));
        views::TViewFuncionario v;
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(&v, "acEditar")->trigger();
        digitar(&v, QStringLiteral("TELEFONE"), QStringLiteral("5555"));
        testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        QCOMPARE(ValorSql(QStringLiteral("select TELEFONE from cad_funcionarios")), QStringLiteral("5555"));
        QCOMPARE(ValorSql(QStringLiteral("select year(DATA_CADASTRO) from cad_funcionarios")),
                 QString::number(QDate::currentDate().year()));
        // The status is saved unchanged as 1.
        QCOMPARE(ValorSql(QStringLiteral("select STATUS from cad_funcionarios")), QStringLiteral("1"));
    }

    // The look-up buttons write their answer into the fields each screen maps it to.
    void lookups_data()
    {
        // entrada is "FIELD:text" to type before the click; esperado lists FIELD=value pairs read
        // back from the record.
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("entrada");      // field: typed text
        QTest::addColumn<QStringList>("esperado"); // FIELD=value after the look-up
        // CNPJ mapping shared by the client and issuer rows.
        const QStringList cnpj{"RAZAO_SOCIAL=LABORATORIO ALFA LTDA",
                               "NOME_FANTASIA=Alfa",
                               "CELULAR=1133334444",
                               "ENDERECO=Av. Paulista",
                               "NUMERO=1000",
                               "BAIRRO=Bela Vista",
                               "CEP=01310100",
                               "CIDADE=SAO PAULO",
                               "UF=SP",
                               "COMPLEMENTO=andar 5",
                               "CNPJ=12345678000195"};
        QTest::newRow("cliente cnpj")
            << Fabrica([] { return new views::TViewCliente; }) << "recCNPJ"
            << "CNPJ:12.345.678/0001-95" << (QStringList(cnpj) << "EMAIL=contato@alfa.com.br");
        // The issuer writes the e-mail into its EMIAL field rather than EMAIL.
        QTest::newRow("emitente cnpj em EMIAL")
            << Fabrica([] { return new views::TViewEmitente; }) << "recCNPJ"
            << "CNPJ:12.345.678/0001-95" << (QStringList(cnpj) << "EMIAL=contato@alfa.com.br");
        // CEP mapping shared by the supplier and employee rows.
        const QStringList cep{"ENDERECO=Rua das Flores", "BAIRRO=Centro", "CEP=01001000", "CIDADE=São Paulo",
                              "COMPLEMENTO=lado ímpar"};
        QTest::newRow("fornecedor cep") << Fabrica([] { return new views::TViewFornecedores; }) << "recCEP"
                                        << "CEP:01001-000" << (QStringList(cep) << "UF=SP");
        // The employee screen gets no UF from the CEP look-up, so lookups requires any UF field to
        // stay empty.
        QTest::newRow("funcionario cep sem UF")
            << Fabrica([] { return new views::TViewFuncionario; }) << "recCEP"
            << "CEP:01001-000" << QStringList(cep);
    }
    void lookups()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, botao);
        QFETCH(QString, entrada);
        QFETCH(QStringList, esperado);
        // An issuer row, so the issuer screen, which has no acNovo, has a record to edit; the
        // other screens do not read that table.
        ExecutarSql(QStringLiteral("insert into cad_emitente (RAZAO_SOCIAL) values ('Lab')"));
        std::unique_ptr<TViewTemplate> v(fabrica());
        auto* pessoa = static_cast<TViewCadastroPessoa*>(v.get());
        // Screens that offer acNovo start a new record; otherwise the first listed row is opened
        // for editing.
        if (testing::Ctl<QAction>(v.get(), "acNovo")->isVisible())
            testing::Ctl<QAction>(v.get(), "acNovo")->trigger();
        else {
            QTest::keyClick(testing::Ctl<QListView>(v.get(), "ListView"), Qt::Key_Return);
            testing::Ctl<QAction>(v.get(), "acEditar")->trigger();
        }
        // Splits "CEP:01001-000" into the field name and the text after the first colon.
        const QString campoEntrada = entrada.section(u':', 0, 0);
        digitar(v.get(), campoEntrada, entrada.section(u':', 1));
        core::TScriptedMessageDlg dlg;
        // The dialog exists before the click, so any error message is counted.
        QTest::mouseClick(v->findChild<QToolButton*>(botao), Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        // The look-up received the text exactly as typed, punctuation included.
        QCOMPARE(FConsultas, QStringList{entrada.section(u':', 1)}); // sent as typed
        // Each pair is rebuilt from the record, so a mismatch prints both sides in full.
        for (const QString& par : esperado)
            QCOMPARE(par.section(u'=', 0, 0) + u'=' + campo(v.get(), par.section(u'=', 0, 0)), par);
        // Only when the dataset has a UF field and no UF value is expected: UF must then remain
        // empty.
        if (v->Entidade()->DataSet()->FindField(QStringLiteral("UF")) &&
            !esperado.join(u' ').contains(u"UF="))
            QVERIFY(campo(v.get(), QStringLiteral("UF")).isEmpty());
        // The bound control shows what was written.
        const QString primeiro = esperado.first().section(u'=', 0, 0);
        // The line edit bound to the first expected field shows the written value as well.
        QCOMPARE(qobject_cast<QLineEdit*>(v->Formulario().Controle(primeiro))->text(),
                 esperado.first().section(u'=', 1));
        Q_UNUSED(pessoa);
    }

    // A look-up button clicked straight from a box still being typed in: what the box holds is stored
    // before the look-up runs, as with the template's own actions, and is still there after it.
    void lookupClickedFromTypedBox()
    {
        views::TViewFornecedores v;
        // Shown, so focus changes reach the boxes.
        v.show();
        testing::Ctl<QAction>(&v, "acNovo")->trigger();
        digitar(&v, QStringLiteral("CEP"), QStringLiteral("01001-000"));
        auto* numero = qobject_cast<QLineEdit*>(v.Formulario().Controle(QStringLiteral("NUMERO")));
        QVERIFY(numero);
        // NUMERO keeps focus while "77" is typed, so that text is still only in the box when the
        // button is clicked.
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("77"));
        core::TScriptedMessageDlg dlg;
        // recCEP is reached as a public member; the click takes focus away from NUMERO.
        QTest::mouseClick(v.recCEP, Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(campo(&v, QStringLiteral("ENDERECO")), QStringLiteral("Rua das Flores"));
        // The record holds NUMERO's 77, so the box was stored before the look-up wrote the other
        // fields, and the look-up left it alone.
        QCOMPARE(campo(&v, QStringLiteral("NUMERO")), QStringLiteral("77"));
        QCOMPARE(numero->text(), QStringLiteral("77"));
        testing::Ctl<QAction>(&v, "acCancelar")->trigger();
    }

    // A failed look-up, or one on a record not being edited, writes nothing.
    void lookupFailureWritesNothing()
    {
        // The supplier already stores 00000-000, the CEP the look-up function rejects, together
        // with an old street.
        ExecutarSql(QStringLiteral(
            "insert into cad_fornecedor (COD_INTERNO, FORNECEDOR, RAZAO_SOCIAL, CEP, ENDERECO, STATUS) "
            "values ('F1', 'Forn', 'Forn Ltda', '00000-000', 'Rua Velha', 1)"));
        views::TViewFornecedores v;
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(&v, "acEditar")->trigger();
        digitar(&v, QStringLiteral("CEP"), QStringLiteral("00000-000"));
        core::TScriptedMessageDlg dlg;
        // The look-up throws; its text reaches the dialog and ENDERECO keeps the old street.
        QTest::mouseClick(v.recCEP, Qt::LeftButton);
        QCOMPARE(FConsultas, QStringList{"00000-000"});
        QCOMPARE(dlg.Count(), 1);
        QVERIFY(dlg.Shown().first().Body.contains(u"CEP não encontrado"));
        QCOMPARE(campo(&v, QStringLiteral("ENDERECO")), QStringLiteral("Rua Velha"));
        // After the cancel, the dataset is no longer in edit state.
        testing::Ctl<QAction>(&v, "acCancelar")->trigger();
        // Not in edit state: the dataset refuses, and nothing changes.
        digitar(&v, QStringLiteral("CEP"), QStringLiteral("01001-000"));
        // Called directly, the look-up raises because the dataset refuses writes outside edit
        // state; the record and the stored row keep the old street.
        QVERIFY_THROWS_EXCEPTION(std::exception, v.BuscarCEP());
        QCOMPARE(campo(&v, QStringLiteral("ENDERECO")), QStringLiteral("Rua Velha"));
        QCOMPARE(ValorSql(QStringLiteral("select ENDERECO from cad_fornecedor")),
                 QStringLiteral("Rua Velha"));
    }

    void issuerEditsOnly()
    {
        ExecutarSql(QStringLiteral(
            "insert into cad_emitente (RAZAO_SOCIAL, NOME_FANTASIA) values ('Lab Ltda', 'Lab')"));
        views::TViewEmitente v;
        // Shown, so isVisible reflects the screen's own hiding.
        v.show();
        // The issuer screen offers no new, search or print controls.
        QVERIFY(!testing::Ctl<QPushButton>(&v, "btnNovo")->isVisible());
        QVERIFY(!testing::Ctl<QLineEdit>(&v, "edtPesquisa")->isVisible());
        QVERIFY(!testing::Ctl<QPushButton>(&v, "btnImprimir")->isVisible());
        QVERIFY(!testing::Ctl<QAction>(&v, "acNovo")->isVisible());
        QVERIFY(!testing::Ctl<QAction>(&v, "acImprimir")->isVisible());
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(&v, "acEditar")->trigger();
        digitar(&v, QStringLiteral("EMIAL"), QStringLiteral("lab@x.br"));
        testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        // Still one row: the save updated the existing row instead of inserting.
        QCOMPARE(ValorSql(QStringLiteral("select count(*) from cad_emitente")), QStringLiteral("1"));
        QCOMPARE(ValorSql(QStringLiteral("select EMIAL from cad_emitente")), QStringLiteral("lab@x.br"));
    }

    // Alphanumeric CNPJs: letters typed in lower case go in upper case, and leaving the box shows
    // and stores the formatted number (a numeric one as before).
    void cnpjBoxTakesLetters_data()
    {
        // typed goes into the CNPJ box; stored is both what the box shows after editingFinished
        // and what the table holds.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Letters are upper-cased and the 14 characters are grouped as 2.3.3/4-2, so
        // 12abc34501de35 becomes 12.ABC.345/01DE-35.
        QTest::newRow("alphanumeric")
            << QStringLiteral("12abc34501de35") << QStringLiteral("12.ABC.345/01DE-35");
        QTest::newRow("numeric") << QStringLiteral("11222333000181") << QStringLiteral("11.222.333/0001-81");
        // Input that is already formatted stays as it is.
        QTest::newRow("already formatted")
            << QStringLiteral("11.222.333/0001-81") << QStringLiteral("11.222.333/0001-81");
    }
    void cnpjBoxTakesLetters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Records any message the save raises; the test expects none.
        core::TScriptedMessageDlg dlg(true);
        ExecutarSql(QStringLiteral(
            "insert into cad_emitente (RAZAO_SOCIAL, NOME_FANTASIA) values ('Lab Ltda', 'Lab')"));
        views::TViewEmitente v;
        v.show();
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(&v, "acEditar")->trigger();
        digitar(&v, QStringLiteral("CNPJ"), typed);
        auto* box = qobject_cast<QLineEdit*>(v.Formulario().Controle(QStringLiteral("CNPJ")));
        // Before the box is left, it already shows the upper-case text.
        QCOMPARE(box->text(), typed.toUpper());
        // Emitting editingFinished directly applies the formatting that leaving the box would.
        Q_EMIT box->editingFinished();
        QCOMPARE(box->text(), stored);
        testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(ValorSql(QStringLiteral("select CNPJ from cad_emitente")), stored);
    }

    // The client record page: Enter on any control moves on exactly as Tab does; Escape keeps
    // the screen open with the typing and the insert intact.
    void clientKeys_data()
    {
        // Controls at different kinds of position on the record page: the first edit, one beside a
        // look-up button, a selector, and the edit that follows it.
        QTest::addColumn<QString>("campo");
        QTest::newRow("first edit") << QStringLiteral("COD_INTERNO");
        QTest::newRow("edit beside a look-up") << QStringLiteral("CNPJ");
        QTest::newRow("selector") << QStringLiteral("PESSOA");
        QTest::newRow("edit after the selector") << QStringLiteral("CEP");
    }
    void clientKeys()
    {
        QFETCH(QString, campo);
        core::TScriptedMessageDlg dlg(true);
        views::TViewCliente v;
        v.show();
        v.activateWindow();
        // Key events need an active window, so the test waits until the window is activated.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        testing::Ctl<QAction>(&v, "acNovo")->trigger();
        // Typing a name first gives Escape something to keep.
        digitar(&v, QStringLiteral("NOME_DO_CLIENTE"), QStringLiteral("Cliente digitado"));
        QWidget* controle = v.Formulario().Controle(campo);
        QVERIFY(controle);

        // Tab from the control records where focus should go; Enter from the same control must
        // then land on that same widget.
        controle->setFocus();
        QTest::keyClick(v.window()->focusWidget(), Qt::Key_Tab);
        QWidget* seguinte = v.window()->focusWidget();
        QVERIFY(seguinte && seguinte != controle);
        controle->setFocus();
        QTest::keyClick(controle, Qt::Key_Return);
        QCOMPARE(v.window()->focusWidget(), seguinte);

        controle->setFocus();
        // Escape must neither close nor cancel: the screen stays, the typed name stays and the
        // dataset is still inserting.
        QTest::keyClick(controle, Qt::Key_Escape);
        QVERIFY(v.isVisible());
        QCOMPARE(qobject_cast<QLineEdit*>(v.Formulario().Controle(QStringLiteral("NOME_DO_CLIENTE")))->text(),
                 QStringLiteral("Cliente digitado"));
        QCOMPARE(v.Entidade()->DataSet()->state(), data::DataSet::State::Insert);
        QCOMPARE(dlg.Count(), 0);
    }

    // A client or supplier that other rows still name stays, with its engineer links, and the user
    // reads what holds it; one that nothing names goes, with its links.
    void deleteRefusedWhileReferred_data()
    {
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("registro"); // insert of the row; :N is its name
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QStringList>("referencias"); // inserts that name it; :K is its code
        QTest::addColumn<QString>("mensagem");        // empty: deleted
        // Factories held as values, so several rows can share them.
        const Fabrica cliente = [] { return new views::TViewCliente; };
        const Fabrica fornecedor = [] { return new views::TViewFornecedores; };
        // Client insert with the fixed code X1; :N fills both the client name and the company
        // name.
        const QString novoCliente = QStringLiteral(
            "insert into cad_clientes set COD_INTERNO = 'X1', NOME_DO_CLIENTE = :N, RAZAO_SOCIAL = :N, "
            "CONTATO = 'Ana'");
        const QString novoFornecedor = QStringLiteral(
            "insert into cad_fornecedor set COD_INTERNO = 'F1', FORNECEDOR = :N, RAZAO_SOCIAL = :N");
        const QString proposta =
            QStringLiteral("insert into proposta_comercial set N_PROPOSTA = 'P-1', COD_CLIENTE = :K");
        const QString solicitacao =
            QStringLiteral("insert into solicitacao_ensaio set NUMERO_SOLICIT = 'S-1', SOLICIT_CLIENTE = :K");
        const QString receber =
            QStringLiteral("insert into finan_contas_receber set DESCRICAO = 'R', CLIENTE = :K");
        const QString pagar =
            QStringLiteral("insert into finan_contas_pagar set DESCRICAO = 'P', FORNECEDOR = :K");
        QTest::newRow("client named by nothing")
            << cliente << novoCliente << "cad_clientes" << QStringList() << QString();
        QTest::newRow("client with a proposal")
            << cliente << novoCliente << "cad_clientes" << QStringList{proposta}
            << "Este cliente possui propostas e não pode ser excluído.";
        // Proposals and requests together give one combined message.
        QTest::newRow("client with a proposal and a request")
            << cliente << novoCliente << "cad_clientes" << QStringList{proposta, solicitacao}
            << "Este cliente possui propostas e solicitações e não pode ser excluído.";
        QTest::newRow("client with a receivable")
            << cliente << novoCliente << "cad_clientes" << QStringList{receber}
            << "Este cliente possui contas a receber e não pode ser excluído.";
        QTest::newRow("supplier named by nothing")
            << fornecedor << novoFornecedor << "cad_fornecedor" << QStringList() << QString();
        QTest::newRow("supplier with a payable")
            << fornecedor << novoFornecedor << "cad_fornecedor" << QStringList{pagar}
            << "Este fornecedor possui contas a pagar e não pode ser excluído.";
    }
    void deleteRefusedWhileReferred()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, registro);
        QFETCH(QString, tabela);
        QFETCH(QStringList, referencias);
        QFETCH(QString, mensagem);
        // Inserts the row named "Registro Excluir" and reads its CODIGO back as the table's
        // newest.
        ExecutarSql(registro, {{QStringLiteral("N"), QStringLiteral("Registro Excluir")}});
        const QString codigo = ValorSql(QStringLiteral("select max(CODIGO) from ") + tabela);
        // An engineer link with the same code is added in both cases; for a supplier it is simply
        // a row whose ID_CLIENTE matches that code.
        ExecutarSql(QStringLiteral("insert into cad_clientes_engenheiro (ID_CLIENTE, NOME_ENGENHEIRO) values "
                                   "(:K, 'Eng Vinculado')"),
                    {{QStringLiteral("K"), codigo.toInt()}});
        for (const QString& sql : referencias)
            ExecutarSql(sql, {{QStringLiteral("K"), codigo.toInt()}});

        // Records every message of the delete.
        core::TScriptedMessageDlg dlg(true);
        std::unique_ptr<TViewTemplate> v(fabrica());
        v->show();
        auto* lista = testing::Ctl<QListView>(v.get(), "ListView");
        // init emptied the table, so the new row is the only one listed.
        QCOMPARE(lista->model()->rowCount(), 1);
        // Makes row 0 current before acExcluir runs.
        lista->setCurrentIndex(lista->model()->index(0, 0));
        testing::Ctl<QAction>(v.get(), "acExcluir")->trigger();

        const QString existe = ValorSql(QStringLiteral("select count(*) from ") + tabela);
        const bool cliente = tabela == u"cad_clientes";
        const QString links =
            ValorSql(QStringLiteral("select count(*) from cad_clientes_engenheiro where ID_CLIENTE = :K"),
                     {{QStringLiteral("K"), codigo.toInt()}});
        QStringList corpos;
        for (const auto& m : dlg.Shown())
            corpos << m.Body;
        // When deleted, the row is gone; a client's engineer links go with it, while the supplier
        // case leaves the matching link row in place.
        if (mensagem.isEmpty()) {
            QCOMPARE(existe, QStringLiteral("0"));
            QCOMPARE(links, cliente ? QStringLiteral("0") : QStringLiteral("1"));
            QCOMPARE(dlg.Count(), 1); // the question only
        } else {
            QVERIFY2(corpos.contains(mensagem), qPrintable(corpos.join(u'\n')));
            QCOMPARE(existe, QStringLiteral("1"));
            QCOMPARE(links, QStringLiteral("1")); // the links went back with the refused delete
            QCOMPARE(lista->model()->rowCount(), 1);
        }
        ExecutarSql(QStringLiteral("delete from cad_clientes_engenheiro"));
    }

    // "Copiar Cliente": one copy with its engineer links, announced only once done; disabled on an
    // empty list.
    void copyClient()
    {
        {
            // With an empty table, copying is disabled in both the action and the button; this
            // screen is destroyed at the end of the block, before any insert.
            views::TViewCliente vazio;
            QVERIFY(!testing::Ctl<QAction>(&vazio, "acAdicional3")->isEnabled());
            QVERIFY(!vazio.btnCopiarCliente->isEnabled());
        }
        ExecutarSql(QStringLiteral(
            "insert into cad_clientes (COD_INTERNO, NOME_DO_CLIENTE, RAZAO_SOCIAL, CONTATO) values "
            "('C1', 'Alfa', 'Alfa Ltda', 'Ana')"));
        const QString codigo = ValorSql(QStringLiteral("select CODIGO from cad_clientes"));
        // One engineer link, so the copy can be seen to carry its links.
        ExecutarSql(QStringLiteral("insert into cad_clientes_engenheiro (ID_CLIENTE, ID_ENGENHEIRO, "
                                   "NOME_ENGENHEIRO) values (:K, 7, 'Carlos')"),
                    {{QStringLiteral("K"), codigo.toInt()}});
        views::TViewCliente v;
        core::TScriptedMessageDlg dlg;
        QVERIFY(v.btnCopiarCliente->isEnabled());
        QCOMPARE(v.btnCopiarCliente->text(), QStringLiteral("Copiar Cliente"));
        // The copy runs as a task; WaitFor blocks until it ends, so the message and rows checked
        // below are final.
        QTest::mouseClick(v.btnCopiarCliente, Qt::LeftButton);
        v.Tarefa()->WaitFor();
        QCOMPARE(dlg.Count(), 1);
        const auto m = dlg.Shown().first();
        QCOMPARE(m.Title, QStringLiteral("Salvar como"));
        QCOMPARE(m.Body, QStringLiteral("Cliente copiado com sucesso!"));
        QCOMPARE(m.Icon, core::TMsgIcon::Like);
        // Two rows now share the company name, the original and its copy, and likewise there are
        // two Carlos links.
        QCOMPARE(
            ValorSql(QStringLiteral("select count(*) from cad_clientes where RAZAO_SOCIAL = 'Alfa Ltda'")),
            QStringLiteral("2"));
        QCOMPARE(
            ValorSql(QStringLiteral("select count(*) from cad_clientes_engenheiro where NOME_ENGENHEIRO = "
                                    "'Carlos'")),
            QStringLiteral("2"));
        QCOMPARE(testing::Ctl<QListView>(&v, "ListView")->model()->rowCount(), 2); // searched again
    }

    // "Add Engenheiro" opens the client's engineers as a detail page; a link saved there belongs to
    // that client; "Voltar" brings the client list back and closes the page.
    void clientEngineers()
    {
        ExecutarSql(QStringLiteral(
            "insert into cad_clientes (COD_INTERNO, NOME_DO_CLIENTE, RAZAO_SOCIAL, CONTATO) values "
            "('C1', 'Alfa', 'Alfa Ltda', 'Ana'), ('C2', 'Beta', 'Beta SA', 'Bia')"));
        const QString alfa =
            ValorSql(QStringLiteral("select CODIGO from cad_clientes where COD_INTERNO = 'C1'"));
        const QString beta =
            ValorSql(QStringLiteral("select CODIGO from cad_clientes where COD_INTERNO = 'C2'"));
        // Each client gets one link, so the detail page can be shown to list only the current
        // client's links.
        ExecutarSql(QStringLiteral("insert into cad_clientes_engenheiro (ID_CLIENTE, NOME_ENGENHEIRO) values "
                                   "(:A, 'Carlos'), (:B, 'Diana')"),
                    {{QStringLiteral("A"), alfa.toInt()}, {QStringLiteral("B"), beta.toInt()}});
        views::TViewCliente v;
        // Selects row 1, which the next check confirms is Beta.
        testing::Ctl<QListView>(&v, "ListView")
            ->setCurrentIndex(testing::Ctl<QListView>(&v, "ListView")->model()->index(1, 0)); // Beta
        QCOMPARE(campo(&v, QStringLiteral("CODIGO")), beta);
        QTest::mouseClick(v.btnAddEngenheiro, Qt::LeftButton);
        // The detail page is found through the screen's event controller under the engineer detail
        // key; dynamic_cast gives null if the form there has another type.
        auto* detalhe = dynamic_cast<views::TViewClientesEngenheiro*>(
            std::static_pointer_cast<controllers::TControllerFormsByEvents>(v.Eventos())
                ->GetForm(controllers::DetailKeys::ClienteEngenheiro));
        QVERIFY(detalhe);
        QCOMPARE(detalhe->Codigo(), beta);
        // The page says whose engineers these are.
        QCOMPARE(testing::Ctl<QLabel>(detalhe, "lblTitulo")->text(),
                 QStringLiteral("Cadastro de Clientes - Engenheiro (Beta SA)"));
        // Only Diana is listed; Alfa's Carlos is filtered out.
        QCOMPARE(linhas(detalhe), QStringList{"Diana"});
        QVERIFY(testing::Ctl<QLineEdit>(detalhe, "edtPesquisa")->isHidden());
        QVERIFY(testing::Ctl<QPushButton>(detalhe, "btnImprimir")->isHidden());
        QCOMPARE(obrigatorios(detalhe), QStringList{"Engenheiro"});

        testing::Ctl<QAction>(detalhe, "acNovo")->trigger();
        // Fields are set directly; ID_CLIENTE is not set here, and the check below shows the page
        // fills it with the current client.
        detalhe->SetCampo(QStringLiteral("ID_ENGENHEIRO"), 9); // what the engineer search writes
        detalhe->SetCampo(QStringLiteral("NOME_ENGENHEIRO"), QStringLiteral("Eva"));
        testing::Ctl<QAction>(detalhe, "acSalvar")->trigger();
        // The saved link belongs to Beta.
        QCOMPARE(
            ValorSql(QStringLiteral("select ID_CLIENTE from cad_clientes_engenheiro where NOME_ENGENHEIRO = "
                                    "'Eva'")),
            beta);
        QCOMPARE(linhas(detalhe), (QStringList{"Diana", "Eva"}));

        // Voltar returns the main tab control to the list tab.
        QTest::mouseClick(detalhe->BtnVoltarForm, Qt::LeftButton);
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(&v, "TabItemMain"));
        // The detail page's tab goes only once deferred deletes run, leaving a single tab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControlMain")->count(), 1);
    }

    // Print shows the client report of the current client only.
    void printOneClient()
    {
        ExecutarSql(QStringLiteral(
            "insert into cad_clientes (COD_INTERNO, NOME_DO_CLIENTE, RAZAO_SOCIAL, CONTATO) values "
            "('C1', 'Alfa', 'Alfa Ltda', 'Ana'), ('C2', 'Beta', 'Beta SA', 'Bia')"));
        QString corpo;
        int mostrados = 0;
        // Replaces the report preview for this test and keeps the previous hook to restore; the
        // new hook prepares the document and keeps its HTML body instead of opening a window.
        auto anterior =
            reports::TModelRelatorio::SetPreviewHook([&](reports::ReportDocument& ADoc, QWidget*) {
                ADoc.Prepare();
                corpo = ADoc.BodyHtml();
                ++mostrados;
            });
        views::TViewCliente v;
        core::TScriptedMessageDlg dlg;
        testing::Ctl<QListView>(&v, "ListView")
            ->setCurrentIndex(testing::Ctl<QListView>(&v, "ListView")->model()->index(1, 0));
        testing::Ctl<QAction>(&v, "acImprimir")->trigger();
        // Restored right after printing, so later code gets the previous preview again.
        reports::TModelRelatorio::SetPreviewHook(anterior);
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(mostrados, 1);
        QVERIFY2(corpo.contains(u"Beta SA"), qPrintable(corpo.left(400)));
        // Beta's report without Alfa shows that only the current client was printed.
        QVERIFY(!corpo.contains(u"Alfa Ltda"));
    }
};

QTEST_MAIN(tst_ViewPessoas)
#include "tst_view_pessoas.moc"
