// Screenshots of the request and expedition screens on a real display (run under xvfb-run) with the
// demo data and a few rows of their own. Usage: solicitacoes_screenshots <output folder>
#include "SolicitacoesDados.h"
#include "fixtures/ClientePooler.h"
#include "gui/template/TelaTemplate.h"

#include "config/TModelConfiguracao.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/PoolerProcess.h"
#include "views/expedicao/TViewExpedicaoSaida.h"
#include "views/expedicao/TViewFinalizarExpedicao.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/solicitacoes/TViewSolicitacao.h"
#include "views/solicitacoes/TViewSolicitacaoPontoColeta.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace tervalis;
using testing::ExecutarSql;

namespace {

// qWait runs the event loop for 400 ms so that pending layout and paint work is done before grab.
// save picks the image format from the file suffix and returns false when the file cannot be
// written.
bool salvar(QWidget* AJanela, const QString& AArquivo)
{
    QTest::qWait(400);
    return AJanela->grab().save(AArquivo);
}

} // namespace

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // A missing output folder exits with 2, which keeps it apart from 1, the code for a screenshot
    // that failed to save.
    if (argc < 2) {
        std::fputs("usage: solicitacoes_screenshots <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The folder handed to PrepararCliente stays until main returns; QTemporaryDir then removes
    // it.
    QTemporaryDir dir;
    // Records the dialogs shown during the run; the list is printed to stderr at the end.
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);

    // Pooler with basic authentication and the demo data; the rows from Semear are added on top of
    // them.
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess pooler(options);
    testing::PrepararCliente(dir.path(), pooler, QStringLiteral("1"));
    views::RegistrarViews();
    // Seeding comes after the client is prepared and the views are registered, and before any view
    // exists, so the first list load already shows these rows.
    const auto dados = testing::solicitacoes::Semear();
    // Request 2026/0142 points at PropostaA with PROPOSTA 'N' and the copy box ticked. The first
    // acAdicional2 below therefore imports the proposal, and the second opens the imported points.
    const QString r = testing::solicitacoes::Solicitacao(
        dados, QStringLiteral("2026/0142"),
        QStringLiteral(
            ", ID_ENGENHEIRO = :E, COD_PROPOSTA_COMERCIAL = :P, PROP_COMERCIAL = 'PA-SX', PROPOSTA = 'N', "
            "COPIARPROPOSTA = 1, USO_PREVISTO = 'Monitoramento', PRAZO_COLETA = '10 dias'"),
        {{QStringLiteral("E"), dados.Engenheiro.toInt()}, {QStringLiteral("P"), dados.PropostaA.toInt()}});
    // Each salvar is written before "&& ok", so it always runs: a failed save never skips the
    // later screenshots, and ok stays false once any save fails.
    bool ok = true;

    views::TViewSolicitacao solicitacao;
    solicitacao.resize(1200, 760);
    solicitacao.show();
    // Selects request r in the list before the list screenshot is taken.
    solicitacao.Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), r);
    ok = salvar(&solicitacao, out.filePath(QStringLiteral("solicitacao-lista.png"))) && ok;
    QTest::keyClick(testing::Ctl<QListView>(&solicitacao, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&solicitacao, "acEditar")->trigger();
    ok = salvar(&solicitacao, out.filePath(QStringLiteral("solicitacao-cadastro.png"))) && ok;
    // After the cancel, r is located again so that the next action works on that request.
    testing::Ctl<QAction>(&solicitacao, "acCancelar")->trigger();
    solicitacao.Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), r);
    testing::Ctl<QAction>(&solicitacao, "acAdicional2")->trigger(); // imports
    // Blocks until the background import has finished, so the second trigger finds PROPOSTA
    // already changed and opens the points.
    solicitacao.Tarefa()->WaitFor();
    solicitacao.Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), r);
    testing::Ctl<QAction>(&solicitacao, "acAdicional2")->trigger(); // opens the points
    ok = salvar(&solicitacao, out.filePath(QStringLiteral("solicitacao-pontos.png"))) && ok;

    // The expedition is written straight to the database for request r, so the expedition screens
    // have a record to show.
    const QString e =
        ExecutarSql(QStringLiteral("insert into expedicao_saida set COD_SOLICITACAO = :R, NUMERO_SOLICITACAO "
                                   "= '2026/0142', COD_CLIENTE = :C, FUNCIONARIO = :F, DATASAIDA = "
                                   "CURRENT_DATE, STATUS = 1, OBS = 'Levar gelo e frascos extras'"),
                    {{QStringLiteral("R"), r.toInt()},
                     {QStringLiteral("C"), dados.Cliente.toInt()},
                     {QStringLiteral("F"), dados.Funcionario.toInt()}});
    // Puts all three seeded pieces on the expedition; only the first (i == 0) gets VOLTOU = 1.
    for (int i = 0; i < 3; ++i)
        ExecutarSql(
            QStringLiteral("insert into expedicao_patrimonio set EXPEDICAO_SAIDA = :E, PATRIMONIO = :P, "
                           "DATA_SAIDA = CURRENT_DATE, VOLTOU = :V"),
            {{QStringLiteral("E"), e.toInt()},
             {QStringLiteral("P"), dados.Pecas[i].toInt()},
             {QStringLiteral("V"), i == 0 ? 1 : 0}});
    // Located, opened and put in edit mode in the same way as the request above, for the
    // expedition form screenshot.
    views::TViewExpedicaoSaida expedicao;
    expedicao.resize(1100, 720);
    expedicao.show();
    expedicao.Entidade()->DataSet()->Locate(QStringLiteral("CODIGO"), e);
    QTest::keyClick(testing::Ctl<QListView>(&expedicao, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&expedicao, "acEditar")->trigger();
    ok = salvar(&expedicao, out.filePath(QStringLiteral("expedicao-cadastro.png"))) && ok;
    testing::Ctl<QAction>(&expedicao, "acCancelar")->trigger();

    views::TViewFinalizarExpedicao finalizar;
    // Tells the finish window which expedition to show before it is made visible.
    finalizar.CodigoExpedicao(e);
    finalizar.show();
    ok = salvar(&finalizar, out.filePath(QStringLiteral("expedicao-finalizar.png"))) && ok;
    finalizar.close();
    // Each recorded dialog is printed, so any message raised while the screenshots were taken
    // shows up in the log.
    for (const auto& m : dlg.Shown())
        std::fprintf(stderr, "dialog: %s / %s\n", qPrintable(m.Title), qPrintable(m.Body));
    // Exit code 1 means at least one screenshot failed to save.
    return ok ? 0 : 1;
}
