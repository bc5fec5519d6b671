// Screenshot of the start tab with its dashboard over a demo database, for docs/screenshots.
// Not a test:
//   xvfb-run -a build/bin/painel_screenshots docs/screenshots
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/painel/TViewPainel.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tervalis;

using testing::ExecutarSql;

// Returns 1 without writing an image if the panel never signals that it loaded, and 0 once the
// screenshot has been saved.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    views::TViewStyle::Apply(app);
    // The first command-line argument is the output folder, falling back to the current directory;
    // mkpath also creates missing parent folders.
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    // The temporary directory holds the prepared client files and is deleted when main returns.
    QTemporaryDir dir;
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    // The shared pooler is started with basic authentication and demo data, so the SQL below
    // builds on rows that already exist, such as the lowest client code.
    testing::PrepararCliente(dir.path(), testing::sharedPooler(options), QStringLiteral("1"));
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserName,
                                            QStringLiteral("Administrador"));
    core::TScriptedMessageDlg dialogo;
    views::RegistrarViews();

    // A year of demo movement: receivables overdue in every band, open and paid, bills each month.
    ExecutarSql(QStringLiteral(
        "insert into finan_contas_receber (DATA_LANCAMENTO, DATA_VENCIMENTO, CLIENTE, DESCRICAO, VALOR, "
        "VALORTOTAL, QTDPARCELAS, SITUACAO, DATA_PAGAMENTO) "
        "select curdate(), date_add(curdate(), interval n day), (select min(CODIGO) from cad_clientes), "
        "'Análises', 380 + abs(n * 37 % 900), 380 + abs(n * 37 % 900), '1/1', "
        "case when n % 3 = 0 and n < 0 then 'P' when n < 0 then 'V' else 'A' end, "
        "case when n % 3 = 0 and n < 0 then date_add(curdate(), interval n + 5 day) end "
        "from (with recursive s(n) as (select -340 union all select n + 7 from s where n < 40) "
        "select n from s) x"));
    // Twelve monthly billing rows, m = 0 to 11, each dated 30 days apart; value 4200 + m·731 mod
    // 2500, e.g. m = 1 gives 4931 and m = 4 gives 2924 mod 2500 = 424, so 4624.
    ExecutarSql(QStringLiteral(
        "insert into finan_faturamento (DATA, COD_CLIENTE, VALOR) "
        "select date_sub(curdate(), interval m * 30 day), (select min(CODIGO) from cad_clientes), "
        "4200 + (m * 731 % 2500) from (with recursive s(m) as (select 0 union all select m + 1 from s "
        "where m < 11) select m from s) x"));
    // Every payable becomes open and due 0 to 8 days from today, spread by CODIGO mod 9.
    ExecutarSql(QStringLiteral("update finan_contas_pagar set DATA_VENCIMENTO = date_add(curdate(), interval "
                               "(CODIGO % 9) day), SITUACAO = 'A'"));
    // Expeditions out for a few days each.
    for (const int dias : {3, 12, 27})
        ExecutarSql(
            QStringLiteral("insert into expedicao_saida (COD_SOLICITACAO, NUMERO_SOLICITACAO, COD_CLIENTE, "
                           "DATASAIDA, STATUS) select CODIGO, NUMERO_SOLICIT, SOLICIT_CLIENTE, "
                           "date_sub(curdate(), interval :D day), 1 from solicitacao_ensaio where "
                           "CODIGO = :C"),
            {{QStringLiteral("D"), dias}, {QStringLiteral("C"), dias % 2 + 1}});

    views::TViewMain janela;
    janela.resize(1440, 1000);
    views::TViewPainel* painel = janela.Painel();
    // The spy is attached before show() so a Carregado emitted during the first load is still
    // recorded.
    QSignalSpy carregado(painel, &views::TViewPainel::Carregado);
    janela.show();
    if (!carregado.wait(60000))
        return 1;
    // About 300 ms of event processing after loading lets pending repaints finish before the grab.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    // The return value of save is not checked, so a failed write still ends with 0.
    janela.grab().save(pasta + QStringLiteral("/painel.png"));
    return 0;
}
