#include "config/TModelConfiguracao.h"
#include "controllers/TControllerUpdateFinanceiro.h"
#include "core/TCtrlTabFilter.h"
#include "core/TModelUtilsLog.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisIdioma.h"
#include "reports/documents/RunPrintPdf.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TEsperaJanela.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

using namespace tervalis;

namespace {

// "tervalis --write-config": writes appConfig.ini for a pooler (used by scripts/run), so that the
// password is scrambled by the same code that reads it. The password comes from a file, never
// from the command line.
int writeConfig(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("write-config"), QStringLiteral("Write appConfig.ini and exit.")});
    parser.addOption({QStringLiteral("host"), QStringLiteral("Pooler host."), QStringLiteral("host")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Pooler port."), QStringLiteral("port")});
    parser.addOption({QStringLiteral("pooler"), QStringLiteral("Pooler name."), QStringLiteral("name")});
    parser.addOption(
        {QStringLiteral("user"), QStringLiteral("Pooler user (basic)."), QStringLiteral("user")});
    parser.addOption({QStringLiteral("password-file"), QStringLiteral("File holding the pooler password."),
                      QStringLiteral("file")});
    parser.process(app);
    QFile file(parser.value(QStringLiteral("password-file")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fputs("tervalis: cannot read the password file\n", stderr);
        return 1;
    }
    const QString password = QString::fromUtf8(file.readAll()).trimmed();
    try {
        config::TModelConfiguracao::New()
            ->Params()
            ->AuthOptions(QStringLiteral("rdwAOBasic"))
            ->Compression(QStringLiteral("False"))
            ->Encoding(QStringLiteral("esUtf8"))
            ->PoolerService(parser.value(QStringLiteral("host")))
            ->PoolerPort(parser.value(QStringLiteral("port")))
            ->PoolerName(parser.value(QStringLiteral("pooler")))
            ->UserName(parser.value(QStringLiteral("user")))
            ->Password(password)
            ->End()
            ->Salvar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tervalis: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--write-config") == 0)
            return writeConfig(argc, argv);

    // Process-wide pieces first: the log writer and the global exception handler.
    core::TModelUtilsLog::Instance();
    core::TTervalisExceptions::Instance();

    core::TTervalisApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tervalis"));
    app.setApplicationVersion(QStringLiteral(TERVALIS_VERSION));
    core::InstalarIdioma(app);

    // "tervalis --print-pdf FO047 --param Codigo=3 --out proposta.pdf": one document, no window.
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--print-pdf")))
        return reports::RunPrintPdf(args);
    // The two windows take turns; closing one on the way to the other must not end the program.
    app.setQuitOnLastWindowClosed(false);
    views::TViewStyle::Apply(app);
    // Calls to the server from here on leave the windows alive while they wait.
    views::TEsperaJanela::Instalar();
    views::RegistrarViews();
    // Every login starts the overdue check of payables and receivables in the background.
    controllers::TControllerUpdateFinanceiro::RegistrarNoLogin();

    // The login window is the first window.
    auto* login = new views::TTervalisViewLogin;
    core::TCtrlTabFilter::Install(&app);
    login->show();
    return app.exec();
}
