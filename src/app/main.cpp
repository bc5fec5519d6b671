#include "core/TCtrlTabFilter.h"
#include "core/TModelUtilsLog.h"
#include "core/TTervalisExceptions.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"

using namespace tervalis;

int main(int argc, char* argv[])
{
    // Process-wide pieces first: the log writer and the global exception handler.
    core::TModelUtilsLog::Instance();
    core::TTervalisExceptions::Instance();

    // Every window is drawn by the same raster canvas, chosen before the application starts.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    core::TTervalisApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tervalis"));
    app.setApplicationVersion(QStringLiteral(TERVALIS_VERSION));
    // The two windows take turns; closing one on the way to the other must not end the program.
    app.setQuitOnLastWindowClosed(false);
    views::TViewStyle::Apply(app);
    views::RegistrarViews();

    // The login window is the first window.
    auto* login = new views::TTervalisViewLogin;
    core::TCtrlTabFilter::Install(&app);
    login->show();
    return app.exec();
}
