/*
 * Tests the generic registry screen TViewTemplate through small subclasses that each declare an
 * entity, search fields, list lines, record fields and a layout before calling FormCreate(). Each
 * test reseeds its table with SQL, builds a screen, drives it with real mouse clicks, keys and
 * action triggers through passo() and digitar(), and then checks three things. These are the
 * screen state summarised by estado(), the rows really stored in the database, and the message
 * requests collected by TScriptedMessageDlg. The database client is prepared once in
 * initTestCase() inside a temporary directory. Every test shares that database, which is why each
 * one deletes and reseeds the tables it reads.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerGerenciadorForm.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "views/template/TExportarLista.h"
#include "views/template/TLinkListViewPadrao.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using views::TCampoCadastro;
using views::TViewTemplate;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

int matrizes()
{
    // ValorSql returns a single value, here converted to the row count used to tell whether a save
    // or delete reached the table.
    return ValorSql(QStringLiteral("select count(*) from cad_matriz")).toInt();
}

// Deletes every matrix and then inserts the descriptions in the given order, letting the database
// assign CODIGO. The list shows the rows in this same order in listLinesAndIcon. An empty list
// leaves the table empty, which the tests use for the no-records states.
void seedMatrizes(const QStringList& ADescricoes)
{
    ExecutarSql(QStringLiteral("delete from cad_matriz"));
    for (const QString& d : ADescricoes)
        ExecutarSql(QStringLiteral("insert into cad_matriz (DESCRICAO) values (:D)"),
                    {{QStringLiteral("D"), d}});
}

// The small registry screen the tests drive: the matrices, two fields on one row.
class TViewMatrizTeste final : public TViewTemplate
{
public:
    // Every declaration call comes before FormCreate(), which builds the pages, fields and list
    // from them.
    TViewMatrizTeste()
    {
        setWindowTitle(QStringLiteral("Matrizes"));
        Titulo(QStringLiteral("Cadastro de Matrizes"));
        Entidade(&model::IModelEntidadeFactory::Matriz);
        Pesquisa({QStringLiteral("Descricao")});
        // The second list line has a {CODIGO} placeholder that is replaced by the row's field
        // value, for example "Código: 7" for code 7.
        Linhas({QStringLiteral("DESCRICAO"), QStringLiteral("Código: {CODIGO}")});
        // Only rows whose DESCRICAO equals "Solo" get an icon; listLinesAndIcon checks that other
        // rows get a null one.
        IconePorValor(QStringLiteral("DESCRICAO"), {{QStringLiteral("Solo"), iconeSolo()}});
        Campos(
            {TCampoCadastro::Edit(QStringLiteral("Código"), QStringLiteral("CODIGO")).SomenteLeitura(),
             TCampoCadastro::Edit(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")).Obrigatorio()});
        // One layout row: CODIGO takes one column and DESCRICAO, with the ":3" suffix, spans three
        // columns, as declaredRecordPage reads back from the grid.
        Disposicao({QStringLiteral("CODIGO DESCRICAO:3")});
        FormCreate();
    }
    // A plain 16x16 filled pixmap is enough, since the tests only check that the icon is non-null.
    static QIcon iconeSolo()
    {
        QPixmap p(16, 16);
        p.fill(Qt::darkGreen);
        return QIcon(p);
    }
    // Counts Adicional1() calls, so a test can tell whether triggering acAdicional1 reached the
    // hook.
    int Adicionais = 0;

protected:
    void Adicional1() override { ++Adicionais; }
};

// The record kept by a search field: a hidden required edit, a label and a button whose callback
// writes what was "picked".
class TViewMatrizPesquisa final : public TViewTemplate
{
public:
    // The search field's button runs the lambda, which writes "Escolhida" into DESCRICAO. The name
    // passed to Obrigatorio() is the one the required-field message uses instead of the label.
    TViewMatrizPesquisa()
    {
        Entidade(&model::IModelEntidadeFactory::Matriz);
        Linhas({QStringLiteral("DESCRICAO")});
        Campos({TCampoCadastro::Pesquisa(
                    QStringLiteral("Matriz"), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"),
                    [this] { SetCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Escolhida")); })
                    .Obrigatorio(QStringLiteral("Matriz escolhida"))});
        FormCreate();
    }
};

// A list under the status filter.
class TViewFuncionarioTeste final : public TViewTemplate
{
public:
    TViewFuncionarioTeste()
    {
        Entidade(&model::IModelEntidadeFactory::Funcionario);
        // The true flag goes with the status filter, whose LayoutFiltro statusFilter expects
        // visible; the matrices, declared without it, hide that filter.
        Pesquisa({QStringLiteral("NOME")}, true);
        Linhas({QStringLiteral("NOME")});
        FormCreate();
    }
};

// A screen whose save looks at a typed value before posting, as a rule check does (the transfer's
// "greater than zero"): what the user typed must be in the record by then, however the save came.
class TViewParametroTeste final : public TViewTemplate
{
public:
    TViewParametroTeste()
    {
        Entidade(&model::IModelEntidadeFactory::Parametro);
        Linhas({QStringLiteral("PARAMETRO")});
        Campos({TCampoCadastro::Edit(QStringLiteral("Parâmetro"), QStringLiteral("PARAMETRO")).Obrigatorio(),
                TCampoCadastro::Edit(QStringLiteral("Valor"), QStringLiteral("CUSTO")),
                TCampoCadastro::Edit(QStringLiteral("Fornecedor"), QStringLiteral("CNPJ")).CpfCnpj(false)});
        FormCreate();
    }
    // The CUSTO value the record held when Salvar() began, read before the base save posts it.
    QString CustoVisto;
    // The CUSTO value the record held when the extra action ran; no save happens in that path.
    QString CustoNoExtra;

protected:
    void Salvar() override
    {
        // Read before TViewTemplate::Salvar(), so it shows whether a value still sitting in its
        // box had already been written to the record.
        CustoVisto = Entidade()->DataSet()->FieldByName(QStringLiteral("CUSTO"))->AsString();
        TViewTemplate::Salvar();
    }
    void Adicional1() override
    {
        CustoNoExtra = Entidade()->DataSet()->FieldByName(QStringLiteral("CUSTO"))->AsString();
    }
};

// Suppliers: the CNPJ box is checked because of its field's name, with no word from the screen.
class TViewFornecedorTeste final : public TViewTemplate
{
public:
    TViewFornecedorTeste()
    {
        Entidade(&model::IModelEntidadeFactory::Fornecedores);
        Linhas({QStringLiteral("RAZAO_SOCIAL")});
        Campos({TCampoCadastro::Edit(QStringLiteral("Razão Social"), QStringLiteral("RAZAO_SOCIAL")),
                TCampoCadastro::Edit(QStringLiteral("CNPJ"), QStringLiteral("CNPJ")),
                TCampoCadastro::Edit(QStringLiteral("Telefone"), QStringLiteral("TELEFONE"))});
        FormCreate();
    }
};

// Patrimony: a date box.
class TViewPatrimonioTeste final : public TViewTemplate
{
public:
    TViewPatrimonioTeste()
    {
        Entidade(&model::IModelEntidadeFactory::Patrimonio);
        Pesquisa({QStringLiteral("Consulta")}, true);
        Linhas({QStringLiteral("OBJETO")});
        Campos({TCampoCadastro::Edit(QStringLiteral("Objeto"), QStringLiteral("OBJETO")),
                TCampoCadastro::Date(QStringLiteral("Data da compra"), QStringLiteral("DATA_COMPRA")),
                TCampoCadastro::Edit(QStringLiteral("Série"), QStringLiteral("SERIE"))});
        FormCreate();
    }
};

// Selecting everything first makes the key clicks replace the box's text rather than append to it.
// The real key events fire the same edit signals a user would. QVERIFY returns from this void
// helper on failure, so a non-QLineEdit fails the test without typing.
void digitar(QWidget* AEdit, const QString& ATexto)
{
    auto* e = qobject_cast<QLineEdit*>(AEdit);
    QVERIFY(e);
    e->selectAll();
    QTest::keyClicks(e, ATexto);
}

// "a|b|c" as a list; "" as none.
QStringList L(const char* ATexto)
{
    const QString t = QString::fromUtf8(ATexto);
    // Without the isEmpty() branch, "" would split into one empty string instead of an empty list.
    return t.isEmpty() ? QStringList() : t.split(u'|');
}

// Reads what the list draws for each row through the delegate's Textos(), not the raw model data.
// ALinha picks the declared line, for example 1 for "Código: …". value() yields an empty string
// for a row that lacks that line.
QStringList linhasDaLista(TViewTemplate* AView, int ALinha = 0)
{
    QStringList out;
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).value(ALinha);
    return out;
}

// Page, edit container and enabled actions in one line, e.g. "TabLista ro: Novo Editar …".
QString estado(TViewTemplate* AView)
{
    // The actions are always listed in this fixed order, so the expected strings can be compared
    // exactly; mid(2) drops the "ac" prefix.
    QStringList ativas;
    for (QAction* a :
         {testing::Ctl<QAction>(AView, "acNovo"), testing::Ctl<QAction>(AView, "acEditar"),
          testing::Ctl<QAction>(AView, "acSalvar"), testing::Ctl<QAction>(AView, "acExcluir"),
          testing::Ctl<QAction>(AView, "acCancelar"), testing::Ctl<QAction>(AView, "acPesquisar"),
          testing::Ctl<QAction>(AView, "acVoltar"), testing::Ctl<QAction>(AView, "acVoltarForm"),
          testing::Ctl<QAction>(AView, "acImprimir"), testing::Ctl<QAction>(AView, "acAdicional1"),
          testing::Ctl<QAction>(AView, "acAdicional2"), testing::Ctl<QAction>(AView, "acAdicional3")})
        if (a->isEnabled())
            ativas << a->objectName().mid(2);
    // The page is the current tab's object name, and "rw" or "ro" tells whether the edit container
    // accepts input.
    return testing::Ctl<QTabWidget>(AView, "TabControl")->currentWidget()->objectName() +
           (testing::Ctl<QWidget>(AView, "LayoutCadastroEdit")->isEnabled() ? QStringLiteral(" rw: ")
                                                                            : QStringLiteral(" ro: ")) +
           ativas.join(u' ');
}

// Browsing the list with at least one record: every record and extra action is on, and save and
// cancel are off.
const QString kNavegaCom =
    QStringLiteral("TabLista ro: Novo Editar Excluir Pesquisar Voltar VoltarForm Imprimir "
                   "Adicional1 Adicional2 Adicional3");
// Browsing an empty list: delete, print and the three extra actions are off, since there is no
// record to act on.
const QString kNavegaVazia = QStringLiteral("TabLista ro: Novo Editar Pesquisar Voltar VoltarForm");

// Buttons are clicked with the mouse, so a disabled button ignores the click the way it does for a
// user; the "botoes desligados nao agem" row relies on this. "digitar" always replaces DESCRICAO
// with "Lodo", and any unknown step fails the test.
void passo(TViewTemplate* AView, const QString& APasso)
{
    if (APasso == u"novo")
        QTest::mouseClick(testing::Ctl<QPushButton>(AView, "btnNovo"), Qt::LeftButton);
    else if (APasso == u"editar")
        QTest::mouseClick(testing::Ctl<QPushButton>(AView, "btnEditar"), Qt::LeftButton);
    else if (APasso == u"salvar")
        QTest::mouseClick(testing::Ctl<QPushButton>(AView, "btnSalvar"), Qt::LeftButton);
    else if (APasso == u"cancelar")
        QTest::mouseClick(testing::Ctl<QPushButton>(AView, "btnCancelar"), Qt::LeftButton);
    else if (APasso == u"voltar")
        QTest::mouseClick(testing::Ctl<QPushButton>(AView, "btnVoltar"), Qt::LeftButton);
    else if (APasso == u"pesquisar")
        QTest::mouseClick(testing::Ctl<QToolButton>(AView, "btnPesquisar"), Qt::LeftButton);
    else if (APasso == u"enter")
        QTest::keyClick(testing::Ctl<QListView>(AView, "ListView"), Qt::Key_Return);
    else if (APasso == u"digitar") {
        auto* e = AView->findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"));
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("Lodo"));
    } else
        QFAIL(qPrintable(u"passo desconhecido: "_qs + APasso));
}

} // namespace

class tst_ViewTemplate : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

private Q_SLOTS:
    // Builds the client configuration in the temporary directory against a shared pooler using
    // basic authentication. Every later test reads and writes its database through it.
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(options), QStringLiteral("3"));
    }
    // Clears the configuration directory so nothing keeps pointing at the temporary directory once
    // it is removed.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // Each row names a widget and the text it must show; for the search box that text is the
    // placeholder.
    void structure_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("texto");
        QTest::newRow("lblTitulo") << "lblTitulo"
                                   << "Cadastro de Matrizes";
        QTest::newRow("btnNovo") << "btnNovo"
                                 << "Novo";
        QTest::newRow("btnExcluir") << "btnExcluir"
                                    << "Excluir";
        QTest::newRow("btnImprimir") << "btnImprimir"
                                     << "Imprimir";
        QTest::newRow("btnEditar") << "btnEditar"
                                   << "Editar";
        QTest::newRow("btnCancelar") << "btnCancelar"
                                     << "Cancelar";
        QTest::newRow("btnSalvar") << "btnSalvar"
                                   << "Salvar";
        QTest::newRow("btnVoltar") << "btnVoltar"
                                   << "Voltar";
        QTest::newRow("edtPesquisa") << "edtPesquisa"
                                     << "Digite algo e pressione ENTER";
        QTest::newRow("chkStatus") << "chkStatus"
                                   << "Filtrar/Status Ativo";
    }
    // Every named control must sit under the RecBackgroud frame. Labels and buttons are compared
    // by text, and line edits by placeholder; any other widget type is compared as an empty
    // string.
    void structure()
    {
        QFETCH(QString, nome);
        QFETCH(QString, texto);
        seedMatrizes({});
        TViewMatrizTeste v;
        QWidget* w = v.findChild<QWidget*>(nome);
        QVERIFY2(w, qPrintable(nome));
        QVERIFY(testing::Ctl<QFrame>(&v, "RecBackgroud")->isAncestorOf(w));
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            shown = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            shown = e->placeholderText();
        QCOMPARE(shown, texto);
    }

    void pagesAndHeaders()
    {
        seedMatrizes({});
        TViewMatrizTeste v;
        QCOMPARE(TViewTemplate::kCaption, QStringLiteral("ViewTemplate"));
        // A new screen starts with status "1", matching the "Ativo" text of the filter box.
        QCOMPARE(v.Status(), QStringLiteral("1"));
        // Both tab bars are hidden, so only the screen's own code can switch pages.
        QVERIFY(testing::Ctl<QTabWidget>(&v, "TabControlMain")->tabBar()->isHidden());
        QVERIFY(testing::Ctl<QTabWidget>(&v, "TabControl")->tabBar()->isHidden());
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControlMain")->widget(0),
                 testing::Ctl<QWidget>(&v, "TabItemMain"));
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControl")->widget(0),
                 testing::Ctl<QWidget>(&v, "TabLista"));
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControl")->widget(1),
                 testing::Ctl<QWidget>(&v, "TabCadastro"));
        QVERIFY(testing::Ctl<QWidget>(&v, "TabCadastro")
                    ->isAncestorOf(testing::Ctl<QWidget>(&v, "LayoutCadastroEdit")));
        QVERIFY(testing::Ctl<QWidget>(&v, "lyFiltroData")->isHidden());
        QVERIFY(testing::Ctl<QWidget>(&v, "LayoutFiltro")->isHidden()); // the matrices have no status filter
        QCOMPARE(testing::Ctl<QAction>(&v, "acImprimir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    // The declared fields become direct children of the edit container (which the required-field
    // check walks), placed by the layout rows and marked as declared.
    void declaredRecordPage()
    {
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        auto* codigo = v.findChild<QLineEdit*>(QStringLiteral("edtCODIGO"));
        auto* descricao = v.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"));
        QVERIFY(codigo && descricao);
        QCOMPARE(codigo->parentWidget(), testing::Ctl<QWidget>(&v, "LayoutCadastroEdit"));
        QCOMPARE(descricao->parentWidget(), testing::Ctl<QWidget>(&v, "LayoutCadastroEdit"));
        QVERIFY(codigo->isReadOnly());
        QVERIFY(core::IsRequired(descricao));
        QCOMPARE(descricao->toolTip(), QStringLiteral("Descrição"));
        QVERIFY(!core::IsRequired(codigo));
        auto* grade = qobject_cast<QGridLayout*>(testing::Ctl<QWidget>(&v, "LayoutCadastroEdit")->layout());
        QVERIFY(grade);
        int rc, cc, rs, cs, rd, cd, sd, csd;
        grade->getItemPosition(grade->indexOf(codigo), &rc, &cc, &rs, &cs);
        grade->getItemPosition(grade->indexOf(descricao), &rd, &cd, &sd, &csd);
        QCOMPARE(rc, rd);
        QCOMPARE(cs, 1);
        QCOMPARE(cd, 1);
        // The "CODIGO DESCRICAO:3" row traced here: same row; CODIGO span 1; DESCRICAO starts at
        // column 1 with span 3.
        QCOMPARE(csd, 3);
        // Bound to the current record.
        QCOMPARE(descricao->text(), QStringLiteral("Solo"));
        // The read-only code shows whatever CODIGO the database assigned to the only row.
        QCOMPARE(codigo->text(), ValorSql(QStringLiteral("select CODIGO from cad_matriz")));
    }

    void listLinesAndIcon()
    {
        seedMatrizes({QStringLiteral("Solo"), QStringLiteral("Sedimento")});
        TViewMatrizTeste v;
        QCOMPARE(linhasDaLista(&v, 0), (QStringList{QStringLiteral("Solo"), QStringLiteral("Sedimento")}));
        const QString codigo =
            ValorSql(QStringLiteral("select CODIGO from cad_matriz where DESCRICAO = 'Solo'"));
        QCOMPARE(linhasDaLista(&v, 1).first(), QStringLiteral("Código: ") + codigo);
        QAbstractItemModel* m = testing::Ctl<QListView>(&v, "ListView")->model();
        // The list is bound to the entity's DataSetModel itself, so saves and deletes show up
        // without any copy being refreshed.
        QVERIFY(qobject_cast<data::DataSetModel*>(m)); // the entity's own model, no copy
        QVERIFY(!v.LinkListViewPadrao()->Icone(m->index(0, 0)).isNull());
        QVERIFY(v.LinkListViewPadrao()->Icone(m->index(1, 0)).isNull());
    }

    // Steps are comma separated and run in order through passo(). The expected value is the
    // estado() string, with "editando" as the page state while a record is inserted or edited.
    void transitions_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("esperado");
        const QStringList dois{QStringLiteral("Solo"), QStringLiteral("Sedimento")};
        const QString editando = QStringLiteral("TabCadastro rw: Salvar Cancelar Pesquisar Imprimir");
        QTest::newRow("inicio com registros") << dois << "" << kNavegaCom;
        QTest::newRow("inicio vazio") << QStringList() << "" << kNavegaVazia;
        QTest::newRow("novo") << dois << "novo" << editando;
        // Opening a record with Return shows the record page read only, with the same actions as
        // browsing.
        QTest::newRow("enter na lista")
            << dois << "enter" << QString(kNavegaCom).replace(u"TabLista"_qs, u"TabCadastro"_qs);
        QTest::newRow("editar") << dois << "enter,editar" << editando;
        QTest::newRow("voltar") << dois << "enter,voltar" << kNavegaCom;
        QTest::newRow("pesquisar") << dois << "pesquisar" << kNavegaCom;
        QTest::newRow("novo cancelar") << dois << "novo,cancelar" << kNavegaCom;
        QTest::newRow("editar salvar") << dois << "enter,editar,digitar,salvar" << kNavegaCom;
        QTest::newRow("editar cancelar") << dois << "enter,editar,cancelar" << kNavegaCom;
        // The switch inverts: extra actions disabled for lack of records come on in edit mode.
        QTest::newRow("vazia novo")
            << QStringList() << "novo"
            << "TabCadastro rw: Salvar Cancelar Pesquisar Adicional1 Adicional2 Adicional3";
        QTest::newRow("vazia novo cancelar") << QStringList() << "novo,cancelar" << kNavegaVazia;
        QTest::newRow("vazia primeiro registro") << QStringList() << "novo,digitar,salvar" << kNavegaCom;
        QTest::newRow("botoes desligados nao agem") << dois << "salvar,cancelar" << kNavegaCom;
    }
    // The screen is shown so that mouse clicks reach its buttons; SkipEmptyParts makes the
    // empty-step rows run no step at all.
    void transitions()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, passos);
        QFETCH(QString, esperado);
        core::TScriptedMessageDlg dlg;
        seedMatrizes(seed);
        TViewMatrizTeste v;
        v.show();
        for (const QString& p : passos.split(u',', Qt::SkipEmptyParts))
            passo(&v, p);
        QCOMPARE(estado(&v), esperado);
        QCOMPARE(dlg.Count(), 0);
    }

    // What save and cancel leave in the database.
    void saveAndCancelReachTheServer_data()
    {
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("novo salvar") << "novo,digitar,salvar" << L("Lodo|Solo");
        QTest::newRow("novo cancelar") << "novo,digitar,cancelar" << L("Solo");
        QTest::newRow("editar salvar") << "enter,editar,digitar,salvar" << L("Lodo");
        QTest::newRow("editar cancelar") << "enter,editar,digitar,cancelar" << L("Solo");
    }
    // Every row saves or cancels after typing "Lodo" over a single "Solo". The result is checked
    // both in the table and in the list, which is sorted before comparing because its row order is
    // not the SQL order.
    void saveAndCancelReachTheServer()
    {
        QFETCH(QString, passos);
        QFETCH(QStringList, esperado);
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        for (const QString& p : passos.split(u','))
            passo(&v, p);
        QCOMPARE(LinhasSql(QStringLiteral("select DESCRICAO from cad_matriz order by DESCRICAO")), esperado);
        QStringList lista = linhasDaLista(&v);
        lista.sort();
        QCOMPARE(lista, esperado);
        QCOMPARE(dlg.Count(), 0);
    }

    // After a save the list shows the saved record selected, not the first row.
    void savedRecordStaysSelected_data()
    {
        // With -1 a new record is inserted, giving four rows; with 1 the second seeded row
        // ("Solo") is edited, leaving three.
        QTest::addColumn<int>("linha"); // the row edited; -1: a new record
        QTest::newRow("novo") << -1;
        QTest::newRow("editado") << 1;
    }
    void savedRecordStaysSelected()
    {
        QFETCH(int, linha);
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Areia"), QStringLiteral("Solo"), QStringLiteral("Sedimento")});
        TViewMatrizTeste v;
        v.show();
        auto* lista = testing::Ctl<QListView>(&v, "ListView");
        if (linha < 0) {
            passo(&v, QStringLiteral("novo"));
        } else {
            lista->setCurrentIndex(lista->model()->index(linha, 0));
            passo(&v, QStringLiteral("enter"));
            passo(&v, QStringLiteral("editar"));
        }
        passo(&v, QStringLiteral("digitar"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(lista->model()->rowCount(), linha < 0 ? 4 : 3);
        // The current index, not row 0, must hold the saved text, and the dataset cursor must sit
        // on the same record.
        QCOMPARE(v.LinkListViewPadrao()->Textos(lista->currentIndex()).value(0), QStringLiteral("Lodo"));
        QCOMPARE(v.Entidade()->DataSet()->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                 QStringLiteral("Lodo"));
    }

    // Saving a new record with the required DESCRICAO empty leaves the page, the Insert state and
    // the table untouched, and shows one message naming the field by its label.
    void saveWithRequiredEmptyChangesNothing()
    {
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        passo(&v, QStringLiteral("novo"));
        const QString antes = estado(&v);
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(estado(&v), antes);
        QCOMPARE(v.Entidade()->DataSet()->state(), data::DataSet::State::Insert);
        QCOMPARE(matrizes(), 1);
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Body, QStringLiteral("O campo, Descrição, precisa ser preenchido!"));
        // Filling it in lets the same record through.
        passo(&v, QStringLiteral("digitar"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(estado(&v), kNavegaCom);
        QCOMPARE(matrizes(), 2);
    }

    // The search field kind: the hidden key is what is required; the button's callback fills it.
    void searchFieldKind()
    {
        core::TScriptedMessageDlg dlg;
        seedMatrizes({});
        TViewMatrizPesquisa v;
        v.show();
        auto* chave = v.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"));
        auto* rotulo = v.findChild<QLabel*>(QStringLiteral("lblDESCRICAODescricao"));
        auto* botao = v.findChild<QToolButton*>(QStringLiteral("btnPesquisaDESCRICAO"));
        QVERIFY(chave && rotulo && botao);
        QVERIFY(chave->isHidden());
        QCOMPARE(chave->parentWidget(), testing::Ctl<QWidget>(&v, "LayoutCadastroEdit"));
        QVERIFY(!botao->isEnabled()); // browse: the container is read only
        passo(&v, QStringLiteral("novo"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Body,
                 QStringLiteral("O campo, Matriz escolhida, precisa ser preenchido!"));
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(rotulo->text(), QStringLiteral("Escolhida"));
        QCOMPARE(chave->text(), QStringLiteral("Escolhida"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(ValorSql(QStringLiteral("select DESCRICAO from cad_matriz")), QStringLiteral("Escolhida"));
    }

    // "nao" keeps both rows. "sim" removes "Sedimento", the first row, which is the one Return
    // opened.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("nao") << false << L("Sedimento|Solo");
        QTest::newRow("sim") << true << L("Solo");
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, sim);
        QFETCH(QStringList, esperado);
        // The constructor flag is the answer the scripted dialog gives to the delete question.
        core::TScriptedMessageDlg dlg(sim);
        seedMatrizes({QStringLiteral("Sedimento"), QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        passo(&v, QStringLiteral("enter")); // on the record page; delete takes the user back
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnExcluir"), Qt::LeftButton);
        QCOMPARE(dlg.Count(), 1);
        QVERIFY(dlg.Shown().first().AsQuestion);
        const core::MessageDlgRequest asked = dlg.Shown().first();
        QCOMPARE(asked.Title, QStringLiteral("Banco de dados"));
        QCOMPARE(asked.Question, QStringLiteral("Deseja realmente excluir este registro?"));
        QCOMPARE(
            asked.Body,
            QStringLiteral("Caso confirme, o registro será excluído permanentemente do banco de dados."));
        QCOMPARE(asked.Icon, core::TMsgIcon::Question);
        QCOMPARE(asked.Type, core::TMsgType::Question);
        // After the question the screen is back on the list in browse state whatever the answer,
        // and the list matches the table.
        QCOMPARE(linhasDaLista(&v), esperado);
        QCOMPARE(matrizes(), esperado.size());
        QCOMPARE(estado(&v), kNavegaCom);
    }

    // Delete is clicked straight from the list, since kNavegaCom has Excluir enabled while a
    // record exists. Removing the last row must leave the empty-list state, with record actions
    // off.
    void deleteLastRecordDisablesRecordActions()
    {
        core::TScriptedMessageDlg dlg(true);
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnExcluir"), Qt::LeftButton);
        // Only the question: a failed delete would show its message after it.
        QVERIFY2(dlg.Count() == 1, qPrintable(dlg.Shown().last().Title + u": " + dlg.Shown().last().Body));
        QCOMPARE(matrizes(), 0);
        QCOMPARE(estado(&v), kNavegaVazia);
    }

    // The search text goes to the single parameter wrapped in "%" on both sides. The expected rows
    // show the match is case and accent tolerant and can hit the middle of a word. An empty text
    // becomes "%%" and lists everything.
    void searchWrapsTextInPercent_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("meio da palavra") << "dim" << L("Sedimento");
        QTest::newRow("inicio") << u"Ág"_qs << L("Água Bruta");
        QTest::newRow("sem diferenca de caixa") << "SOLO" << L("Solo");
        QTest::newRow("vazio lista tudo") << "" << L("Água Bruta|Sedimento|Solo");
        QTest::newRow("nada") << "xyz" << QStringList{};
    }
    void searchWrapsTextInPercent()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Água Bruta"), QStringLiteral("Sedimento"), QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        testing::Ctl<QLineEdit>(&v, "edtPesquisa")->setText(texto);
        QTest::keyClick(testing::Ctl<QLineEdit>(&v, "edtPesquisa"), Qt::Key_Return);
        QCOMPARE(linhasDaLista(&v), esperado);
        const data::ParamList sent = v.Entidade()->DataSet()->Params();
        QCOMPARE(sent.size(), 1);
        // The parameter carries the name given to Pesquisa() in TViewMatrizTeste.
        QCOMPARE(sent.first().name, QStringLiteral("Descricao"));
        QCOMPARE(sent.first().value.toString(), QStringLiteral("%") + texto + QStringLiteral("%"));
        // Record actions follow what the search found.
        QCOMPARE(testing::Ctl<QAction>(&v, "acExcluir")->isEnabled(), !esperado.isEmpty());
        QCOMPARE(dlg.Count(), 0);
    }

    // Two employees, one with STATUS 1 and one with 0. Each click on the check box flips its text
    // and Status() between "1" and "0" and reloads the list with only the matching rows.
    void statusFilter()
    {
        core::TScriptedMessageDlg dlg;
        ExecutarSql(QStringLiteral("delete from cad_funcionarios"));
        ExecutarSql(QStringLiteral(
            "insert into cad_funcionarios (NOME, STATUS) values ('Ana Ativa', 1), ('Bruno Inativo', 0)"));
        TViewFuncionarioTeste v;
        v.show();
        QVERIFY(!testing::Ctl<QWidget>(&v, "LayoutFiltro")->isHidden());
        QCOMPARE(linhasDaLista(&v), QStringList{QStringLiteral("Ana Ativa")});
        testing::Ctl<QCheckBox>(&v, "chkStatus")->click();
        QCOMPARE(testing::Ctl<QCheckBox>(&v, "chkStatus")->text(),
                 QStringLiteral("Filtrar/Status Desativado"));
        QCOMPARE(v.Status(), QStringLiteral("0"));
        QCOMPARE(linhasDaLista(&v), QStringList{QStringLiteral("Bruno Inativo")});
        testing::Ctl<QCheckBox>(&v, "chkStatus")->click();
        QCOMPARE(testing::Ctl<QCheckBox>(&v, "chkStatus")->text(), QStringLiteral("Filtrar/Status Ativo"));
        QCOMPARE(v.Status(), QStringLiteral("1"));
        QCOMPARE(linhasDaLista(&v), QStringList{QStringLiteral("Ana Ativa")});
        QCOMPARE(dlg.Count(), 0);
    }

    // Return opens the record page even on an empty list. A double click at (40, 20) opens it only
    // when a row lies there, so on an empty list the page stays on TabLista.
    void listKeys_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("enter vazia") << QStringList() << "enter"
                                     << "TabCadastro";
        QTest::newRow("enter com registro") << L("Solo") << "enter"
                                            << "TabCadastro";
        QTest::newRow("duplo clique vazia") << QStringList() << "duplo"
                                            << "TabLista";
        QTest::newRow("duplo clique com registro") << L("Solo") << "duplo"
                                                   << "TabCadastro";
    }
    void listKeys()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, gesto);
        QFETCH(QString, pagina);
        seedMatrizes(seed);
        TViewMatrizTeste v;
        v.show();
        if (gesto == u"enter")
            QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Enter);
        else
            QTest::mouseDClick(testing::Ctl<QListView>(&v, "ListView")->viewport(), Qt::LeftButton, {},
                               QPoint(40, 20));
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControl")->currentWidget()->objectName(), pagina);
    }

    // The record page shows the row picked in the list.
    void listPicksTheRecord()
    {
        seedMatrizes({QStringLiteral("Solo"), QStringLiteral("Sedimento"), QStringLiteral("Lodo")});
        TViewMatrizTeste v;
        v.show();
        testing::Ctl<QListView>(&v, "ListView")
            ->setCurrentIndex(testing::Ctl<QListView>(&v, "ListView")->model()->index(2, 0));
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        QCOMPARE(v.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"))->text(), QStringLiteral("Lodo"));
    }

    // The window must be active for focus changes to take effect, hence the wait before focusing
    // CODIGO. Return in a record field then moves focus to the next declared field, DESCRICAO.
    void enterMovesToNextControl()
    {
        seedMatrizes({});
        TViewMatrizTeste v;
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        passo(&v, QStringLiteral("novo"));
        auto* codigo = v.findChild<QLineEdit*>(QStringLiteral("edtCODIGO"));
        auto* descricao = v.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"));
        codigo->setFocus();
        QTRY_VERIFY(codigo->hasFocus());
        QTest::keyClick(codigo, Qt::Key_Return);
        QVERIFY(descricao->hasFocus());
    }

    // The first trigger runs the hook once. Reseeding empty and searching again disables the extra
    // actions. A disabled QAction ignores trigger(), so the counter stays at 1.
    void extraActionRunsItsHook()
    {
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        testing::Ctl<QAction>(&v, "acAdicional1")->trigger();
        QCOMPARE(v.Adicionais, 1);
        seedMatrizes({});
        testing::Ctl<QAction>(&v, "acPesquisar")
            ->trigger(); // the list is empty now: the extra actions go off
        testing::Ctl<QAction>(&v, "acAdicional1")->trigger();
        QCOMPARE(v.Adicionais, 1);
    }

    // A list whose search was cancelled (closed, as a cancelled open leaves it) still takes "Novo".
    void novoAfterCancelledSearch()
    {
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        v.Entidade()->DataSet()->Close();
        passo(&v, QStringLiteral("novo"));
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(v.Entidade()->DataSet()->state(), data::DataSet::State::Insert);
        passo(&v, QStringLiteral("digitar"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(LinhasSql(QStringLiteral("select DESCRICAO from cad_matriz order by DESCRICAO")),
                 L("Lodo|Solo"));
    }

    // A value typed and, without leaving its box, saved or used by an action is in the record.
    void typedValueReachesTheAction_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("clique em Salvar") << "clique";
        QTest::newRow("acao Salvar (tecla, menu)") << "acao";
        QTest::newRow("acao da tela") << "extra";
    }
    void typedValueReachesTheAction()
    {
        QFETCH(QString, como);
        core::TScriptedMessageDlg dlg;
        ExecutarSql(QStringLiteral("delete from cad_parametros"));
        TViewParametroTeste v;
        v.show();
        passo(&v, QStringLiteral("novo"));
        digitar(v.findChild<QLineEdit*>(QStringLiteral("edtPARAMETRO")), QStringLiteral("pH"));
        auto* valor = v.findChild<QLineEdit*>(QStringLiteral("edtCUSTO"));
        digitar(valor, QStringLiteral("100,00"));
        if (como == u"clique")
            QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnSalvar"), Qt::LeftButton);
        else if (como == u"acao")
            testing::Ctl<QAction>(&v, "acSalvar")->trigger();
        else
            testing::Ctl<QAction>(&v, "acAdicional1")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // The extra action saves nothing, so only the record value and the untouched box text are
        // checked before returning.
        if (como == u"extra") {
            QCOMPARE(v.CustoNoExtra, QStringLiteral("100"));
            QCOMPARE(valor->text(), QStringLiteral("100,00"));
            return;
        }
        QCOMPARE(v.CustoVisto, QStringLiteral("100"));
        QCOMPARE(ValorSql(QStringLiteral("select CUSTO from cad_parametros")).toDouble(), 100.0);
    }

    // A money typo is the user's mistake: a plain warning naming the box by its label, the text
    // kept and drawn invalid, nothing saved; not an internal error with a log path.
    void typoIsAWarningNamingTheLabel()
    {
        core::TScriptedMessageDlg dlg;
        ExecutarSql(QStringLiteral("delete from cad_parametros"));
        TViewParametroTeste v;
        v.show();
        passo(&v, QStringLiteral("novo"));
        digitar(v.findChild<QLineEdit*>(QStringLiteral("edtPARAMETRO")), QStringLiteral("pH"));
        auto* valor = v.findChild<QLineEdit*>(QStringLiteral("edtCUSTO"));
        digitar(valor, QStringLiteral("10x"));
        passo(&v, QStringLiteral("salvar"));
        QCOMPARE(dlg.Count(), 1);
        const core::MessageDlgRequest aviso = dlg.Shown().first();
        QCOMPARE(aviso.Title, QStringLiteral("Tervalis"));
        QCOMPARE(aviso.Icon, core::TMsgIcon::Attention);
        QCOMPARE(aviso.Body, QStringLiteral("'10x' não é um valor válido para o campo Valor."));
        QVERIFY(!aviso.Question.contains(QStringLiteral(".log")));
        QCOMPARE(valor->text(), QStringLiteral("10x"));
        QVERIFY(valor->property("invalido").toBool());
        // Drawn invalid on screen too: the red border wins over the record page's other looks.
        const QImage caixa = valor->grab().toImage();
        const QColor borda = caixa.pixelColor(caixa.width() / 2, 0);
        QVERIFY2(borda.red() > 150 && borda.green() < 90 && borda.blue() < 90, qPrintable(borda.name()));
        QCOMPARE(v.Entidade()->DataSet()->state(), data::DataSet::State::Insert);
        QCOMPARE(ValorSql(QStringLiteral("select count(*) from cad_parametros")).toInt(), 0);
    }

    // A CPF/CNPJ box is checked on leaving it and on save; an invalid number is stored only when
    // the user confirms. The alphanumeric CNPJ is valid when its check digits are.
    void cnpjCheckedOnLeaveAndSave_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("aviso"); // empty: valid
        QTest::addColumn<bool>("salvo");
        const QString invalido = QStringLiteral("CNPJ inválido. Verifique e tente novamente.");
        QTest::newRow("numerico valido") << "11.222.333/0001-81" << false << "" << true;
        QTest::newRow("alfanumerico valido") << "12.ABC.345/01DE-35" << false << "" << true;
        QTest::newRow("numerico invalido, nao salva") << "11.222.333/0001-82" << false << invalido << false;
        QTest::newRow("alfanumerico invalido, confirma") << "12.ABC.345/01DE-36" << true << invalido << true;
        QTest::newRow("CPF invalido")
            << "123.456.789-00" << true << "CPF inválido. Verifique e tente novamente." << true;
    }
    // The screen must be active so that moving focus really makes the CNPJ box lose focus.
    void cnpjCheckedOnLeaveAndSave()
    {
        QFETCH(QString, cnpj);
        QFETCH(bool, confirma);
        QFETCH(QString, aviso);
        QFETCH(bool, salvo);
        core::TScriptedMessageDlg dlg;
        ExecutarSql(QStringLiteral("delete from cad_fornecedor"));
        TViewFornecedorTeste v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        passo(&v, QStringLiteral("novo"));
        digitar(v.findChild<QLineEdit*>(QStringLiteral("edtRAZAO_SOCIAL")), QStringLiteral("Acme"));
        auto* caixa = v.findChild<QLineEdit*>(QStringLiteral("edtCNPJ"));
        caixa->setFocus();
        digitar(caixa, cnpj);
        // Leaving the box.
        v.findChild<QLineEdit*>(QStringLiteral("edtTELEFONE"))->setFocus();
        // qWait(0) processes pending events so the box's focus-out check has run before its flag
        // and message are read.
        QTest::qWait(0);
        QCOMPARE(caixa->property("invalido").toBool(), !aviso.isEmpty());
        QCOMPARE(dlg.Count(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty()) {
            QCOMPARE(dlg.Shown().first().Question, aviso);
            QCOMPARE(dlg.Shown().first().Icon, core::TMsgIcon::Attention);
        }
        // Clear() drops the leave-time message, so the checks below count only what the save asks,
        // and Answer() sets the reply to that question.
        dlg.Clear();
        dlg.Answer(confirma);
        passo(&v, QStringLiteral("salvar"));
        if (aviso.isEmpty()) {
            QCOMPARE(dlg.Count(), 0);
        } else {
            QCOMPARE(dlg.Count(), 1);
            QVERIFY(dlg.Shown().first().AsQuestion);
            QCOMPARE(dlg.Shown().first().Question, aviso);
        }
        QCOMPARE(ValorSql(QStringLiteral("select count(*) from cad_fornecedor where CNPJ = :C"),
                          {{QStringLiteral("C"), cnpj}})
                     .toInt(),
                 salvo ? 1 : 0);
        // An unconfirmed invalid number keeps the record in Insert; a saved one returns the
        // dataset to Browse.
        QCOMPARE(v.Entidade()->DataSet()->state(),
                 salvo ? data::DataSet::State::Browse : data::DataSet::State::Insert);
    }

    // An impossible date stays as typed, drawn invalid, and refuses the save with a warning naming
    // the box; a real date goes through.
    void impossibleDateStays_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valida");
        QTest::newRow("31/02/2026") << "31022026" << false;
        QTest::newRow("29/02/2025") << "29022025" << false;
        QTest::newRow("28/02/2026") << "28022026" << true;
    }
    void impossibleDateStays()
    {
        QFETCH(QString, data);
        QFETCH(bool, valida);
        core::TScriptedMessageDlg dlg;
        ExecutarSql(QStringLiteral("delete from cad_patrimonio"));
        TViewPatrimonioTeste v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        passo(&v, QStringLiteral("novo"));
        digitar(v.findChild<QLineEdit*>(QStringLiteral("edtOBJETO")), QStringLiteral("Balanca"));
        auto* caixa = v.findChild<QDateEdit*>(QStringLiteral("dtDATA_COMPRA"));
        QVERIFY(caixa);
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Home);
        QTest::keyClicks(caixa, data);
        // Leaving with Tab, as a user does: an impossible date goes on to the next box as it is (the
        // control would only move to its next part and bring the old date back).
        if (valida)
            v.findChild<QLineEdit*>(QStringLiteral("edtSERIE"))->setFocus();
        else
            QTest::keyClick(caixa, Qt::Key_Tab);
        QTest::qWait(0);
        QVERIFY(v.findChild<QLineEdit*>(QStringLiteral("edtSERIE"))->hasFocus());
        const QString mostrado = data.left(2) + u'/' + data.mid(2, 2) + u'/' + data.mid(4);
        QCOMPARE(caixa->text(), mostrado);
        QCOMPARE(caixa->property("invalido").toBool(), !valida);
        passo(&v, QStringLiteral("salvar"));
        if (valida) {
            QCOMPARE(dlg.Count(), 0);
            // The stored date is formatted back to dd/mm/yyyy in SQL so it can be compared with
            // the text shown.
            QCOMPARE(
                ValorSql(QStringLiteral("select date_format(DATA_COMPRA, '%d/%m/%Y') from cad_patrimonio")),
                mostrado);
            return;
        }
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Title, QStringLiteral("Tervalis"));
        QCOMPARE(dlg.Shown().first().Body,
                 u"'"_qs + mostrado + u"' não é uma data válida para o campo Data da compra."_qs);
        QCOMPARE(caixa->text(), mostrado);
        QCOMPARE(ValorSql(QStringLiteral("select count(*) from cad_patrimonio")).toInt(), 0);
    }

    // Closing a screen with unsaved typing asks first; "no" keeps the screen and the typing.
    void closeWithChangesAsks_data()
    {
        QTest::addColumn<bool>("descarta");
        QTest::newRow("descarta") << true;
        QTest::newRow("mantem") << false;
    }
    // Escape right after "novo" with nothing typed closes at once and asks nothing. The screen is
    // then reopened, the insert cancelled and redone with "Lodo" typed, so the second Escape has
    // changes to ask about. With "descarta" the screen closes and nothing is stored; otherwise it
    // stays open with the text kept, and saving adds the second row.
    void closeWithChangesAsks()
    {
        QFETCH(bool, descarta);
        core::TScriptedMessageDlg dlg;
        seedMatrizes({QStringLiteral("Solo")});
        TViewMatrizTeste v;
        v.show();
        // Nothing typed: Escape closes without a word.
        passo(&v, QStringLiteral("novo"));
        QTest::keyClick(testing::Ctl<QLineEdit>(&v, "edtDESCRICAO"), Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(dlg.Count(), 0);
        v.show();
        passo(&v, QStringLiteral("cancelar"));
        passo(&v, QStringLiteral("novo"));
        passo(&v, QStringLiteral("digitar"));
        dlg.Answer(descarta);
        QTest::keyClick(testing::Ctl<QLineEdit>(&v, "edtDESCRICAO"), Qt::Key_Escape);
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Question, QStringLiteral("Descartar as alterações?"));
        QVERIFY(dlg.Shown().first().AsQuestion);
        QCOMPARE(v.isVisible(), !descarta);
        if (!descarta) {
            QCOMPARE(testing::Ctl<QLineEdit>(&v, "edtDESCRICAO")->text(), QStringLiteral("Lodo"));
            passo(&v, QStringLiteral("salvar"));
            QCOMPARE(matrizes(), 2);
        } else {
            QCOMPARE(matrizes(), 1);
        }
    }

    // The export's progress box is gone by the time the user is told the list was written: left
    // behind, it would show itself (modal) seconds later.
    void exportLeavesNoProgressBox()
    {
        seedMatrizes({QStringLiteral("Solo"), QStringLiteral("Lodo")});
        const QString arquivo = FDir.filePath(QStringLiteral("matrizes.csv"));
        views::EscolherArquivoCsv() = [&](QWidget*, const QString&) { return arquivo; };
        int caixasNoAviso = -1;
        QStringList avisos;
        const auto anterior = core::SetMessageDlgPresenter([&](const core::MessageDlgRequest& r) {
            avisos << r.Question;
            caixasNoAviso = 0;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == u"dlgExportar")
                    ++caixasNoAviso;
            return true;
        });
        {
            TViewMatrizTeste v;
            v.show();
            testing::Ctl<QAction>(&v, "acExportar")->trigger();
            QTRY_COMPARE(avisos, QStringList{QStringLiteral("Lista exportada.")});
            QCOMPARE(caixasNoAviso, 0);
        }
        core::SetMessageDlgPresenter(anterior);
        QVERIFY(QFile::exists(arquivo));
    }

    // Escape in the search box, with nothing being edited, hides a stand-alone screen.
    void escapeCloses()
    {
        seedMatrizes({});
        TViewMatrizTeste v;
        v.show();
        QTest::keyClick(testing::Ctl<QLineEdit>(&v, "edtPesquisa"), Qt::Key_Escape);
        QVERIFY(!v.isVisible());
    }

    // Inside the main window's tabs, Escape closes the tab the way its close button does.
    void escapeClosesItsTab()
    {
        seedMatrizes({});
        QTabWidget abas;
        QStringList fechadas;
        auto gerenciador = controllers::TControllerGerenciadorForm::New(
            &abas, [&](QObject* ASender) { fechadas << ASender->property("TagString").toString(); });
        gerenciador->AddForm(QStringLiteral("Matriz"), [] { return new TViewMatrizTeste; });
        abas.show();
        auto* v = qobject_cast<TViewTemplate*>(gerenciador->GetForm(QStringLiteral("Matriz")));
        QVERIFY(v);
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Escape);
        QTRY_COMPARE(fechadas, QStringList{QStringLiteral("Matriz")});
        gerenciador->RemoveForm(QStringLiteral("Matriz"));
    }
};

// Creates the QApplication and runs every private slot of tst_ViewTemplate, with initTestCase()
// first and cleanupTestCase() last.
QTEST_MAIN(tst_ViewTemplate)
#include "tst_view_template.moc"
