// Screenshots of the proposal and regulation screens on a real display (run under xvfb-run) with the
// demo data: the proposal list and record page, the collection points, a point's parameters and a
// regulation's parameter list. Usage: propostas_screenshots <output folder>
#include "config/TModelConfiguracao.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/propostas/TViewPortariaParametros.h"
#include "views/propostas/TViewPropostaComercial.h"
#include "views/propostas/TViewPropostaParametros.h"
#include "views/propostas/TViewPropostaPontoColeta.h"
#include "views/propostas/TViewResolucao.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tervalis;

namespace {

// Produces PNG captures of the proposal and regulation screens for the folder named by the first
// argument. It starts a pooler with demo data and basic auth, prepares a client in a temporary
// folder, then opens each screen at 1200x760. It saves the proposal list, a record in edit mode,
// the collection points, a point's parameters and a regulation's parameter list. detalhe finds a
// detail form that a side action opened, through the screen's event controller, and is null when
// none exists under that key or it has another type. The exit code is 0 only when every capture
// saved and no error message was recorded.
bool salvar(QWidget* AJanela, const QString& AArquivo)
{
    // The pause lets queued layout and paint events run, so the grab shows the screen as it has
    // settled.
    QTest::qWait(400);
    return AJanela->grab().save(AArquivo);
}

template <class T> T* detalhe(const controllers::iControllerFormsByEventsPtr& AEventos, const QString& AChave)
{
    return dynamic_cast<T*>(
        std::static_pointer_cast<controllers::TControllerFormsByEvents>(AEventos)->GetForm(AChave));
}

} // namespace

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    // Closing or hiding the last top-level window, a dialog for instance, must not end the
    // application while captures remain.
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fputs("usage: propostas_screenshots <output folder>\n", stderr);
        // 2 marks a usage error, kept apart from the 1 that a failed run returns.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    // Records every message box the screens show instead of displaying it; the list is read at the
    // end.
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);

    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess pooler(options);
    testing::PrepararCliente(dir.path(), pooler, QStringLiteral("1"));
    views::RegistrarViews();

    views::TViewPropostaComercial proposta;
    proposta.resize(1200, 760);
    proposta.show();
    bool ok = salvar(&proposta, out.filePath(QStringLiteral("proposta-lista.png")));
    // Return on the list opens the selected record, and acEditar puts it in edit mode for the
    // capture. acCancelar then leaves without saving, so the demo data stays unchanged.
    QTest::keyClick(testing::Ctl<QListView>(&proposta, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&proposta, "acEditar")->trigger();
    ok = ok && salvar(&proposta, out.filePath(QStringLiteral("proposta-cadastro.png")));
    testing::Ctl<QAction>(&proposta, "acCancelar")->trigger();

    testing::Ctl<QAction>(&proposta, "acAdicional2")->trigger();
    auto* pontos = detalhe<views::TViewPropostaPontoColeta>(proposta.Eventos(),
                                                            controllers::DetailKeys::PropostaPontoColeta);
    // A missing points detail makes ok false, and the short-circuit then skips every later save.
    ok = ok && pontos && salvar(&proposta, out.filePath(QStringLiteral("proposta-pontos.png")));
    if (pontos) {
        testing::Ctl<QAction>(pontos, "acAdicional1")->trigger();
        // Blocks until the points screen's background task ends, so the parameters detail exists
        // before it is looked up.
        pontos->Tarefa()->WaitFor();
        ok = ok &&
             detalhe<views::TViewPropostaParametros>(pontos->Eventos(),
                                                     controllers::DetailKeys::PropostaParametros) &&
             salvar(&proposta, out.filePath(QStringLiteral("proposta-parametros.png")));
    }

    views::TViewResolucao resolucao;
    resolucao.resize(1200, 760);
    resolucao.show();
    testing::Ctl<QAction>(&resolucao, "acAdicional1")->trigger();
    auto* parametros =
        detalhe<views::TViewPortariaParametros>(resolucao.Eventos(), controllers::DetailKeys::Portaria);
    ok = ok && parametros && salvar(&resolucao, out.filePath(QStringLiteral("resolucao-parametros.png")));
    // The fill's success message may appear; an error may not.
    int erros = 0;
    for (const auto& m : dlg.Shown())
        if (m.Icon == core::TMsgIcon::Error) {
            std::fprintf(stderr, "error: %s\n", qPrintable(m.Body));
            ++erros;
        }
    // Parsed as (ok && erros == 0) ? 0 : 1.
    return ok && erros == 0 ? 0 : 1;
}
