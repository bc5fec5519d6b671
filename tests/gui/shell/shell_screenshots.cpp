// Takes the screenshots of the login window and of the main window after a login, on a real X
// display (run under xvfb-run): a pooler with the demo data is started, the demo administrator logs
// in, and "import -window root" captures the screen. Usage: shell_screenshots <output folder>
#include "config/TModelConfiguracao.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/painel/TViewPainel.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tervalis;

namespace {
bool capture(const QString& AFile)
{
    QTest::qWait(800);
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), AFile});
    return import.waitForFinished(30000) && import.exitCode() == 0;
}
} // namespace

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fputs("usage: shell_screenshots <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    core::SetBaseDirectory(dir.path());
    config::TModelConfiguracao::SetDirectory(dir.path());
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);
    views::RegistrarViews();

    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess pooler(options);
    testing::ConfigurarCliente(pooler);

    auto* login = new views::TTervalisViewLogin;
    login->show();
    login->findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setText(QStringLiteral("admin"));
    if (!capture(out.filePath(QStringLiteral("login.png"))))
        return 1;
    login->findChild<QLineEdit*>(QStringLiteral("edtSenha"))
        ->setText(QString::fromStdString(pooler.adminPassword()));
    login->findChild<QPushButton*>(QStringLiteral("recbtnLogin"))->click();
    if (views::ViewMain.isNull() || !views::ViewMain->isVisible()) {
        std::fputs("shell_screenshots: the login did not open the main window\n", stderr);
        return 1;
    }
    // Without a window manager "maximised" means nothing: give it the screen.
    views::ViewMain->setGeometry(views::ViewMain->screen()->availableGeometry());
    // The start tab's dashboard reads its figures in the background: show them, not the busy state.
    if (views::ViewMain->Painel()->Carregando())
        QSignalSpy(views::ViewMain->Painel(), &views::TViewPainel::Carregado).wait(60000);
    if (!capture(out.filePath(QStringLiteral("main.png"))))
        return 1;
    return dlg.Count() == 0 ? 0 : 1;
}
