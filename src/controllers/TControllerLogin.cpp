/*
 * Drives login and logoff between the two top-level windows the views layer registered. Login
 * needs a login window, makes the main window if it is missing and starts its update check, then
 * validates the credentials. It reads permissions on a worker thread, applies them to the menu on
 * the UI thread and waits for that. On success it swaps the login window for the maximized main
 * window. After the permission task ends, the finance overdue check, if one was registered, runs
 * for the last 30 days. All update calls go through one update component, configured again on each
 * use.
 */
#include "controllers/TControllerLogin.h"

#include "controllers/TController.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/TControllerUpdate.h"
#include "controllers/TTervalisUtilsGlobal.h"
#include "controllers/access/TModelControleAcesso.h"
#include "core/THDMessageDlg.h"
#include "core/TSessionStore.h"
#include "model/access/TModelLogin.h"

#include <QAction>
#include <QDate>
#include <QMenuBar>
#include <QMutex>
#include <QPointer>
#include <QWidget>

namespace tervalis::controllers {

namespace {
QMutex gVerificaMutex;
TVerificaVencimentos& verificaVencimentos()
{
    static TVerificaVencimentos value;
    return value;
}

// Every call sets the feed URL, key and current version on the shared instance again before use,
// so each update call sees the current configuration.
TControllerUpdate& component()
{
    auto& update = TControllerUpdate::Instance();
    update.SetUrl(TControllerUpdate::ConfiguredFeedUrl());
    update.SetKeyName(TControllerUpdate::kKeyName);
    update.SetCurrentVersion(TControllerUpdate::CurrentVersion());
    return update;
}
} // namespace

TControllerLogin::TControllerLogin()
    : FModelLogin(model::TModelLogin::New()), FControleAcesso(TModelControleAcesso::New())
{
}

iControllerLoginPtr TControllerLogin::New()
{
    return std::shared_ptr<TControllerLogin>(new TControllerLogin());
}

// Guarded by gVerificaMutex, which iniciarVerificacaoFinanceiro also takes; a later registration
// replaces the earlier one.
void TControllerLogin::RegistrarVerificaVencimentos(TVerificaVencimentos AVerifica)
{
    QMutexLocker lock(&gVerificaMutex);
    verificaVencimentos() = std::move(AVerifica);
}

iControllerLoginPtr TControllerLogin::Usuario(const QString& AUsuario)
{
    FUsuario = AUsuario;
    return shared_from_this();
}

iControllerLoginPtr TControllerLogin::Senha(const QString& ASenha)
{
    FSenha = ASenha;
    return shared_from_this();
}

bool TControllerLogin::GetUpdate()
{
    return component().CheckForUpdate();
}

QString TControllerLogin::GetVersionUpdate()
{
    return component().PublishedVersion();
}

void TControllerLogin::GetUpdateAsync(QObject* aJanela,
                                      std::function<void(bool aUpdate, const QString& aVersion)> aResposta)
{
    component().CheckForUpdateAsync(aJanela, std::move(aResposta));
}

QString TControllerLogin::GetVersion()
{
    return TControllerUpdate::CurrentVersion();
}

void TControllerLogin::UpdateNow()
{
    component().Install(QStringLiteral("&ALL"), TControllerUpdate::kDescricao);
}

void TControllerLogin::iniciarVerificacaoFinanceiro()
{
    {
        QMutexLocker lock(&gVerificaMutex);
        // Copied into the member under the lock, so the call below runs without holding it.
        FUpdateFinanceiro = verificaVencimentos();
    }
    if (!FUpdateFinanceiro)
        return;
    const QDate hoje = QDate::currentDate();
    // The period runs from 30 days before today up to today, both as dd/MM/yyyy text.
    FUpdateFinanceiro(hoje.addDays(-30).toString(kFormatoData), hoje.toString(kFormatoData));
}

void TControllerLogin::Login()
{
    // The runner comes from a fresh TController and is kept in FThread, so later logins reuse it.
    if (!FThread)
        FThread = TController::New()->Thread();
    const TJanelas& janelas = Janelas();
    iViewLogin* login = janelas.Login ? janelas.Login() : nullptr;
    if (!login)
        return;

    iViewMain* main = janelas.Main ? janelas.Main() : nullptr;
    if (!main) {
        if (!janelas.CriarMain)
            return;
        main = janelas.CriarMain();
        // Background painting stops for a newly made main window and resumes only after a
        // successful login.
        main->PintarFundo(false);
        // The strip appears when the feed answers; the login does not wait for it.
        GetUpdateAsync(main->Janela(),
                       [main](bool aUpdate, const QString& aVersion) { main->IsUpdate(aUpdate, aVersion); });
    }

    // The credentials are whatever Usuario and Senha last set; they are not cleared here.
    if (!FModelLogin->Usuario(FUsuario)->Senha(FSenha)->Logar()) {
        // The same words for an unknown user and a wrong password.
        core::THDMessageDlg::New()
            ->MsgTitle(model::TModelLogin::kTitulo)
            ->MsgQuestion(QString())
            ->MsgBody(model::TModelLogin::kInvalido)
            ->MsgIcon(core::TMsgIcon::Error)
            ->MsgType(core::TMsgType::OK)
            ->DisplayMessage();
        return;
    }

    // The rows are read on the worker; applying them changes widgets and so is handed to the UI
    // thread, which keeps handling hand-overs while it waits.
    const iModelControleAcessoPtr acesso = FControleAcesso;
    const QString idUsuario =
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID)
            .value_or(QString());
    const QPointer<QMenuBar> menu = main->MainMenu();
    const QList<QAction*> actions = main->ActionListMenu();
    // Weak references, so the queued work does not keep the runner or this controller alive.
    const std::weak_ptr<iControllerThread> runner = FThread;
    const std::weak_ptr<TControllerLogin> self = shared_from_this();
    FThread->Mesage(kTarefaLogin)
        ->OnFinalyProc([self] {
            if (const auto me = self.lock())
                me->iniciarVerificacaoFinanceiro();
            TTervalisUtilsGlobal::New()->LiberarMemoria();
        })
        ->Thread([acesso, idUsuario, menu, actions, runner] {
            acesso->IdUsuario(idUsuario)->LerPermissoes();
            if (const auto r = runner.lock())
                r->Syncronize([acesso, idUsuario, menu, actions] {
                    acesso->IdUsuario(idUsuario)
                        ->MainMenu(menu.data())
                        ->ActionList(actions)
                        ->AplicarPermissoes();
                });
        });
    // WaitFor on the UI thread runs an event loop that excludes user input, so the Syncronize call
    // above and the end-of-task step can still run.
    FThread->WaitFor();
    // A failed permission task leaves both windows as they are.
    if (FThread->GetErroThread())
        return;

    // The windows may have gone while waiting; ask again.
    login = janelas.Login ? janelas.Login() : nullptr;
    main = janelas.Main ? janelas.Main() : nullptr;
    if (login) {
        login->Janela()->hide();
        login->Janela()->close();
    }
    if (main) {
        main->PintarFundo(true);
        main->Janela()->showMaximized();
    }
}

void TControllerLogin::LogOff()
{
    const TJanelas& janelas = Janelas();
    iViewMain* main = janelas.Main ? janelas.Main() : nullptr;
    if (!main)
        return;
    // LogOff does nothing without a main window, or when there is no login window and none can be
    // made.
    iViewLogin* login = janelas.Login ? janelas.Login() : nullptr;
    if (!login) {
        if (!janelas.CriarLogin)
            return;
        login = janelas.CriarLogin(); // the new login window asks the feed itself
    }
    login->Janela()->show();
    main->Janela()->hide();
    main->Janela()->close();
}

} // namespace tervalis::controllers
