// The case tables are written as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/Money.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "reports/documents/TModelRelatorio.h"
#include "views/input/TViewInput.h"
#include "views/main/TViewRegistro.h"
#include "views/propostas/TViewPortariaParametros.h"
#include "views/propostas/TViewPropostaComercial.h"
#include "views/propostas/TViewPropostaConsideracao.h"
#include "views/propostas/TViewPropostaParametros.h"
#include "views/propostas/TViewPropostaPontoColeta.h"
#include "views/propostas/TViewResolucao.h"
#include "views/search/TViewPesquisa.h"
#include "views/template/TLinkListViewPadrao.h"
#include "views/template/TProgressoBarra.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace tervalis;
using testing::NaJanela;
using views::TViewTemplate;

namespace {

using testing::ExecutarSql;
using testing::ValorSql;

// Drives the proposal and regulation screens through their widgets against a pooler with demo
// data, and checks the lists, the messages shown and the rows written to the database. The helpers
// read a screen's field or list lines, type into form controls and answer the modal input and
// search dialogs that a click opens. The test class keeps one tab widget and one forms controller
// for all cases, and abrir rebuilds a screen fresh for each case. Cases seed their own proposals
// through SQL with proposta, so they rest on the demo rows and not on each other. Every case reads
// the messages recorded by its own TScriptedMessageDlg.
QString campo(TViewTemplate* AView, const QString& ANome)
{
    return AView->Entidade()->DataSet()->FieldByName(ANome)->AsString();
}

QStringList linhas(TViewTemplate* AView)
{
    // Each row becomes the text lines the list draws for it, joined with '|'. A row is then one
    // string, like "Laticínios Boa Vista Ltda|PC-2024/002|<date>|QTD Amostras: 1|Data Proposta:
    // <date>".
    QStringList out;
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).join(u'|');
    return out;
}

// A button of the screen; the screen's content may live in a main-window tab by now.
QToolButton* botao(TViewTemplate* AView, const char* ANome)
{
    // Null when the frame holds no button of that name; lista checks for it, the other callers use
    // the result directly.
    return testing::Ctl<QFrame>(AView, "RecBackgroud")->findChild<QToolButton*>(QString::fromLatin1(ANome));
}

void digitar(TViewTemplate* AView, const QString& ACampo, const QString& ATexto)
{
    // The control is found by field name in the screen's form. QVERIFY2 fails with the field name,
    // and returns, when it is missing or not a line edit.
    auto* e = qobject_cast<QLineEdit*>(AView->Formulario().Controle(ACampo));
    QVERIFY2(e, qPrintable(ACampo));
    // Selecting first makes the typing replace the value: "25 km" followed by "40 km" gives "40
    // km", not "25 km40 km".
    e->selectAll();
    QTest::keyClicks(e, ATexto);
}

// Answers the copy prompt: the typed text and OK, or Cancel when ATexto is null.
bool responderEntrada(const std::function<void()>& AAcao, const QString& ATexto)
{
    return NaJanela<views::TViewInput>(AAcao, [ATexto](views::TViewInput* d) {
        // Only a null string cancels; an empty one would be typed and confirmed.
        if (ATexto.isNull()) {
            d->btnCancelarClick();
            return;
        }
        d->edtInput->setText(ATexto);
        d->btnOKClick();
    });
}

// Picks the search dialog's item whose first line is ANome.
bool escolherNaPesquisa(const std::function<void()>& AAcao, const QString& ANome)
{
    return NaJanela<views::TViewPesquisa>(AAcao, [ANome](views::TViewPesquisa* d) {
        auto* lista = d->findChild<QListView*>();
        // The loop does not stop at a match, so when several rows carry ANome the last one stays
        // current.
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            if (lista->model()->index(r, 0).data().toString() == ANome)
                lista->setCurrentIndex(lista->model()->index(r, 0));
        d->Selecionar();
        // If Selecionar left the dialog open, reject closes it so no modal dialog stays up.
        if (d->isVisible())
            d->reject();
    });
}

QList<core::MessageDlgRequest> comIcone(const core::TScriptedMessageDlg& ADlg, core::TMsgIcon AIcone)
{
    // Keeps the shown order, so first() is the earliest message with that icon; cases use it to
    // tell success messages (Like) from errors.
    QList<core::MessageDlgRequest> out;
    for (const auto& m : ADlg.Shown())
        if (m.Icon == AIcone)
            out << m;
    return out;
}

} // namespace

class tst_ViewPropostas : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Hosts every screen FForms opens. It is owned here and deleted in cleanupTestCase after
    // FForms is released.
    QTabWidget* FAbas = nullptr;
    controllers::iControllerFormsPtr FForms;
    // Read in initTestCase: client CLI001, the lowest matrix code and the 357/2005 regulation.
    QString FCliente, FMatriz, FPortaria; // demo rows the cases use
    // Parameter rows of FPortaria; a fill from that regulation must add exactly this many.
    int FParametrosPortaria = 0;
    // Points to the shared pooler and does not own it.
    testing::PoolerProcess* FPooler = nullptr;

    // Opens a screen as the menu and the side button do.
    template <class T> T* abrir(const QString& AChave)
    {
        // Removing the old screen and running the deferred deletions it posted gives each case a
        // new screen, not one an earlier case left mid-edit or on another tab.
        FForms->RemoveForm(AChave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only two keys are told apart: any key but Proposta opens the regulation screen.
        if (AChave == controllers::FormKeys::Proposta)
            FForms->Proposta();
        else
            FForms->PortariaResolucao();
        // Null when the form under the key is not a T.
        auto* v = dynamic_cast<T*>(FForms->GetForm(AChave));
        return v;
    }

    // A proposal dated today with one point (mark AMarca) of the demo regulation, no parameters.
    QString proposta(const QString& ANumero, const QString& AMarca = "N")
    {
        // Each case starts from its own proposal: one left by an earlier row goes first.
        const QString antiga = "(select CODIGO from proposta_comercial where N_PROPOSTA = :N)";
        const data::ParamList numero{{"N", ANumero}};
        // Child rows go before the proposal row: the subquery finds the old proposal by its
        // number, so deleting that row first would leave the children behind.
        ExecutarSql("delete from proposta_parametro where COD_PROPOSTA_COMERCIAL in " + antiga, numero);
        ExecutarSql("delete from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL in " + antiga, numero);
        ExecutarSql("delete from proposta_consideracao where COD_PROPOSTA in " + antiga, numero);
        ExecutarSql("delete from proposta_comercial where N_PROPOSTA = :N", numero);
        // ExecutarSql's result is taken as the new proposal's code and passed to the point insert.
        // VLOR_PROPOSTA 500 differs from the point's total of 80.
        const QString p =
            ExecutarSql("insert into proposta_comercial set N_PROPOSTA = :N, DATA = CURRENT_DATE, "
                        "COD_CLIENTE = :C, QTD_PONTO = '1', VLOR_PROPOSTA = 500",
                        {{"N", ANumero}, {"C", FCliente}});
        // One point: total 80, identifier AB12CD, bottle F-9, location "Poço " plus the number.
        // ADD_PARAMETRO takes AMarca, "N" by default.
        ExecutarSql(
            "insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = :L, "
            "COD_MATRIZ = :M, COD_PORTARIA = :R, COD_IDENTIFICADOR = 'AB12CD', ADD_PARAMETRO = :A, "
            "ID_FRASCO = 'F-9', VLR_UNITARIO = 80, VLR_TOTAL = 80",
            {{"P", p}, {"L", QString("Poço " + ANumero)}, {"M", FMatriz}, {"R", FPortaria}, {"A", AMarca}});
        return p;
    }

    // The proposal screen listing ANumero, with it selected.
    views::TViewPropostaComercial* listar(const QString& ANumero)
    {
        auto* v = abrir<views::TViewPropostaComercial>(controllers::FormKeys::Proposta);
        testing::Ctl<QLineEdit>(v, "edtPesquisa")->setText(ANumero);
        // Return runs the search, so the list holds the seeded proposal.
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Return);
        return v;
    }

    views::TViewPropostaPontoColeta* pontos(views::TViewPropostaComercial* AView)
    {
        // acAdicional2 opens the collection points detail. It is read back under its key and is
        // null if it did not open.
        testing::Ctl<QAction>(AView, "acAdicional2")->trigger();
        return dynamic_cast<views::TViewPropostaPontoColeta*>(
            std::static_pointer_cast<controllers::TControllerFormsByEvents>(AView->Eventos())
                ->GetForm(controllers::DetailKeys::PropostaPontoColeta));
    }

    // The client's settings: the fixture's pooler at APorta.
    void configurar(int APorta)
    {
        // Copies the pooler's destination and replaces only the port.
        auto destino = testing::DestinoPooler::De(*FPooler);
        destino.port = APorta;
        testing::ConfigurarCliente(destino);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase ends the whole run.
        QVERIFY(FDir.isValid());
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        // sharedPooler returns a reference; FPooler keeps its address.
        FPooler = &testing::sharedPooler(options);
        // The proposal's forms are rendered (to an answered preview).
        QVERIFY(testing::CopiarRelatorios(QStringLiteral(TERVALIS_REPORT_TEMPLATES), FDir.path()));
        testing::PrepararCliente(FDir.path(), *FPooler, QStringLiteral("3"));
        views::RegistrarViews();
        FAbas = new QTabWidget;
        FAbas->resize(1200, 800);
        // Screens the controller opens become tabs of FAbas.
        FForms = controllers::TControllerForms::New(FAbas, nullptr);
        FCliente = ValorSql("select CODIGO from cad_clientes where COD_INTERNO = 'CLI001'");
        FMatriz = ValorSql("select min(CODIGO) from cad_matriz");
        FPortaria = ValorSql("select CODIGO from cad_portaria where DESCRICAO like '%357/2005%'");
        FParametrosPortaria =
            ValorSql("select count(*) from cad_portaria_param where COD_PORTARIA = :R", {{"R", FPortaria}})
                .toInt();
        // The run stops here if a demo row the cases use is missing.
        QVERIFY(!FCliente.isEmpty() && !FMatriz.isEmpty() && FParametrosPortaria > 0);
    }
    void cleanupTestCase()
    {
        // Teardown runs in the reverse of initTestCase: the controller first, then the tab widget
        // it was built on.
        FForms.reset();
        delete FAbas;
        // Resets the configuration directory before FDir, a temporary folder, is removed with the
        // object.
        config::TModelConfiguracao::SetDirectory(QString());
    }

    // The list: its lines, the default date range, and the extra and print actions enabled exactly
    // when the search leaves records.
    void lista_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QStringList>("itens");
        // The demo proposals are dated three days and one day back, inside the default seven-day
        // range. Each row's date appears twice: as the third line and after "Data Proposta: ".
        QTest::newRow("demo proposals in the last week")
            << "PC-2024"
            << QStringList{"Mineração Serra Azul S.A.|PC-2024/001|" +
                               QDate::currentDate().addDays(-3).toString("dd/MM/yyyy") +
                               "|QTD Amostras: 2|Data Proposta: " +
                               QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"),
                           "Laticínios Boa Vista Ltda|PC-2024/002|" +
                               QDate::currentDate().addDays(-1).toString("dd/MM/yyyy") +
                               "|QTD Amostras: 1|Data Proposta: " +
                               QDate::currentDate().addDays(-1).toString("dd/MM/yyyy")};
        QTest::newRow("by client name")
            << "boa vista"
            << QStringList{"Laticínios Boa Vista Ltda|PC-2024/002|" +
                           QDate::currentDate().addDays(-1).toString("dd/MM/yyyy") +
                           "|QTD Amostras: 1|Data Proposta: " +
                           QDate::currentDate().addDays(-1).toString("dd/MM/yyyy")};
        // Nothing matches, so every extra button below must be disabled.
        QTest::newRow("nothing found") << "nenhuma-proposta" << QStringList();
    }
    void lista()
    {
        QFETCH(QString, busca);
        QFETCH(QStringList, itens);
        core::TScriptedMessageDlg dlg;
        auto* v = abrir<views::TViewPropostaComercial>(controllers::FormKeys::Proposta);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), "Proposta Comercial");
        QCOMPARE(testing::Ctl<QLabel>(v, "lblTitulo")->text(), "Proposta Comercial");
        // The default range runs from seven days back to today.
        QCOMPARE(testing::Ctl<QDateEdit>(v, "DataInicial")->date(), QDate::currentDate().addDays(-7));
        QCOMPARE(testing::Ctl<QDateEdit>(v, "DataFinal")->date(), QDate::currentDate());
        QVERIFY(testing::Ctl<QWidget>(v, "LayoutFiltro")->isHidden());
        QVERIFY(testing::Ctl<QPushButton>(v, "btnImprimir")->isHidden());
        testing::Ctl<QLineEdit>(v, "edtPesquisa")->setText(busca);
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Return);
        QCOMPARE(linhas(v), itens);
        // Each extra and print button must be enabled exactly when the search leaves lines.
        const bool tem = !itens.isEmpty();
        for (const char* nome : {"btnConsideracoes", "btnCopiarProposta", "btnPontoColeta",
                                 "btnImprimirProposta", "btnImprimirValorParametro", "btnImprimirValorPonto",
                                 "btnImprimirValorFinal", "btnImprimirAssinatura"}) {
            auto* b = botao(v, nome);
            QVERIFY2(b, nome);
            QVERIFY2(b->isEnabled() == tem, nome);
        }
        QCOMPARE(botao(v, "btnConsideracoes")->text(), "Considerações");
        QCOMPARE(botao(v, "btnCopiarProposta")->text(), "Copiar Proposta");
        QCOMPARE(botao(v, "btnPontoColeta")->text(), "Ponto de Coleta");
        QCOMPARE(botao(v, "btnImprimirValorParametro")->text(), "Valor Parâmetro");
        // No message at all, not even for an empty result.
        QCOMPARE(dlg.Count(), 0);
    }

    // With all its buttons, the list fits a 1366-pixel monitor beside the main window's side panel.
    void listaCabeNaTela()
    {
        auto* v = abrir<views::TViewPropostaComercial>(controllers::FormKeys::Proposta);
        QVERIFY(v);
        // The tab widget's minimum width includes the screen and all its buttons. 1100 pixels is
        // the bound taken for the room beside the side panel.
        const int largura = FAbas->minimumSizeHint().width();
        QVERIFY2(largura <= 1100, qPrintable(QString::number(largura)));
        for (const char* nome : {"btnPontoColeta", "btnImprimirProposta", "btnImprimirAssinatura"})
            QVERIFY2(botao(v, nome) && !botao(v, nome)->isHidden(), nome);
    }

    // New and edited proposals, saved through the screen and found in the list and the database.
    void novaEEditada()
    {
        core::TScriptedMessageDlg dlg;
        auto* v = abrir<views::TViewPropostaComercial>(controllers::FormKeys::Proposta);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        // acNovo switches to the record tab.
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabCadastro"));
        digitar(v, "N_PROPOSTA", "GUI-100");
        digitar(v, "DIST_LABORATORIO", "25 km");
        // The client is picked in the search dialog. The form's Razao_Social then shows the name,
        // as the next line checks.
        QVERIFY(escolherNaPesquisa([&] { botao(v, "btnPesquisaCOD_CLIENTE")->click(); },
                                   "Laticínios Boa Vista Ltda"));
        QCOMPARE(campo(v, "Razao_Social"), "Laticínios Boa Vista Ltda");
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // DATA = CURRENT_DATE gives 1 when the saved date is today, so the expected string is
        // "1|<CLI002's code>|25 km|3".
        QCOMPARE(ValorSql("select concat(DATA = CURRENT_DATE, '|', COD_CLIENTE, '|', DIST_LABORATORIO, '|', "
                          "ID_USUARIO) "
                          "from proposta_comercial where N_PROPOSTA = 'GUI-100'"),
                 "1|" + ValorSql("select CODIGO from cad_clientes where COD_INTERNO = 'CLI002'") +
                     "|25 km|3");
        testing::Ctl<QLineEdit>(v, "edtPesquisa")->setText("GUI-100");
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Return);
        QCOMPARE(linhas(v).size(), 1);

        // Opened from the list, edited and saved.
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabCadastro"));
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        digitar(v, "DIST_LABORATORIO", "40 km");
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // Saving an edit brings the screen back to the list tab.
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabLista"));
        // DATA_ALTERACAO is filled on update, which gives "40 km|1".
        QCOMPARE(
            ValorSql(
                "select concat(DIST_LABORATORIO, '|', DATA_ALTERACAO is not null) from proposta_comercial "
                "where N_PROPOSTA = 'GUI-100'"),
            "40 km|1");
    }

    // A consideration chosen in the search is filed under the proposal.
    void consideracao()
    {
        core::TScriptedMessageDlg dlg;
        const QString p = proposta("GUI-200");
        auto* v = listar("GUI-200");
        // acAdicional1 opens the considerations detail for the selected proposal; its IDProposta
        // must equal the seeded code.
        testing::Ctl<QAction>(v, "acAdicional1")->trigger();
        auto* c = dynamic_cast<views::TViewPropostaConsideracao*>(
            std::static_pointer_cast<controllers::TControllerFormsByEvents>(v->Eventos())
                ->GetForm(controllers::DetailKeys::PropostaConsideracao));
        QVERIFY(c);
        QCOMPARE(c->IDProposta(), p);
        QCOMPARE(testing::Ctl<QLabel>(c, "lblTitulo")->text(), "Proposta Comercial - Considerações");
        QVERIFY(linhas(c).isEmpty());
        testing::Ctl<QAction>(c, "acNovo")->trigger();
        // "C02" is matched against the first line of each search item.
        QVERIFY(escolherNaPesquisa([&] { botao(c, "btnPesquisaCOD_CONSIDERACAO")->click(); }, "C02"));
        testing::Ctl<QAction>(c, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // Only the first nine characters of the stored text are compared.
        QCOMPARE(
            ValorSql("select concat(COD_CONSIDERACAO, '|', left(CONSIDERACAO, 9)) from proposta_consideracao "
                     "where COD_PROPOSTA = :P",
                     {{"P", p}}),
            "C02|O prazo p");
        QCOMPARE(linhas(c).size(), 1);
        // Back returns the proposal screen to its main tab.
        c->BtnVoltarForm->click();
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabItemMain"));
    }

    // A new point: the unit price copied into the total on leaving the field, saved under the proposal.
    void pontoValorUnitario()
    {
        core::TScriptedMessageDlg dlg;
        const QString p = proposta("GUI-300");
        auto* v = listar("GUI-300");
        auto* pc = pontos(v);
        QVERIFY(pc);
        QCOMPARE(pc->IDProposta(), p);
        // The seeded point's line reads location, matrix description and bottle.
        QCOMPARE(linhas(pc), QStringList{"Poço GUI-300|" +
                                         ValorSql("select DESCRICAO from cad_matriz where CODIGO = :M",
                                                  {{"M", FMatriz}}) +
                                         "|F-9"});
        testing::Ctl<QAction>(pc, "acNovo")->trigger();
        // The matrix is set straight on the fields rather than through a search.
        pc->SetCampo("COD_MATRIZ", FMatriz.toInt());
        pc->SetCampo("Matriz", "x");
        QVERIFY(escolherNaPesquisa([&] { botao(pc, "btnPesquisaCOD_PORTARIA")->click(); },
                                   "Resolução CONAMA nº 430/2011 - Lançamento de Efluentes"));
        digitar(pc, "LOCAL_COLETA", "Lagoa");
        digitar(pc, "ID_FRASCO", "F-10");
        digitar(pc, "VLR_UNITARIO", "120");
        // keyClicks never moves focus out of the field, so editingFinished is emitted here. The
        // unit price is copied into VLR_TOTAL on that signal.
        Q_EMIT qobject_cast<QLineEdit*>(pc->Formulario().Controle("VLR_UNITARIO"))->editingFinished();
        QCOMPARE(pc->Entidade()->DataSet()->FieldByName("VLR_TOTAL")->AsString().toDouble(), 120.0);
        testing::Ctl<QAction>(pc, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // A new point keeps ADD_PARAMETRO "N", and COD_PORTARIA is the 430/2011 regulation picked
        // in the search.
        QCOMPARE(
            ValorSql(
                "select concat(VLR_UNITARIO + 0, '|', VLR_TOTAL + 0, '|', ADD_PARAMETRO, '|', COD_PORTARIA) "
                "from proposta_ponto_coleta where LOCAL_COLETA = 'Lagoa' and COD_PROPOSTA_COMERCIAL = :P",
                {{"P", p}}),
            "120.0000|120.0000|N|" +
                ValorSql("select CODIGO from cad_portaria where DESCRICAO like '%430/2011%'"));
        // The seeded point plus the new one.
        QCOMPARE(linhas(pc).size(), 2);
    }

    // "Add Parâmetros": a point still "N" is filled from its regulation and its parameters open; a
    // point "S" opens at once; a second click adds nothing; a point the list still shows "N" but
    // the database already has "S" (another station) is not filled again.
    void addParametros_data()
    {
        QTest::addColumn<QString>("lista"); // ADD_PARAMETRO when the list was read
        QTest::addColumn<QString>("banco"); // ADD_PARAMETRO in the database at the click
        QTest::addColumn<int>("cliques");
        QTest::addColumn<bool>("enche"); // the regulation's parameters are added (once)
        QTest::newRow("N fills, then opens") << "N"
                                             << "N" << 1 << true;
        QTest::newRow("S opens at once") << "S"
                                         << "S" << 1 << false;
        QTest::newRow("twice in a row fills once") << "N"
                                                   << "N" << 2 << true;
        QTest::newRow("stale N is not filled again") << "N"
                                                     << "S" << 1 << false;
    }
    void addParametros()
    {
        QFETCH(QString, lista);
        QFETCH(QString, banco);
        QFETCH(int, cliques);
        QFETCH(bool, enche);
        core::TScriptedMessageDlg dlg;
        // The seed sets the mark the points list reads.
        const QString p = proposta("GUI-400", lista);
        const QString ponto = ValorSql(
            "select CODIGO from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P", {{"P", p}});
        auto* v = listar("GUI-400");
        auto* pc = pontos(v);
        QVERIFY(pc);
        QCOMPARE(pc->btnAddParametros->text(), "Add Parâmetros");
        QVERIFY(pc->btnAddParametros->isEnabled());
        // The database changes after the list was read: the screen still holds lista, but the
        // click meets banco.
        ExecutarSql("update proposta_ponto_coleta set ADD_PARAMETRO = :A where CODIGO = :C",
                    {{"A", banco}, {"C", ponto}});
        for (int i = 0; i < cliques; ++i) {
            // The click runs a task. WaitFor and processEvents let the results queued for the UI
            // thread, such as opening the detail, arrive before the checks.
            pc->btnAddParametros->click();
            pc->Tarefa()->WaitFor();
            QCoreApplication::processEvents();
            auto* par = dynamic_cast<views::TViewPropostaParametros*>(
                std::static_pointer_cast<controllers::TControllerFormsByEvents>(pc->Eventos())
                    ->GetForm(controllers::DetailKeys::PropostaParametros));
            QVERIFY(par);
            // The parameters detail now fills the points screen, so its main tab is no longer
            // current.
            QVERIFY(testing::Ctl<QTabWidget>(pc, "TabControlMain")->currentWidget() !=
                    testing::Ctl<QWidget>(pc, "TabItemMain"));
            QCOMPARE(par->IDPontoColeta(), ponto);
            QCOMPARE(par->IDProposta(), p);
            QCOMPARE(par->CodIdentificador(), "AB12CD");
            // The detail lists the regulation's parameters only when a fill happened. On the
            // second click of "twice in a row", the mark is already "S", so nothing is added and
            // the count stays FParametrosPortaria.
            QCOMPARE(linhas(par).size(), enche ? FParametrosPortaria : 0);
            par->BtnVoltarForm->click();
            QCOMPARE(testing::Ctl<QTabWidget>(pc, "TabControlMain")->currentWidget(),
                     testing::Ctl<QWidget>(pc, "TabItemMain"));
            // Destroys the closed detail before the next click opens another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(ValorSql("select count(*) from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :C",
                          {{"C", ponto}})
                     .toInt(),
                 enche ? FParametrosPortaria : 0);
        // "N fills" ends "S" because enche is set; "stale N" ends "S" because banco is "S"; "S
        // opens at once" ends "S" as seeded.
        QCOMPARE(
            ValorSql("select ADD_PARAMETRO from proposta_ponto_coleta where CODIGO = :C", {{"C", ponto}}),
            enche || banco == "S" ? "S" : lista);
        const auto sucesso = comIcone(dlg, core::TMsgIcon::Like);
        // One success message, even after two clicks.
        QCOMPARE(sucesso.size(), enche ? 1 : 0);
        if (enche) {
            QCOMPARE(sucesso.first().Title, "Adicionando parâmetros atravéz da portaria");
            QCOMPARE(sucesso.first().Question, QString());
            QCOMPARE(sucesso.first().Body, "Parâmetros adicionado com sucesso!");
            QCOMPARE(sucesso.first().Type, core::TMsgType::OK);
        }
        // Equal counts mean no other message was shown, no error included.
        QCOMPARE(dlg.Count(), sucesso.size()); // no error either
        QVERIFY(pc->Progress->isHidden());
    }

    // The copy prompt: cancelled, nothing is copied; confirmed, a new proposal with the same points
    // and parameters.
    // The typed value against the points (one point of 80,00): every form of a proposal whose value
    // is zero or differs from the points' sum is asked about first, and "no" prints nothing; a
    // matching value prints at once. "Editar" offers the sum when no value was typed.
    void valorDaProposta_data()
    {
        QTest::addColumn<QString>("valor"); // VLOR_PROPOSTA; null: never typed
        QTest::addColumn<bool>("aviso");
        QTest::newRow("never typed") << QString() << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("differs") << "500" << true;
        QTest::newRow("matches") << "80" << false;
    }
    void valorDaProposta()
    {
        QFETCH(QString, valor);
        QFETCH(bool, aviso);
        // Answers "no" to every question, so a form that was warned about is not printed.
        core::TScriptedMessageDlg dlg(false); // "no" to every question
        const QString p = proposta("GUI-600");
        // A null string becomes SQL NULL, not an empty string.
        ExecutarSql("update proposta_comercial set VLOR_PROPOSTA = :V where CODIGO = :P",
                    {{"V", valor.isNull() ? QVariant() : QVariant(valor)}, {"P", p}});
        int previas = 0;
        // Replaces the preview with a counter. The old hook comes back after the clicks, so other
        // cases render as before.
        auto anterior =
            reports::TModelRelatorio::SetPreviewHook([&](reports::ReportDocument&, QWidget*) { ++previas; });
        auto* v = listar("GUI-600");
        QCOMPARE(linhas(v).size(), 1);
        int formularios = 0;
        // Five forms, each clicked once, so formularios ends at 5.
        for (const char* nome : {"btnImprimirProposta", "btnImprimirValorParametro", "btnImprimirValorPonto",
                                 "btnImprimirValorFinal", "btnImprimirAssinatura"}) {
            botao(v, nome)->click();
            ++formularios;
        }
        reports::TModelRelatorio::SetPreviewHook(anterior);
        // Warned rows show one question per form and no preview. The "matches" row shows no
        // message and five previews.
        QVERIFY2(dlg.Count() == (aviso ? formularios : 0),
                 qPrintable(dlg.Count() ? dlg.Shown().first().Body : QStringLiteral("no warning")));
        QCOMPARE(previas, aviso ? 0 : formularios);
        if (aviso) {
            const QString corpo = dlg.Shown().first().Body;
            // The body gives the points' sum and the typed value. A never-typed value and 0 both
            // appear as "R$ 0,00"; 500 appears as "R$ 500,00".
            QVERIFY2(corpo.contains("R$ 80,00"), qPrintable(corpo));
            QVERIFY2(corpo.contains(valor == "500" ? "R$ 500,00" : "R$ 0,00"), qPrintable(corpo));
        }

        // Editing: an empty value is offered the points' sum; a typed one is kept.
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        const data::Field* oferecido = v->Entidade()->DataSet()->FieldByName("VLOR_PROPOSTA");
        // Only 500 is kept. Null and 0 are replaced by the sum of 80, and 80 already equals it.
        QVERIFY2(oferecido->AsMoney() == core::Money::fromUnits(valor == "500" ? 500 : 80),
                 qPrintable(oferecido->AsString()));
        // Cancelling leaves the row as the case set it.
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }

    // A proposal number names one proposal: a copy to a number in use and a new proposal typed with
    // one are refused with a message, and nothing is written.
    void numeroRepetido()
    {
        core::TScriptedMessageDlg dlg;
        proposta("GUI-520");
        proposta("GUI-521");
        const QString antes = ValorSql("select count(*) from proposta_comercial");
        auto* v = listar("GUI-520");
        // The refusal names "GUI-521" without the spaces that were typed around it.
        QVERIFY(responderEntrada([&] { botao(v, "btnCopiarProposta")->click(); }, " GUI-521 "));
        v->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        QVERIFY(comIcone(dlg, core::TMsgIcon::Like).isEmpty());
        // The one message is the refusal; the proposal count is unchanged.
        QCOMPARE(dlg.Count(), 1);
        QVERIFY2(dlg.Shown().first().Body.contains("Já existe uma proposta com o número GUI-521"),
                 qPrintable(dlg.Shown().first().Body));
        QCOMPARE(ValorSql("select count(*) from proposta_comercial"), antes);

        // Later checks count only new messages.
        dlg.Clear();
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        digitar(v, "N_PROPOSTA", "GUI-520");
        QVERIFY(escolherNaPesquisa([&] { botao(v, "btnPesquisaCOD_CLIENTE")->click(); },
                                   "Laticínios Boa Vista Ltda"));
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 1);
        QVERIFY2(dlg.Shown().first().Body.contains("Já existe uma proposta com o número GUI-520"),
                 qPrintable(dlg.Shown().first().Body));
        QCOMPARE(ValorSql("select count(*) from proposta_comercial"), antes);
        // Discards the refused record.
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }

    void copia_data()
    {
        QTest::addColumn<QString>("resposta"); // null: cancel
        QTest::newRow("cancelled") << QString();
        QTest::newRow("confirmed") << "GUI-501";
    }
    void copia()
    {
        QFETCH(QString, resposta);
        core::TScriptedMessageDlg dlg;
        const QString antes = ValorSql("select count(*) from proposta_comercial");
        // Seeded with mark "S" and one parameter per point, the lowest parameter code, so the copy
        // has parameters to carry.
        const QString p = proposta("GUI-500", "S");
        ExecutarSql("insert into proposta_parametro (COD_PROPOSTA_PONTO_COLETA, COD_PROPOSTA_COMERCIAL, "
                    "COD_PARAMETRO, COD_IDENTIFICADOR) select CODIGO, COD_PROPOSTA_COMERCIAL, :X, "
                    "COD_IDENTIFICADOR from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P",
                    {{"X", ValorSql("select min(CODIGO) from cad_parametros")}, {"P", p}});
        auto* v = listar("GUI-500");
        QCOMPARE(linhas(v).size(), 1);
        QVERIFY(responderEntrada([&] { botao(v, "btnCopiarProposta")->click(); }, resposta));
        v->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        if (resposta.isNull()) {
            // antes was read before GUI-500 was seeded, so the one extra row is that seed: the
            // cancelled prompt wrote nothing.
            QCOMPARE(ValorSql("select count(*) from proposta_comercial").toInt(), antes.toInt() + 1);
            QCOMPARE(dlg.Count(), 0);
            return;
        }
        const QString nova =
            ValorSql("select CODIGO from proposta_comercial where N_PROPOSTA = :N", {{"N", resposta}});
        QVERIFY(!nova.isEmpty());
        const QString pontosSql =
            "select group_concat(concat(LOCAL_COLETA, '/', COD_MATRIZ, '/', COD_PORTARIA, '/', "
            "ADD_PARAMETRO, '/', ID_FRASCO, '/', VLR_TOTAL) order by CODIGO) from "
            "proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P";
        // group_concat ordered by CODIGO compares the points field by field in insertion order;
        // the parameters are compared the same way below.
        QCOMPARE(ValorSql(pontosSql, {{"P", nova}}), ValorSql(pontosSql, {{"P", p}}));
        const QString parametrosSql =
            "select group_concat(COD_PARAMETRO order by CODIGO) from proposta_parametro "
            "where COD_PROPOSTA_COMERCIAL = :P";
        QCOMPARE(ValorSql(parametrosSql, {{"P", nova}}), ValorSql(parametrosSql, {{"P", p}}));
        // The copied point gets an identifier other than the original AB12CD.
        QVERIFY(
            ValorSql("select COD_IDENTIFICADOR from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P",
                     {{"P", nova}}) != "AB12CD");
        QCOMPARE(dlg.Count(), 1);
        const auto m = dlg.Shown().first();
        QCOMPARE(m.Title, "Salvar Como - Proposta Comercial");
        QCOMPARE(m.Question, QString());
        QCOMPARE(m.Body,
                 "Dados da Proposta Comercial nº: GUI-500 copiados com sucesso para a Proposta Comercial nº: "
                 "GUI-501");
        QCOMPARE(m.Icon, core::TMsgIcon::Like);
    }

    // The regulation screen: its copy (cancelled or confirmed, with the parameter list) and the
    // parameter page, where a picked parameter's unit may be edited before it is saved.
    void resolucaoCopia_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("cancelled") << QString();
        QTest::newRow("confirmed") << "Resolução copiada GUI";
    }
    void resolucaoCopia()
    {
        QFETCH(QString, resposta);
        core::TScriptedMessageDlg dlg;
        const QString antes = ValorSql("select count(*) from cad_portaria");
        auto* v = abrir<views::TViewResolucao>(controllers::FormKeys::PortariaResolucao);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), "Resolução");
        QCOMPARE(testing::Ctl<QLabel>(v, "lblTitulo")->text(), "Cadastro de Resolução");
        testing::Ctl<QLineEdit>(v, "edtPesquisa")->setText("357/2005");
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Return);
        // The search leaves only the demo regulation.
        QCOMPARE(linhas(v), QStringList{"Resolução CONAMA nº 357/2005 - Águas Doces Classe 2"});
        QCOMPARE(v->btnCopiarResolucao->text(), "Copiar Resolução");
        // The typed text becomes the new regulation's DESCRICAO, which the lookup below uses.
        QVERIFY(responderEntrada([&] { v->btnCopiarResolucao->click(); }, resposta));
        v->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        if (resposta.isNull()) {
            QCOMPARE(ValorSql("select count(*) from cad_portaria"), antes);
            QCOMPARE(dlg.Count(), 0);
            return;
        }
        const QString nova =
            ValorSql("select CODIGO from cad_portaria where DESCRICAO = :D", {{"D", resposta}});
        QVERIFY(!nova.isEmpty());
        const QString lista = "select group_concat(concat(COD_PARAM, '/', UNIDADE) order by CODIGO) from "
                              "cad_portaria_param where COD_PORTARIA = :R";
        // The copy's parameters, by code and unit in code order, must match FPortaria, the
        // regulation searched for above.
        QCOMPARE(ValorSql(lista, {{"R", nova}}), ValorSql(lista, {{"R", FPortaria}}));
        QCOMPARE(dlg.Count(), 1);
        const auto m = dlg.Shown().first();
        QCOMPARE(m.Title, "Salvar Como - Resoluções");
        QCOMPARE(m.Question, "Criação de Resolução");
        QCOMPARE(m.Body,
                 "Dados da Resolução: Resolução CONAMA nº 357/2005 - Águas Doces Classe 2 copiados com "
                 "sucesso para a Resolução: " +
                     resposta);
        QVERIFY(v->Progresso->isHidden());
        // Removes the copy, parameters first, so later searches and counts see only the demo
        // regulations.
        ExecutarSql("delete from cad_portaria_param where COD_PORTARIA = :R", {{"R", nova}});
        ExecutarSql("delete from cad_portaria where CODIGO = :R", {{"R", nova}});
    }

    void resolucaoParametro()
    {
        core::TScriptedMessageDlg dlg;
        auto* v = abrir<views::TViewResolucao>(controllers::FormKeys::PortariaResolucao);
        testing::Ctl<QLineEdit>(v, "edtPesquisa")->setText("430/2011");
        QTest::keyClick(testing::Ctl<QLineEdit>(v, "edtPesquisa"), Qt::Key_Return);
        // The code of the regulation the search leaves as the current record.
        const QString portaria = campo(v, "CODIGO");
        // Opens the parameters detail of that regulation.
        v->btnAddParametros->click();
        auto* d = dynamic_cast<views::TViewPortariaParametros*>(
            std::static_pointer_cast<controllers::TControllerFormsByEvents>(v->Eventos())
                ->GetForm(controllers::DetailKeys::Portaria));
        QVERIFY(d);
        QCOMPARE(d->Codigo(), portaria);
        QCOMPARE(testing::Ctl<QLabel>(d, "lblTitulo")->text(), "Cadastro de Resolução - Parâmetros");
        const int antes = linhas(d).size();
        QCOMPARE(antes, ValorSql("select count(*) from cad_portaria_param where COD_PORTARIA = :R",
                                 {{"R", portaria}})
                            .toInt());
        testing::Ctl<QAction>(d, "acNovo")->trigger();
        QCOMPARE(d->btnPesquisaParametro->toolTip(), "Pesquisa de parâmetros");
        QVERIFY(escolherNaPesquisa([&] { d->btnPesquisaParametro->click(); }, "Fósforo Total"));
        QCOMPARE(campo(d, "PARAMETRO"), "Fósforo Total");
        // Picking fills the parameter's default unit. The field stays editable, and "mg/L"
        // replaces the default before saving.
        QCOMPARE(campo(d, "UNIDADE"), "mg/L P");
        QVERIFY(d->Formulario().Controle("UNIDADE")->isEnabled());
        digitar(d, "UNIDADE", "mg/L");
        testing::Ctl<QAction>(d, "acSalvar")->trigger();
        QCOMPARE(dlg.Count(), 0);
        // The saved row holds the edited unit and the picked parameter's code.
        QCOMPARE(
            ValorSql(
                "select concat(COD_PORTARIA, '|', UNIDADE, '|', COD_PARAM) from cad_portaria_param where "
                "PARAMETRO = 'Fósforo Total' and COD_PORTARIA = :R",
                {{"R", portaria}}),
            portaria + "|mg/L|" +
                ValorSql("select CODIGO from cad_parametros where PARAMETRO = 'Fósforo Total'"));
        QCOMPARE(linhas(d).size(), antes + 1);
        d->BtnVoltarForm->click();
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabItemMain"));
    }

    // The model reports progress from the task's worker; the bar follows on the UI thread, in order.
    void progressoDoTrabalhador()
    {
        QProgressBar barra;
        barra.hide();
        model::iProgresso::Ptr p = views::TProgressoBarra::New(&barra);
        // The lambda holds its own copy of p, so the progress object outlives the thread's calls.
        std::unique_ptr<QThread> t(QThread::create([p] {
            p->Maximo(4);
            p->Posicao(0);
            p->Show();
            for (int i = 1; i <= 3; ++i)
                p->Posicao(i);
        }));
        t->start();
        // After the thread ends, processEvents delivers the calls it queued. Maximum 4, value 3
        // and a visible bar show they ran in order: a late Posicao(0) would leave 0.
        QVERIFY(t->wait(10000));
        QCoreApplication::processEvents();
        QCOMPARE(barra.maximum(), 4);
        QCOMPARE(barra.value(), 3);
        QVERIFY(!barra.isHidden());
        // Hide is checked after processing events, as the worker's calls were.
        p->Hide();
        QCoreApplication::processEvents();
        QVERIFY(barra.isHidden());
    }

    // Last, because it cuts the client off the server: a fill and a copy that fail show the error,
    // never the success message.
    void falhasNaoAnunciamSucesso()
    {
        core::TScriptedMessageDlg dlg;
        proposta("GUI-900", "N");
        // The regulation screen is opened and checked while the server is still reachable.
        auto* r = abrir<views::TViewResolucao>(controllers::FormKeys::PortariaResolucao);
        QVERIFY(r->btnCopiarResolucao->isEnabled());
        auto* v = listar("GUI-900");
        auto* pc = pontos(v);
        QVERIFY(pc);
        QCOMPARE(linhas(pc).size(), 1);
        configurar(1); // nothing listens there: the server is out of reach from now on

        // The failed fill shows the portaria error with "conectar", no success message, and opens
        // no parameters detail.
        pc->btnAddParametros->click();
        pc->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        QVERIFY(comIcone(dlg, core::TMsgIcon::Like).isEmpty());
        auto erros = comIcone(dlg, core::TMsgIcon::Error);
        QVERIFY(!erros.isEmpty());
        QVERIFY2(erros.first().Body.startsWith("Erro ao pesquisar a portaria. Retorno do servidor: ") &&
                     erros.first().Body.contains("conectar"),
                 qPrintable(erros.first().Body));
        QVERIFY(std::static_pointer_cast<controllers::TControllerFormsByEvents>(pc->Eventos())
                    ->GetForm(controllers::DetailKeys::PropostaParametros) == nullptr);

        dlg.Clear();
        // Back to the proposal list before copying.
        pc->BtnVoltarForm->click();
        QVERIFY(responderEntrada([&] { botao(v, "btnCopiarProposta")->click(); }, "GUI-901"));
        v->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        QVERIFY(comIcone(dlg, core::TMsgIcon::Like).isEmpty());
        erros = comIcone(dlg, core::TMsgIcon::Error);
        QVERIFY(!erros.isEmpty());
        QVERIFY2(erros.first().Body.contains("conectar"), qPrintable(erros.first().Body));

        dlg.Clear();
        // The regulation copy fails the same way.
        QVERIFY(responderEntrada([&] { r->btnCopiarResolucao->click(); }, "Resolução que não se cria"));
        r->Tarefa()->WaitFor();
        QCoreApplication::processEvents();
        QVERIFY(comIcone(dlg, core::TMsgIcon::Like).isEmpty());
        erros = comIcone(dlg, core::TMsgIcon::Error);
        QVERIFY(!erros.isEmpty());
        QVERIFY2(erros.first().Body.contains("conectar"), qPrintable(erros.first().Body));
    }
};

// QTEST_MAIN builds the application and runs the private slots in the order they are declared, so
// falhasNaoAnunciamSucesso runs last.
QTEST_MAIN(tst_ViewPropostas)
#include "tst_view_propostas.moc"
