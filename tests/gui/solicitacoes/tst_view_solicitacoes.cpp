// The case tables are written as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "SolicitacoesDados.h"
#include "fixtures/ClientePooler.h"
#include "gui/template/TelaTemplate.h"

#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/PoolerProcess.h"
#include "model/operations/requests/TSolicitacaoFactory.h"
#include "views/expedicao/TViewExpedicaoSaida.h"
#include "views/expedicao/TViewFinalizarExpedicao.h"
#include "views/expedicao/TViewSaidaPatrimonio.h"
#include "views/input/TViewInput.h"
#include "views/main/TViewRegistro.h"
#include "views/search/TViewPesquisa.h"
#include "views/solicitacoes/TViewSolicitacao.h"
#include "views/solicitacoes/TViewSolicitacaoAnalise.h"
#include "views/solicitacoes/TViewSolicitacaoParametros.h"
#include "views/solicitacoes/TViewSolicitacaoPontoColeta.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace tervalis;
using testing::ExecutarSql;
using testing::ValorSql;
using views::TViewTemplate;

namespace {

// One-entry parameter list for the queries below that bind a single value.
data::ParamList P(const QString& ANome, const QVariant& AValor)
{
    return {{ANome, AValor}};
}

// Reads every row of the view's ListView model and joins the texts that LinkListViewPadrao gives
// for it with '|', for example "Fonte SX|Água superficial SX|CONAMA SX". An empty model gives an
// empty list.
QStringList linhas(TViewTemplate* AView)
{
    QStringList out;
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).join(u'|');
    return out;
}

// Runs AAcao, which opens a modal window of type T, and answers it with AResponder. A window left
// open is closed after a few seconds so that a fault never hangs the test.
template <class T>
bool naJanela(const std::function<void()>& AAcao, const std::function<void(T*)>& AResponder)
{
    bool respondeu = false;
    QTimer t;
    int voltas = 0;
    // Polls every 20 ms. voltas only counts ticks on which nothing was answered, so about 250 × 20
    // ms = 5 s after the dialog was answered, or when no T ever appeared, any modal widget still
    // open is closed.
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // qobject_cast gives null when the active modal widget is of another type, so only a T is
        // answered, and respondeu makes sure it is answered once.
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && !respondeu && d->isVisible()) {
            respondeu = true;
            AResponder(d);
            // If AResponder left the dialog open, reject closes it, so the modal loop started by
            // AAcao ends and AAcao returns.
            if (d->isVisible())
                d->reject();
        } else if (++voltas > 250 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    t.start();
    // The timer fires inside the modal loop that AAcao enters. If AAcao opens no dialog it returns
    // at once and the result is false; engineerSearchNeedsClient relies on this.
    AAcao();
    t.stop();
    return respondeu;
}

// Picks the search dialog's item whose first line is ANome.
void escolher(views::TViewPesquisa* ADialogo, const QString& ANome)
{
    // Every matching row becomes current in turn, so when several rows match, the last one is
    // picked.
    auto* lista = ADialogo->findChild<QListView*>();
    for (int r = 0; r < lista->model()->rowCount(); ++r)
        if (lista->model()->index(r, 0).data().toString() == ANome)
            lista->setCurrentIndex(lista->model()->index(r, 0));
    ADialogo->Selecionar();
}

QStringList itensPesquisa(views::TViewPesquisa* ADialogo)
{
    QStringList out;
    auto* lista = ADialogo->findChild<QListView*>();
    // A dialog without a QListView gives an empty list, because the null check is part of the loop
    // condition.
    for (int r = 0; lista && r < lista->model()->rowCount(); ++r)
        out << lista->model()->index(r, 0).data().toString();
    return out;
}

// Presses a record page's search button and picks ANome in the dialog.
void pesquisar(TViewTemplate* AView, const QString& ACampo, const QString& ANome, const QString& AFiltro = {})
{
    // The button is looked up inside LayoutCadastroEdit by the name "btnPesquisa" + ACampo, for
    // example btnPesquisaSOLICIT_CLIENTE.
    auto* botao = testing::Ctl<QWidget>(AView, "LayoutCadastroEdit")
                      ->findChild<QToolButton*>(QStringLiteral("btnPesquisa") + ACampo);
    // QVERIFY2 returns only from pesquisar, so after a failure here the calling test goes on. The
    // failure is still recorded and names the field.
    QVERIFY2(botao, qPrintable(ACampo));
    QVERIFY2(naJanela<views::TViewPesquisa>([&] { botao->click(); },
                                            [&](views::TViewPesquisa* d) {
                                                // Searched for AFiltro first when given.
                                                if (!AFiltro.isEmpty()) {
                                                    d->findChild<QLineEdit*>()->setText(AFiltro);
                                                    d->Pesquisar();
                                                }
                                                escolher(d, ANome);
                                            }),
             qPrintable(ACampo));
}

// Text of field ANome in the current record of the view's dataset.
QString campo(TViewTemplate* AView, const QString& ANome)
{
    return AView->Entidade()->DataSet()->FieldByName(ANome)->AsString();
}

void localizar(TViewTemplate* AView, const QString& ACodigo)
{
    // Locate only finds rows that are in the loaded list, which is why callers search for the
    // request number with buscar first.
    QVERIFY(AView->Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), ACodigo));
}

QString pontos(const QString& ASolicitacao)
{
    // Sorted and comma-joined point names of a request, for example "Poço A SX,Rio A SX". With no
    // points the result is empty, and proposalChange compares it with an empty QString.
    return ValorSql("select group_concat(LOCAL_COLETA order by LOCAL_COLETA separator ',') from "
                    "solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :R",
                    P("R", ASolicitacao.toInt()));
}

QString parametros(const QString& ASolicitacao)
{
    // Count as text: "4" after PropostaA is imported (2 points × 2 parameters), "2" after
    // PropostaB.
    return ValorSql("select count(*) from solicitacao_parametro where COD_SOLICITACAO_ENSAIO = :R",
                    P("R", ASolicitacao.toInt()));
}

} // namespace

// Drives the request and expedition screens against the shared pooler, using the rows Semear wrote
// once for the whole class. Screens are opened through a TControllerForms placed on a tab widget
// that is never shown, and each test reopens them fresh. FDlg records every message box, so tests
// compare their texts and set the answer before a question comes up.
class tst_ViewSolicitacoes : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    testing::solicitacoes::TDados FDados;
    QTabWidget* FAbas = nullptr;
    controllers::iControllerFormsPtr FForms;
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // Counter behind numero(). Each test takes new request numbers, so its search never matches
    // rows from earlier tests or from the demo data.
    int FNumero = 0;

    // Opens a screen through the registry, as the menu and the side buttons do.
    template <class T> T* abrir(const QString& AChave, void (controllers::iControllerForms::*AAbrir)())
    {
        // Closes any screen already open under AChave, so each test gets a new screen with a fresh
        // list load.
        FForms->RemoveForm(AChave);
        // The closed screen goes before the new one registers its back-notification key.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ((*FForms).*AAbrir)();
        // Null when the registry holds no form under AChave or the form is not a T; the first test
        // checks this with QVERIFY.
        return qobject_cast<T*>(FForms->GetForm(AChave));
    }
    views::TViewSolicitacao* solicitacoes()
    {
        return abrir<views::TViewSolicitacao>(controllers::FormKeys::Solicitacao,
                                              &controllers::iControllerForms::Solicitacao);
    }
    views::TViewExpedicaoSaida* expedicoes()
    {
        return abrir<views::TViewExpedicaoSaida>(controllers::FormKeys::ExpedicaoSaida,
                                                 &controllers::iControllerForms::ExpedicaoSaida);
    }
    // Calls ConfigurarCliente for APooler; the failure test uses it to move to a second pooler and
    // then back to the shared one.
    static void configurar(const testing::PoolerProcess& APooler) { testing::ConfigurarCliente(APooler); }
    // Basic authentication with the demo data, the options the shared pooler is asked for in
    // initTestCase and in the failure test.
    static testing::PoolerOptions opcoes()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        return options;
    }
    // The counter is incremented before formatting and zero-padded to three digits, so the first
    // call gives "SX-001" and the tenth "SX-010".
    QString numero() { return QStringLiteral("SX-%1").arg(++FNumero, 3, 10, QChar(u'0')); }
    // Return in the search field runs the search. Tests call buscar(v, "") before locating a row
    // that has no searchable number.
    void buscar(TViewTemplate* AView, const QString& ATexto)
    {
        testing::Ctl<QLineEdit>(AView, "edtPesquisa")->setText(ATexto);
        QTest::keyClick(testing::Ctl<QLineEdit>(AView, "edtPesquisa"), Qt::Key_Return);
    }
    // Each recorded message as Title/Question/Body, with the question part left out when it is
    // empty, for example "Solicitação/Selecione um cliente para poder pesquisar o engenheiro!".
    QStringList titulos() const
    {
        QStringList out;
        for (const auto& m : FDlg->Shown())
            out << m.Title + u'/' + (m.Question.isEmpty() ? QString() : m.Question + u'/') + m.Body;
        return out;
    }
    // Detail pages are held by the view's event controller, not by FForms. The cast to
    // TControllerFormsByEvents is static, so AEventos must be of that type; dynamic_cast gives
    // null when the page is not a T.
    template <class T>
    T* detalhe(const controllers::iControllerFormsByEventsPtr& AEventos, const QString& AChave)
    {
        return dynamic_cast<T*>(
            std::static_pointer_cast<controllers::TControllerFormsByEvents>(AEventos)->GetForm(AChave));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // The "3" given to PrepararCliente is the user id that criticalAnalysisOfRequest later
        // reads back from ID_USUARIO.
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(opcoes()), QStringLiteral("3"));
        views::RegistrarViews();
        // Seeded once: every test shares these rows and adds only its own requests and
        // expeditions.
        FDados = testing::solicitacoes::Semear();
        FAbas = new QTabWidget;
        FForms = controllers::TControllerForms::New(FAbas, nullptr);
        // Created after the views are registered and before any screen is opened.
        FDlg = std::make_unique<core::TScriptedMessageDlg>();
    }
    void cleanupTestCase()
    {
        // Both registered screens are removed before the registry and its tab widget are
        // destroyed.
        FForms->RemoveForm(controllers::FormKeys::Solicitacao);
        FForms->RemoveForm(controllers::FormKeys::ExpedicaoSaida);
        FForms.reset();
        delete FAbas;
        // Screens closed by the registry go now, with their server connections, before the
        // pooler stops (detail pages go one step after their master).
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets the configuration directory to empty before FDir is removed together with the
        // test object.
        config::TModelConfiguracao::SetDirectory(QString());
    }
    // Each test starts with no recorded messages, so titulos() only sees that test's own dialogs.
    void init() { FDlg->Clear(); }

    // The list lines, and the extra and print actions that follow whether the list has records.
    void requestListAndPrints_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QStringList>("lista");
        // The date part is today's, because Solicitacao stores CURRENT_DATE; the list shows it as
        // dd/MM/yyyy.
        QTest::newRow("found")
            << "LST-SX"
            << QStringList{
                   "Águas do Vale SX|11222333000181|LST-SX|QTD Amostras: 2|Engenheiro: Paulo Engenheiro SX|"
                   "Data Solicitação: " +
                   QDate::currentDate().toString("dd/MM/yyyy")};
        QTest::newRow("nothing") << "nada-assim" << QStringList();
    }
    void requestListAndPrints()
    {
        QFETCH(QString, busca);
        QFETCH(QStringList, lista);
        // The LST-SX request is inserted only the first time, so it exists once for both rows and
        // the "found" search gives exactly one line.
        if (ValorSql("select count(*) from solicitacao_ensaio where NUMERO_SOLICIT = 'LST-SX'") == "0")
            testing::solicitacoes::Solicitacao(FDados, "LST-SX", ", ID_ENGENHEIRO = :E",
                                               {{"E", FDados.Engenheiro.toInt()}});
        auto* v = solicitacoes();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Solicitação"));
        QCOMPARE(testing::Ctl<QLabel>(v, "lblTitulo")->text(), QStringLiteral("Solicitação de Ensaios"));
        // The request list hides the general filter, the combo box and the print button, but shows
        // the date filter. That filter starts seven days back, so requests dated today fall inside
        // it.
        QVERIFY(testing::Ctl<QWidget>(v, "LayoutFiltro")->isHidden());
        QVERIFY(!testing::Ctl<QWidget>(v, "lyFiltroData")->isHidden());
        QVERIFY(testing::Ctl<QComboBox>(v, "cbFiltro")->isHidden());
        QVERIFY(testing::Ctl<QPushButton>(v, "btnImprimir")->isHidden());
        QCOMPARE(testing::Ctl<QDateEdit>(v, "DataInicial")->date(), QDate::currentDate().addDays(-7));
        buscar(v, busca);
        QCOMPARE(linhas(v), lista);
        const bool tem = !lista.isEmpty();
        QStringList textos;
        // Each print action is enabled exactly when the search found a record, and the nine
        // actions must keep this order.
        for (QAction* a : v->AcoesImpressao()) {
            QCOMPARE(a->isEnabled(), tem);
            textos << a->text();
        }
        QCOMPARE(textos.join(','),
                 QStringLiteral("FO102B,FO102A,FO49A Inc.,FO49 Dec.,FO49A,FO005,FO49,FO102C,FO102D"));
        for (QAction* a : {testing::Ctl<QAction>(v, "acAdicional1"), testing::Ctl<QAction>(v, "acAdicional2"),
                           testing::Ctl<QAction>(v, "acAdicional3")})
            QCOMPARE(a->isEnabled(), tem);
        QCOMPARE(v->btnAnalise->text() + ',' + v->btnPontoColeta->text() + ',' + v->btnCopiar->text(),
                 QStringLiteral("Análise Crítica,Ponto de Coleta,Copiar Solicita."));
    }

    // A new request with the copy box ticked imports its proposal on the first "Ponto de Coleta"
    // and opens the points on the second.
    void newRequestImportsOnceThenOpens()
    {
        auto* v = solicitacoes();
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        const QString n = numero();
        auto* edt = qobject_cast<QLineEdit*>(v->Formulario().Controle("NUMERO_SOLICIT"));
        QTest::keyClicks(edt, n);
        pesquisar(v, "SOLICIT_CLIENTE", "Águas do Vale SX");
        pesquisar(v, "COD_PROPOSTA_COMERCIAL", "PA-SX");
        // The box shows its state in its label: "Não" before the click and "Sim" after it.
        QCOMPARE(v->ckCopiarProposta->text(), QStringLiteral("Copiar proposta? \"Não\""));
        v->ckCopiarProposta->click();
        QCOMPARE(v->ckCopiarProposta->text(), QStringLiteral("Copiar proposta? \"Sim\""));
        QVERIFY(v->CopiarProposta());
        pesquisar(v, "COD_FORMA_PAGAMENTO", "Boleto SX");
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(titulos(), QStringList());
        const QString r =
            ValorSql("select CODIGO from solicitacao_ensaio where NUMERO_SOLICIT = :N", P("N", n));
        QVERIFY(!r.isEmpty());
        // After the save the concat gives "N1" followed by PropostaA's key: PROPOSTA 'N',
        // COPIARPROPOSTA 1 and the chosen proposal.
        QCOMPARE(
            ValorSql(
                "select concat(PROPOSTA, COPIARPROPOSTA, COD_PROPOSTA_COMERCIAL) from solicitacao_ensaio "
                "where CODIGO = :R",
                P("R", r.toInt())),
            "N1" + FDados.PropostaA);

        buscar(v, n);
        localizar(v, r);
        QVERIFY(v->CopiarProposta());
        // With PROPOSTA 'N' the action starts the import in the background, and WaitFor waits for
        // it before the message and the rows are checked.
        testing::Ctl<QAction>(v, "acAdicional2")->trigger();
        v->Tarefa()->WaitFor();
        QCOMPARE(titulos(),
                 QStringList{"Importação da proposta para solicitação/Dados da Proposta nº: PA-SX copiados "
                             "com sucesso para a Solicitação nº: " +
                             n});
        QCOMPARE(pontos(r), QStringLiteral("Poço A SX,Rio A SX"));
        // 4 parameter rows come from PropostaA's 2 points with 2 parameters each. PROPOSTA becomes
        // 'S', so the next press opens the points instead of importing again.
        QCOMPARE(parametros(r), QStringLiteral("4"));
        QCOMPARE(ValorSql("select PROPOSTA from solicitacao_ensaio where CODIGO = :R", P("R", r.toInt())),
                 "S");
        QVERIFY(v->Progress->isHidden());

        FDlg->Clear();
        localizar(v, r);
        // Now that PROPOSTA is 'S', no message comes up, no rows are added, and the points page
        // opens as a detail.
        testing::Ctl<QAction>(v, "acAdicional2")->trigger();
        QCOMPARE(titulos(), QStringList());
        QCOMPARE(pontos(r), QStringLiteral("Poço A SX,Rio A SX")); // nothing imported twice
        auto* pontosView = detalhe<views::TViewSolicitacaoPontoColeta>(
            v->Eventos(), controllers::DetailKeys::SolicitacaoPontoColeta);
        QVERIFY(pontosView);
        // While the detail is shown the main tab moves off TabItemMain; acVoltarForm below brings
        // it back.
        QVERIFY(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget() !=
                testing::Ctl<QWidget>(v, "TabItemMain"));
        QCOMPARE(pontosView->IDSolicitacao(), r.toInt());
        QCOMPARE(linhas(pontosView).size(), 2);
        testing::Ctl<QAction>(pontosView, "acVoltarForm")->trigger();
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabItemMain"));
    }

    // Changing the proposal of a saved request: yes empties it (all or nothing) and the next
    // "Ponto de Coleta" imports the new proposal; no keeps the old points and saves the new code.
    void proposalChange_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void proposalChange()
    {
        QFETCH(bool, sim);
        const QString n = numero();
        // Starts with PA-SX set but not yet imported; the first acAdicional2 imports it, so there
        // are old points that a "yes" must delete.
        const QString r = testing::solicitacoes::Solicitacao(
            FDados, n,
            ", PROPOSTA = 'N', COPIARPROPOSTA = 1, COD_PROPOSTA_COMERCIAL = :P, PROP_COMERCIAL = 'PA-SX'",
            {{"P", FDados.PropostaA.toInt()}});
        auto* v = solicitacoes();
        buscar(v, n);
        localizar(v, r);
        testing::Ctl<QAction>(v, "acAdicional2")->trigger();
        v->Tarefa()->WaitFor();
        QCOMPARE(pontos(r), QStringLiteral("Poço A SX,Rio A SX"));
        FDlg->Clear();

        // The request's total was the old proposal's; the new proposal is worth 1.840,00.
        ExecutarSql("update solicitacao_ensaio set VALOR_TOTAL = 350 where CODIGO = :R", P("R", r.toInt()));
        ExecutarSql("update proposta_comercial set VLOR_PROPOSTA = 1840 where CODIGO = :B",
                    P("B", FDados.PropostaB.toInt()));
        buscar(v, n);
        localizar(v, r);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        // OldIdProposta is the proposal the record had when editing began.
        QCOMPARE(v->OldIdProposta(), FDados.PropostaA.toInt());
        pesquisar(v, "COD_PROPOSTA_COMERCIAL", "PB-SX");
        // The answer is set before saving, because the question comes up during acSalvar.
        FDlg->Answer(sim);
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QStringList esperado{
            "Alteração de proposta/Deseja mudar a proposta?/Ao mudar a proposta o sistema irá "
            "apagar os pontos e parâmetros anterior. Deseja continuar?"};
        // Only a "yes" also shows the deletion message.
        if (sim)
            esperado << "Deletando dados anteriores da Solicitação/Dados excluidos com sucesso";
        QCOMPARE(titulos(), esperado);
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabLista"));
        // Proposal code and name change with either answer. "Yes" sets PROPOSTA back to 'N' so the
        // new proposal can be imported; "no" keeps 'S' together with the old points.
        QCOMPARE(ValorSql("select concat(COD_PROPOSTA_COMERCIAL, '|', PROP_COMERCIAL, '|', PROPOSTA) from "
                          "solicitacao_ensaio where CODIGO = :R",
                          P("R", r.toInt())),
                 FDados.PropostaB + "|PB-SX|" + (sim ? "N" : "S"));
        // The total follows the proposal taken (billing proposes it later).
        QCOMPARE(ValorSql("select concat('', cast(VALOR_TOTAL as decimal(18,2))) from solicitacao_ensaio "
                          "where CODIGO = :R",
                          P("R", r.toInt())),
                 "1840.00");
        QCOMPARE(pontos(r), sim ? QString() : QStringLiteral("Poço A SX,Rio A SX"));
        QCOMPARE(parametros(r), sim ? QStringLiteral("0") : QStringLiteral("4"));
        if (!sim)
            return;
        // After a "yes" the copy box stays ticked, so the next press imports PB-SX: one point with
        // two parameters.
        QVERIFY(v->ckCopiarProposta->isChecked());
        FDlg->Clear();
        localizar(v, r);
        testing::Ctl<QAction>(v, "acAdicional2")->trigger();
        v->Tarefa()->WaitFor();
        QCOMPARE(pontos(r), QStringLiteral("Lago B SX"));
        QCOMPARE(parametros(r), QStringLiteral("2"));
    }

    // With the pooler gone the change fails as a whole: the user reads why, nothing claims success
    // and the old points and proposal stay.
    void proposalChangeFailingLeavesTheOldState()
    {
        const QString n = numero();
        const QString r = testing::solicitacoes::Solicitacao(
            FDados, n,
            ", PROPOSTA = 'S', COPIARPROPOSTA = 1, COD_PROPOSTA_COMERCIAL = :P, PROP_COMERCIAL = 'PA-SX'",
            {{"P", FDados.PropostaA.toInt()}});
        // "Antigo SX" is the only point of this request, because PA-SX is never imported here; it
        // is the state that must survive the failed change.
        ExecutarSql("insert into solicitacao_ponto_coleta set COD_SOLICITACAO_ENSAIO = :R, "
                    "LOCAL_COLETA = 'Antigo SX', ADD_PARAMETRO = 'S'",
                    P("R", r.toInt()));
        auto* v = solicitacoes();
        buscar(v, n);
        localizar(v, r);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        pesquisar(v, "COD_PROPOSTA_COMERCIAL", "PB-SX");
        // The change goes to a second pooler over the same database, stopped before the save.
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.attachTo = &testing::sharedPooler(opcoes());
        // The second pooler is attached to the shared pooler's database. configurar moves the
        // client to it, and stopping it makes the requests sent during the save fail.
        auto segundo = std::make_unique<testing::PoolerProcess>(options);
        configurar(*segundo);
        segundo->stop();
        FDlg->Answer(true);
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        // Points the client back at the shared pooler right after the save, for the database
        // checks below and for the later tests.
        configurar(testing::sharedPooler(opcoes()));
        const QStringList vistos = titulos();
        // Two messages: the proposal-change question first, then the internal-error message.
        QCOMPARE(vistos.size(), 2);
        QVERIFY2(vistos[1].startsWith("Tervalis - Erros internos do sistema/"), qPrintable(vistos[1]));
        QVERIFY(!vistos.join('\n').contains("com sucesso"));
        QCOMPARE(v->Entidade()->DataSet()->state(), data::DataSet::State::Edit); // still editing
        QVERIFY(testing::Ctl<QAction>(v, "acSalvar")->isEnabled());
        QCOMPARE(pontos(r), QStringLiteral("Antigo SX"));
        // PropostaA's key followed by "S": both the proposal and PROPOSTA are unchanged.
        QCOMPARE(
            ValorSql(
                "select concat(COD_PROPOSTA_COMERCIAL, PROPOSTA) from solicitacao_ensaio where CODIGO = :R",
                P("R", r.toInt())),
            FDados.PropostaA + "S");
    }

    // Without a client the engineer search shows a warning instead of opening. Once a client is
    // chosen it offers only that client's engineers, from the link written by Semear.
    void engineerSearchNeedsClient()
    {
        auto* v = solicitacoes();
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        // No search dialog opens, so naJanela returns false and the empty responder never runs.
        const bool abriu = naJanela<views::TViewPesquisa>(
            [&] {
                testing::Ctl<QWidget>(v, "LayoutCadastroEdit")
                    ->findChild<QToolButton*>("btnPesquisaID_ENGENHEIRO")
                    ->click();
            },
            [](views::TViewPesquisa*) {});
        QVERIFY(!abriu);
        QCOMPARE(titulos(),
                 QStringList{"Solicitação/Selecione um cliente para poder pesquisar o engenheiro!"});
        QCOMPARE(FDlg->Shown().first().Icon, core::TMsgIcon::Attention);
        // With the client chosen, the search lists that client's engineers.
        pesquisar(v, "SOLICIT_CLIENTE", "Águas do Vale SX");
        QStringList oferecidos;
        QVERIFY(naJanela<views::TViewPesquisa>(
            [&] {
                testing::Ctl<QWidget>(v, "LayoutCadastroEdit")
                    ->findChild<QToolButton*>("btnPesquisaID_ENGENHEIRO")
                    ->click();
            },
            [&](views::TViewPesquisa* d) {
                oferecidos = itensPesquisa(d);
                escolher(d, "Paulo Engenheiro SX");
            }));
        QCOMPARE(oferecidos, QStringList{"Paulo Engenheiro SX"});
        QCOMPARE(campo(v, "ID_ENGENHEIRO"), FDados.Engenheiro);
        // Cancelling leaves the new record unsaved.
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }

    // "Análise Crítica" opens the request's analyses; one is picked from the registry, saved under the
    // request, and "Voltar" returns to the request list.
    void criticalAnalysisOfRequest()
    {
        // Registry row for the analysis dialog to offer. It is inserted on every run with the same
        // internal code.
        ExecutarSql("insert into cad_analise set COD_INTERNO = 'AC-SX', ANALISE_CRITICA = 'Prazo de coleta "
                    "viável SX'");
        const QString n = numero();
        const QString r = testing::solicitacoes::Solicitacao(FDados, n);
        auto* v = solicitacoes();
        buscar(v, n);
        localizar(v, r);
        testing::Ctl<QAction>(v, "acAdicional1")->trigger();
        auto* analise = detalhe<views::TViewSolicitacaoAnalise>(v->Eventos(),
                                                                controllers::DetailKeys::SolicitacaoAnalise);
        QVERIFY(analise);
        QCOMPARE(analise->windowTitle(), QStringLiteral("Análise Crítica"));
        QCOMPARE(testing::Ctl<QLabel>(analise, "lblTitulo")->text(),
                 QStringLiteral("Solicitação - Análise Crítica"));
        QCOMPARE(analise->IDSolicitacao(), r.toInt());
        QVERIFY(testing::Ctl<QLineEdit>(analise, "edtPesquisa")->isHidden());
        testing::Ctl<QAction>(analise, "acNovo")->trigger();
        pesquisar(analise, "COD_ANALISE", "AC-SX");
        testing::Ctl<QAction>(analise, "acSalvar")->trigger();
        QCOMPARE(titulos(), QStringList());
        QCOMPARE(linhas(analise), QStringList{"AC-SX|Prazo de coleta viável SX"});
        // ID_USUARIO is 3, the user that initTestCase prepared the client as.
        QCOMPARE(
            ValorSql(
                "select concat(COD_ANALISE, '|', ANALISE_CRITICA, '|', ID_USUARIO) from solicitacao_analise "
                "where COD_SOLICITACAO = :R",
                P("R", r.toInt())),
            "AC-SX|Prazo de coleta viável SX|3");
        testing::Ctl<QAction>(analise, "acVoltarForm")->trigger();
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabItemMain"));
    }

    // The copy needs an engineer; with one it asks the new number and copies in the background.
    void copyOfRequest_data()
    {
        QTest::addColumn<bool>("engenheiro");
        QTest::newRow("without engineer") << false;
        QTest::newRow("with engineer") << true;
    }
    void copyOfRequest()
    {
        QFETCH(bool, engenheiro);
        const QString n = numero();
        // Without an engineer the request has no ID_ENGENHEIRO, and the parameter list passed is
        // empty.
        const QString r = testing::solicitacoes::Solicitacao(
            FDados, n, engenheiro ? ", ID_ENGENHEIRO = :E" : QString(),
            engenheiro ? data::ParamList{{"E", FDados.Engenheiro.toInt()}} : data::ParamList{});
        auto* v = solicitacoes();
        buscar(v, n);
        localizar(v, r);
        const QString novo = n + "-C";
        // perguntou tells whether the new-number input opened. With no engineer the copy is
        // refused before the question.
        const bool perguntou =
            naJanela<views::TViewInput>([&] { testing::Ctl<QAction>(v, "acAdicional3")->trigger(); },
                                        [&](views::TViewInput* d) {
                                            auto* e = d->findChild<QLineEdit*>();
                                            e->setText(novo);
                                            d->btnOKClick();
                                        });
        QCOMPARE(perguntou, engenheiro);
        // The copy runs in the background, so messages and rows are checked only after WaitFor.
        v->Tarefa()->WaitFor();
        if (!engenheiro) {
            QCOMPARE(titulos(), QStringList{"Salvar como - Solicitação/Engenheiro não informado. Informe o "
                                            "engenheiro e tente novamente."});
            QCOMPARE(FDlg->Shown().first().Icon, core::TMsgIcon::Error);
        } else {
            QCOMPARE(titulos(), QStringList{"Salvar como - Solicitação/Dados da Solicitação nº: " + n +
                                            " copiados com sucesso para a Solicitação nº: " + novo});
        }
        // One request with the "-C" number on success and none when refused; a request "SX-005",
        // for example, is copied as "SX-005-C".
        QCOMPARE(ValorSql("select count(*) from solicitacao_ensaio where NUMERO_SOLICIT = :N", P("N", novo)),
                 engenheiro ? "1" : "0");
    }

    // "Add Parâmetros" fills a point once; a second station whose list still shows the point unfilled
    // is refused with the reason and no success message.
    void fillTwiceAddsOnce()
    {
        const QString n = numero();
        const QString r = testing::solicitacoes::Solicitacao(FDados, n);
        QStringList ponto;
        // Two points with ADD_PARAMETRO 'N' and no parameters yet, both under CONAMA SX, whose
        // regulation has two parameters.
        for (const char* local : {"Fonte SX", "Poço SX"})
            ponto << ExecutarSql(
                "insert into solicitacao_ponto_coleta set COD_SOLICITACAO_ENSAIO = :R, LOCAL_COLETA = :L, "
                "COD_MATRIZ = :M, COD_PORTARIA = :G, COD_IDENTIFICADOR = 'FILLSX', ADD_PARAMETRO = 'N', "
                "ID_FRASCO = 'F', VALOR_AMOSTRA = 10",
                {{"R", r.toInt()},
                 {"L", QString::fromUtf8(local)},
                 {"M", FDados.Matriz.toInt()},
                 {"G", FDados.Portaria.toInt()}});
        const auto doPonto = [](const QString& APonto) {
            return ValorSql(
                "select count(*) from solicitacao_parametro where COD_SOLICITACAO_PONTO_COLETA = :P",
                P("P", APonto.toInt()));
        };
        auto* v = solicitacoes();
        buscar(v, n);
        localizar(v, r);
        testing::Ctl<QAction>(v, "acAdicional2")->trigger(); // PROPOSTA "S": opens the points
        auto* pontosView = detalhe<views::TViewSolicitacaoPontoColeta>(
            v->Eventos(), controllers::DetailKeys::SolicitacaoPontoColeta);
        QVERIFY(pontosView);
        QCOMPARE(linhas(pontosView), (QStringList{"Fonte SX|Água superficial SX|CONAMA SX",
                                                  "Poço SX|Água superficial SX|CONAMA SX"}));
        QCOMPARE(pontosView->btnAddParametros->text(), QStringLiteral("Add Parâmetros"));

        // Filling the first point adds the regulation's two parameters and opens that point's
        // parameters page.
        localizar(pontosView, ponto[0]);
        testing::Ctl<QAction>(pontosView, "acAdicional1")->trigger();
        pontosView->Tarefa()->WaitFor();
        QCOMPARE(
            titulos(),
            QStringList{"Adicionando parâmetros atravéz da portaria/Parâmetros adicionado com sucesso!"});
        QCOMPARE(doPonto(ponto[0]), QStringLiteral("2"));
        auto* params = detalhe<views::TViewSolicitacaoParametros>(
            pontosView->Eventos(), controllers::DetailKeys::SolicitacaoParametros);
        QVERIFY(params);
        // The parameters page carries the point's identifier, FILLSX.
        QCOMPARE(params->CodIdentificador(), QStringLiteral("FILLSX"));
        QCOMPARE(linhas(params).size(), 2);
        testing::Ctl<QAction>(params, "acVoltarForm")->trigger();
        QCOMPARE(testing::Ctl<QTabWidget>(pontosView, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(pontosView, "TabItemMain"));

        // Another station fills the second point while this list still shows it unfilled.
        model::TSolicitacaoFactory::New()
            ->AddParametrosPortaria()
            ->IdSolicitacao(r)
            ->IdPontoColeta(ponto[1])
            ->CodIdentificador("FILLSX")
            ->IdPortaria(FDados.Portaria)
            ->AddParametros();
        FDlg->Clear();
        localizar(pontosView, ponto[1]);
        QCOMPARE(campo(pontosView, "ADD_PARAMETRO"), QStringLiteral("N"));
        testing::Ctl<QAction>(pontosView, "acAdicional1")->trigger();
        pontosView->Tarefa()->WaitFor();
        // The refusal comes back as a warning carrying the server's reason, and the point keeps 2
        // parameter rows instead of 4.
        QCOMPARE(
            titulos(),
            QStringList{
                core::TTervalisExceptions::kTituloAviso + u'/' + core::TTervalisExceptions::kQuestaoAviso +
                u"/Erro ao adicionar parâmetros. Retorno do servidor: Os parâmetros da portaria já foram "
                "adicionados a este ponto de coleta."_qs});
        QCOMPARE(doPonto(ponto[1]), QStringLiteral("2"));
        QVERIFY(pontosView->Progress->isHidden());
    }

    // An expedition with two pieces: out, checked back in by serial, finished.
    void expeditionWithTwoPieces()
    {
        const QString n = numero();
        // EM_COLETA starts at 0, so the change to 1 made by the save can be seen.
        const QString r = testing::solicitacoes::Solicitacao(FDados, n, ", EM_COLETA = 0");
        auto* v = expedicoes();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Expedição Saída"));
        QCOMPARE(testing::Ctl<QLabel>(v, "lblTitulo")->text(), QStringLiteral("Expedição - Saída"));
        // The expedition list hides the delete button and both filters.
        QVERIFY(testing::Ctl<QPushButton>(v, "btnExcluir")->isHidden());
        QVERIFY(testing::Ctl<QWidget>(v, "LayoutFiltro")->isHidden());
        QVERIFY(testing::Ctl<QWidget>(v, "lyFiltroData")->isHidden());

        testing::Ctl<QAction>(v, "acNovo")->trigger();
        // A new expedition starts with STATUS 1.
        QCOMPARE(campo(v, "STATUS"), QStringLiteral("1"));
        // The request search is first narrowed to this request number, so among the client's
        // requests only this test's one is there to pick.
        pesquisar(v, "COD_SOLICITACAO", "Águas do Vale SX", n);
        // Picking the request fills the client label, the sample count and COD_CLIENTE.
        QCOMPARE(v->lblCliente->text(), QStringLiteral("Águas do Vale SX"));
        QCOMPARE(v->lblQtdAmostra->text(), QStringLiteral("2"));
        QCOMPARE(campo(v, "COD_CLIENTE"), FDados.Cliente);
        pesquisar(v, "FUNCIONARIO", "Marcos Coletor SX");
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(titulos(), QStringList());
        QCOMPARE(ValorSql("select EM_COLETA from solicitacao_ensaio where CODIGO = :R", P("R", r.toInt())),
                 "1");
        const QString e =
            ValorSql("select CODIGO from expedicao_saida where COD_SOLICITACAO = :R", P("R", r.toInt()));
        buscar(v, n);
        QCOMPARE(linhas(v), QStringList{"Águas do Vale SX|Solicitação nº: " + n + "|Marcos Coletor SX|" +
                                        QDate::currentDate().toString("dd/MM/yyyy")});
        localizar(v, e);
        // acAdicional3, which opens the finish dialog below, is enabled for this open expedition.
        QVERIFY(testing::Ctl<QAction>(v, "acAdicional3")->isEnabled());

        testing::Ctl<QAction>(v, "acAdicional1")->trigger();
        auto* pecas =
            detalhe<views::TViewSaidaPatrimonio>(v->Eventos(), controllers::DetailKeys::ExpedicaoPatrimonio);
        QVERIFY(pecas);
        QCOMPARE(pecas->CodigoExpedicao(), e.toInt());
        // Pieces 1 and 2 are added one at a time; each save sets that piece's EMUSO to 1.
        for (const QString& objeto :
             {QStringLiteral("Caixa térmica SX 1"), QStringLiteral("Caixa térmica SX 2")}) {
            testing::Ctl<QAction>(pecas, "acNovo")->trigger();
            pesquisar(pecas, "PATRIMONIO", objeto);
            testing::Ctl<QAction>(pecas, "acSalvar")->trigger();
        }
        QCOMPARE(titulos(), QStringList());
        QCOMPARE(linhas(pecas),
                 (QStringList{"Caixa térmica SX 1|Coleta|PT-1", "Caixa térmica SX 2|Coleta|PT-2"}));
        QCOMPARE(ValorSql("select group_concat(EMUSO) from cad_patrimonio where CODIGO in (:A, :B)",
                          {{"A", FDados.Pecas[0].toInt()}, {"B", FDados.Pecas[1].toInt()}}),
                 "1,1");
        testing::Ctl<QAction>(pecas, "acVoltarForm")->trigger();
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabItemMain"));

        // The counter is read once when the dialog opens and again after each serial. The expected
        // values are 2, then 2 after the unknown serial, 1 after SX-1 and 0 after SX-2.
        QStringList contadores;
        bool botaoAntes = true, botaoDepois = false;
        // The hook receives the dialog as it opens. singleShot queues the checks, so they run
        // inside the dialog's modal loop once it is showing. A QCOMPARE in there returns only from
        // the lambda.
        views::TViewExpedicaoSaida::SetAoAbrirFinalizacao([&](QDialog* d) {
            auto* f = static_cast<views::TViewFinalizarExpedicao*>(d);
            QTimer::singleShot(0, f, [&, f] {
                QCOMPARE(f->windowTitle(), QStringLiteral("Finalização de Expedição"));
                QCOMPARE(f->TimerFoco->interval(), 500);
                QCOMPARE(f->ListaPatrimonios->count(), 2);
                contadores << f->lblQtdRetornar->text();
                // The finish button stays hidden while pieces are still out, and becomes visible
                // once every piece is checked back.
                botaoAntes = f->btnFinalizar->isVisible();
                for (const QString& serie :
                     {QStringLiteral("NAO-EXISTE"), QStringLiteral("SX-1"), QStringLiteral("SX-2")}) {
                    f->edtSerie->setText(serie);
                    QTest::keyClick(f->edtSerie, Qt::Key_Return);
                    // The serial field is cleared after every Return, whether or not the serial
                    // was found.
                    QVERIFY(f->edtSerie->text().isEmpty());
                    contadores << f->lblQtdRetornar->text();
                }
                QCOMPARE(f->ListaPatrimonios->item(0)->checkState(), Qt::Checked);
                botaoDepois = f->btnFinalizar->isVisible();
                // The confirmation answer is set before the click, because the click asks the
                // question.
                FDlg->Answer(true);
                f->btnFinalizar->click();
            });
        });
        testing::Ctl<QAction>(v, "acAdicional3")->trigger();
        // Clears the hook, so later openings of the finish dialog run without these checks.
        views::TViewExpedicaoSaida::SetAoAbrirFinalizacao({});
        QCOMPARE(contadores, (QStringList{"QTD patrimônios a retornar: 2", "QTD patrimônios a retornar: 2",
                                          "QTD patrimônios a retornar: 1", "QTD patrimônios a retornar: 0"}));
        QVERIFY(!botaoAntes);
        QVERIFY(botaoDepois);
        // The unknown serial gives the not-found message, and the click on the finish button gives
        // the confirmation.
        QCOMPARE(titulos(),
                 (QStringList{"Banco de Dados/Patrimônio não encontrado!/Verifique e tente novamente.",
                              "Banco de dados/Deseja realmente Finalizar essa Expedição?/Caso confirme, "
                              "você não poderá mais fazer alterações!"}));
        QVERIFY(!v->Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), e)); // finished: not listed
        // STATUS 0 marks the expedition as finished, and finishing frees both pieces ("0,0").
        QCOMPARE(ValorSql("select STATUS from expedicao_saida where CODIGO = :E", P("E", e.toInt())), "0");
        QCOMPARE(ValorSql("select group_concat(EMUSO) from cad_patrimonio where CODIGO in (:A, :B)",
                          {{"A", FDados.Pecas[0].toInt()}, {"B", FDados.Pecas[1].toInt()}}),
                 "0,0");
        // Finishing keeps the request marked as sampled for; only deleting the expedition frees it.
        QCOMPARE(ValorSql("select EM_COLETA from solicitacao_ensaio where CODIGO = :R", P("R", r.toInt())),
                 "1");
    }

    // A piece out on one expedition is not offered for another, and forcing it in is refused.
    void pieceOutCannotJoinAnotherExpedition()
    {
        // Writes an open expedition for a request straight to the database.
        const auto nova = [&](const QString& ASolicitacao) {
            return ExecutarSql(
                "insert into expedicao_saida set COD_SOLICITACAO = :R, NUMERO_SOLICITACAO = 'x', "
                "FUNCIONARIO = :F, DATASAIDA = CURRENT_DATE, STATUS = 1",
                {{"R", ASolicitacao.toInt()}, {"F", FDados.Funcionario.toInt()}});
        };
        const QString e1 = nova(testing::solicitacoes::Solicitacao(FDados, numero()));
        const QString e2 = nova(testing::solicitacoes::Solicitacao(FDados, numero()));
        const QString peca = FDados.Pecas[2];
        // Piece 3 is put on e1 and marked as in use, the state a save on the pieces screen leaves.
        ExecutarSql(
            "insert into expedicao_patrimonio set EXPEDICAO_SAIDA = :E, PATRIMONIO = :P, DATA_SAIDA = "
            "CURRENT_DATE",
            {{"E", e1.toInt()}, {"P", peca.toInt()}});
        ExecutarSql("update cad_patrimonio set EMUSO = 1 where CODIGO = :P", P("P", peca.toInt()));

        auto* v = expedicoes();
        // The empty search lists the open expeditions, so e2 can be located.
        buscar(v, "");
        localizar(v, e2);
        testing::Ctl<QAction>(v, "acAdicional1")->trigger();
        auto* pecas =
            detalhe<views::TViewSaidaPatrimonio>(v->Eventos(), controllers::DetailKeys::ExpedicaoPatrimonio);
        QVERIFY(pecas);
        testing::Ctl<QAction>(pecas, "acNovo")->trigger();
        QStringList oferecidos;
        QVERIFY(naJanela<views::TViewPesquisa>(
            [&] {
                testing::Ctl<QWidget>(pecas, "LayoutCadastroEdit")
                    ->findChild<QToolButton*>("btnPesquisaPATRIMONIO")
                    ->click();
            },
            [&](views::TViewPesquisa* d) { oferecidos = itensPesquisa(d); }));
        // Piece 3 is in use and is not offered, while piece 1, whose EMUSO is 0, still is.
        QVERIFY(!oferecidos.contains("Caixa térmica SX 3"));
        QVERIFY(oferecidos.contains("Caixa térmica SX 1"));
        // A stale search: the piece written in directly is refused by the database.
        pecas->SetCampo("PATRIMONIO", peca.toInt());
        testing::Ctl<QAction>(pecas, "acSalvar")->trigger();
        // The refusal comes back as a warning with the database's reason.
        QCOMPARE(titulos(), QStringList{core::TTervalisExceptions::kTituloAviso + u'/' +
                                        core::TTervalisExceptions::kQuestaoAviso +
                                        u"/O patrimônio já está em uso em outra expedição."_qs});
        // Nothing is written for e2, and piece 3 stays marked as in use.
        QCOMPARE(ValorSql("select count(*) from expedicao_patrimonio where EXPEDICAO_SAIDA = :E",
                          P("E", e2.toInt())),
                 "0");
        QCOMPARE(ValorSql("select EMUSO from cad_patrimonio where CODIGO = :P", P("P", peca.toInt())), "1");
        testing::Ctl<QAction>(pecas, "acCancelar")->trigger();
        testing::Ctl<QAction>(pecas, "acVoltarForm")->trigger();
    }

    // The departure date is locked on a saved expedition during editing, is enabled again after
    // cancelling, and is enabled for a new expedition.
    void departureDateLockedWhileEditing()
    {
        const QString e =
            ExecutarSql("insert into expedicao_saida set COD_SOLICITACAO = :R, NUMERO_SOLICITACAO = 'y', "
                        "FUNCIONARIO = :F, DATASAIDA = CURRENT_DATE, STATUS = 1",
                        {{"R", testing::solicitacoes::Solicitacao(FDados, numero()).toInt()},
                         {"F", FDados.Funcionario.toInt()}});
        auto* v = expedicoes();
        buscar(v, "");
        localizar(v, e);
        QWidget* data = v->Formulario().Controle("DATASAIDA");
        QVERIFY(data);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        // isEnabledTo looks at the date field's own state up to LayoutCadastroEdit and ignores
        // whether the layout itself is disabled.
        QVERIFY(!data->isEnabledTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")));
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
        QVERIFY(data->isEnabledTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")));
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        // isEnabled checks the whole parent chain, so for a new record the form around the field
        // is enabled as well.
        QVERIFY(data->isEnabled());
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include supplies
// the Q_OBJECT code for the class defined in this file.
QTEST_MAIN(tst_ViewSolicitacoes)
#include "tst_view_solicitacoes.moc"
