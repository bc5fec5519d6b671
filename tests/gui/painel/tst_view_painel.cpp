/*
 * Drives the main window's dashboard against a shared fixture server loaded with demo data. The
 * tests check which tiles a user's permission rows reveal, that reloading picks up new rows, that
 * a failed read reaches the message dialog, that tiles and bars open the accounts list with a
 * matching filter, and that the list export writes every searched row. initTestCase prepares the
 * client once and seeds one overdue receivable and one payable due in three days. Each test then
 * opens a fresh window through abrirJanela, and cleanup deletes that window and clears the
 * scripted dialog, so message counts start at zero in every test.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerForms.h"
#include "controllers/access/TModelControleAcesso.h"
#include "core/Money.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "support/LeitorCsv.h"
#include "views/financeiro/TViewContasLista.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"
#include "views/painel/TViewPainel.h"
#include "views/template/TExportarLista.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using views::TViewMain;
using views::TViewPainel;
namespace K = model::FormKeys;

namespace {

using testing::ExecutarSql;

// Object names of the finance tiles; tilesPorPermissao expects them all shown or all hidden
// together, and falhaChegaAoUsuario expects them hidden along with kAndamento.
const QStringList kFinanceiros{u"tileReceberAberto"_qs, u"tileReceberVencido"_qs, u"tileVencidos"_qs,
                               u"tilePagar"_qs,         u"tileFaturamento"_qs,    u"tileContas"_qs};
// Object names of the work-in-progress tiles, checked against the andamento column of
// tilesPorPermissao.
const QStringList kAndamento{u"tilePropostas"_qs, u"tileSolicitacoes"_qs, u"tileExpedicoes"_qs};

} // namespace

// Keeps per-run fixture state: a temporary folder for the client setup, the scripted dialog that
// records every message box, and the main window of the current test.
class tst_ViewPainel : public QObject
{
    Q_OBJECT
    static testing::PoolerOptions opcoes()
    {
        // Both initTestCase and the scope guard in falhaChegaAoUsuario pass these same options
        // (Basic auth, demo data) to sharedPooler, so both ask for the same kind of server.
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        return options;
    }
    // Folder handed to PrepararCliente and used as the export target; it is checked valid before
    // use and is removed together with the test object.
    QTemporaryDir FDir;
    // Created in initTestCase before any window exists and reset in cleanupTestCase; tests read
    // Count() and Shown() to see which messages were raised.
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // A QPointer, so the delete of data() in cleanup is a no-op when no window was opened or the
    // window is already gone.
    QPointer<TViewMain> FMain;

    // The main window as a user whose permission rows are aAcessos sees it (none given: no rows
    // applied, everything open), shown with its dashboard loaded.
    TViewPainel* abrirJanela(const std::optional<QStringList>& aAcessos = std::nullopt)
    {
        // Each call builds a new window; cleanup deletes it after every test.
        FMain = new TViewMain;
        // With nullopt no permission rows are written or applied, so every menu entry stays as the
        // window built it.
        if (aAcessos) {
            const QString usuario = u"901"_qs;
            // Clearing user 901's rows first keeps rows from an earlier data row out of this case,
            // because each case inserts its own list.
            ExecutarSql(u"delete from cad_usuarios_permissoes where ID_USUARIO = 901"_qs);
            // One row per access name; an empty list still runs the permission pass below, with no
            // rows to grant.
            for (const QString& a : *aAcessos)
                ExecutarSql(u"insert into cad_usuarios_permissoes (ID_USUARIO, ACESSO) values (901, :A)"_qs,
                            {{u"A"_qs, a}});
            // Applies user 901's rows to both the main menu and the action list; this runs before
            // show(), which is what starts the dashboard read.
            controllers::TModelControleAcesso::New()
                ->MainMenu(FMain->MainMenu())
                ->ActionList(FMain->ActionListMenu())
                ->IdUsuario(usuario)
                ->AplicarPermissoesMainMenu()
                ->AplicarPermissoesActionList();
        }
        TViewPainel* painel = FMain->Painel();
        // The spy is attached before show(), so a load that finishes during show() is still
        // recorded.
        QSignalSpy carregado(painel, &TViewPainel::Carregado);
        FMain->show();
        // Shown: the read runs in the background with its busy state.
        if (carregado.isEmpty()) {
            // The busy state is checked only if the load has not already signalled. The lambda
            // lets QVERIFY return from it rather than from this non-void function.
            [&] {
                QVERIFY(painel->Carregando());
                QVERIFY(painel->findChild<QProgressBar*>(u"pbCarregando"_qs)->isVisible());
                QVERIFY(!painel->findChild<QPushButton*>(u"btnAtualizarPainel"_qs)->isEnabled());
            }();
        }
        // Waits up to 60 s for Carregado. It is wrapped in a lambda for the same reason, so a
        // timeout records the failure and the pane is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!carregado.isEmpty(), 60000); }();
        return painel;
    }

private Q_SLOTS:
    // Runs once: it starts or reuses the shared server, prepares the client configuration in FDir,
    // registers the views and creates the dialog, all before any test opens a window.
    void initTestCase()
    {
        testing::PoolerProcess& pooler = testing::sharedPooler(opcoes());
        QVERIFY(FDir.isValid());
        testing::PrepararCliente(FDir.path(), pooler, u"1"_qs);
        views::RegistrarViews();
        FDlg = std::make_unique<core::TScriptedMessageDlg>(true);
        // Something overdue and something due this week, whatever day the test runs.
        ExecutarSql(
            u"insert into finan_contas_receber set DATA_VENCIMENTO = :V, VALOR = 321.09, VALORTOTAL = "
            u"321.09, "
            "SITUACAO = 'V', CLIENTE = (select min(CODIGO) from cad_clientes)"_qs,
            {{u"V"_qs, QDate::currentDate().addDays(-45)}});
        // The receivable above is 45 days overdue, which gives tilesPorPermissao a non-zero
        // ReceberVencido and places it in the 31 to 60 bar. This payable falls due 3 days ahead,
        // inside the range of the "pagar 7 dias" row.
        ExecutarSql(
            u"insert into finan_contas_pagar set DATA_VENCIMENTO = :V, VALOR = 45.60, VALORTOTAL = 45.60, "
            "SITUACAO = 'A', FORNECEDOR = (select min(CODIGO) from cad_fornecedor)"_qs,
            {{u"V"_qs, QDate::currentDate().addDays(3)}});
    }
    // Runs after each test. Flushing deferred deletes right after the delete lets objects queued
    // with deleteLater go before the next test starts, and Clear resets the dialog so each test's
    // Count() starts from zero.
    void cleanup()
    {
        delete FMain.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FDlg->Clear();
    }
    void cleanupTestCase() { FDlg.reset(); }

    // Whoever may open the finance screens sees their tiles; a user whose permissions hold only
    // the work screens sees only theirs, and nothing of finance is read for him.
    void tilesPorPermissao_data()
    {
        // acessos are the permission rows written for user 901; financeiro and andamento say
        // whether each tile group should be visible and read.
        QTest::addColumn<QStringList>("acessos");
        QTest::addColumn<bool>("financeiro");
        QTest::addColumn<bool>("andamento");
        // Menu and action names that reach proposals, requests and shipments.
        const QStringList trabalho{u"mnMovimentacoes"_qs, u"mnProposta"_qs,    u"acPropostaComercial"_qs,
                                   u"mnSolicitacoes"_qs,  u"acSolicitacao"_qs, u"mnExpedicao"_qs,
                                   u"acExpedicaoSaida"_qs};
        // tudo adds every finance menu and action on top of the work ones.
        QStringList tudo = trabalho;
        tudo << u"mnFinanceiro"_qs << u"mnContasReceber"_qs << u"acContasReceber"_qs << u"mnContasPagar"_qs
             << u"acContasPagar"_qs << u"mnFaturamento"_qs << u"acFaturamento"_qs << u"mnCadastro"_qs
             << u"mnCadastroFinanceiro"_qs << u"mnContas"_qs;
        QTest::newRow("sem financeiro") << trabalho << false << true;
        QTest::newRow("com financeiro") << tudo << true << true;
        // Rows are written but grant neither group, unlike nullopt in abrirJanela, which applies
        // no rows at all.
        QTest::newRow("sem nada") << QStringList{u"mnCadastro"_qs, u"mnClientes"_qs} << false << false;
    }
    void tilesPorPermissao()
    {
        QFETCH(QStringList, acessos);
        QFETCH(bool, financeiro);
        QFETCH(bool, andamento);
        TViewPainel* painel = abrirJanela(acessos);
        for (const QString& t : kFinanceiros)
            QVERIFY2(painel->findChild<QFrame*>(t)->isVisible() == financeiro, qPrintable(t));
        for (const QString& t : kAndamento)
            QVERIFY2(painel->findChild<QFrame*>(t)->isVisible() == andamento, qPrintable(t));
        // The Dados() flags show which groups were read; false for finance means the finance
        // queries did not run for this user.
        QCOMPARE(painel->Dados().Receber, financeiro);
        QCOMPARE(painel->Dados().Faturamento, financeiro);
        QCOMPARE(painel->Dados().Expedicoes, andamento);
        // Only when finance is read: the overdue sum includes the receivable seeded in
        // initTestCase, so it cannot be zero.
        if (financeiro)
            QVERIFY(!painel->Dados().ReceberVencido.isZero());
        QCOMPARE(FDlg->Count(), 0); // nothing failed
    }

    // "Atualizar" reads again; so does coming back to the start tab from another screen.
    void atualizar()
    {
        TViewPainel* painel = abrirJanela();
        // Baseline sum, taken after the first load and before the extra row is inserted.
        const core::Money antes = painel->Dados().ReceberVencido;
        // Adds a receivable two days overdue worth 10.00, so the next read must show exactly antes
        // + 10.
        ExecutarSql(
            u"insert into finan_contas_receber set DATA_VENCIMENTO = :V, VALOR = 10.00, SITUACAO = 'V'"_qs,
            {{u"V"_qs, QDate::currentDate().addDays(-2)}});
        // A new spy, so only loads after this point are counted.
        QSignalSpy carregado(painel, &TViewPainel::Carregado);
        QTest::mouseClick(painel->findChild<QPushButton*>(u"btnAtualizarPainel"_qs), Qt::LeftButton);
        // The click starts a new read; wait returns on the next Carregado.
        QVERIFY(carregado.wait(60000));
        QCOMPARE(painel->Dados().ReceberVencido, antes + core::Money::fromUnits(10));

        // Opening the accounts list moves the tab away from home. The delete below happens while
        // the tab is away, so the return has a change to read.
        FMain->ControllerForms()->Abrir(K::Contas);
        QVERIFY(FMain->TabControlForms()->currentWidget() != FMain->TabHome());
        ExecutarSql(u"delete from finan_contas_receber where VALOR = 10.00 and SITUACAO = 'V'"_qs);
        // Returning to the home tab starts a reload by itself; the same spy catches this second
        // signal.
        FMain->TabControlForms()->setCurrentWidget(FMain->TabHome());
        QVERIFY(carregado.wait(60000));
        // With the extra row deleted, the sum is back to the baseline.
        QCOMPARE(painel->Dados().ReceberVencido, antes);
    }

    // A read that fails reaches the user with its text; nothing is shown as if it had worked.
    void falhaChegaAoUsuario()
    {
        // Saves a configuration aimed at port 1 on localhost, so the dashboard's read fails to
        // connect.
        config::TModelConfiguracao::New()
            ->Params()
            ->AuthOptions(u"rdwAOBasic"_qs)
            ->Compression(u"False"_qs)
            ->Encoding(u"esUtf8"_qs)
            ->PoolerService(u"127.0.0.1"_qs)
            ->PoolerPort(u"1"_qs) // nobody listens there
            ->PoolerName(u"tervalis"_qs)
            ->UserName(u"ninguem"_qs)
            ->Password(u"nada"_qs)
            ->End()
            ->Salvar();
        // The guard points the client back at the shared server when the test ends, even if a
        // QVERIFY returns early, so later tests connect again.
        const auto religar = qScopeGuard([] { testing::ConfigurarCliente(testing::sharedPooler(opcoes())); });
        TViewPainel* painel = abrirJanela();
        // Exactly one message, and its body starts with the model's error prefix.
        QCOMPARE(FDlg->Count(), 1);
        QVERIFY2(FDlg->Shown().first().Body.startsWith(model::TModelPainel::kErro),
                 qPrintable(FDlg->Shown().first().Body));
        // After a failure no tile is shown, whether finance or work.
        for (const QString& t : kFinanceiros + kAndamento)
            QVERIFY2(!painel->findChild<QFrame*>(t)->isVisible(), qPrintable(t));
        // The busy state is left and the refresh button is enabled again, so the user can retry.
        QVERIFY(!painel->Carregando());
        QVERIFY(painel->findChild<QPushButton*>(u"btnAtualizarPainel"_qs)->isEnabled());
    }

    // A tile or bar opens its screen, filtered to what it sums up.
    void tileAbreTelaFiltrada_data()
    {
        // A barra of -1 means the tile itself is clicked; 0 or more is the bar index passed to
        // Abrir.
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("barra");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        const QDate hoje = QDate::currentDate();
        QTest::newRow("vencidos") << u"tileReceberVencido"_qs << -1 << K::ContasReceber << u"VENCIDO"_qs
                                  << QDate(1900, 1, 1) << QDate(2099, 12, 31);
        QTest::newRow("em aberto") << u"tileReceberAberto"_qs << -1 << K::ContasReceber << u"ABERTO"_qs
                                   << QDate(1900, 1, 1) << QDate(2099, 12, 31);
        // Bar 1 covers 31 to 60 days overdue: for a run day D, the range is D-60 to D-31.
        QTest::newRow("barra 31-60") << u"tileVencidos"_qs << 1 << K::ContasReceber << u"VENCIDO"_qs
                                     << hoje.addDays(-60) << hoje.addDays(-31);
        // Bar 3 is more than 90 days overdue: it runs from the fixed lower date up to D-91.
        QTest::newRow("barra > 90") << u"tileVencidos"_qs << 3 << K::ContasReceber << u"VENCIDO"_qs
                                    << QDate(1900, 1, 1) << hoje.addDays(-91);
        QTest::newRow("pagar 7 dias")
            << u"tilePagar"_qs << -1 << K::ContasPagar << u"ABERTO"_qs << hoje << hoje.addDays(7);
        // First day of the current month. The range ends one day before the first of the next
        // month, so it always covers the whole month whatever its length.
        const QDate mes(hoje.year(), hoje.month(), 1);
        // Bar index kMesesRecebido + 11 is expected to open the current month with status PAGO.
        QTest::newRow("recebido no mes")
            << u"tileFaturamento"_qs << TViewPainel::kMesesRecebido + 11 << K::ContasReceber << u"PAGO"_qs
            << mes << mes.addMonths(1).addDays(-1);
    }
    void tileAbreTelaFiltrada()
    {
        QFETCH(QString, tile);
        QFETCH(int, barra);
        QFETCH(QString, chave);
        QFETCH(QString, situacao);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        TViewPainel* painel = abrirJanela();
        // Tiles are clicked with the mouse at (8, 8) inside the frame; bars are reached through
        // Abrir with their index.
        if (barra < 0)
            QTest::mouseClick(painel->findChild<QFrame*>(tile), Qt::LeftButton, {}, QPoint(8, 8));
        else
            painel->Abrir(tile, barra);
        // The controller keeps one form per key. qobject_cast gives null, which QVERIFY then
        // rejects, if that form is not an accounts list.
        auto* tela = qobject_cast<views::TViewContasLista*>(FMain->ControllerForms()->GetForm(chave));
        QVERIFY(tela);
        QCOMPARE(FMain->TabControlForms()->currentWidget()->objectName(), chave);
        QCOMPARE(testing::Ctl<QComboBox>(tela, "cbFiltro")->currentText(), situacao);
        QCOMPARE(testing::Ctl<QDateEdit>(tela, "DataInicial")->date(), de);
        QCOMPARE(testing::Ctl<QDateEdit>(tela, "DataFinal")->date(), ate);
        // The list was searched with that filter: every row has the status the tile names.
        const QString codigo = situacao == u"VENCIDO" ? u"V"_qs : situacao == u"ABERTO" ? u"A"_qs : u"P"_qs;
        QCOMPARE(tela->Situacao(), codigo);
        data::DataSet* ds = tela->Entidade()->DataSet();
        // Every loaded row must match both the status and the date range; an empty result passes
        // this loop.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QCOMPARE(ds->FieldByName(u"SITUACAO"_qs)->AsString(), codigo);
            const QDate venc = ds->FieldByName(u"DATA_VENCIMENTO"_qs)->AsDate();
            QVERIFY(venc >= de && venc <= ate);
        }
        // Only the overdue tile is sure to have rows, thanks to the receivable seeded in
        // initTestCase.
        if (tile == u"tileReceberVencido")
            QVERIFY(ds->RecordCount() > 0);
    }

    // "Exportar" writes every row of the current search (not only those drawn) with the list's
    // columns and captions, as pt_BR spreadsheets read it.
    void exportar10000Linhas()
    {
        // Inserts 10000 accounts. The cross join of four ten-row digit tables gives i = 1..10000,
        // and each name is padded to five digits. The type holds a semicolon and quotes to
        // exercise CSV quoting. Each balance is i*1.25 + 0.01, so i = 3 gives 3.76.
        ExecutarSql(
            u"insert into cad_contas (NOME_CONTA, TIPO_CONTA, SALDO_ATUAL, STATUS) "
            "select concat('Exportação Teste ', lpad(i, 5, '0')), 'Poupança; \"especial\"', i * 1.25 + "
            "0.01, 1 "
            "from (with d(n) as (select 0 union all select 1 union all select 2 union all select 3 "
            "union all select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
            "union all select 9) select a.n + 10 * b.n + 100 * c.n + 1000 * e.n + 1 i "
            "from d a, d b, d c, d e) s"_qs);
        const QString arquivo = FDir.filePath(u"contas.csv"_qs);
        QString proposta;
        // Replaces the file chooser: it records the proposed name and always answers the temporary
        // path, so no dialog opens.
        views::EscolherArquivoCsv() = [&](QWidget*, const QString& aProposta) {
            proposta = aProposta;
            return arquivo;
        };
        // No dashboard is needed here; the window is still stored in FMain, so cleanup deletes it.
        FMain = new TViewMain;
        FMain->ControllerForms()->Abrir(K::Contas);
        auto* tela = qobject_cast<views::TViewTemplate*>(FMain->ControllerForms()->GetForm(K::Contas));
        QVERIFY(tela);
        testing::Ctl<QLineEdit>(tela, "edtPesquisa")->setText(u"Exportação Teste"_qs);
        testing::Ctl<QAction>(tela, "acPesquisar")->trigger();
        // The whole search is loaded, all 10000 rows.
        QCOMPARE(tela->Entidade()->DataSet()->RecordCount(), 10000);
        QVERIFY(testing::Ctl<QAction>(tela, "acExportar")->isEnabled());
        testing::Ctl<QAction>(tela, "acExportar")->trigger();
        // The export ends with a message; up to two minutes are allowed for the write.
        QTRY_VERIFY_WITH_TIMEOUT(FDlg->Count() > 0, 120000);
        QCOMPARE(FDlg->Shown().last().Question, u"Lista exportada."_qs);
        // The proposed name is the list caption, a dash and today's date as dd-MM-yyyy.
        QCOMPARE(proposta, u"Contas - "_qs + QDate::currentDate().toString(u"dd-MM-yyyy"_qs) + u".csv"_qs);

        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file opens with these three bytes, and every line ends in CRLF, header included:
        // 10000 rows plus one header give 10001.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes.count("\r\n"), 10001);
        // Parses only the text after the three leading bytes.
        const auto registros = testing::LerCsv(QString::fromUtf8(bytes.mid(3)));
        QCOMPARE(registros.size(), 10001);
        // The header row carries the list's column captions, not the field names.
        QCOMPARE(registros.first(),
                 (QStringList{u"Nome da Conta"_qs, u"Tipo da Conta"_qs, u"Saldo atual"_qs}));
        for (int i = 1; i <= 10000; ++i) {
            // Rebuilds each expected balance in cents as i*125 + 1, so row 3 is 376. The code
            // reads raw() at four decimal places: raw 37600 splits into units 3 and cents 76 and
            // is written with a comma as 3,76.
            const core::Money saldo = core::Money::fromCents(qint64(i) * 125 + 1);
            const QString centavos = QString::number(saldo.raw() / 100 % 100).rightJustified(2, u'0');
            const QStringList esperado{u"Exportação Teste "_qs + QString::number(i).rightJustified(5, u'0'),
                                       u"Poupança; \"especial\""_qs,
                                       QString::number(saldo.raw() / 10000) + u',' + centavos};
            // Fails on the first differing row, printing it joined with '|'.
            if (registros.at(i) != esperado)
                QFAIL(qPrintable(u"linha "_qs + QString::number(i) + u": "_qs + registros.at(i).join(u'|')));
        }
    }
};

QTEST_MAIN(tst_ViewPainel)
#include "tst_view_painel.moc"
