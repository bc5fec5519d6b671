/*
 * Tests the main window shell on its own, with no login or database. Every form key is registered
 * with a fake screen captioned "Tela " plus the key, so tabs and menu entries can be matched to
 * keys. init creates a fresh TViewMain, and cleanup deletes it and flushes deferred deletes. The
 * tests cover the window's fixed layout and menus, the menu path to each key's tab, one tab per
 * key, closing the active tab, a background tab or a screen that refuses to close, unregistered
 * keys, disabled actions, the tab list with many tabs, and the update banner. Tests that
 * re-register a key put the fake screen back at the end, so later tests see the same registry.
 */
#include "controllers/TControllerForms.h"
#include "controllers/TFormAba.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using controllers::TControllerForms;
using controllers::FormKeys::All;
using views::TViewMain;

namespace {

// A screen as the form manager expects it: a hidden form whose content sits under "RecBackgroud".
QWidget* fakeScreen(const QString& ACaption)
{
    // The form itself stays hidden; oneTabPerKey checks that the tab holds the "RecBackgroud"
    // content, not the form.
    auto* form = new QWidget;
    form->setWindowTitle(ACaption);
    auto* rec = new QWidget(form);
    rec->setObjectName(QStringLiteral("RecBackgroud"));
    // Gives each fake screen visible content under "RecBackgroud", named so it can be found.
    auto* label = new QLabel(ACaption, rec);
    label->setObjectName(QStringLiteral("lblConteudo"));
    return form;
}

// A screen holding unsaved typing: asked whether it may close, it answers as the user would.
class TTelaAlterada final : public controllers::TFormAba
{
public:
    // A TFormAba subclass that stands for a screen with unsaved changes; the test sets Descarta to
    // choose the user's answer.
    TTelaAlterada()
    {
        setWindowTitle(QStringLiteral("Tela alterada"));
        auto* rec = new QWidget(this);
        rec->setObjectName(QStringLiteral("RecBackgroud"));
    }
    // Counts each question in Perguntas and answers with Descarta: true lets the screen close,
    // false keeps it open.
    bool PodeFechar() override
    {
        ++Perguntas;
        return Descarta;
    }
    // Defaults to keeping the changes, so a screen that is never told otherwise refuses to close.
    bool Descarta = false;
    int Perguntas = 0;
};

void flushDeletes()
{
    // A single pass of deferred deletes, enough for the form and window deletions checked here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Finds the tab whose widget's objectName equals the key and returns its right-side button as a
// QToolButton. Returns nullptr when no tab matches or that button is not a QToolButton.
QToolButton* closeButton(QTabWidget* ATabs, const QString& AKey)
{
    for (int i = 0; i < ATabs->count(); ++i)
        if (ATabs->widget(i)->objectName() == AKey)
            return qobject_cast<QToolButton*>(ATabs->tabBar()->tabButton(i, QTabBar::RightSide));
    return nullptr;
}

} // namespace

class tst_ShellMain : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Becomes null if the window is destroyed during a test, and cleanup's delete of a null
    // pointer does nothing.
    QPointer<TViewMain> FMain;

private Q_SLOTS:
    void initTestCase()
    {
        core::SetBaseDirectory(FDir.path());
        views::RegistrarViews();
        // Every key gets a screen whose caption is the key, so tabs can be told apart.
        for (const QString& key : All())
            TControllerForms::RegisterForm(key, [key] { return fakeScreen(QStringLiteral("Tela ") + key); });
    }
    // A fresh main window for each test, so tabs opened by one test never carry over; only
    // inicioReachableWithManyTabs shows it.
    void init() { FMain = new TViewMain; }
    void cleanup()
    {
        delete FMain.data();
        flushDeletes();
    }

    void window()
    {
        QCOMPARE(FMain->windowTitle(), QStringLiteral("Tervalis - Sistema para controle ambiental"));
        QCOMPARE(FMain->TabControlForms()->objectName(), QStringLiteral("TabControlForms"));
        QCOMPARE(FMain->TabControlForms()->count(), 1);
        QCOMPARE(FMain->TabControlForms()->tabText(0), QStringLiteral("Inicio"));
        // The home tab has no close button, so it can never be closed from the bar.
        QVERIFY(!FMain->TabControlForms()->tabBar()->tabButton(0, QTabBar::RightSide));
        QCOMPARE(FMain->findChild<QLabel*>(QStringLiteral("lblUsuarioLogado"))->text(),
                 QStringLiteral("Usuário Logado"));
        QVERIFY(FMain->findChild<QLabel*>(QStringLiteral("txtUsuario")));
        QVERIFY(FMain->findChild<QWidget*>(QStringLiteral("BtnMudarSenha")));
        // Collects the side panel's "btn" buttons, leaving out btnMenu, in the order findChildren
        // returns them, so the comparison checks both the set and the order.
        QStringList side;
        for (auto* b :
             FMain->findChild<QWidget*>(QStringLiteral("MultiViewMenu"))->findChildren<QToolButton*>()) {
            if (b->objectName().startsWith(u"btn") && b->objectName() != u"btnMenu")
                side << b->text();
        }
        QCOMPARE(side, (QStringList{QStringLiteral("Proposta Comercial"), QStringLiteral("Solicitação"),
                                    QStringLiteral("Expedição"), QStringLiteral("Faturamento"),
                                    QStringLiteral("Contas Receber"), QStringLiteral("Contas Pagar"),
                                    QStringLiteral("LogOff"), QStringLiteral("Sair")}));
        QStringList actions;
        for (QAction* a : FMain->ActionListMenu())
            actions << a->objectName();
        // Sorted before comparing, so only the set of actions matters, not their order.
        actions.sort();
        QCOMPARE(actions,
                 (QStringList{QStringLiteral("acContasPagar"), QStringLiteral("acContasReceber"),
                              QStringLiteral("acExpedicaoSaida"), QStringLiteral("acFaturamento"),
                              QStringLiteral("acPropostaComercial"), QStringLiteral("acSolicitacao")}));
        auto* popup = FMain->findChild<QMenu*>(QStringLiteral("PMSistema"));
        QVERIFY(popup);
        QStringList popupTexts;
        for (QAction* a : popup->actions())
            popupTexts << a->text();
        // The system popup holds exactly these two entries, in this order.
        QCOMPARE(popupTexts, (QStringList{QStringLiteral("Logoff"), QStringLiteral("Fechar")}));
    }

    // Each entry: its place in the menu bar, its text with the mnemonic, and the tab it opens.
    void menu_data()
    {
        // path lists the texts from the menu bar down to the entry, mnemonic ampersands included,
        // as QAction::text returns them.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // Adds one row: the tag, the path, the entry's objectName as a QString, and the form key
        // it should open.
        auto row = [](const char* tag, QStringList path, const char* name, const QString& key) {
            QTest::newRow(tag) << path << QString::fromLatin1(name) << key;
        };
        using namespace controllers::FormKeys;
        const QString cad = QStringLiteral("&Cadastro");
        row("analise", {cad, QStringLiteral("&Análise Crítica")}, "mnAnaliseCritica", AnaliseCritica);
        row("consideracoes", {cad, QStringLiteral("Co&nsiderações")}, "mnConsideracoes", Consideracao);
        row("bancos", {cad, QStringLiteral("Financeiro"), QStringLiteral("&Bancos")}, "mnBancos", Bancos);
        row("condicao", {cad, QStringLiteral("Financeiro"), QStringLiteral("C&ondição Pagamento")},
            "mnCondicaoPagamento", CondicaoPagamento);
        row("forma", {cad, QStringLiteral("Financeiro"), QStringLiteral("&Forma Pagamento")},
            "mnFormaPagamento", FormaPagamento);
        row("contas", {cad, QStringLiteral("Financeiro"), QStringLiteral("Con&tas")}, "mnContas", Contas);
        row("matriz", {cad, QStringLiteral("&Matriz")}, "mnMatriz", Matriz);
        row("parametros", {cad, QStringLiteral("&Parâmetros")}, "mnParametros", Parametro);
        row("clientes", {cad, QStringLiteral("P&essoas"), QStringLiteral("C&lientes")}, "mnClientes",
            Clientes);
        row("engenheiro", {cad, QStringLiteral("P&essoas"), QStringLiteral("E&ngenheiro")}, "mnEngenheiro",
            Engenheiro);
        row("fornecedores", {cad, QStringLiteral("P&essoas"), QStringLiteral("F&ornecedores")},
            "mnFornecedores", Fornecedores);
        row("funcionarios", {cad, QStringLiteral("P&essoas"), QStringLiteral("F&uncionários")},
            "mnFuncionarios", Funcionario);
        row("patrimonio", {cad, QStringLiteral("P&atrimônio")}, "mnPatrimonio", Patrimonio);
        row("resolucoes", {cad, QStringLiteral("&Resoluções")}, "mnResolucoes", PortariaResolucao);
        const QString mov = QStringLiteral("&Movimentações");
        row("expedicao", {mov, QStringLiteral("&Expedição")}, "mnExpedicao", ExpedicaoSaida);
        row("proposta", {mov, QStringLiteral("&Proposta")}, "mnProposta", Proposta);
        row("solicitacoes", {mov, QStringLiteral("&Solicitações")}, "mnSolicitacoes", Solicitacao);
        const QString fin = QStringLiteral("&Financeiro");
        row("pagar", {fin, QStringLiteral("&Contas a Pagar")}, "mnContasPagar", ContasPagar);
        row("receber", {fin, QStringLiteral("C&ontas a Receber")}, "mnContasReceber", ContasReceber);
        row("faturamento", {fin, QStringLiteral("&Faturamento")}, "mnFaturamento", Faturamento);
        row("transacoes", {fin, QStringLiteral("&Transações")}, "mnTransacoes", Transacoes);
        // This entry has no mnemonic, so its text is matched as written.
        row("transferencia", {fin, QStringLiteral("Transferência de Conta")}, "mnTransferenciaConta",
            TransferenciaContas);
        const QString conf = QStringLiteral("&Configurações");
        row("emitente", {conf, QStringLiteral("&Emitente")}, "mnEmitente", Emitente);
        row("servidor", {conf, QStringLiteral("&Servidor")}, "mnServidor", ConfiguracaoServidor);
        row("usuarios", {conf, QStringLiteral("S&egurança"), QStringLiteral("&Usuários")}, "mnUsuarios",
            Usuario);
        row("gerais", {conf, QStringLiteral("&Gerais")}, "mnGerais", ConfiguracaoGerais);
    }
    void menu()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, name);
        QFETCH(QString, key);
        // Walks the menu one level per path element, taking the last action whose text matches and
        // failing with that text when none does. For each submenu it checks that the menu's
        // objectName equals its action's objectName, then descends into it.
        QList<QAction*> level = FMain->MainMenu()->actions();
        QAction* found = nullptr;
        for (const QString& text : path) {
            found = nullptr;
            for (QAction* a : level)
                if (a->text() == text)
                    found = a;
            QVERIFY2(found, qPrintable(text));
            if (found->menu()) {
                QCOMPARE(found->menu()->objectName(), found->objectName());
                level = found->menu()->actions();
            }
        }
        QCOMPARE(found->objectName(), name);
        // Triggering the final entry must add exactly one tab after the home tab and make it
        // current, named by the key and captioned "Tela " plus the key.
        found->trigger();
        QTabWidget* tabs = FMain->TabControlForms();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentWidget()->objectName(), key);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Tela ") + key);
    }

    // The same key twice is one tab; the tab's close button carries the key.
    void oneTabPerKey_data()
    {
        QTest::addColumn<QString>("key");
        // One row per registered key, tagged with the key itself.
        for (const QString& key : All())
            QTest::newRow(key.toUtf8().constData()) << key;
    }
    void oneTabPerKey()
    {
        QFETCH(QString, key);
        auto forms = FMain->ControllerForms();
        // Opening Bancos and Clientes first means two rows reopen an already open key.
        forms->Bancos();
        forms->Clientes();
        QTabWidget* tabs = FMain->TabControlForms();
        const int before = tabs->count();
        const bool alreadyOpen =
            key == controllers::FormKeys::Bancos || key == controllers::FormKeys::Clientes;
        // Maps each key to the controller's named opener, so every named method is exercised
        // rather than the generic Abrir.
        const QMap<QString, std::function<void()>> open = {
            {controllers::FormKeys::AnaliseCritica, [&] { forms->AnaliseCritica(); }},
            {controllers::FormKeys::Bancos, [&] { forms->Bancos(); }},
            {controllers::FormKeys::Clientes, [&] { forms->Clientes(); }},
            {controllers::FormKeys::CondicaoPagamento, [&] { forms->CondicaoPagamento(); }},
            {controllers::FormKeys::Consideracao, [&] { forms->Consideracao(); }},
            {controllers::FormKeys::ContasReceber, [&] { forms->ContasReceber(); }},
            {controllers::FormKeys::Contas, [&] { forms->Contas(); }},
            {controllers::FormKeys::ContasPagar, [&] { forms->ContasPagar(); }},
            {controllers::FormKeys::Emitente, [&] { forms->Emitente(); }},
            {controllers::FormKeys::Engenheiro, [&] { forms->Engenheiro(); }},
            {controllers::FormKeys::ExpedicaoSaida, [&] { forms->ExpedicaoSaida(); }},
            {controllers::FormKeys::Faturamento, [&] { forms->Faturamento(); }},
            {controllers::FormKeys::FormaPagamento, [&] { forms->FormaPagamento(); }},
            {controllers::FormKeys::Fornecedores, [&] { forms->Fornecedores(); }},
            {controllers::FormKeys::Funcionario, [&] { forms->Funcionario(); }},
            {controllers::FormKeys::Matriz, [&] { forms->Matriz(); }},
            {controllers::FormKeys::Parametro, [&] { forms->Parametro(); }},
            {controllers::FormKeys::Patrimonio, [&] { forms->Patrimonio(); }},
            {controllers::FormKeys::PortariaResolucao, [&] { forms->PortariaResolucao(); }},
            {controllers::FormKeys::Proposta, [&] { forms->Proposta(); }},
            {controllers::FormKeys::Solicitacao, [&] { forms->Solicitacao(); }},
            {controllers::FormKeys::Transacoes, [&] { forms->Transacoes(); }},
            {controllers::FormKeys::Usuario, [&] { forms->Usuario(); }},
            {controllers::FormKeys::TransferenciaContas, [&] { forms->TransferenciaContas(); }},
            {controllers::FormKeys::ConfiguracaoGerais, [&] { forms->ConfiguracaoGerais(); }},
            {controllers::FormKeys::ConfiguracaoServidor, [&] { forms->ConfiguracaoServidor(); }},
        };
        // Fails if All() holds a key this map does not cover.
        QVERIFY(open.contains(key));
        open[key]();
        QWidget* form = forms->GetForm(key);
        QVERIFY(form);
        // The form stays hidden; its content is what the tab shows.
        QVERIFY(form->isHidden());
        // A second open must not add a tab. With before = 3 (home, Bancos, Clientes), a new key
        // ends at 4 tabs, while Bancos or Clientes stays at 3.
        open[key]();
        QCOMPARE(tabs->count(), alreadyOpen ? before : before + 1);
        // The controller returns the same form object, not a new one.
        QCOMPARE(forms->GetForm(key), form);
        QCOMPARE(tabs->currentWidget()->objectName(), key);
        // The tab holds the form's content, not the form.
        QVERIFY(tabs->currentWidget()->findChild<QWidget*>(QStringLiteral("RecBackgroud")));
        QToolButton* close = closeButton(tabs, key);
        QVERIFY(close);
        // The close button carries the key in its "TagString" property.
        QCOMPARE(close->property("TagString").toString(), key);
    }

    // With every screen open the bar scrolls; the list of open tabs still reaches "Inicio".
    void inicioReachableWithManyTabs()
    {
        // A fixed 900x600 window with every key open makes the tabs overflow the bar.
        FMain->resize(900, 600);
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        for (const QString& key : All())
            FMain->ControllerForms()->Abrir(key);
        QTabWidget* tabs = FMain->TabControlForms();
        // One tab per key plus the home tab, at least 25 in all, with a later tab current.
        QCOMPARE(tabs->count(), All().size() + 1);
        QVERIFY(tabs->count() >= 25);
        QVERIFY(tabs->currentIndex() > 0);
        // "Inicio" has left the visible part of the bar.
        QVERIFY(!tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(0)));
        auto* botao = FMain->findChild<QToolButton*>(QStringLiteral("btnListaAbas"));
        QVERIFY(botao && botao->isVisible());
        QMenu* menu = botao->menu();
        // Queued before showMenu so it runs once the menu is up. It triggers the first entry only
        // when that entry reads "Inicio", then closes the menu so showMenu returns.
        QTimer::singleShot(0, menu, [menu] {
            QAction* inicio = menu->actions().value(0);
            if (inicio && inicio->text() == u"Inicio")
                inicio->trigger();
            menu->close();
        });
        botao->showMenu();
        // The list holds one entry per open tab, and choosing its first entry made the home tab
        // current.
        QCOMPARE(menu->actions().size(), tabs->count());
        QCOMPARE(tabs->currentWidget(), FMain->TabHome());
    }

    void closeActiveShowsInicio()
    {
        auto forms = FMain->ControllerForms();
        forms->Bancos();
        forms->Parametro();
        QTabWidget* tabs = FMain->TabControlForms();
        QPointer<QWidget> form = forms->GetForm(controllers::FormKeys::Parametro);
        QCOMPARE(tabs->currentWidget()->objectName(), controllers::FormKeys::Parametro);
        // Closing the current tab selects the home tab, not the Bancos tab next to it.
        closeButton(tabs, controllers::FormKeys::Parametro)->click();
        QCOMPARE(tabs->currentWidget(), FMain->TabHome());
        QCOMPARE(tabs->count(), 2);
        // The controller forgets the key at once, and the form object is destroyed at the next
        // flush of deferred deletes.
        QVERIFY(!forms->GetForm(controllers::FormKeys::Parametro));
        flushDeletes();
        QVERIFY(form.isNull());
        // Opened again, it is a new form.
        forms->Parametro();
        QVERIFY(forms->GetForm(controllers::FormKeys::Parametro));
        QCOMPARE(tabs->count(), 3);
    }

    void closeBackgroundKeepsActive()
    {
        auto forms = FMain->ControllerForms();
        forms->ConfiguracaoServidor();
        forms->Usuario();
        // Transacoes opens last, so it is current while a background tab is closed.
        forms->Transacoes();
        QTabWidget* tabs = FMain->TabControlForms();
        QCOMPARE(tabs->currentWidget()->objectName(), controllers::FormKeys::Transacoes);
        // Closing a background tab leaves the current tab alone and drops the count from 4 to 3.
        closeButton(tabs, controllers::FormKeys::ConfiguracaoServidor)->click();
        QCOMPARE(tabs->currentWidget()->objectName(), controllers::FormKeys::Transacoes);
        QCOMPARE(tabs->count(), 3);
        QVERIFY(!forms->GetForm(controllers::FormKeys::ConfiguracaoServidor));
        QVERIFY(forms->GetForm(controllers::FormKeys::Usuario));
        // Absent keys: nothing happens.
        forms->RemoveForm(QStringLiteral("NaoExiste"));
        QCOMPARE(tabs->count(), 3);
    }

    // Whatever closes a screen (its tab's button, Escape, leaving the program) asks it first; a
    // screen whose user keeps the changes stays open and in front.
    void closeAsksTheScreen_data()
    {
        // como picks the route (the tab's button, the screen's own Fechar, or the window's Fechar
        // menu) and descarta picks the user's answer.
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("descarta");
        for (const char* como : {"botao", "escape", "sair"}) {
            QTest::addRow("%s mantem", como) << QString::fromLatin1(como) << false;
            QTest::addRow("%s descarta", como) << QString::fromLatin1(como) << true;
        }
    }
    void closeAsksTheScreen()
    {
        QFETCH(QString, como);
        QFETCH(bool, descarta);
        // Allowing the window's close to go ahead would end the test program, so that row is
        // skipped.
        if (como == u"sair" && descarta)
            QSKIP("leaving for real ends the test program");
        const QString chave = controllers::FormKeys::Bancos;
        // For this test only, Bancos opens a TTelaAlterada; the fake screen is registered again at
        // the end.
        TControllerForms::RegisterForm(chave, [] { return new TTelaAlterada; });
        auto forms = FMain->ControllerForms();
        forms->Bancos();
        // Parametro opens after Bancos, so Bancos is not current, and keeping it must bring it to
        // the front.
        forms->Parametro();
        auto* tela = dynamic_cast<TTelaAlterada*>(forms->GetForm(chave));
        QVERIFY(tela);
        tela->Descarta = descarta;
        QTabWidget* tabs = FMain->TabControlForms();
        if (como == u"botao")
            closeButton(tabs, chave)->click();
        else if (como == u"escape")
            tela->Fechar();
        else
            FMain->PMSistemaFecharClick();
        // QTRY keeps processing events until the screen has been asked; whatever the route, it
        // must be asked exactly once.
        QTRY_COMPARE(tela->Perguntas, 1);
        QCOMPARE(forms->GetForm(chave) != nullptr, !descarta);
        if (!descarta)
            QCOMPARE(tabs->currentWidget()->objectName(), chave);
        // Removes the form whatever the answer; RemoveForm does nothing for a key that is not
        // open.
        forms->RemoveForm(chave);
        TControllerForms::RegisterForm(chave,
                                       [chave] { return fakeScreen(QStringLiteral("Tela ") + chave); });
    }

    // A key without a screen opens no tab and tells the user the screen is not there yet.
    void unregisteredOpensNothing()
    {
        core::TScriptedMessageDlg dlg;
        // With the key unregistered, opening it adds no tab and shows exactly one message.
        TControllerForms::UnregisterForm(controllers::FormKeys::Faturamento);
        FMain->ControllerForms()->Faturamento();
        QCOMPARE(FMain->TabControlForms()->count(), 1);
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Body, QStringLiteral("Tela ainda não disponível"));
        // Registers the fake screen again so later tests can open this key.
        TControllerForms::RegisterForm(controllers::FormKeys::Faturamento,
                                       [] { return fakeScreen(QStringLiteral("Tela Faturamento")); });
    }

    // A disabled action opens nothing, from the side panel or from its menu entry.
    void disabledActionOpensNothing()
    {
        QAction* acao = nullptr;
        for (QAction* a : FMain->ActionListMenu())
            if (a->objectName() == u"acPropostaComercial")
                acao = a;
        QVERIFY(acao);
        // Disabling the side-panel action also disables the mnProposta menu entry, as the next
        // check confirms.
        acao->setEnabled(false);
        QAction* entry = FMain->MainMenu()->findChild<QAction*>(QStringLiteral("mnProposta"));
        QVERIFY(entry);
        QVERIFY(!entry->isEnabled());
        entry->trigger();
        acao->trigger();
        // Neither trigger opened a tab while disabled; after re-enabling, the menu entry opens
        // one.
        QCOMPARE(FMain->TabControlForms()->count(), 1);
        acao->setEnabled(true);
        entry->trigger();
        QCOMPARE(FMain->TabControlForms()->count(), 2);
    }

    void isUpdate_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("pendente") << true;
        QTest::newRow("nenhuma") << false;
    }
    void isUpdate()
    {
        QFETCH(bool, update);
        // The label's text is the same in both rows; only LyUpdate's visibility follows the flag.
        FMain->IsUpdate(update, QStringLiteral("1.2.3.4"));
        QCOMPARE(FMain->findChild<QLabel*>(QStringLiteral("txtUpdateInfo"))->text(),
                 QStringLiteral("Exite uma atualização disponível! Versão disponível: 1.2.3.4"));
        QCOMPARE(!FMain->findChild<QWidget*>(QStringLiteral("LyUpdate"))->isHidden(), update);
    }
};

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    // A TScriptedMessageDlg lives for the whole run beside the one unregisteredOpensNothing
    // creates.
    core::TScriptedMessageDlg dlg;
    tst_ShellMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_main.moc"
