// Screenshots of the client screen on a real display (run under xvfb-run) with the demo data: its
// list and a record page. Usage: pessoas_screenshots <output folder>
#include "config/TModelConfiguracao.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "views/main/TViewStyle.h"
#include "views/people/TViewCliente.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tervalis;

namespace {

// Saves the widget's current rendering to a file; it returns false if the image cannot be written.
bool salvar(QWidget* AJanela, const QString& AArquivo)
{
    // Gives the event loop 400 ms to lay out and paint before the grab.
    QTest::qWait(400);
    return AJanela->grab().save(AArquivo);
}

} // namespace

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Without an output folder, the program exits with 2 before any setup.
    if (argc < 2) {
        std::fputs("usage: pessoas_screenshots <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    // Client files and configuration go to a temporary folder that is removed on exit.
    core::SetBaseDirectory(dir.path());
    config::TModelConfiguracao::SetDirectory(dir.path());
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);

    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess pooler(options);
    testing::ConfigurarCliente(pooler);

    views::TViewCliente cliente;
    cliente.resize(1100, 720);
    cliente.show();
    bool ok = salvar(&cliente, out.filePath(QStringLiteral("clientes-lista.png")));
    // Enter opens the current list row; acEditar then shows its record page for the second image.
    QTest::keyClick(testing::Ctl<QListView>(&cliente, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&cliente, "acEditar")->trigger();
    ok = ok && salvar(&cliente, out.filePath(QStringLiteral("clientes-cadastro.png")));
    // Exit code 0 only when both images were saved and no message box was raised.
    return ok && dlg.Count() == 0 ? 0 : 1;
}
