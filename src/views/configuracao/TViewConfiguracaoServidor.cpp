/*
 * Builds and runs the server connection settings page. montar creates the actions, buttons and
 * form widgets; the constructor then asks the configuration model whether settings exist, and
 * carregar copies the stored parameters into the widgets. Novo and Editar unlock the form through
 * modoEdicao. Salvar runs validar, then salvar writes every widget back through the Params chain,
 * then modoEdicao locks the form again; Cancelar locks it and reloads. The authorization combo
 * shows either the basic or the token sub-panel, Enter moves focus like Tab, and the key-file
 * dialog can be replaced through a shared picker.
 */
#include "views/configuracao/TViewConfiguracaoServidor.h"
#include "config/ConnectionMappings.h"
#include "config/PoolerNamesCombo.h"

#include "controllers/TController.h"
#include "core/ExceptionTervalis.h"
#include "core/TTervalisExceptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

// The stored values, in combo order. posicao and texto map between text and index, and
// cbAuthOptionsChange tests indexes 1, 2 and 3. Reordering these lists changes which value is
// saved and which panel shows.
const QStringList kAuthOptions = {QStringLiteral("rdwAONone"), QStringLiteral("rdwAOBasic"),
                                  QStringLiteral("rdwAOBearer"), QStringLiteral("rdwAOToken")};
const QStringList kEncodings = {QStringLiteral("esUtf8"), QStringLiteral("esASCII"),
                                QStringLiteral("esANSI")};
const QStringList kTokenTypes = {QStringLiteral("rdwJWT"), QStringLiteral("rdwPersonal"),
                                 QStringLiteral("rdwTS")};
const QStringList kTokenRequestTypes = {QStringLiteral("rdwtHeader"), QStringLiteral("rdwtRequest")};

// A function-local static, so a single picker is shared by every instance of the screen. It starts
// as an empty std::function.
TViewConfiguracaoServidor::TKeyFilePicker& picker()
{
    static TViewConfiguracaoServidor::TKeyFilePicker p;
    return p;
}

// Uses the installed picker when one is set; otherwise it falls back to the Qt open-file dialog,
// which returns an empty string on cancel.
QString escolherArquivo(QWidget* AParent, const QString& AFiltro)
{
    if (picker())
        return picker()(AParent, AFiltro);
    return QFileDialog::getOpenFileName(AParent, QString(), QString(), AFiltro);
}

// Stored text → list position: exact, case-sensitive; anything unknown is the first item.
int posicao(const QStringList& AItens, const QString& AValor)
{
    const qsizetype i = AItens.indexOf(AValor);
    // Example: "rdwAOBearer" in kAuthOptions gives 2, while "bearer" is not found (-1) and gives
    // 0, that is "rdwAONone".
    return i < 0 ? 0 : static_cast<int>(i);
}

// List position → stored text; AVazio when nothing is chosen.
QString texto(const QStringList& AItens, int APosicao, const QString& AVazio)
{
    // Example: position -1, nothing chosen, gives AVazio. salvar passes the first entry as AVazio
    // for AuthOptions and Encoding, and an empty string for the two token lists.
    return (APosicao >= 0 && APosicao < AItens.size()) ? AItens[APosicao] : AVazio;
}

// The combo is owned by AParent. The pooler list is created empty and filled later by
// config::ClientPoolerName.
QComboBox* lista(const QString& ANome, const QStringList& AItens, QWidget* AParent)
{
    auto* cb = new QComboBox(AParent);
    cb->setObjectName(ANome);
    cb->addItems(AItens);
    return cb;
}

// APrompt is only a placeholder hint and is never part of text(). A field left blank is therefore
// saved empty.
QLineEdit* campo(const QString& ANome, QWidget* AParent, const QString& APrompt = QString())
{
    auto* e = new QLineEdit(AParent);
    e->setObjectName(ANome);
    e->setPlaceholderText(APrompt);
    return e;
}

// The button mirrors its action. A click triggers the action, and the action's changed signal
// copies its enabled state back. modoEdicao only has to toggle the actions; the button text is
// taken once.
QPushButton* botao(QAction* AAction, const QString& ANome, QWidget* AParent)
{
    auto* b = new QPushButton(AAction->text(), AParent);
    b->setObjectName(ANome);
    b->setEnabled(AAction->isEnabled());
    QObject::connect(b, &QPushButton::clicked, AAction, &QAction::trigger);
    QObject::connect(AAction, &QAction::changed, b, [b, AAction] { b->setEnabled(AAction->isEnabled()); });
    return b;
}

} // namespace

// Moves the current picker out before installing the new one, so the caller gets back the previous
// picker and can restore it. An empty picker makes escolherArquivo use the real dialog again.
TViewConfiguracaoServidor::TKeyFilePicker TViewConfiguracaoServidor::SetKeyFilePicker(TKeyFilePicker APicker)
{
    TKeyFilePicker anterior = std::move(picker());
    picker() = std::move(APicker);
    return anterior;
}

// montar must run before carregar, because carregar writes into the widgets it creates.
TViewConfiguracaoServidor::TViewConfiguracaoServidor(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(kCaption);
    resize(676, 470);
    montar();

    FController = controllers::TController::New();
    FConfiguracao = FController->Model()->Configuracao();
    FVerificaConfig = FConfiguracao->VerificaConfig();
    // Overrides the defaults montar gave the actions. With no configuration yet only Novo is
    // enabled; once one exists only Editar is enabled.
    acNovo->setEnabled(!FVerificaConfig);
    acEditar->setEnabled(FVerificaConfig);
    carregar();
}

TViewConfiguracaoServidor::~TViewConfiguracaoServidor() = default;

void TViewConfiguracaoServidor::montar()
{
    // Wraps a member handler so that whatever it throws goes through TTervalisExceptions::Guard
    // with this screen, instead of leaving the Qt slot.
    auto guard = [this](void (TViewConfiguracaoServidor::*AHandler)()) {
        return [this, AHandler] {
            core::TTervalisExceptions::Guard(this, [this, AHandler] { (this->*AHandler)(); });
        };
    };

    // Each action is owned by this widget and named so it can be found by object name.
    auto acao = [this](const QString& ANome, const QString& ATexto, bool AAtiva) {
        auto* a = new QAction(ATexto, this);
        a->setObjectName(ANome);
        a->setEnabled(AAtiva);
        return a;
    };
    acNovo = acao(QStringLiteral("acNovo"), QStringLiteral("Novo"), true);
    acEditar = acao(QStringLiteral("acEditar"), QStringLiteral("Editar"), false);
    acSalvar = acao(QStringLiteral("acSalvar"), QStringLiteral("Salvar"), false);
    acCancelar = acao(QStringLiteral("acCancelar"), QStringLiteral("Cancelar"), false);
    // Every action reaches its handler through guard, so a failed validation in Salvar ends inside
    // Guard.
    connect(acNovo, &QAction::triggered, this, guard(&TViewConfiguracaoServidor::acNovoExecute));
    connect(acEditar, &QAction::triggered, this, guard(&TViewConfiguracaoServidor::acEditarExecute));
    connect(acSalvar, &QAction::triggered, this, guard(&TViewConfiguracaoServidor::acSalvarExecute));
    connect(acCancelar, &QAction::triggered, this, guard(&TViewConfiguracaoServidor::acCancelarExecute));

    // Everything on screen sits under one background, which a tab can take over.
    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("RecBackgroud"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(fundo);
    auto* principal = new QVBoxLayout(fundo);

    auto* titulo = new QLabel(kTitulo, fundo);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    // The title font is scaled 1.4 times and made bold; for example, 10 pt becomes 14 pt.
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    titulo->setFont(f);
    principal->addWidget(titulo);

    // One button per action, in the same order, with a stretch that keeps them to the left.
    auto* botoes = new QHBoxLayout();
    botoes->addWidget(botao(acNovo, QStringLiteral("btnNovo"), fundo));
    botoes->addWidget(botao(acEditar, QStringLiteral("btnEditar"), fundo));
    botoes->addWidget(botao(acSalvar, QStringLiteral("btnSalvar"), fundo));
    botoes->addWidget(botao(acCancelar, QStringLiteral("btnCancelar"), fundo));
    botoes->addStretch();
    principal->addLayout(botoes);

    // The form starts disabled, and so do all its child widgets, including the reload and key
    // buttons. Only modoEdicao turns it on.
    LayoutCadastroEdit = new QWidget(fundo);
    LayoutCadastroEdit->setObjectName(QStringLiteral("LayoutCadastroEdit"));
    LayoutCadastroEdit->setEnabled(false);
    principal->addWidget(LayoutCadastroEdit, 1);
    auto* form = new QFormLayout(LayoutCadastroEdit);
    QWidget* L = LayoutCadastroEdit;

    // The labels carry the usual values in parentheses. The fields stay blank until carregar fills
    // them.
    edtPoolerPort = campo(QStringLiteral("edtPoolerPort"), L);
    form->addRow(QStringLiteral("Porta do Servidor (8082)"), edtPoolerPort);
    edtPoolerService = campo(QStringLiteral("edtPoolerService"), L);
    form->addRow(QStringLiteral("IP do servidor (127.0.0.1)"), edtPoolerService);

    cbPoolerName = lista(QStringLiteral("cbPoolerName"), {}, L);
    btnRecarregarPooler = new QToolButton(L);
    btnRecarregarPooler->setObjectName(QStringLiteral("btnRecarregarPooler"));
    btnRecarregarPooler->setToolTip(QStringLiteral("Pesquisar Servidores"));
    btnRecarregarPooler->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnRecarregarPooler->setProperty("class", QStringLiteral("pesquisaCampo")); // the look-up buttons' look
    // The reload button sits inside LayoutCadastroEdit, so it can only be clicked while the form
    // is being edited.
    connect(btnRecarregarPooler, &QToolButton::clicked, this,
            guard(&TViewConfiguracaoServidor::btnRecarregarPoolerClick));
    auto* linhaPooler = new QHBoxLayout();
    linhaPooler->addWidget(cbPoolerName, 1);
    linhaPooler->addWidget(btnRecarregarPooler);
    form->addRow(QStringLiteral("Nome do Servidor"), linhaPooler);

    cbEncoding = lista(QStringLiteral("cbEncoding"), kEncodings, L);
    form->addRow(QStringLiteral("Encoding"), cbEncoding);
    ckCompression = new QCheckBox(QStringLiteral("Comprimir"), L);
    ckCompression->setObjectName(QStringLiteral("ckCompression"));
    form->addRow(QString(), ckCompression);
    cbAuthOptions = lista(QStringLiteral("cbAuthOptions"), kAuthOptions, L);
    form->addRow(QStringLiteral("Opções de Autorização"), cbAuthOptions);
    // Any change of index, whether by the user or by carregar, swaps the visible sub-panel.
    connect(cbAuthOptions, &QComboBox::currentIndexChanged, this,
            guard(&TViewConfiguracaoServidor::cbAuthOptionsChange));

    // User and password, hidden until rdwAOBasic (index 1) is chosen.
    lyBasicAuth = new QWidget(L);
    lyBasicAuth->setObjectName(QStringLiteral("lyBasicAuth"));
    auto* basic = new QFormLayout(lyBasicAuth);
    basic->setContentsMargins(0, 0, 0, 0);
    edtUserName = campo(QStringLiteral("edtUserName"), lyBasicAuth);
    basic->addRow(QStringLiteral("Usuário"), edtUserName);
    edtPassword = campo(QStringLiteral("edtPassword"), lyBasicAuth);
    // Typed text is masked; the checkable trailing action below switches between masked and plain
    // echo.
    edtPassword->setEchoMode(QLineEdit::Password);
    auto* mostrar = edtPassword->addAction(style()->standardIcon(QStyle::SP_DialogYesButton),
                                           QLineEdit::TrailingPosition);
    mostrar->setObjectName(QStringLiteral("acMostrarSenha"));
    mostrar->setToolTip(QStringLiteral("Mostrar senha"));
    mostrar->setCheckable(true);
    connect(mostrar, &QAction::toggled, edtPassword,
            [this](bool AVer) { edtPassword->setEchoMode(AVer ? QLineEdit::Normal : QLineEdit::Password); });
    basic->addRow(QStringLiteral("Senha"), edtPassword);
    lyBasicAuth->hide();
    form->addRow(lyBasicAuth);

    // Token settings, hidden until rdwAOBearer or rdwAOToken (index 2 or 3) is chosen.
    lyTokenAuth = new QWidget(L);
    lyTokenAuth->setObjectName(QStringLiteral("lyTokenAuth"));
    auto* token = new QFormLayout(lyTokenAuth);
    token->setContentsMargins(0, 0, 0, 0);
    edtGetTokenEvent = campo(QStringLiteral("edtGetTokenEvent"), lyTokenAuth, QStringLiteral("GetToken"));
    token->addRow(QStringLiteral("GetToken Event"), edtGetTokenEvent);
    edtKey = campo(QStringLiteral("edtKey"), lyTokenAuth);
    btnPesquisaKey = new QToolButton(lyTokenAuth);
    btnPesquisaKey->setObjectName(QStringLiteral("btnPesquisaKey"));
    btnPesquisaKey->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(btnPesquisaKey, &QToolButton::clicked, this,
            guard(&TViewConfiguracaoServidor::btnPesquisaKeyClick));
    auto* linhaKey = new QHBoxLayout();
    linhaKey->addWidget(edtKey, 1);
    linhaKey->addWidget(btnPesquisaKey);
    token->addRow(QStringLiteral("Arquivo .Key"), linhaKey);
    cbTokenType = lista(QStringLiteral("cbTokenType"), kTokenTypes, lyTokenAuth);
    token->addRow(QStringLiteral("Token Type"), cbTokenType);
    cbTokenRequestType = lista(QStringLiteral("cbTokenRequestType"), kTokenRequestTypes, lyTokenAuth);
    token->addRow(QStringLiteral("Token Request Type"), cbTokenRequestType);
    edtToken = campo(QStringLiteral("edtToken"), lyTokenAuth);
    token->addRow(QStringLiteral("Token"), edtToken);
    edtTokenHash = campo(QStringLiteral("edtTokenHash"), lyTokenAuth);
    token->addRow(QStringLiteral("Token Hash"), edtTokenHash);
    edtGrantTokenEvent =
        campo(QStringLiteral("edtGrantTokenEvent"), lyTokenAuth, QStringLiteral("authorize"));
    token->addRow(QStringLiteral("Grant Token Event"), edtGrantTokenEvent);
    edtGrantType = campo(QStringLiteral("edtGrantType"), lyTokenAuth, QStringLiteral("client_credentials"));
    token->addRow(QStringLiteral("Grant Type"), edtGrantType);
    lyTokenAuth->hide();
    form->addRow(lyTokenAuth);

    // SetKeyDown: Enter moves on like Tab in every entry field and list.
    const QList<QWidget*> entradas = {edtPoolerPort, edtPoolerService,   cbPoolerName,       cbEncoding,
                                      cbAuthOptions, edtUserName,        edtPassword,        edtGetTokenEvent,
                                      edtKey,        cbTokenType,        cbTokenRequestType, edtToken,
                                      edtTokenHash,  edtGrantTokenEvent, edtGrantType};
    // Each of these widgets gets this screen as its event filter, which turns Enter into Tab.
    for (QWidget* w : entradas)
        w->installEventFilter(this);
}

// A Return or Enter key press is replaced by a synthetic Tab sent to the same widget. The original
// key is consumed by returning true. The Tab comes back through this filter but is not Enter, so
// it falls through to the base handling.
bool TViewConfiguracaoServidor::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(AEvent);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(AWatched, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// Reloads the configuration before reading Params, so Cancelar discards unsaved entries. The
// pooler list is rebuilt only when VerificaPooler is true; otherwise it keeps its items.
void TViewConfiguracaoServidor::carregar()
{
    FConfiguracao->Carregar();
    const auto p = FConfiguracao->Params();
    if (FConfiguracao->VerificaPooler()) {
        cbPoolerName->clear();
        config::ClientPoolerName(*p, cbPoolerName);
    }
    cbAuthOptions->setCurrentIndex(posicao(kAuthOptions, p->AuthOptions()));
    // Called directly because setCurrentIndex emits no signal when the index does not change.
    // Example: a stored "rdwAONone" with the combo already at 0 would otherwise leave a stale
    // panel visible.
    cbAuthOptionsChange();
    cbEncoding->setCurrentIndex(posicao(kEncodings, p->Encoding()));
    cbTokenType->setCurrentIndex(posicao(kTokenTypes, p->TokenType()));
    cbTokenRequestType->setCurrentIndex(posicao(kTokenRequestTypes, p->TokenRequestType()));
    // Compression is stored as text, and salvar writes it back as "True" or "False".
    ckCompression->setChecked(config::mapping::Switch(p->Compression()));
    edtGrantTokenEvent->setText(p->GrantTokenEvent());
    edtKey->setText(p->Key());
    edtPassword->setText(p->Password());
    edtPoolerPort->setText(p->PoolerPort());
    edtPoolerService->setText(p->PoolerService());
    edtToken->setText(p->Token());
    // The GetToken field is loaded from TokenEvent. salvar writes that same field to both
    // GrantCodeEvent and TokenEvent.
    edtGetTokenEvent->setText(p->TokenEvent());
    edtUserName->setText(p->UserName());
}

// Example: index 1 shows only the basic panel, and 2 or 3 shows only the token panel. Index 0
// (rdwAONone) or -1 hides both panels.
void TViewConfiguracaoServidor::cbAuthOptionsChange()
{
    const int i = cbAuthOptions->currentIndex();
    lyBasicAuth->setVisible(i == 1);
    lyTokenAuth->setVisible(i == 2 || i == 3);
}

// Focuses the offending field first, so the user lands on it after the message. Then it throws
// with this class's and unit's names and never returns.
void TViewConfiguracaoServidor::falha(QWidget* ACampo, const QString& AMensagem)
{
    ACampo->setFocus();
    throw core::ExceptionTervalis(AMensagem, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

// Checks run in this order, and the first failure throws, so only one message shows. Only truly
// empty text fails; spaces pass. The auth check fails only when nothing is selected.
void TViewConfiguracaoServidor::validar()
{
    if (edtPoolerPort->text().isEmpty())
        falha(edtPoolerPort, QStringLiteral("Porta do Servidor precisa ser preenchido."));
    if (edtPoolerService->text().isEmpty())
        falha(edtPoolerService, QStringLiteral("IP do Servidor precisa ser preenchido."));
    if (cbAuthOptions->currentIndex() < 0)
        falha(cbAuthOptions, QStringLiteral("Selecione uma opção de autorização."));
}

void TViewConfiguracaoServidor::salvar()
{
    // An empty pooler name is saved when no server is selected.
    const QString poolerName = cbPoolerName->currentIndex() < 0 ? QString() : cbPoolerName->currentText();
    // Every value is set on the Params chain before End() and Salvar, so a single save writes all
    // of them.
    FConfiguracao->Params()
        ->AuthOptions(texto(kAuthOptions, cbAuthOptions->currentIndex(), kAuthOptions.first()))
        ->Compression(ckCompression->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
        ->Encoding(texto(kEncodings, cbEncoding->currentIndex(), kEncodings.first()))
        ->GrantCodeEvent(edtGetTokenEvent->text())
        ->GrantTokenEvent(edtGrantTokenEvent->text())
        ->Key(edtKey->text())
        ->Password(edtPassword->text())
        ->PoolerName(poolerName)
        ->PoolerPort(edtPoolerPort->text())
        ->PoolerService(edtPoolerService->text())
        ->Token(edtToken->text())
        ->TokenEvent(edtGetTokenEvent->text())
        ->TokenType(texto(kTokenTypes, cbTokenType->currentIndex(), QString()))
        ->TokenRequestType(texto(kTokenRequestTypes, cbTokenRequestType->currentIndex(), QString()))
        ->UserName(edtUserName->text())
        ->End()
        ->Salvar();
    // Re-read after saving, so that after the first save Editar becomes available and Novo does
    // not.
    FVerificaConfig = FConfiguracao->VerificaConfig();
}

// Each call flips the form and the Salvar and Cancelar actions, so entering and leaving edit mode
// must alternate. Example: after Novo the form is enabled, Salvar and Cancelar are on, and Novo is
// off. A successful Salvar flips them back and leaves Novo on only while no configuration exists.
void TViewConfiguracaoServidor::modoEdicao(bool a)
{
    // WA_ForceDisabled is set only while the widget was explicitly disabled. Passing it to
    // setEnabled therefore enables a disabled form and disables an enabled one.
    LayoutCadastroEdit->setEnabled(LayoutCadastroEdit->testAttribute(Qt::WA_ForceDisabled));
    acCancelar->setEnabled(!acCancelar->isEnabled());
    acSalvar->setEnabled(!acSalvar->isEnabled());
    acEditar->setEnabled(FVerificaConfig);
    acNovo->setEnabled(a);
}

void TViewConfiguracaoServidor::acNovoExecute()
{
    modoEdicao(false);
}

void TViewConfiguracaoServidor::acEditarExecute()
{
    modoEdicao(false);
}

void TViewConfiguracaoServidor::acSalvarExecute()
{
    // If validar throws, salvar and modoEdicao are not reached, and the screen stays in edit mode
    // with the focus on the bad field.
    validar();
    salvar();
    modoEdicao(!FVerificaConfig);
}

void TViewConfiguracaoServidor::acCancelarExecute()
{
    modoEdicao(!FVerificaConfig);
    // Locking comes first, then the stored values replace whatever was typed.
    carregar();
}

void TViewConfiguracaoServidor::btnRecarregarPoolerClick()
{
    // The typed port and address are validated and saved first, because the server list is fetched
    // from the saved Params. This does not leave edit mode.
    validar();
    salvar();
    cbPoolerName->clear();
    config::ClientPoolerName(*FConfiguracao->Params(), cbPoolerName);
}

void TViewConfiguracaoServidor::btnPesquisaKeyClick()
{
    const QString arquivo = escolherArquivo(this, kFiltroKey);
    // A cancelled choice returns empty and leaves the current key path untouched.
    if (!arquivo.isEmpty())
        edtKey->setText(arquivo);
}

bool TViewConfiguracaoServidor::ShowModalDialog(QWidget* AParent)
{
    TViewConfiguracaoServidor* tela = nullptr;
    // Constructor failures, such as being unable to load the settings, are passed to the global
    // handler with AParent, and no dialog opens.
    try {
        tela = new TViewConfiguracaoServidor();
    } catch (...) {
        core::TTervalisExceptions::Instance().HandleCurrentException(AParent);
        return false;
    }
    // The dialog lives on the stack, so it and the screen it holds are gone when this function
    // returns.
    QDialog dialogo(AParent,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialogo.setObjectName(QStringLiteral("dlgConfiguracaoServidor"));
    dialogo.setWindowTitle(tela->windowTitle());
    auto* layout = new QVBoxLayout(&dialogo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tela); // the dialog owns it and frees it on return
    // The dialog takes the size the constructor gave the screen.
    dialogo.resize(tela->size());
    dialogo.exec();
    // Returns true however the dialog was closed; false only means the screen could not be built.
    return true;
}

} // namespace tervalis::views
