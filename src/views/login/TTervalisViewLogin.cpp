/*
 * The first window of the program: it builds a card with a brand panel and a login form, and shows
 * either the login button or a notice that the server settings are incomplete. A controller from
 * TController::New() supplies the configuration check, the login call, the version and an
 * asynchronous update query whose answer reaches IsUpdate. The server settings screen is injected
 * through RegistrarConfiguracaoServidor; imgConfiguracaoClick runs it and then rechecks the
 * configuration. The global TervalisViewLogin points at the live window and is cleared on close
 * and destruction. Enter in the user field moves on to the next field, and Enter in the password
 * field calls Logar.
 */
#include "views/login/TTervalisViewLogin.h"

#include "config/iModelConfiguracao.h"
#include "controllers/TController.h"
#include "core/ExceptionTervalis.h"
#include "views/main/TViewIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

// QPointer also drops to null on its own when the window is destroyed, so readers never see a
// dangling pointer.
QPointer<TTervalisViewLogin> TervalisViewLogin;

namespace {
// A function-local static is initialised on first use, so a registration made during another
// file's static initialisation still finds a constructed object.
TTervalisViewLogin::TAbrirConfiguracao& abrirConfiguracao()
{
    static TTervalisViewLogin::TAbrirConfiguracao value;
    return value;
}
const QColor kCinza(0x64, 0x74, 0x8b);
} // namespace

// Each call replaces the previous opener; an empty function leaves the settings button only
// rechecking the configuration.
void TTervalisViewLogin::RegistrarConfiguracaoServidor(TAbrirConfiguracao AAbrir)
{
    abrirConfiguracao() = std::move(AAbrir);
}

TTervalisViewLogin::TTervalisViewLogin(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TervalisViewLogin"));
    setWindowTitle(kCaption);
    // With delete-on-close the window is destroyed after it closes, which is why the destructor
    // also clears the global.
    setAttribute(Qt::WA_DeleteOnClose);
    TervalisViewLogin = this;

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    FScaledLayoutContainer = new QWidget(this);
    FScaledLayoutContainer->setObjectName(QStringLiteral("ScaledLayoutContainer"));
    FScaledLayoutContainer->setStyleSheet(QStringLiteral("#ScaledLayoutContainer { background: #e2e8f0; }"));
    raiz->addWidget(FScaledLayoutContainer);
    auto* centro = new QVBoxLayout(FScaledLayoutContainer);
    centro->setContentsMargins(28, 28, 28, 28);

    auto* card = new QFrame(FScaledLayoutContainer);
    card->setObjectName(QStringLiteral("CardLogin"));
    auto* sombra = new QGraphicsDropShadowEffect(card);
    sombra->setBlurRadius(36);
    sombra->setOffset(0, 8);
    sombra->setColor(QColor(15, 23, 42, 40));
    card->setGraphicsEffect(sombra);
    auto* linha = new QHBoxLayout(card);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    centro->addWidget(card);

    // Brand panel.
    auto* marca = new QFrame(card);
    marca->setObjectName(QStringLiteral("PainelMarca"));
    // The brand panel stays 340 pixels wide while the form takes the rest, through the stretch
    // given at the later addWidget.
    marca->setFixedWidth(340);
    auto* colMarca = new QVBoxLayout(marca);
    colMarca->setContentsMargins(32, 32, 32, 28);
    auto* topoMarca = new QHBoxLayout;
    auto* logo = new QLabel(marca);
    logo->setPixmap(TViewIcons::Pixmap(QStringLiteral("leaf"), QColor(0x99, 0xf6, 0xe4), 34));
    topoMarca->addWidget(logo);
    auto* nome = new QLabel(QStringLiteral("Tervalis"), marca);
    nome->setObjectName(QStringLiteral("lblMarca"));
    topoMarca->addWidget(nome);
    topoMarca->addStretch(1);
    colMarca->addLayout(topoMarca);
    colMarca->addStretch(1);
    auto* boasVindas = new QLabel(QStringLiteral("Seja bem vindo!"), marca);
    boasVindas->setObjectName(QStringLiteral("lblBoasVindas"));
    colMarca->addWidget(boasVindas);
    auto* texto = new QLabel(QStringLiteral("Sistema para controle ambiental"), marca);
    texto->setObjectName(QStringLiteral("lblPainelTexto"));
    texto->setWordWrap(true);
    colMarca->addWidget(texto);
    colMarca->addStretch(2);
    linha->addWidget(marca);

    // Form panel.
    auto* form = new QWidget(card);
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(40, 18, 18, 24);
    col->setSpacing(8);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    auto* imgConfiguracao = new QToolButton(form);
    imgConfiguracao->setObjectName(QStringLiteral("imgConfiguracao"));
    imgConfiguracao->setToolTip(QStringLiteral("Configurações do Sistema"));
    imgConfiguracao->setIcon(TViewIcons::Icon(QStringLiteral("settings"), kCinza));
    imgConfiguracao->setIconSize(QSize(20, 20));
    imgConfiguracao->setCursor(Qt::PointingHandCursor);
    connect(imgConfiguracao, &QToolButton::clicked, this, &TTervalisViewLogin::imgConfiguracaoClick);
    barra->addWidget(imgConfiguracao);
    auto* imgClose = new QToolButton(form);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    imgClose->setToolTip(QStringLiteral("Fechar Sistema"));
    imgClose->setIcon(TViewIcons::Icon(QStringLiteral("close"), kCinza));
    imgClose->setIconSize(QSize(20, 20));
    imgClose->setCursor(Qt::PointingHandCursor);
    // The close button ends the whole application rather than just this window.
    connect(imgClose, &QToolButton::clicked, this, [] { QApplication::quit(); });
    barra->addWidget(imgClose);
    col->addLayout(barra);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(0, 0, 22, 0);
    corpo->setSpacing(8);
    col->addLayout(corpo, 1);
    corpo->addStretch(1);
    auto* titulo = new QLabel(QStringLiteral("Entrar"), form);
    titulo->setObjectName(QStringLiteral("lblTituloLogin"));
    corpo->addWidget(titulo);
    auto* subtitulo = new QLabel(QStringLiteral("Faça login com a sua conta de usuário"), form);
    subtitulo->setObjectName(QStringLiteral("lblSubtituloLogin"));
    corpo->addWidget(subtitulo);
    corpo->addSpacing(14);

    auto* lblUsuario = new QLabel(QStringLiteral("Usuário"), form);
    lblUsuario->setProperty("class", QStringLiteral("campo"));
    corpo->addWidget(lblUsuario);
    FEdtUsuario = new QLineEdit(form);
    FEdtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    FEdtUsuario->addAction(TViewIcons::Icon(QStringLiteral("user"), kCinza), QLineEdit::LeadingPosition);
    lblUsuario->setBuddy(FEdtUsuario);
    corpo->addWidget(FEdtUsuario);
    corpo->addSpacing(4);

    auto* lblSenha = new QLabel(QStringLiteral("Senha"), form);
    lblSenha->setProperty("class", QStringLiteral("campo"));
    corpo->addWidget(lblSenha);
    FEdtSenha = new QLineEdit(form);
    FEdtSenha->setObjectName(QStringLiteral("edtSenha"));
    FEdtSenha->setEchoMode(QLineEdit::Password);
    FEdtSenha->addAction(TViewIcons::Icon(QStringLiteral("lock"), kCinza), QLineEdit::LeadingPosition);
    // The trailing eye action is checkable, so each click flips between showing the password in
    // plain text and masking it.
    QAction* mostrar =
        FEdtSenha->addAction(TViewIcons::Icon(QStringLiteral("eye"), kCinza), QLineEdit::TrailingPosition);
    mostrar->setObjectName(QStringLiteral("btnMostrarSenha"));
    mostrar->setToolTip(QStringLiteral("Mostrar a senha"));
    mostrar->setCheckable(true);
    connect(mostrar, &QAction::toggled, this,
            [this](bool on) { FEdtSenha->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    lblSenha->setBuddy(FEdtSenha);
    corpo->addWidget(FEdtSenha);
    corpo->addSpacing(12);

    // The button is wrapped so VerificaConfiguracao can hide it and Logar can test isHidden on the
    // wrapper.
    FLyBtnLogin = new QWidget(form);
    FLyBtnLogin->setObjectName(QStringLiteral("lyBtnLogin"));
    auto* lyBtn = new QVBoxLayout(FLyBtnLogin);
    lyBtn->setContentsMargins(0, 0, 0, 0);
    FRecbtnLogin = new QPushButton(QStringLiteral("Entrar"), FLyBtnLogin);
    FRecbtnLogin->setObjectName(QStringLiteral("recbtnLogin"));
    FRecbtnLogin->setCursor(Qt::PointingHandCursor);
    connect(FRecbtnLogin, &QPushButton::clicked, this, &TTervalisViewLogin::Logar);
    lyBtn->addWidget(FRecbtnLogin);
    corpo->addWidget(FLyBtnLogin);

    // This notice replaces the login button while the configuration check fails, and its text is
    // set in VerificaConfiguracao.
    FLyInfoConfig = new QFrame(form);
    FLyInfoConfig->setObjectName(QStringLiteral("LyInfoConfig"));
    auto* lyConfig = new QHBoxLayout(FLyInfoConfig);
    lyConfig->setContentsMargins(12, 10, 12, 10);
    auto* alerta = new QLabel(FLyInfoConfig);
    alerta->setPixmap(TViewIcons::Pixmap(QStringLiteral("alert"), QColor(0xc2, 0x41, 0x0c), 20));
    lyConfig->addWidget(alerta, 0, Qt::AlignTop);
    FTxtInformacao = new QLabel(FLyInfoConfig);
    FTxtInformacao->setObjectName(QStringLiteral("txtInformacao"));
    FTxtInformacao->setWordWrap(true);
    lyConfig->addWidget(FTxtInformacao, 1);
    corpo->addWidget(FLyInfoConfig);

    FLyInfoUpdate = new QFrame(form);
    FLyInfoUpdate->setObjectName(QStringLiteral("LyInfoUpdate"));
    auto* lyUpdate = new QHBoxLayout(FLyInfoUpdate);
    lyUpdate->setContentsMargins(12, 8, 8, 8);
    FTxtUpdateInfo = new QLabel(FLyInfoUpdate);
    FTxtUpdateInfo->setObjectName(QStringLiteral("txtUpdateInfo"));
    FTxtUpdateInfo->setWordWrap(true);
    lyUpdate->addWidget(FTxtUpdateInfo, 1);
    auto* svgUpdate = new QToolButton(FLyInfoUpdate);
    svgUpdate->setObjectName(QStringLiteral("SvgUpdate"));
    svgUpdate->setToolTip(QStringLiteral("Atualizar o Sistema"));
    svgUpdate->setIcon(TViewIcons::Icon(QStringLiteral("download"), QColor(0x1d, 0x4e, 0xd8)));
    svgUpdate->setIconSize(QSize(20, 20));
    svgUpdate->setCursor(Qt::PointingHandCursor);
    // The lambda reads FController when clicked; the controller is assigned later in this
    // constructor, before the window can receive clicks.
    connect(svgUpdate, &QToolButton::clicked, this, [this] { FController->Login()->UpdateNow(); });
    lyUpdate->addWidget(svgUpdate);
    corpo->addWidget(FLyInfoUpdate);
    corpo->addStretch(2);

    FTxtVersao = new QLabel(form);
    FTxtVersao->setObjectName(QStringLiteral("txtVersao"));
    FTxtVersao->setAlignment(Qt::AlignRight);
    corpo->addWidget(FTxtVersao);
    linha->addWidget(form, 1);

    // These filters let eventFilter catch Enter in both fields before the line edits handle it.
    FEdtUsuario->installEventFilter(this);
    FEdtSenha->installEventFilter(this);

    // Never larger than the screen's work area.
    QSize tamanho(920, 560);
    // Example: with a 1366x728 work area the size stays 920x560, while with 800x600 it becomes
    // 800x560; the window is then centred on the work area. Without a primary screen it keeps
    // 920x560, with no maximum and no move.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = tamanho.boundedTo(area.size());
        setMaximumSize(area.size());
        move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    }
    resize(tamanho);

    // The controller must exist before the configuration check and the update query that follow.
    FController = controllers::TController::New();
    VerificaConfiguracao();
    FLyInfoUpdate->hide(); // until the feed answers
    // The update panel stays hidden until this answer arrives, and IsUpdate then shows or hides
    // it.
    FController->Login()->GetUpdateAsync(
        this, [this](bool aUpdate, const QString& aVersion) { IsUpdate(aUpdate, aVersion); });
}

TTervalisViewLogin::~TTervalisViewLogin()
{
    // The global is cleared only if it still points at this window, so a newer login window's
    // entry is left alone.
    if (TervalisViewLogin == this)
        TervalisViewLogin = nullptr;
}

void TTervalisViewLogin::VerificaConfiguracao()
{
    const auto configuracao = FController->Model()->Configuracao();
    // Both checks must pass for the login button to show; either failure shows the notice instead.
    if (configuracao->VerificaConfig() && configuracao->VerificaPooler()) {
        FLyInfoConfig->hide();
        FLyBtnLogin->show();
    } else {
        FTxtInformacao->setText(kSemConexao);
        FLyInfoConfig->show();
        FLyBtnLogin->hide();
    }
}

void TTervalisViewLogin::IsUpdate(bool AIsUpdate, const QString& AVersion)
{
    // The text is replaced only for a positive answer; a negative one just hides the panel.
    if (AIsUpdate)
        FTxtUpdateInfo->setText(kUpdateTexto + AVersion);
    FLyInfoUpdate->setVisible(AIsUpdate);
}

void TTervalisViewLogin::Logar()
{
    // Neither field is trimmed, so a password made only of spaces passes this check.
    if (FEdtUsuario->text().isEmpty() || FEdtSenha->text().isEmpty())
        throw core::ExceptionTervalis(kPreencher, QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    // No login without a complete configuration (the button is hidden, Enter must not bypass it).
    if (FLyBtnLogin->isHidden())
        return;
    // User name and password are set on the controller's login object before Login is called.
    FController->Login()->Usuario(FEdtUsuario->text())->Senha(FEdtSenha->text())->Login();
}

void TTervalisViewLogin::imgConfiguracaoClick()
{
    // Per the type's own comment the opener returns only after the settings screen has closed, so
    // the recheck below sees any changes saved there. The recheck also runs when no opener is
    // registered.
    if (const auto& abrir = abrirConfiguracao())
        abrir(this);
    VerificaConfiguracao();
}

bool TTervalisViewLogin::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress && (AWatched == FEdtUsuario || AWatched == FEdtSenha)) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The next focusable child after the user field is normally the password field, since
            // the label between them takes no focus. Returning true keeps the line edit from also
            // handling Enter.
            if (AWatched == FEdtSenha)
                Logar();
            else
                focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TTervalisViewLogin::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    FEdtUsuario->setFocus();
    // The version label is refreshed on each show from the controller.
    FTxtVersao->setText(QStringLiteral("Versão: ") + FController->Login()->GetVersion());
}

void TTervalisViewLogin::closeEvent(QCloseEvent* AEvent)
{
    // The global is cleared before the base handler, so code that runs during the close already
    // sees no login window.
    if (TervalisViewLogin == this)
        TervalisViewLogin = nullptr;
    QWidget::closeEvent(AEvent);
    // Only a close that comes from the window system quits the program, such as the title-bar
    // close; a close() called from code, for example after a login, does not.
    if (AEvent->isAccepted() && AEvent->spontaneous())
        QApplication::quit();
}

} // namespace tervalis::views
