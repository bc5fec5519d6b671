#include "views/main/TViewMain.h"

#include "controllers/TController.h"
#include "core/TSessionStore.h"
#include "views/main/TViewIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

using controllers::iControllerForms;

QPointer<TViewMain> ViewMain;

namespace {
const QColor kIconeLateral(0xe6, 0xff, 0xfa);
constexpr int kLarguraPainel = 224;
constexpr int kLarguraRecolhido = 53;
} // namespace

TViewMain::TViewMain(QWidget* AParent) : QMainWindow(AParent)
{
    setObjectName(QStringLiteral("ViewMain"));
    setWindowTitle(kCaption);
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

    criarPainelLateral(FRecBackGround);
    fundo->addWidget(FMultiViewMenu);
    fundo->addWidget(FTabControlForms, 1);
    criarInicio();
    criarMenu();

    // FormCreate: the screen opener over the tab control and this window's close-button handler.
    FController = controllers::TController::New();
    const QPointer<TViewMain> self(this);
    FControllerForms = FController->Views(FTabControlForms, [self](QObject* Sender) {
        if (self)
            self->FecharAba(Sender);
    });
}

TViewMain::~TViewMain()
{
    if (ViewMain == this)
        ViewMain = nullptr;
}

QMenuBar* TViewMain::MainMenu()
{
    return menuBar();
}

QAction* TViewMain::criarAcao(const QString& AName, const QString& ACaption, const QString& AIcon,
                              const QString& ACategoria, void (iControllerForms::*AAbrir)())
{
    auto* acao = new QAction(TViewIcons::Icon(AIcon, kIconeLateral), ACaption, this);
    acao->setObjectName(AName);
    acao->setProperty("Category", ACategoria); // the action tree of the permission screen groups by it
    connect(acao, &QAction::triggered, this, [this, AAbrir] {
        if (FControllerForms)
            (FControllerForms.get()->*AAbrir)();
    });
    FActionListMenu.append(acao);
    return acao;
}

void TViewMain::criarMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    auto submenu = [this](QWidget* AParent, const QString& AName, const QString& ACaption) {
        QMenu* menu = nullptr;
        if (auto* b = qobject_cast<QMenuBar*>(AParent))
            menu = b->addMenu(ACaption);
        else
            menu = static_cast<QMenu*>(AParent)->addMenu(ACaption);
        menu->setObjectName(AName);
        menu->menuAction()->setObjectName(AName);
        Q_UNUSED(this);
        return menu;
    };
    auto item = [this](QMenu* AMenu, const QString& AName, const QString& ACaption,
                       void (iControllerForms::*AAbrir)()) {
        QAction* a = AMenu->addAction(ACaption);
        a->setObjectName(AName);
        connect(a, &QAction::triggered, this, [this, AAbrir] {
            if (FControllerForms)
                (FControllerForms.get()->*AAbrir)();
        });
        return a;
    };
    // An entry bound to one of the shared actions opens only what the action opens, and only while
    // the action is enabled.
    auto itemAcao = [](QMenu* AMenu, const QString& AName, const QString& ACaption, QAction* AAcao) {
        QAction* a = AMenu->addAction(ACaption);
        a->setObjectName(AName);
        a->setEnabled(AAcao->isEnabled());
        QObject::connect(a, &QAction::triggered, AAcao, [AAcao] {
            if (AAcao->isEnabled())
                AAcao->trigger();
        });
        QObject::connect(AAcao, &QAction::changed, a, [a, AAcao] { a->setEnabled(AAcao->isEnabled()); });
        return a;
    };
    auto acao = [this](const QString& AName) {
        for (QAction* a : FActionListMenu)
            if (a->objectName() == AName)
                return a;
        return static_cast<QAction*>(nullptr);
    };

    QMenu* cadastro = submenu(bar, QStringLiteral("mnCadastro"), QStringLiteral("&Cadastro"));
    item(cadastro, QStringLiteral("mnAnaliseCritica"), QStringLiteral("&Análise Crítica"),
         &iControllerForms::AnaliseCritica);
    item(cadastro, QStringLiteral("mnConsideracoes"), QStringLiteral("Co&nsiderações"),
         &iControllerForms::Consideracao);
    QMenu* cadFin = submenu(cadastro, QStringLiteral("mnCadastroFinanceiro"), QStringLiteral("Financeiro"));
    item(cadFin, QStringLiteral("mnBancos"), QStringLiteral("&Bancos"), &iControllerForms::Bancos);
    item(cadFin, QStringLiteral("mnCondicaoPagamento"), QStringLiteral("C&ondição Pagamento"),
         &iControllerForms::CondicaoPagamento);
    item(cadFin, QStringLiteral("mnFormaPagamento"), QStringLiteral("&Forma Pagamento"),
         &iControllerForms::FormaPagamento);
    item(cadFin, QStringLiteral("mnContas"), QStringLiteral("Con&tas"), &iControllerForms::Contas);
    item(cadastro, QStringLiteral("mnMatriz"), QStringLiteral("&Matriz"), &iControllerForms::Matriz);
    item(cadastro, QStringLiteral("mnParametros"), QStringLiteral("&Parâmetros"),
         &iControllerForms::Parametro);
    QMenu* pessoas = submenu(cadastro, QStringLiteral("mnPessoas"), QStringLiteral("P&essoas"));
    item(pessoas, QStringLiteral("mnClientes"), QStringLiteral("C&lientes"), &iControllerForms::Clientes);
    item(pessoas, QStringLiteral("mnEngenheiro"), QStringLiteral("E&ngenheiro"),
         &iControllerForms::Engenheiro);
    item(pessoas, QStringLiteral("mnFornecedores"), QStringLiteral("F&ornecedores"),
         &iControllerForms::Fornecedores);
    item(pessoas, QStringLiteral("mnFuncionarios"), QStringLiteral("F&uncionários"),
         &iControllerForms::Funcionario);
    item(cadastro, QStringLiteral("mnPatrimonio"), QStringLiteral("P&atrimônio"),
         &iControllerForms::Patrimonio);
    item(cadastro, QStringLiteral("mnResolucoes"), QStringLiteral("&Resoluções"),
         &iControllerForms::PortariaResolucao);

    QMenu* mov = submenu(bar, QStringLiteral("mnMovimentacoes"), QStringLiteral("&Movimentações"));
    itemAcao(mov, QStringLiteral("mnExpedicao"), QStringLiteral("&Expedição"),
             acao(QStringLiteral("acExpedicaoSaida")));
    itemAcao(mov, QStringLiteral("mnProposta"), QStringLiteral("&Proposta"),
             acao(QStringLiteral("acPropostaComercial")));
    itemAcao(mov, QStringLiteral("mnSolicitacoes"), QStringLiteral("&Solicitações"),
             acao(QStringLiteral("acSolicitacao")));

    QMenu* fin = submenu(bar, QStringLiteral("mnFinanceiro"), QStringLiteral("&Financeiro"));
    itemAcao(fin, QStringLiteral("mnContasPagar"), QStringLiteral("&Contas a Pagar"),
             acao(QStringLiteral("acContasPagar")));
    itemAcao(fin, QStringLiteral("mnContasReceber"), QStringLiteral("C&ontas a Receber"),
             acao(QStringLiteral("acContasReceber")));
    itemAcao(fin, QStringLiteral("mnFaturamento"), QStringLiteral("&Faturamento"),
             acao(QStringLiteral("acFaturamento")));
    item(fin, QStringLiteral("mnTransacoes"), QStringLiteral("&Transações"), &iControllerForms::Transacoes);
    item(fin, QStringLiteral("mnTransferenciaConta"), QStringLiteral("Transferência de Conta"),
         &iControllerForms::TransferenciaContas);

    QMenu* conf = submenu(bar, QStringLiteral("mnConfiguracoes"), QStringLiteral("&Configurações"));
    item(conf, QStringLiteral("mnEmitente"), QStringLiteral("&Emitente"), &iControllerForms::Emitente);
    item(conf, QStringLiteral("mnServidor"), QStringLiteral("&Servidor"),
         &iControllerForms::ConfiguracaoServidor);
    QMenu* seg = submenu(conf, QStringLiteral("mnSeguranca"), QStringLiteral("S&egurança"));
    item(seg, QStringLiteral("mnUsuarios"), QStringLiteral("&Usuários"), &iControllerForms::Usuario);
    item(conf, QStringLiteral("mnGerais"), QStringLiteral("&Gerais"), &iControllerForms::ConfiguracaoGerais);
}

void TViewMain::criarPainelLateral(QWidget* AParent)
{
    FMultiViewMenu = new QFrame(AParent);
    FMultiViewMenu->setObjectName(QStringLiteral("MultiViewMenu"));
    FMultiViewMenu->setFixedWidth(kLarguraPainel);
    auto* col = new QVBoxLayout(FMultiViewMenu);
    col->setContentsMargins(8, 8, 8, 12);
    col->setSpacing(4);

    // The six shared actions, in the order of the side panel.
    QAction* acProposta =
        criarAcao(QStringLiteral("acPropostaComercial"), QStringLiteral("Proposta Comercial"),
                  QStringLiteral("proposta"), QStringLiteral("Movimentações"), &iControllerForms::Proposta);
    QAction* acSolicitacao = criarAcao(QStringLiteral("acSolicitacao"), QStringLiteral("Solicitação"),
                                       QStringLiteral("solicitacao"), QStringLiteral("Movimentações"),
                                       &iControllerForms::Solicitacao);
    QAction* acExpedicao = criarAcao(QStringLiteral("acExpedicaoSaida"), QStringLiteral("Expedição"),
                                     QStringLiteral("expedicao"), QStringLiteral("Movimentações"),
                                     &iControllerForms::ExpedicaoSaida);
    QAction* acFaturamento = criarAcao(QStringLiteral("acFaturamento"), QStringLiteral("Faturamento"),
                                       QStringLiteral("faturamento"), QStringLiteral("Financeiro"),
                                       &iControllerForms::Faturamento);
    QAction* acReceber =
        criarAcao(QStringLiteral("acContasReceber"), QStringLiteral("Contas Receber"),
                  QStringLiteral("receber"), QStringLiteral("Financeiro"), &iControllerForms::ContasReceber);
    QAction* acPagar =
        criarAcao(QStringLiteral("acContasPagar"), QStringLiteral("Contas Pagar"), QStringLiteral("pagar"),
                  QStringLiteral("Financeiro"), &iControllerForms::ContasPagar);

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
    for (QAction* a : {acProposta, acSolicitacao, acExpedicao, acFaturamento, acReceber, acPagar}) {
        QToolButton* b = botao(QStringLiteral("btn") + a->objectName().mid(2));
        b->setDefaultAction(a);
        // The button follows its action, hidden and shown with it.
        b->setVisible(a->isVisible());
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
    }
    col->addStretch(1);

    QToolButton* btnLogOff = botao(QStringLiteral("btnLogOff"));
    btnLogOff->setText(QStringLiteral("LogOff"));
    btnLogOff->setIcon(TViewIcons::Icon(QStringLiteral("logout"), kIconeLateral));
    connect(btnLogOff, &QToolButton::clicked, this, &TViewMain::PMSistemaLogoffClick);
    QToolButton* btnSair = botao(QStringLiteral("btnSair"));
    btnSair->setText(QStringLiteral("Sair"));
    btnSair->setIcon(TViewIcons::Icon(QStringLiteral("power"), kIconeLateral));
    connect(btnSair, &QToolButton::clicked, this, &TViewMain::PMSistemaFecharClick);

    connect(recolher, &QToolButton::clicked, this, [this] {
        FRecolhido = !FRecolhido;
        FMultiViewMenu->setFixedWidth(FRecolhido ? kLarguraRecolhido : kLarguraPainel);
        FImgLogo->setToolButtonStyle(FRecolhido ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        FImgLogo->setVisible(!FRecolhido);
        for (QToolButton* b : std::as_const(FBotoesLaterais))
            b->setToolButtonStyle(FRecolhido ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    });
}

void TViewMain::criarInicio()
{
    FTabHome = new QWidget;
    FTabHome->setObjectName(QStringLiteral("TabHome"));
    FTabHome->setProperty("StyleLookup", QStringLiteral("TabItemTervalis"));
    auto* fora = new QVBoxLayout(FTabHome);
    fora->setContentsMargins(32, 32, 32, 32);

    auto* card = new QFrame(FTabHome);
    card->setObjectName(QStringLiteral("CardHome"));
    card->setMaximumWidth(720);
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
    col->addWidget(FTxtUsuario);

    auto* btnSenha =
        new QPushButton(TViewIcons::Icon(QStringLiteral("lock")), QStringLiteral("Mudar senha"), card);
    btnSenha->setObjectName(QStringLiteral("BtnMudarSenha"));
    btnSenha->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
    FLyUpdate->hide();
    col->addWidget(FLyUpdate);

    fora->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    fora->addStretch(1);

    FTabControlForms->addTab(FTabHome, QStringLiteral("Inicio"));
    // The home tab is never closed: no close button.
    FTabControlForms->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
}

void TViewMain::IsUpdate(bool AIsUpdate, const QString& AVersion)
{
    FTxtUpdateInfo->setText(kUpdateTexto + AVersion);
    FLyUpdate->setVisible(AIsUpdate);
}

void TViewMain::PintarFundo(bool APintar)
{
    FRecBackGround->setUpdatesEnabled(APintar);
}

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
    if (aba && aba == ativa) {
        FTabControlForms->setCurrentWidget(FTabHome);
        FControllerForms->RemoveForm(key);
    } else {
        FControllerForms->RemoveForm(key);
        if (ativa && FTabControlForms->indexOf(ativa) >= 0)
            FTabControlForms->setCurrentWidget(ativa);
    }
}

void TViewMain::FecharAbas()
{
    QStringList nomes;
    for (int i = 0; i < FTabControlForms->count(); ++i) {
        const QString nome = FTabControlForms->widget(i)->objectName();
        if (nome != u"TabHome")
            nomes.append(nome);
    }
    for (const QString& nome : std::as_const(nomes))
        FControllerForms->RemoveForm(nome);
}

void TViewMain::PMSistemaLogoffClick()
{
    FecharAbas();
    if (!FController)
        FController = controllers::TController::New();
    FController->Login()->LogOff();
}

void TViewMain::PMSistemaFecharClick()
{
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
    FTxtUsuario->setText(
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserName)
            .value_or(QString()));
    QMainWindow::showEvent(AEvent);
}

void TViewMain::closeEvent(QCloseEvent* AEvent)
{
    if (ViewMain == this)
        ViewMain = nullptr;
    QMainWindow::closeEvent(AEvent);
    // Closed by the user from the window frame: the program ends, as with "Sair".
    if (AEvent->isAccepted() && AEvent->spontaneous())
        QApplication::quit();
}

} // namespace tervalis::views
