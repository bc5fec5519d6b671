// Takes docs/screenshots/busy.png: the main window while the client search waits on a pooler that
// does not answer. Runs offscreen. Usage: espera_screenshot <output folder>
#include "PoolerParado.h"
#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "model/search/TModelPesquisaFactory.h"
#include "views/main/TEsperaJanela.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/search/TViewPesquisa.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace tervalis;

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    // A missing output folder exits with code 2, before anything is configured.
    if (argc < 2) {
        std::fputs("usage: espera_screenshot <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    // The base and configuration folders point into a temporary directory, so the settings saved
    // below stay out of the user's own.
    core::SetBaseDirectory(dir.path());
    config::TModelConfiguracao::SetDirectory(dir.path());
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);
    views::RegistrarViews();
    views::TEsperaJanela::Instalar();

    testing::TPoolerParado pooler;
    // Points the client at the paused pooler with no auth and a 30 s request timeout. The search
    // therefore waits far longer than the timer below needs.
    config::TModelConfiguracao::New()
        ->Params()
        ->AuthOptions(QStringLiteral("rdwAONone"))
        ->Compression(QStringLiteral("False"))
        ->Encoding(QStringLiteral("esUtf8"))
        ->PoolerService(QStringLiteral("127.0.0.1"))
        ->PoolerPort(QString::number(pooler.Porta()))
        ->PoolerName(QStringLiteral("tervalis"))
        ->UserName(QStringLiteral("laboratorio"))
        ->Password(QStringLiteral("x"))
        ->RequestTimeout(QStringLiteral("30"))
        ->End()
        ->Salvar();

    auto* main = new views::TViewMain;
    main->resize(1280, 800);
    main->show();
    if (!QTest::qWaitForWindowExposed(main)) {
        std::fprintf(stderr, "a janela não apareceu\n");
        return 1;
    }
    main->activateWindow();
    // Lets the window settle before the search starts.
    QTest::qWait(300);

    bool ok = false;
    // Fires once the busy state should show "Cancelar", 400 ms after its nominal delay. It grabs
    // the main window into busy.png, then clicks any visible Cancelar to end the wait.
    QTimer::singleShot(views::TEsperaJanela::kCancelarMs + 400, &app, [&] {
        ok = main->grab().save(out.filePath(QStringLiteral("busy.png")));
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(views::TEsperaJanela::kNomeCancelar) && w->isVisible())
                static_cast<QPushButton*>(w)->click();
    });
    views::TViewPesquisa search;
    search.FactoryPesquisa(model::TModelPesquisaFactory::New());
    search.TipoPesquisa(model::TTipoPesquisa::PClientes);
    search.Titulo(QStringLiteral("Pesquisa de Clientes"));
    search.ParamStatus(model::TParamStatus::sInativo, QStringLiteral("0"));
    // Showing the dialog runs the client search against the pooler that never answers; the timer
    // above runs during that wait.
    search.show();
    delete main;
    // Exits 0 only if the timer ran and the screenshot was saved.
    return ok ? 0 : 1;
}
