/*
 * Builds the main window in a fixed order. The side panel creates one shared action per registry
 * screen that has one, the home tab goes in as the first tab, and the menu bar then reuses those
 * actions. So an action's enabled and visible state also rules its menu entry, its side button and
 * what the dashboard offers. Screens open as tabs through the forms controller made last in the
 * constructor, and every lambda that opens a screen checks it for null because the actions exist
 * before it. Log-off, exit and a close from the window frame all pass through FecharAbas, which
 * asks each screen with unsaved changes before removing it.
 */
#include "views/main/TViewMain.h"

#include "controllers/TFormAba.h"

#include "core/TTervalisExceptions.h"
#include "views/main/TViewMudarSenha.h"

#include "controllers/TController.h"
#include "controllers/iFiltroTela.h"
#include "core/TSessionStore.h"
#include "views/main/TViewIcons.h"
#include "views/painel/TViewPainel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tervalis::views {

// Set by the constructor. closeEvent and the destructor clear it only while it still points at
// that window, so closing an older window never unsets a newer one.
QPointer<TViewMain> ViewMain;

namespace {
// Shared by the side buttons, their actions and the collapse button, so all of them draw in one
// colour.
const QColor kIconeLateral(0xe6, 0xff, 0xfa);
// Panel width when expanded and when collapsed to icons only; the collapse button switches between
// the two.
constexpr int kLarguraPainel = 224;
constexpr int kLarguraRecolhido = 53;
} // namespace

TViewMain::TViewMain(QWidget* AParent) : QMainWindow(AParent)
{
    setObjectName(QStringLiteral("ViewMain"));
    setWindowTitle(kCaption);
    // With WA_DeleteOnClose the window is deleted after an accepted close, which is when the
    // destructor runs.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1280, 800);
    ViewMain = this;

    FRecBackGround = new QWidget(this);
    FRecBackGround->setObjectName(QStringLiteral("RecBackGround"));
    auto* fundo = new QHBoxLayout(FRecBackGround);
    fundo->setContentsMargins(0, 0, 0, 0);
    fundo->setSpacing(0);
    setCentralWidget(FRecBackGround);

    FTabControlForms = new QTabWidget(FRecBackGround);
    FTabControlForms->setObjectName(QStringLiteral("TabControlForms"));
    FTabControlForms->setDocumentMode(true);
    FTabControlForms->tabBar()->setExpanding(false);
    // With many tabs the bar scrolls and "Inicio" leaves it: this list reaches every open tab.
    auto* abas = new QToolButton(FTabControlForms);
    abas->setObjectName(QStringLiteral("btnListaAbas"));
    abas->setToolTip(QStringLiteral("Abas abertas"));
    abas->setIcon(TViewIcons::Icon(QStringLiteral("menu"), QColor(0x47, 0x55, 0x69)));
    abas->setAutoRaise(true);
    abas->setPopupMode(QToolButton::InstantPopup);
    auto* listaAbas = new QMenu(abas);
    listaAbas->setObjectName(QStringLiteral("PMAbas"));
    abas->setMenu(listaAbas);
    // The list is rebuilt each time it opens, so it always shows the current tabs in bar order
    // with the active one checked; clear() discards the previous actions.
    connect(listaAbas, &QMenu::aboutToShow, this, [this, listaAbas] {
        listaAbas->clear();
        for (int i = 0; i < FTabControlForms->count(); ++i) {
            QAction* a = listaAbas->addAction(FTabControlForms->tabText(i));
            a->setCheckable(true);
            a->setChecked(i == FTabControlForms->currentIndex());
            QWidget* aba = FTabControlForms->widget(i);
            // The lambda holds the tab's widget, not its index, because indexes shift when tabs
            // close; indexOf skips a widget no longer in the control.
            connect(a, &QAction::triggered, this, [this, aba] {
                if (FTabControlForms->indexOf(aba) >= 0)
                    FTabControlForms->setCurrentWidget(aba);
            });
        }
    });
    FTabControlForms->setCornerWidget(abas, Qt::TopRightCorner);

    // Order matters here. criarPainelLateral fills FActionListMenu, which criarMenu searches
    // through acaoDe. criarInicio needs FTabControlForms to exist, and it adds the home tab at
    // index 0 before stripping that tab's close button.
    criarPainelLateral(FRecBackGround);
    fundo->addWidget(FMultiViewMenu);
    fundo->addWidget(FTabControlForms, 1);
    criarInicio();
    criarMenu();

    // FormCreate: the screen opener over the tab control and this window's close-button handler.
    FController = controllers::TController::New();
    // The controller keeps the close callback. The QPointer makes a call that arrives after this
    // window is destroyed do nothing, instead of touching a deleted object.
    const QPointer<TViewMain> self(this);
    FControllerForms = FController->Views(FTabControlForms, [self](QObject* Sender) {
        if (self)
            self->FecharAba(Sender);
    });
}

TViewMain::~TViewMain()
{
    // Only cleared while it still names this window, so a main window created later keeps its
    // entry.
    if (ViewMain == this)
        ViewMain = nullptr;
}

QMenuBar* TViewMain::MainMenu()
{
    return menuBar();
}

// Creates one shared action for a screen: icon, caption, name and category come from the screen's
// Acao, and triggering it opens the screen's Chave through the forms controller. The key is copied
// into the lambda, so it does not depend on the TTela after this call. Each action goes into
// FActionListMenu, which acaoDe searches and ActionListMenu hands out.
QAction* TViewMain::criarAcao(const model::TTela& aTela)
{
    const model::TAcaoTela& def = aTela.Acao;
    auto* acao = new QAction(TViewIcons::Icon(def.Icone, kIconeLateral), def.Legenda, this);
    acao->setObjectName(def.Nome);
    acao->setProperty("Category", def.Categoria); // the action tree of the permission screen groups by it
    const QString chave = aTela.Chave;
    connect(acao, &QAction::triggered, this, [this, chave] {
        if (FControllerForms)
            FControllerForms->Abrir(chave);
    });
    FActionListMenu.append(acao);
    return acao;
}

// Builds the menu bar from the registry: each screen gets an entry in the submenu named by its
// Menu, in registry order. Entries of screens with a shared action follow that action; the others
// open their screen directly.
void TViewMain::criarMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    // Submenus are made when their first entry comes, so the bar follows the registry's order.
    QHash<QString, QMenu*> menus;
    // std::function lets the lambda call itself for a parent menu. Example: a screen sits in menu
    // B, whose Pai is A, and neither exists yet. menu(B) finds B's definition and calls menu(A),
    // which adds A to the bar. It then adds B under A and caches both in menus, so later screens
    // of B reuse it.
    std::function<QMenu*(const QString&)> menu = [&](const QString& aNome) -> QMenu* {
        if (QMenu* feito = menus.value(aNome))
            return feito;
        const auto& todos = model::Menus();
        const auto def = std::find_if(todos.cbegin(), todos.cend(),
                                      [&](const model::TMenuTela& m) { return m.Nome == aNome; });
        // The assert only fires in debug builds. In release, an unknown menu name returns null and
        // the caller skips that screen's entry.
        Q_ASSERT_X(def != todos.cend(), "TViewMain::criarMenu", "a screen names a menu that does not exist");
        if (def == todos.cend())
            return nullptr;
        QMenu* novo = def->Pai.isEmpty() ? bar->addMenu(def->Legenda) : menu(def->Pai)->addMenu(def->Legenda);
        novo->setObjectName(def->Nome);
        novo->menuAction()->setObjectName(def->Nome);
        menus.insert(aNome, novo);
        return novo;
    };
    for (const model::TTela& tela : model::Telas()) {
        QMenu* pai = menu(tela.Menu);
        if (!pai)
            continue;
        QAction* a = pai->addAction(tela.LegendaMenu);
        a->setObjectName(tela.ItemMenu);
        // An empty Acao.Nome, or a name that no side action carries, makes acaoDe return null and
        // takes the else branch.
        if (QAction* acao = acaoDe(tela.Acao.Nome)) {
            // An entry bound to one of the shared actions opens only what the action opens, and
            // only while the action is enabled.
            a->setEnabled(acao->isEnabled());
            // Triggering the action, rather than opening the key directly, means the entry opens
            // only what the action opens. The check refuses while the action is disabled, even if
            // the entry is still clickable.
            connect(a, &QAction::triggered, acao, [acao] {
                if (acao->isEnabled())
                    acao->trigger();
            });
            // changed fires on any property change of the action, but only enabled is copied. The
            // connection ends when either the entry or the action is destroyed.
            connect(acao, &QAction::changed, a, [a, acao] { a->setEnabled(acao->isEnabled()); });
        } else {
            const QString chave = tela.Chave;
            connect(a, &QAction::triggered, this, [this, chave] {
                if (FControllerForms)
                    FControllerForms->Abrir(chave);
            });
        }
    }
}

// Linear search of FActionListMenu by object name. The empty-name guard keeps screens without a
// shared action from matching an action whose name is empty.
QAction* TViewMain::acaoDe(const QString& aNome) const
{
    if (aNome.isEmpty())
        return nullptr;
    for (QAction* a : FActionListMenu)
        if (a->objectName() == aNome)
            return a;
    return nullptr;
}

// Builds the left panel: the logo with the system pop-up, the collapse button, one button per
// shared action, then LogOff and Sair at the bottom. The shared actions are created here, so this
// must run before criarMenu.
void TViewMain::criarPainelLateral(QWidget* AParent)
{
    FMultiViewMenu = new QFrame(AParent);
    FMultiViewMenu->setObjectName(QStringLiteral("MultiViewMenu"));
    FMultiViewMenu->setFixedWidth(kLarguraPainel);
    auto* col = new QVBoxLayout(FMultiViewMenu);
    col->setContentsMargins(8, 8, 8, 12);
    col->setSpacing(4);

    // The shared actions of the registry, in the order of the side panel.
    QList<const model::TTela*> comAcao;
    for (const model::TTela& tela : model::Telas())
        if (!tela.Acao.Nome.isEmpty())
            comAcao.append(&tela);
    // stable_sort keeps registry order among screens with equal OrdemPainel, so ties never swap
    // places.
    std::stable_sort(comAcao.begin(), comAcao.end(), [](const model::TTela* a, const model::TTela* b) {
        return a->Acao.OrdemPainel < b->Acao.OrdemPainel;
    });
    QList<QAction*> acoes;
    for (const model::TTela* tela : std::as_const(comAcao))
        acoes.append(criarAcao(*tela));

    // The logo carries the system pop-up menu.
    auto* topo = new QHBoxLayout;
    topo->setSpacing(0);
    FImgLogo = new QToolButton(FMultiViewMenu);
    FImgLogo->setObjectName(QStringLiteral("imgLogo"));
    FImgLogo->setIcon(TViewIcons::Icon(QStringLiteral("leaf"), QColor(0x5e, 0xea, 0xd4)));
    FImgLogo->setIconSize(QSize(26, 26));
    FImgLogo->setText(QStringLiteral("Tervalis"));
    FImgLogo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FImgLogo->setPopupMode(QToolButton::InstantPopup);
    FPMSistema = new QMenu(FImgLogo);
    FPMSistema->setObjectName(QStringLiteral("PMSistema"));
    QAction* logoff = FPMSistema->addAction(QStringLiteral("Logoff"));
    logoff->setObjectName(QStringLiteral("PMSistemaLogoff"));
    connect(logoff, &QAction::triggered, this, &TViewMain::PMSistemaLogoffClick);
    QAction* fechar = FPMSistema->addAction(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("PMSistemaFechar"));
    connect(fechar, &QAction::triggered, this, &TViewMain::PMSistemaFecharClick);
    FImgLogo->setMenu(FPMSistema);
    // Hides the drop-down arrow that an InstantPopup tool button draws, leaving only the logo and
    // its text.
    FImgLogo->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    topo->addWidget(FImgLogo, 1);

    auto* recolher = new QToolButton(FMultiViewMenu);
    recolher->setObjectName(QStringLiteral("btnMenu"));
    recolher->setIcon(TViewIcons::Icon(QStringLiteral("menu"), kIconeLateral));
    recolher->setIconSize(QSize(20, 20));
    recolher->setToolTip(QStringLiteral("Recolher o menu"));
    topo->addWidget(recolher);
    col->addLayout(topo);

    auto* linha = new QFrame(FMultiViewMenu);
    linha->setObjectName(QStringLiteral("lnSeparador"));
    col->addWidget(linha);
    col->addSpacing(6);

    // Every button made here is stored in FBotoesLaterais, which the collapse toggle walks to
    // switch all of them between icon-only and icon with text.
    auto botao = [this, col](const QString& AName) {
        auto* b = new QToolButton(FMultiViewMenu);
        b->setObjectName(AName);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(20, 20));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCursor(Qt::PointingHandCursor);
        col->addWidget(b);
        FBotoesLaterais.append(b);
        return b;
    };
    for (QAction* a : std::as_const(acoes)) {
        // The button name drops the first two characters of the action name: an action named acFoo
        // gives btnFoo.
        QToolButton* b = botao(QStringLiteral("btn") + a->objectName().mid(2));
        b->setDefaultAction(a);
        // The button follows its action, hidden and shown with it.
        b->setVisible(a->isVisible());
        // Only visibility is mirrored here; text, icon and enabled state already come through
        // setDefaultAction.
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
    }
    // The stretch pushes LogOff and Sair to the bottom of the panel.
    col->addStretch(1);

    QToolButton* btnLogOff = botao(QStringLiteral("btnLogOff"));
    btnLogOff->setText(QStringLiteral("LogOff"));
    btnLogOff->setIcon(TViewIcons::Icon(QStringLiteral("logout"), kIconeLateral));
    connect(btnLogOff, &QToolButton::clicked, this, &TViewMain::PMSistemaLogoffClick);
    QToolButton* btnSair = botao(QStringLiteral("btnSair"));
    btnSair->setText(QStringLiteral("Sair"));
    btnSair->setIcon(TViewIcons::Icon(QStringLiteral("power"), kIconeLateral));
    connect(btnSair, &QToolButton::clicked, this, &TViewMain::PMSistemaFecharClick);

    // Collapsing narrows the panel to kLarguraRecolhido, hides the logo and makes every side
    // button icon-only. A second click restores the full width and the texts.
    connect(recolher, &QToolButton::clicked, this, [this] {
        FRecolhido = !FRecolhido;
        FMultiViewMenu->setFixedWidth(FRecolhido ? kLarguraRecolhido : kLarguraPainel);
        FImgLogo->setToolButtonStyle(FRecolhido ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        FImgLogo->setVisible(!FRecolhido);
        for (QToolButton* b : std::as_const(FBotoesLaterais))
            b->setToolButtonStyle(FRecolhido ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    });
}

// Builds the home tab: the user card (name, password change, update notice) and the dashboard side
// by side inside a vertical-only scroll area. The tab is then added to the control.
void TViewMain::criarInicio()
{
    // Created without a parent; addTab at the end takes it into the tab control.
    FTabHome = new QWidget;
    FTabHome->setObjectName(QStringLiteral("TabHome"));
    FTabHome->setProperty("StyleLookup", QStringLiteral("TabItemTervalis"));
    auto* casca = new QVBoxLayout(FTabHome);
    casca->setContentsMargins(0, 0, 0, 0);
    auto* rolagem = new QScrollArea(FTabHome);
    rolagem->setObjectName(QStringLiteral("scrInicio"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // The tiles narrow down (their texts wrap) rather than the tab scrolling sideways.
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    casca->addWidget(rolagem);
    auto* conteudo = new QWidget(rolagem);
    conteudo->setObjectName(QStringLiteral("lyInicio"));
    rolagem->setWidget(conteudo);
    auto* fora = new QHBoxLayout(conteudo);
    fora->setContentsMargins(24, 24, 24, 24);
    fora->setSpacing(24);

    auto* card = new QFrame(conteudo);
    card->setObjectName(QStringLiteral("CardHome"));
    card->setFixedWidth(320);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(36, 32, 36, 32);
    col->setSpacing(10);

    auto* imagem = new QLabel(card);
    imagem->setObjectName(QStringLiteral("imgInicio"));
    imagem->setPixmap(TViewIcons::Pixmap(QStringLiteral("leaf"), QColor(0x0f, 0x76, 0x6e), 72));
    col->addWidget(imagem);

    auto* lbl = new QLabel(QStringLiteral("Usuário Logado"), card);
    lbl->setObjectName(QStringLiteral("lblUsuarioLogado"));
    col->addWidget(lbl);
    FTxtUsuario = new QLabel(card);
    FTxtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    FTxtUsuario->setWordWrap(true); // a long name beside the dashboard takes two lines
    col->addWidget(FTxtUsuario);

    auto* btnSenha =
        new QPushButton(TViewIcons::Icon(QStringLiteral("lock")), QStringLiteral("Mudar senha"), card);
    btnSenha->setObjectName(QStringLiteral("BtnMudarSenha"));
    btnSenha->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(btnSenha, &QPushButton::clicked, this,
            [this] { core::TTervalisExceptions::Guard(this, [this] { MudarSenha(this); }); });
    col->addWidget(btnSenha);
    col->addSpacing(12);

    FLyUpdate = new QFrame(card);
    FLyUpdate->setObjectName(QStringLiteral("LyUpdate"));
    auto* faixa = new QHBoxLayout(FLyUpdate);
    faixa->setContentsMargins(14, 10, 10, 10);
    auto* icone = new QLabel(FLyUpdate);
    icone->setPixmap(TViewIcons::Pixmap(QStringLiteral("download"), QColor(0x1e, 0x40, 0xaf), 20));
    faixa->addWidget(icone);
    FTxtUpdateInfo = new QLabel(FLyUpdate);
    FTxtUpdateInfo->setObjectName(QStringLiteral("txtUpdateInfo"));
    FTxtUpdateInfo->setWordWrap(true);
    faixa->addWidget(FTxtUpdateInfo, 1);
    auto* btnAtualizar = new QPushButton(QStringLiteral("Atualizar agora"), FLyUpdate);
    btnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    connect(btnAtualizar, &QPushButton::clicked, this, &TViewMain::BtnAtualizarClick);
    faixa->addWidget(btnAtualizar);
    // Hidden until IsUpdate reports an update.
    FLyUpdate->hide();
    col->addWidget(FLyUpdate);

    fora->addWidget(card, 0, Qt::AlignTop);

    // The dashboard beside the user's card; it opens screens through this window's opener and
    // shows only what the user's permissions (applied to the menu) let him open.
    FPainel = new TViewPainel(conteudo);
    // The dashboard asks Permitida about every screen it shows, so it follows the same enabled and
    // visible state as the menu.
    FPainel->Permissao([this](const QString& aChave) { return Permitida(aChave); });
    // Guarded like the actions: a request made before the forms controller exists is dropped.
    FPainel->Abridor([this](const QString& aChave, const controllers::TFiltroTela& aFiltro) {
        if (FControllerForms)
            controllers::AbrirComFiltro(*FControllerForms, aChave, aFiltro);
    });
    fora->addWidget(FPainel, 1);

    FTabControlForms->addTab(FTabHome, QStringLiteral("Inicio"));
    // The home tab is never closed: no close button.
    FTabControlForms->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
}

// The result follows the menu state. The screen must exist in the registry, and its menu entry,
// found anywhere under the menu bar by its ItemMenu name, must be enabled and visible. If the
// screen has a shared action, that action must be enabled and visible too. Example: an entry that
// is enabled and visible but whose shared action is hidden gives false.
bool TViewMain::Permitida(const QString& aChave) const
{
    const model::TTela* tela = model::Tela(aChave);
    if (!tela)
        return false;
    const auto liberada = [](const QAction* a) { return a && a->isEnabled() && a->isVisible(); };
    const QAction* entrada = menuBar()->findChild<QAction*>(tela->ItemMenu);
    if (!liberada(entrada))
        return false;
    return tela->Acao.Nome.isEmpty() || liberada(acaoDe(tela->Acao.Nome));
}

void TViewMain::IsUpdate(bool AIsUpdate, const QString& AVersion)
{
    // The text is set even when AIsUpdate is false, so it is ready if the notice is shown later.
    FTxtUpdateInfo->setText(kUpdateTexto + AVersion);
    FLyUpdate->setVisible(AIsUpdate);
}

void TViewMain::PintarFundo(bool APintar)
{
    // With updates disabled, the background and every widget inside it stop repainting until
    // APintar is true again.
    FRecBackGround->setUpdatesEnabled(APintar);
}

// The sender's TagString names the screen, and its tab is the widget whose object name equals that
// key. A screen that refuses to close is brought forward and nothing else changes.
void TViewMain::FecharAba(QObject* Sender)
{
    if (!Sender)
        return;
    QWidget* ativa = FTabControlForms->currentWidget();
    const QString key = Sender->property("TagString").toString();
    QWidget* aba = nullptr;
    for (int i = 0; i < FTabControlForms->count(); ++i) {
        if (FTabControlForms->widget(i)->objectName() == key) {
            aba = FTabControlForms->widget(i);
            break;
        }
    }
    // A screen with unsaved changes asks before it goes; kept, it is shown again.
    if (auto* tela = qobject_cast<controllers::TFormAba*>(FControllerForms->GetForm(key));
        tela && !tela->PodeFechar()) {
        if (aba)
            FTabControlForms->setCurrentWidget(aba);
        return;
    }
    // When the closing tab is the active one, home is shown first, so the removal does not make a
    // neighbouring tab current. Otherwise the tab that was active is restored after the removal,
    // if it is still there.
    if (aba && aba == ativa) {
        FTabControlForms->setCurrentWidget(FTabHome);
        FControllerForms->RemoveForm(key);
    } else {
        FControllerForms->RemoveForm(key);
        if (ativa && FTabControlForms->indexOf(ativa) >= 0)
            FTabControlForms->setCurrentWidget(ativa);
    }
}

// Names are gathered first because RemoveForm changes the tab count the loop would walk. Screens
// close in tab order and the first refusal stops the run. With tabs A, B and C where B refuses, A
// is already gone, B is shown, C stays and false is returned.
bool TViewMain::FecharAbas()
{
    QStringList nomes;
    for (int i = 0; i < FTabControlForms->count(); ++i) {
        const QString nome = FTabControlForms->widget(i)->objectName();
        // TabHome is the object name of FTabHome, the tab that is never removed.
        if (nome != u"TabHome")
            nomes.append(nome);
    }
    for (const QString& nome : std::as_const(nomes)) {
        if (auto* tela = qobject_cast<controllers::TFormAba*>(FControllerForms->GetForm(nome));
            tela && !tela->PodeFechar()) {
            if (QWidget* aba = FTabControlForms->findChild<QWidget*>(nome))
                FTabControlForms->setCurrentWidget(aba);
            return false;
        }
        FControllerForms->RemoveForm(nome);
    }
    return true;
}

void TViewMain::PMSistemaLogoffClick()
{
    // Log-off only starts after every screen has agreed to close; the controller is created again
    // if it is missing.
    if (!FecharAbas())
        return;
    if (!FController)
        FController = controllers::TController::New();
    FController->Login()->LogOff();
}

void TViewMain::PMSistemaFecharClick()
{
    // Quits only after every screen has agreed to close.
    if (!FecharAbas())
        return;
    QApplication::quit();
}

void TViewMain::BtnAtualizarClick()
{
    if (!FController)
        FController = controllers::TController::New();
    FController->Login()->UpdateNow();
}

void TViewMain::showEvent(QShowEvent* AEvent)
{
    // Reads the user name from the session store each time the window is shown, so the label
    // follows the current login. A missing entry shows an empty label.
    FTxtUsuario->setText(
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserName)
            .value_or(QString()));
    QMainWindow::showEvent(AEvent);
}

void TViewMain::closeEvent(QCloseEvent* AEvent)
{
    // Closed by the user from the window frame: unsaved changes are asked about first.
    if (AEvent->spontaneous() && !FecharAbas()) {
        AEvent->ignore();
        return;
    }
    // Cleared here as well as in the destructor, because with WA_DeleteOnClose the deletion
    // happens later than the close.
    if (ViewMain == this)
        ViewMain = nullptr;
    QMainWindow::closeEvent(AEvent);
    // Closed by the user from the window frame: the program ends, as with "Sair".
    if (AEvent->isAccepted() && AEvent->spontaneous())
        QApplication::quit();
}

} // namespace tervalis::views
