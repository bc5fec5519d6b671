/*
 * A page for editing one user's permissions as two TViewArvorePermissoes trees: main-menu entries
 * and side-menu actions, loaded and saved through the access-control model taken from TController.
 * The page subscribes to the event bus in its constructor. onResult takes the user code from the
 * event, sets the title and loads both trees against the main window's menu and action list. The
 * page opens in view mode with the tree area disabled. Editar enables the area with Cancelar and
 * Salvar, and double clicks mark items only while the area is enabled. Salvar and Cancelar flip
 * back, and Cancelar reloads the trees. Every action and double click runs through executar.
 */
#include "views/usuarios/TViewUsuarioPermissoes.h"

#include "controllers/TController.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/events/TControllerEventsNotify.h"
#include "core/TTervalisExceptions.h"
#include "model/access/TModelControleAcessoPermissoes.h"
#include "model/iModelFactory.h"
#include "views/access/TViewArvorePermissoes.h"
#include "views/usuarios/TViewUsuario.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

// Makes a push button that mirrors an action: a click triggers the action, and each
// QAction::changed copies its enabled state. The rest of the page therefore enables and disables
// only the actions.
QPushButton* botao(QWidget* aPai, const char* aNome, QAction* aAcao)
{
    auto* b = new QPushButton(aAcao->text(), aPai);
    b->setObjectName(QString::fromLatin1(aNome));
    b->setEnabled(aAcao->isEnabled());
    QObject::connect(b, &QPushButton::clicked, aAcao, &QAction::trigger);
    QObject::connect(aAcao, &QAction::changed, b, [b, aAcao] { b->setEnabled(aAcao->isEnabled()); });
    return b;
}

} // namespace

TViewUsuarioPermissoes::TViewUsuarioPermissoes(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(kCaption);
    resize(1360, 768);

    // Creates a named action owned by the page, with its starting enabled state.
    auto acao = [this](const char* aNome, const QString& aTexto, bool aAtiva) {
        auto* a = new QAction(aTexto, this);
        a->setObjectName(QString::fromLatin1(aNome));
        a->setEnabled(aAtiva);
        return a;
    };
    acEditar = acao("acEditar", QStringLiteral("Editar"), true);
    // Cancelar and Salvar start disabled while Editar and Voltar start enabled: the page opens in
    // view mode, and mudarModo relies on this starting pattern.
    acCancelar = acao("acCancelar", QStringLiteral("Cancelar"), false);
    acSalvar = acao("acSalvar", QStringLiteral("Salvar"), false);
    acVoltarForm = acao("acVoltarForm", QStringLiteral("Voltar"), true);
    // Each handler runs inside executar, so a failure in it goes to TTervalisExceptions::Guard
    // with this page.
    connect(acEditar, &QAction::triggered, this, [this] { executar([this] { acEditarExecute(); }); });
    connect(acSalvar, &QAction::triggered, this, [this] { executar([this] { acSalvarExecute(); }); });
    connect(acCancelar, &QAction::triggered, this, [this] { executar([this] { acCancelarExecute(); }); });
    connect(acVoltarForm, &QAction::triggered, this, [this] { executar([this] { acVoltarFormExecute(); }); });

    auto* raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(kTituloPermissoes, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setProperty("class", QStringLiteral("titulo"));
    raiz->addWidget(lblTitulo);

    auto* barra = new QHBoxLayout;
    BtnVoltarForm = botao(this, "BtnVoltarForm", acVoltarForm);
    btnEditar = botao(this, "btnEditar", acEditar);
    btnCancelar = botao(this, "btnCancelar", acCancelar);
    btnSalvar = botao(this, "btnSalvar", acSalvar);
    // Imprimir has no action behind it and is hidden.
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->hide();
    barra->addWidget(BtnVoltarForm);
    barra->addStretch();
    for (QPushButton* b : {btnEditar, btnCancelar, btnSalvar, btnImprimir})
        barra->addWidget(b);
    raiz->addLayout(barra);

    lyPermissoes = new QWidget(this);
    lyPermissoes->setObjectName(QStringLiteral("lyPermissoes"));
    // Starts disabled. The double-click handlers check this flag, so marks can be made only after
    // Editar.
    lyPermissoes->setEnabled(false);
    auto* corpo = new QVBoxLayout(lyPermissoes);
    auto* dica = new QLabel(QStringLiteral("Para selecionar uma permissão, de um DUPLO CLICK com o mouse."),
                            lyPermissoes);
    dica->setObjectName(QStringLiteral("lblDica"));
    corpo->addWidget(dica);
    auto* arvores = new QHBoxLayout;
    TvPermissoesMenuLateral = new TViewArvorePermissoes(QStringLiteral("Menu Lateral"), lyPermissoes);
    TvPermissoesMenuLateral->setObjectName(QStringLiteral("TvPermissoesMenuLateral"));
    TvMenuPrincipal = new TViewArvorePermissoes(QStringLiteral("Menu Principal"), lyPermissoes);
    TvMenuPrincipal->setObjectName(QStringLiteral("TvMenuPrincipal"));
    arvores->addWidget(TvPermissoesMenuLateral);
    arvores->addWidget(TvMenuPrincipal);
    corpo->addLayout(arvores, 1);
    raiz->addWidget(lyPermissoes, 1);

    // The trees' doubleClicked signals are what mark permissions; the handlers ignore them in view
    // mode.
    connect(TvMenuPrincipal, &QAbstractItemView::doubleClicked, this,
            [this] { executar([this] { TvMenuPrincipalDblClick(); }); });
    connect(TvPermissoesMenuLateral, &QAbstractItemView::doubleClicked, this,
            [this] { executar([this] { TvPermissoesMenuLateralDblClick(); }); });

    // The access-control model is taken before subscribing, so FControleAcesso is already set by
    // the time onResult can be reached through the subscription.
    FController = controllers::TController::New();
    FControleAcesso = FController->ControleAcesso();
    controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewUsuarioPermissoes::~TViewUsuarioPermissoes()
{
    // Unsubscribes so the event bus no longer holds this page once it is destroyed.
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewUsuarioPermissoes::executar(const std::function<void()>& aPasso)
{
    core::TTervalisExceptions::Guard(this, aPasso);
}

void TViewUsuarioPermissoes::onResult(const controllers::iEventUsuarioPtr& aEvent)
{
    // The model gets this id in the chain below and keeps it, which is what Cancelar's reload
    // uses.
    FIdUsuario = aEvent->CodigoUsuario();
    // Whose permissions are being edited.
    const QString usuario = model::TModelControleAcessoPermissoes::Identificacao(FIdUsuario);
    // An empty identification leaves the bare title.
    lblTitulo->setText(usuario.isEmpty() ? kTituloPermissoes
                                         : kTituloPermissoes + QStringLiteral(" do usuário ") + usuario);
    // Janelas().Main is tested before it is called. Without a main window the title is set, but
    // neither tree is loaded.
    controllers::iViewMain* principal = controllers::Janelas().Main ? controllers::Janelas().Main() : nullptr;
    if (!principal)
        return;
    // Each tree is handed to the model before its load: first the main-menu tree, filled from the
    // main window's menu, then the side tree, filled from its action list.
    FControleAcesso->IdUsuario(FIdUsuario)
        ->TreeViewMainMenu(TvMenuPrincipal->Arvore(), TvMenuPrincipal->selectionModel())
        ->MainMenu(principal->MainMenu())
        ->CarregarPermissoesMainMenu()
        ->TreeViewActionList(TvPermissoesMenuLateral->Arvore(), TvPermissoesMenuLateral->selectionModel())
        ->ActionList(principal->ActionListMenu())
        ->CarregarPermissoesActionList();
    TvMenuPrincipal->expandAll();
    TvPermissoesMenuLateral->expandAll();
}

void TViewUsuarioPermissoes::mudarModo(bool a)
{
    // Each target flips whatever state it has. From view mode (area off, Cancelar off, Salvar off,
    // Voltar on), mudarModo(false) gives on, on, on, off with Editar off, and mudarModo(true)
    // restores the first set with Editar on.
    for (QObject* alvo : std::initializer_list<QObject*>{lyPermissoes, acCancelar, acSalvar, acVoltarForm}) {
        // lyPermissoes is the only widget here; the other three are actions, so qobject_cast picks
        // the branch.
        if (auto* w = qobject_cast<QWidget*>(alvo))
            w->setEnabled(!w->isEnabled());
        else if (auto* ac = qobject_cast<QAction*>(alvo))
            ac->setEnabled(!ac->isEnabled());
    }
    acEditar->setEnabled(a);
}

void TViewUsuarioPermissoes::acEditarExecute()
{
    mudarModo(false);
}

void TViewUsuarioPermissoes::acSalvarExecute()
{
    // The page is back in view mode before SalvarPermissoes runs, and the save itself runs inside
    // executar's guard.
    mudarModo(true);
    // Deletes the user's rows, then inserts the granted actions and menu entries, in one
    // transaction: a failure part-way leaves what was stored before.
    FControleAcesso->SalvarPermissoes();
}

void TViewUsuarioPermissoes::acCancelarExecute()
{
    mudarModo(true);
    // Reloads both trees from what is stored for the id set in onResult, dropping unsaved marks,
    // then expands them as onResult does.
    FControleAcesso->CarregarPermissoesActionList()->CarregarPermissoesMainMenu();
    TvMenuPrincipal->expandAll();
    TvPermissoesMenuLateral->expandAll();
}

void TViewUsuarioPermissoes::acVoltarFormExecute()
{
    // Notifies the key under which TViewUsuario registered its EventToBack, which shows the user
    // list again and removes this page.
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewUsuario::kChaveRetorno);
}

void TViewUsuarioPermissoes::TvMenuPrincipalDblClick()
{
    // Ignored in view mode, when lyPermissoes is disabled.
    if (lyPermissoes->isEnabled())
        FControleAcesso->SelecionaItemMainMenu();
}

void TViewUsuarioPermissoes::TvPermissoesMenuLateralDblClick()
{
    if (lyPermissoes->isEnabled())
        FControleAcesso->SelecionaItemActionList();
}

} // namespace tervalis::views
