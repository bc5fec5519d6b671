/*
 * Exercises the finance screens (billing, payables, receivables, statement and transfers) end to
 * end against a demo database served by a shared pooler. initTestCase creates one supplier, one
 * client, one payment form and two payment terms; init empties the finance tables, marks every
 * request as billed and deactivates every account, so each test sees only the rows it inserts
 * itself. Every test opens its screen through abrir, the way the menu does. It then acts through
 * the widgets, the dataset and the scripted message dialog, and reads the outcome back with
 * ValorSql and LinhasSql. The dialog FDlg records each message shown, and the tests check its
 * count and texts.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerForms.h"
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
#include "reports/documents/TModelRelatorio.h"
#include "reports/engine/ReportDocument.h"
#include "views/financeiro/TViewContasBaixar.h"
#include "views/financeiro/TViewContasLista.h"
#include "views/financeiro/TViewFaturamento.h"
#include "views/financeiro/TViewRegistroFinanceiro.h"
#include "views/financeiro/TViewTransacoes.h"
#include "views/search/TViewPesquisa.h"
#include "views/template/TExportarLista.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace tervalis;
using core::Money;
using testing::NaJanela;
using views::TViewTemplate;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Returns the account's balance as decimal text with two places, such as "895.00", so it can be
// compared to a literal string. The concat('', ...) keeps the result as a string.
QString saldo(const QString& AConta)
{
    return ValorSql(
        QStringLiteral(
            "select concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas where CODIGO = :C"),
        {{QStringLiteral("C"), AConta}});
}

// One string per list row: the texts that the view's link shows for that row, joined with '|'. A
// missing model yields an empty list.
QStringList itens(TViewTemplate* AView)
{
    QStringList out;
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).join(u'|');
    return out;
}

// Picks, in the open search dialog, the item whose first line is ANome.
void escolher(views::TViewPesquisa* ADialogo, const QString& ANome)
{
    // The search dialog is assumed to hold a single list view. Every row is compared, so when
    // several rows match, the last one ends up current.
    auto* lista = ADialogo->findChild<QListView*>();
    for (int r = 0; r < lista->model()->rowCount(); ++r)
        if (lista->model()->index(r, 0).data().toString() == ANome)
            lista->setCurrentIndex(lista->model()->index(r, 0));
    // Selecionar is called even when no row matched, which lets a test see how the dialog behaves
    // on a wrong name.
    ADialogo->Selecionar();
}

// Types into a field and leaves it, as a user does.
void digitar(QWidget* AControle, const QString& ATexto)
{
    auto* e = qobject_cast<QLineEdit*>(AControle);
    // QVERIFY returns from this helper on failure, and the calling test keeps running.
    QVERIFY(e);
    // Activating the window and setting focus gives keyClicks a receiver that accepts input;
    // selectAll makes the typed text replace the current value instead of being appended.
    QApplication::setActiveWindow(e->window());
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, ATexto);
    Q_EMIT e->editingFinished(); // leaving the field; focus moves are unreliable offscreen
}

QDate ultimoDia()
{
    const QDate h = QDate::currentDate();
    // The last day of the current month, for example 30 April; the statement test places movements
    // on both edges of the month.
    return QDate(h.year(), h.month(), h.daysInMonth());
}

} // namespace

class tst_view_financeiro : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Created once in initTestCase and reset in init, so each test reads only its own messages. It
    // is destroyed in cleanupTestCase after the forms that may use it.
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    QTabWidget FAbas;
    controllers::iControllerFormsPtr FForms;
    // Codes of the rows created in initTestCase; FCond3 is a three-instalment term tied to FForma,
    // and FCondSem is a term with no instalment count.
    QString FFornecedor, FCliente, FForma, FCond3, FCondSem;

    // Opens the screen the way the menu does, fresh for every test.
    template <class T> T* abrir(const QString& AChave)
    {
        // Removing the form and flushing the deferred deletes ensures the previous instance is
        // really destroyed before a new one is created, so no state carries over between tests.
        FForms->RemoveForm(AChave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        using Abrir = void (controllers::iControllerForms::*)();
        // Maps each form key to the controller method that the menu calls for it.
        const QHash<QString, Abrir> menu = {
            {controllers::FormKeys::Faturamento, &controllers::iControllerForms::Faturamento},
            {controllers::FormKeys::ContasPagar, &controllers::iControllerForms::ContasPagar},
            {controllers::FormKeys::ContasReceber, &controllers::iControllerForms::ContasReceber},
            {controllers::FormKeys::Transacoes, &controllers::iControllerForms::Transacoes},
            {controllers::FormKeys::TransferenciaContas,
             &controllers::iControllerForms::TransferenciaContas}};
        ((*FForms).*menu.value(AChave))();
        // Returns null when the opened form is not a T, which the callers catch with QVERIFY.
        return qobject_cast<T*>(FForms->GetForm(AChave));
    }
    QString conta(const QString& ANome, const QString& ASaldo, int AStatus = 1)
    {
        // Returns ExecutarSql's result, which the tests use as the account's CODIGO. AStatus 0
        // makes an inactive account.
        return ExecutarSql(
            QStringLiteral("insert into cad_contas set NOME_CONTA = :N, SALDO_ATUAL = :S, STATUS = :T, "
                           "TIPO_CONTA = 'Conta Corrente'"),
            {{QStringLiteral("N"), ANome}, {QStringLiteral("S"), ASaldo}, {QStringLiteral("T"), AStatus}});
    }
    QString pagar(const QString& AValor, const QString& ASituacao, const QDate& AVenc = QDate::currentDate())
    {
        // A one-instalment payable for the fixture supplier, due today unless AVenc is given.
        // ASituacao is 'A', 'V' or 'P', the situations the filters and totals are checked against.
        return ExecutarSql(
            QStringLiteral(
                "insert into finan_contas_pagar set DATA_LANCAMENTO = curdate(), DATA_VENCIMENTO = :V, "
                "TIPO_DESPESA = 'Aluguel', DESCRICAO = 'Despesa', NOTA_FISCAL = 'NF-1', FORNECEDOR = :F, "
                "CONDICAO_PAGAMENTO = :C, FORMA_PAGAMENTO = :P, VALOR = :T, JUROSMULTA = 0, "
                "VALORTOTAL = :T, QTDPARCELAS = '1/1', SITUACAO = :S"),
            {{QStringLiteral("V"), AVenc.toString(Qt::ISODate)},
             {QStringLiteral("F"), FFornecedor},
             {QStringLiteral("C"), FCond3},
             {QStringLiteral("P"), FForma},
             {QStringLiteral("T"), AValor},
             {QStringLiteral("S"), ASituacao}});
    }

    QString receber(const QString& AValor)
    {
        // An open receivable for the fixture client, due today, so it appears in the current
        // month's list.
        return ExecutarSql(
            QStringLiteral(
                "insert into finan_contas_receber set DATA_LANCAMENTO = curdate(), "
                "DATA_VENCIMENTO = curdate(), CLIENTE = :K, DESCRICAO = 'Receita', NUMERO_NFSE = "
                "'NFS-1', CONDICAO_PAGAMENTO = :C, FORMA_PAGAMENTO = :P, VALOR = :T, JUROSMULTA = 0, "
                "VALORTOTAL = :T, QTDPARCELAS = '1/1', SITUACAO = 'A'"),
            {{QStringLiteral("K"), FCliente},
             {QStringLiteral("C"), FCond3},
             {QStringLiteral("P"), FForma},
             {QStringLiteral("T"), AValor}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // The report templates are copied next to the configuration so that the printing test can
        // build its documents.
        QVERIFY(testing::CopiarRelatorios(QStringLiteral(TERVALIS_REPORT_TEMPLATES), FDir.path()));
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        // The pooler serves each open client connection with one of its threads while the connection
        // lives; the screens, their settle windows and the reports keep several open at once.
        options.threads = 64;
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(options), QStringLiteral("1"));
        // The finance views are registered before the controller is created, so the controller can
        // build them by key.
        views::RegistrarViewsFinanceiro();
        FForms = controllers::TControllerForms::New(&FAbas, {});
        // The tab widget is shown and activated because several tests click buttons and type into
        // fields, which need a visible window.
        FAbas.resize(1100, 700);
        FAbas.show();
        FAbas.activateWindow();
        FDlg = std::make_unique<core::TScriptedMessageDlg>();
        FFornecedor =
            ExecutarSql(QStringLiteral("insert into cad_fornecedor set RAZAO_SOCIAL = 'Fornecedor Teste', "
                                       "CNPJ = '11222333000181', FORNECEDOR = 'Teste'"));
        FCliente = ExecutarSql(QStringLiteral("insert into cad_clientes set RAZAO_SOCIAL = 'Cliente Teste', "
                                              "CNPJ = '44555666000199', NOME_DO_CLIENTE = 'Teste'"));
        FForma = ExecutarSql(QStringLiteral(
            "insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Boleto Teste', STATUS = 1"));
        FCond3 = ExecutarSql(
            QStringLiteral("insert into cad_condicao_pagamento set CONDICAO_PAGAMENTO = 'Três vezes teste', "
                           "MAX_PARCELA = 3, STATUS = 1, FORMA_PAGAMENTO = :F"),
            {{QStringLiteral("F"), FForma}});
        // MAX_PARCELA is null on purpose: billing under this term must be refused.
        FCondSem = ExecutarSql(
            QStringLiteral("insert into cad_condicao_pagamento set CONDICAO_PAGAMENTO = 'Sem contagem', "
                           "MAX_PARCELA = NULL, STATUS = 1"));
    }
    void cleanupTestCase()
    {
        // The screens' open connections are closed before the pooler stops, which would otherwise
        // wait for them.
        for (const QString& chave : {controllers::FormKeys::Faturamento, controllers::FormKeys::ContasPagar,
                                     controllers::FormKeys::ContasReceber, controllers::FormKeys::Transacoes,
                                     controllers::FormKeys::TransferenciaContas})
            FForms->RemoveForm(chave);
        // Flushing the deferred deletes makes the removals take effect now, before the controller
        // and the pooler go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FForms.reset();
        FDlg.reset();
        config::TModelConfiguracao::SetDirectory(QString());
    }
    void init()
    {
        // Emptying these five tables before every test keeps totals, lists and counts exact, even
        // though all tests share one database.
        for (const char* t : {"finan_contas_pagar", "finan_contas_receber", "finan_transacoes",
                              "finan_trans_contas", "finan_faturamento"})
            ExecutarSql(QStringLiteral("delete from ") + QString::fromLatin1(t));
        // With every request already billed, the billing list shows only the request a test
        // inserts itself.
        ExecutarSql(QStringLiteral("update solicitacao_ensaio set FINANCEIRO = 'SIM'"));
        // Deactivating all accounts means the statement lists only the test's own active accounts,
        // and a settle can use only accounts the test created.
        ExecutarSql(QStringLiteral("update cad_contas set STATUS = 0"));
        // Clears the scripted dialog's record, so a test's count starts at zero.
        FDlg->Clear();
    }

    // Every finance entry of the menu opens its screen.
    void opensByKey_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("legenda");
        // Each row names the key, the class the controller must build and the window title that
        // screen must carry.
        QTest::newRow("billing") << controllers::FormKeys::Faturamento
                                 << u"tervalis::views::TViewFaturamento"_qs << u"Faturamento"_qs;
        QTest::newRow("payables") << controllers::FormKeys::ContasPagar
                                  << u"tervalis::views::TViewContasPagar"_qs << u"Contas a Pagar"_qs;
        QTest::newRow("receivables") << controllers::FormKeys::ContasReceber
                                     << u"tervalis::views::TViewContasReceber"_qs << u"Contas Receber"_qs;
        QTest::newRow("statement") << controllers::FormKeys::Transacoes
                                   << u"tervalis::views::TViewTransacoes"_qs << u"Transações"_qs;
        QTest::newRow("transfers") << controllers::FormKeys::TransferenciaContas
                                   << u"tervalis::views::TViewTransferenciaContas"_qs
                                   << u"Transferencia entre Contas"_qs;
    }
    void opensByKey()
    {
        QFETCH(QString, chave);
        QFETCH(QString, classe);
        QFETCH(QString, legenda);
        QWidget* w = abrir<QWidget>(chave);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), classe);
        QCOMPARE(w->windowTitle(), legenda);
        // Opening a screen must not raise any message.
        QCOMPARE(FDlg->Count(), 0);
    }

    // A request of 1000,00 billed under a three-instalment term; an empty list bills nothing; a term
    // without an instalment count stores nothing and keeps the bill being typed.
    void billing_data()
    {
        QTest::addColumn<bool>("comSolicitacao");
        QTest::addColumn<bool>("semContagem");
        QTest::newRow("three instalments") << true << false;
        QTest::newRow("empty list") << false << false;
        QTest::newRow("term without count") << true << true;
    }
    void billing()
    {
        QFETCH(bool, comSolicitacao);
        QFETCH(bool, semContagem);
        QString sol;
        if (comSolicitacao) {
            // FINANCEIRO = 'NÃO' is what makes this request billable, given that init marked every
            // other request 'SIM'.
            sol = ExecutarSql(
                QStringLiteral(
                    "insert into solicitacao_ensaio set NUMERO_SOLICIT = 'FAT-1', SOLICIT_CLIENTE = :K, "
                    "DATA = curdate(), VALOR_TOTAL = 1000, FINANCEIRO = 'NÃO'"),
                {{QStringLiteral("K"), FCliente}});
            ExecutarSql(
                QStringLiteral("insert into solicitacao_ponto_coleta set COD_SOLICITACAO_ENSAIO = :S, "
                               "LOCAL_COLETA = 'Poço 1', "
                               "ID_AMOSTRA = 'A1', VALOR_AMOSTRA = 1000"),
                {{QStringLiteral("S"), sol}});
        }
        auto* v = abrir<views::TViewFaturamento>(controllers::FormKeys::Faturamento);
        QVERIFY(v);
        QCOMPARE(testing::Ctl<QAction>(v, "acNovo")->text(), u"Faturar"_qs);
        if (!comSolicitacao) {
            QVERIFY(itens(v).isEmpty());
            QVERIFY(!testing::Ctl<QAction>(v, "acNovo")->isEnabled());
            // Double-clicking an empty list must neither switch to the edit tab nor start an
            // insert.
            QTest::mouseDClick(testing::Ctl<QListView>(v, "ListView")->viewport(), Qt::LeftButton, {},
                               QPoint(20, 10));
            QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(v, "TabLista"));
            QCOMPARE(v->Faturamento()->DataSet()->state(), data::DataSet::State::Browse);
            return;
        }
        QCOMPARE(itens(v), QStringList{u"Cliente Teste|44555666000199|FAT-1"_qs});
        QVERIFY(testing::Ctl<QAction>(v, "acNovo")->isEnabled());
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        data::DataSet* f = v->Faturamento()->DataSet();
        QCOMPARE(f->state(), data::DataSet::State::Insert);
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabCadastro"));
        // The bill takes the request's VALOR_TOTAL, its client, and a due date five days from
        // today.
        QCOMPARE(f->FieldByName(u"VALOR"_qs)->AsMoney(), Money::fromUnits(1000));
        QCOMPARE(f->FieldByName(u"COD_CLIENTE"_qs)->AsString(), FCliente);
        QCOMPARE(f->FieldByName(u"VENCIMENTO_BOLETO"_qs)->AsDate(), QDate::currentDate().addDays(5));
        QCOMPARE(v->lblSolicitacao->text(), u"Pontos de coleta da solicitação nº: FAT-1"_qs);
        v->CopiarInformacoes();
        // CopiarInformacoes writes the request number and then each collection point, each line
        // ended by '\r'.
        QCOMPARE(f->FieldByName(u"AMOSTRAS"_qs)->AsString(), u"Solicitação Nº: FAT-1\rPoço 1\r"_qs);
        f->FieldByName(u"NUMERO_NFSE"_qs)->AsString(u"NFS-77"_qs);
        f->FieldByName(u"FORMA_PAGAMENTO"_qs)->AsString(FForma);
        f->FieldByName(u"CONDICAO_PAGAMENTO"_qs)->AsString(semContagem ? FCondSem : FCond3);
        testing::Ctl<QAction>(v, "acSalvar")->trigger();

        // A term without an instalment count is refused: one message names the instalment count,
        // and the dataset stays in Insert on the edit tab. No receivable and no billing row are
        // stored, and the request stays unbilled.
        if (semContagem) {
            QCOMPARE(FDlg->Count(), 1);
            QVERIFY2(FDlg->Shown().first().Body.contains(u"quantidade de parcelas"_qs),
                     qPrintable(FDlg->Shown().first().Body));
            QCOMPARE(f->state(), data::DataSet::State::Insert);
            QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(v, "TabCadastro"));
            QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"0"_qs);
            QCOMPARE(ValorSql(u"select count(*) from finan_faturamento"_qs), u"0"_qs);
            QCOMPARE(
                ValorSql(u"select FINANCEIRO from solicitacao_ensaio where CODIGO = :C"_qs, {{u"C"_qs, sol}}),
                u"NÃO"_qs);
            testing::Ctl<QAction>(v, "acCancelar")->trigger();
            return;
        }
        QCOMPARE(FDlg->Count(), 1);
        const auto msg = FDlg->Shown().first();
        QCOMPARE(msg.Title, u"Sistema"_qs);
        QCOMPARE(msg.Question, u"Geração de parcelas"_qs);
        QCOMPARE(msg.Body, u"Parcelas geradas com Sucesso! Verifique Contas a Receber."_qs);
        QCOMPARE(msg.Icon, core::TMsgIcon::Like);
        const QDate d = QDate::currentDate().addDays(5);
        // 1000 split over three instalments gives 333.33 twice, and the last instalment takes the
        // remaining cent, 333.34. Each due date is computed from the previous one: from 31
        // January, for example, that gives 28 February and then 28 March, where addMonths(2) would
        // give 31 March.
        QCOMPARE(LinhasSql(u"select cast(VALOR as decimal(18,2)), QTDPARCELAS, date_format(DATA_VENCIMENTO, "
                           u"'%Y-%m-%d'), SOLICITACAO from "
                           "finan_contas_receber order by DATA_VENCIMENTO"_qs),
                 (QStringList{u"333.33|1/3|"_qs + d.toString(Qt::ISODate) + u'|' + sol,
                              u"333.33|2/3|"_qs + d.addMonths(1).toString(Qt::ISODate) + u'|' + sol,
                              // each due date a month after the one before, as on month ends
                              u"333.34|3/3|"_qs + d.addMonths(1).addMonths(1).toString(Qt::ISODate) + u'|' +
                                  sol}));
        QCOMPARE(ValorSql(u"select count(*) from finan_faturamento where COD_SOLICITACAO = :C"_qs,
                          {{u"C"_qs, sol}}),
                 u"1"_qs);
        // Once billed, the request leaves the list, the screen returns to the list tab and Faturar
        // is disabled.
        QVERIFY(itens(v).isEmpty());
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabLista"));
        QVERIFY(!testing::Ctl<QAction>(v, "acNovo")->isEnabled());
    }

    // The four totals under each filter.
    void totals_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QStringList>("totais");
        // Builds the four expected label texts in the order of the labels read in totals.
        const auto t = [](const char* a, const char* b, const char* c, const char* d) {
            return QStringList{u"Total a pagar: R$ "_qs + QString::fromUtf8(a),
                               u"Total vencido: R$ "_qs + QString::fromUtf8(b),
                               u"Total em aberto: R$ "_qs + QString::fromUtf8(c),
                               u"Total pago: R$ "_qs + QString::fromUtf8(d)};
        };
        // Over the rows inserted in totals: "a pagar" is 1000 + 100,50 + 50 = 1.150,50, "vencido"
        // is the 50 marked V, "em aberto" is 1000 + 100,50 and "pago" is 30,25. Filter indexes 1
        // to 3 keep only the A, V or P rows.
        QTest::newRow("TODOS") << 0 << t("1.150,50", "50,00", "1.100,50", "30,25");
        QTest::newRow("ABERTO") << 1 << t("1.100,50", "0,00", "1.100,50", "0,00");
        QTest::newRow("VENCIDO") << 2 << t("50,00", "50,00", "0,00", "0,00");
        QTest::newRow("PAGO") << 3 << t("0,00", "0,00", "0,00", "30,25");
    }
    void totals()
    {
        QFETCH(int, filtro);
        QFETCH(QStringList, totais);
        pagar(u"1000"_qs, u"A"_qs);
        pagar(u"100.5"_qs, u"A"_qs);
        pagar(u"50"_qs, u"V"_qs);
        pagar(u"30.25"_qs, u"P"_qs);
        // Due two months ahead, this 999 falls outside the month, and no expected total includes
        // it.
        pagar(u"999"_qs, u"A"_qs, QDate::currentDate().addMonths(2)); // outside the month
        auto* v = abrir<views::TViewContasPagar>(controllers::FormKeys::ContasPagar);
        // Changing the combo's index is enough to refilter and recompute the labels.
        testing::Ctl<QComboBox>(v, "cbFiltro")->setCurrentIndex(filtro);
        QCOMPARE((QStringList{v->lblTotalAPagar->text(), v->lblTotalVencido->text(),
                              v->lblTotalAberto->text(), v->lblTotalPago->text()}),
                 totais);
    }

    // "Baixar" only on an unpaid row.
    void baixarEnabled()
    {
        auto* v = abrir<views::TViewContasPagar>(controllers::FormKeys::ContasPagar);
        QVERIFY(itens(v).isEmpty());
        // With no row selected, both the action and the button must be disabled.
        QVERIFY(!testing::Ctl<QAction>(v, "acAdicional1")->isEnabled());
        QVERIFY(!v->btnBaixar->isEnabled());
        pagar(u"30"_qs, u"P"_qs);
        // Due yesterday, or today on the first of the month, so the open instalment stays inside
        // the current month's range.
        pagar(u"40"_qs, u"A"_qs, QDate::currentDate().addDays(QDate::currentDate().day() == 1 ? 0 : -1));
        // Index 3 shows only the paid row, and on that row settling is disabled.
        testing::Ctl<QComboBox>(v, "cbFiltro")->setCurrentIndex(3);
        QCOMPARE(itens(v).size(), 1);
        QVERIFY(!testing::Ctl<QAction>(v, "acAdicional1")->isEnabled());
        testing::Ctl<QComboBox>(v, "cbFiltro")->setCurrentIndex(0);
        QCOMPARE(itens(v).size(), 2);
        for (int r = 0; r < 2; ++r) {
            testing::Ctl<QListView>(v, "ListView")
                ->setCurrentIndex(testing::Ctl<QListView>(v, "ListView")->model()->index(r, 0));
            // The row at index r is read through the dataset, since selecting a row moves the
            // dataset to it.
            const bool pago = v->Entidade()->DataSet()->FieldByName(u"SITUACAO"_qs)->AsString() == u"P";
            QCOMPARE(testing::Ctl<QAction>(v, "acAdicional1")->isEnabled(), !pago);
        }
    }

    // The per-instalment preview of a new receivable, and its message when no term was picked.
    void preview()
    {
        auto* v = abrir<views::TViewContasReceber>(controllers::FormKeys::ContasReceber);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        data::DataSet* ds = v->Entidade()->DataSet();
        // A new receivable starts due seven days from today.
        QCOMPARE(ds->FieldByName(u"DATA_VENCIMENTO"_qs)->AsDate(), QDate::currentDate().addDays(7));
        // Typing a total before any term is picked raises one message and sends focus to
        // NUMERO_NFSE.
        digitar(v->Formulario().Controle(u"VALORTOTAL"_qs), u"300,00"_qs);
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(FDlg->Shown().first().Title, u"Contas a receber"_qs);
        QCOMPARE(FDlg->Shown().first().Body,
                 u"Por favor, selecione uma forma de pagamento para inserir o valor."_qs);
        QCOMPARE(QApplication::focusWidget(), v->Formulario().Controle(u"NUMERO_NFSE"_qs));

        // NaJanela performs the click and then hands the search dialog that opens to the second
        // lambda.
        QVERIFY(NaJanela<views::TViewPesquisa>(
            [&] {
                testing::Ctl<QWidget>(v, "LayoutCadastroEdit")
                    ->findChild<QToolButton*>(u"btnPesquisaCONDICAO_PAGAMENTO"_qs)
                    ->click();
            },
            [](views::TViewPesquisa* d) { escolher(d, u"Três vezes teste"_qs); }));
        // Picking the term also fills in its payment form.
        QCOMPARE(ds->FieldByName(u"FORMA_PAGAMENTO"_qs)->AsString(), FForma);
        digitar(v->Formulario().Controle(u"JUROSMULTA"_qs), u"10,00"_qs);
        digitar(v->Formulario().Controle(u"VALORTOTAL"_qs), u"300,00"_qs);
        // The instalment value of 110 matches 300 split into three, plus the 10 of interest. The
        // message count staying at 1 shows that no further message was raised.
        QCOMPARE(ds->FieldByName(u"VALOR"_qs)->AsMoney(), Money::fromUnits(110));
        QCOMPARE(FDlg->Count(), 1);
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }

    // The settle window: interest into the total, the account moved by exactly the total; Escape
    // changes nothing; an inactive account is refused.
    void settle_data()
    {
        QTest::addColumn<bool>("aPagar");
        // caso 0 settles, caso 1 leaves with Escape and caso 2 tries the inactive account.
        QTest::addColumn<int>("caso"); // 0 settle, 1 escape, 2 inactive account
        QTest::newRow("payable 100 + 5") << true << 0;
        QTest::newRow("payable, escape") << true << 1;
        QTest::newRow("payable, inactive account") << true << 2;
        QTest::newRow("receivable 100 + 5") << false << 0;
        QTest::newRow("receivable, escape") << false << 1;
    }
    void settle()
    {
        QFETCH(bool, aPagar);
        QFETCH(int, caso);
        // Both accounts start at 1000, so any change to either balance shows in the checks below.
        const QString ativa = conta(u"Conta Baixa"_qs, u"1000"_qs),
                      inativa = conta(u"Conta Fechada"_qs, u"1000"_qs, 0);
        const QString tabela = aPagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
        const QString codigo = aPagar ? pagar(u"100"_qs, u"A"_qs) : receber(u"100"_qs);
        TViewTemplate* v = aPagar ? static_cast<TViewTemplate*>(
                                        abrir<views::TViewContasPagar>(controllers::FormKeys::ContasPagar))
                                  : abrir<views::TViewContasReceber>(controllers::FormKeys::ContasReceber);
        QVERIFY(v);
        QCOMPARE(itens(v).size(), 1);
        QVERIFY(testing::Ctl<QAction>(v, "acAdicional1")->isEnabled());
        const bool abriu = NaJanela<views::TViewContasBaixar>(
            [&] { testing::Ctl<QAction>(v, "acAdicional1")->trigger(); },
            [&](views::TViewContasBaixar* b) {
                QCOMPARE(b->windowTitle(), aPagar ? u"Baixar Contas Pagar"_qs : u"Baixar Contas Receber"_qs);
                QCOMPARE(b->lblParte->text(), aPagar ? u"Fornecedor Teste"_qs : u"Cliente Teste"_qs);
                QCOMPARE(b->Entidade()->DataSet()->FieldByName(u"DATA_PAGAMENTO"_qs)->AsDate(),
                         QDate::currentDate());
                // Escape returns from the lambda before anything is typed, so nothing is posted.
                if (caso == 1) {
                    QTest::keyClick(b, Qt::Key_Escape);
                    return;
                }
                // Typing 5,00 of interest must raise the total from 100 to 105 before posting.
                digitar(b->Formulario().Controle(u"JUROSMULTA"_qs), u"5,00"_qs);
                data::DataSet* ds = b->Entidade()->DataSet();
                QCOMPARE(ds->FieldByName(u"VALORTOTAL"_qs)->AsMoney(), Money::fromUnits(105));
                ds->FieldByName(u"ID_CONTA"_qs)->AsString(caso == 2 ? inativa : ativa);
                ds->FieldByName(u"NOME_CONTA"_qs)->AsString(u"Conta"_qs);
                b->btnBaixar->click();
                if (caso == 2) {
                    QVERIFY(b->isVisible()); // refused: the window stays for another account
                    QTest::keyClick(b, Qt::Key_Escape);
                }
            });
        QVERIFY(abriu);
        // The row's situation and total are read the same way whichever path ran.
        const QString situacao =
            ValorSql(u"select concat(SITUACAO, '|', cast(VALORTOTAL as decimal(18,2))) from "_qs + tabela +
                         u" where CODIGO = :C"_qs,
                     {{u"C"_qs, codigo}});
        if (caso == 0) {
            QCOMPARE(FDlg->Count(), 0);
            // A payable debits the account and a receivable credits it: 1000 - 105 = 895 or 1000 +
            // 105 = 1105. Exactly one movement records that change.
            QCOMPARE(saldo(ativa), aPagar ? u"895.00"_qs : u"1105.00"_qs);
            QCOMPARE(situacao, u"P|105.00"_qs);
            QCOMPARE(
                LinhasSql(u"select TIPO, cast(SALDO_ANTERIOR as decimal(18,2)), cast(VALOR_TRANSACAO as "
                          u"decimal(18,2)), "
                          "cast(SALDO_ATUAL as decimal(18,2)) from finan_transacoes where ID_CONTA = :C"_qs,
                          {{u"C"_qs, ativa}}),
                QStringList{aPagar ? u"D|1000|105|895"_qs : u"C|1000|105|1105"_qs});
            // Either outcome is accepted, because the list may keep the settled row and disable
            // settling, or drop it.
            QVERIFY(!testing::Ctl<QAction>(v, "acAdicional1")->isEnabled() ||
                    itens(v).isEmpty()); // listed as paid, or gone from "ABERTO"
            return;
        }
        if (caso == 2) {
            QCOMPARE(FDlg->Count(), 1);
            QVERIFY2(FDlg->Shown().first().Body.contains(u"inativa"_qs),
                     qPrintable(FDlg->Shown().first().Body));
        } else {
            QCOMPARE(FDlg->Count(), 0);
        }
        // When nothing was posted, the row stays open at 100, neither balance changes and no
        // movement exists. Settling stays available.
        QCOMPARE(situacao, u"A|100.00"_qs);
        QCOMPARE(saldo(ativa), u"1000.00"_qs);
        QCOMPARE(saldo(inativa), u"1000.00"_qs);
        QCOMPARE(ValorSql(u"select count(*) from finan_transacoes"_qs), u"0"_qs);
        QVERIFY(testing::Ctl<QAction>(v, "acAdicional1")->isEnabled());
    }

    // A discount is typed as such: the total, the stored row, the account's movement, the list's
    // "Total pago" and the export all say what was paid. A negative interest is refused.
    void settleWithDiscount_data()
    {
        QTest::addColumn<bool>("aPagar");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("desconto");
        QTest::newRow("payable 333,33 - 10") << true << u"0,00"_qs << u"10,00"_qs;
        QTest::newRow("receivable 333,33 + 2 - 12") << false << u"2,00"_qs << u"12,00"_qs;
        QTest::newRow("payable, negative interest") << true << u"-10,00"_qs << u"0,00"_qs;
    }
    void settleWithDiscount()
    {
        QFETCH(bool, aPagar);
        QFETCH(QString, juros);
        QFETCH(QString, desconto);
        // A minus sign on the interest marks the row where the settle must be refused.
        const bool recusado = juros.startsWith(u'-');
        const QString ativa = conta(u"Conta Desconto"_qs, u"1000"_qs);
        const QString tabela = aPagar ? u"finan_contas_pagar"_qs : u"finan_contas_receber"_qs;
        const QString codigo = aPagar ? pagar(u"333.33"_qs, u"A"_qs) : receber(u"333.33"_qs);
        TViewTemplate* v = aPagar ? static_cast<TViewTemplate*>(
                                        abrir<views::TViewContasPagar>(controllers::FormKeys::ContasPagar))
                                  : abrir<views::TViewContasReceber>(controllers::FormKeys::ContasReceber);
        QVERIFY(v);
        QVERIFY(NaJanela<views::TViewContasBaixar>(
            [&] { testing::Ctl<QAction>(v, "acAdicional1")->trigger(); },
            [&](views::TViewContasBaixar* b) {
                digitar(b->Formulario().Controle(u"JUROSMULTA"_qs), juros);
                digitar(b->Formulario().Controle(u"DESCONTO"_qs), desconto);
                data::DataSet* ds = b->Entidade()->DataSet();
                if (!recusado)
                    QCOMPARE(ds->FieldByName(u"VALORTOTAL"_qs)->AsMoney(), Money::fromRaw(3233300));
                ds->FieldByName(u"ID_CONTA"_qs)->AsString(ativa);
                ds->FieldByName(u"NOME_CONTA"_qs)->AsString(u"Conta"_qs);
                b->btnBaixar->click();
                if (recusado) {
                    QVERIFY(b->isVisible());
                    QTest::keyClick(b, Qt::Key_Escape);
                }
            }));
        const QString linha =
            ValorSql(u"select concat(SITUACAO, '|', cast(JUROSMULTA as decimal(18,2)), '|', "
                     u"cast(DESCONTO as decimal(18,2)), '|', cast(VALORTOTAL as "
                     u"decimal(18,2))) from "_qs +
                         tabela + u" where CODIGO = :C"_qs,
                     {{u"C"_qs, codigo}});
        if (recusado) {
            QCOMPARE(FDlg->Count(), 1);
            QVERIFY2(FDlg->Shown().first().Body.contains(u"Desconto"_qs),
                     qPrintable(FDlg->Shown().first().Body));
            // The refusal leaves the row untouched: still open, with no interest or discount, and
            // still at 333.33.
            QCOMPARE(linha, u"A|0.00|0.00|333.33"_qs);
            QCOMPARE(saldo(ativa), u"1000.00"_qs);
            return;
        }
        QCOMPARE(FDlg->Count(), 0);
        // The typed "0,00" and "10,00" become "0.00" and "10.00" to match the SQL decimal text.
        QCOMPARE(linha, u"P|"_qs + QString(juros).replace(u',', u'.') + u'|' +
                            QString(desconto).replace(u',', u'.') + u"|323.33"_qs);
        // The account moves by the 323,33 paid: 1000 - 323,33 = 676,67 for the payable, and 1000 +
        // 323,33 for the receivable.
        QCOMPARE(saldo(ativa), aPagar ? u"676.67"_qs : u"1323.33"_qs);
        testing::Ctl<QComboBox>(v, "cbFiltro")->setCurrentIndex(3); // paid
        // The label may be a child of the view or of its Fundo() panel.
        auto* pago = v->findChild<QLabel*>(u"lblTotalPago"_qs);
        if (!pago && v->Fundo())
            pago = v->Fundo()->findChild<QLabel*>(u"lblTotalPago"_qs);
        QVERIFY(pago);
        QCOMPARE(pago->text(), u"Total pago: R$ 323,33"_qs);
        // The export's columns: interest, discount and the total paid are there.
        const auto colunas = views::ColunasDaLista(v->LinkListViewPadrao()->Linhas(), &v->Formulario(),
                                                   v->Entidade()->DataSet());
        QStringList titulos;
        for (const auto& c : colunas)
            titulos << c.Titulo;
        for (const QString& t : {u"Juros/Multa"_qs, u"Desconto"_qs, u"Valor total"_qs})
            QVERIFY2(titulos.contains(t), qPrintable(titulos.join(u", ")));
    }

    // The statement opens on the first active account and lists its movements of the month, the
    // last day included, oldest first; another account lists only its own.
    void statement()
    {
        // Both accounts are created active, so the screen offers exactly these two; init
        // deactivated all the others.
        const QString a = conta(u"Conta Extrato A"_qs, u"0"_qs), b = conta(u"Conta Extrato B"_qs, u"0"_qs);
        const QDate u = ultimoDia();
        const auto mov = [](const QString& c, const QString& desc, const QDateTime& quando) {
            ExecutarSql(
                u"insert into finan_transacoes set ID_CONTA = :C, TIPO = 'C', DESCRICAO = :D, "
                u"SALDO_ANTERIOR = 0, "
                "VALOR_TRANSACAO = 1, SALDO_ATUAL = 1, REALIZADA_EM = :R"_qs,
                {{u"C"_qs, c}, {u"D"_qs, desc}, {u"R"_qs, quando.toString(u"yyyy-MM-dd HH:mm:ss"_qs)}});
        };
        // 23:59:59 on the last day must be included, while 00:00 on the next day must be left out.
        mov(a, u"último dia"_qs, QDateTime(u, QTime(23, 59, 59)));
        // addDays(1 - day) goes back to the first of the month; for a last day of 30, that is
        // addDays(-29).
        mov(a, u"primeiro dia"_qs, QDateTime(u.addDays(1 - u.day()), QTime(0, 0)));
        mov(a, u"mês seguinte"_qs, QDateTime(u.addDays(1), QTime(0, 0)));
        mov(b, u"da outra conta"_qs, QDateTime(u, QTime(12, 0)));
        auto* v = abrir<views::TViewTransacoes>(controllers::FormKeys::Transacoes);
        QCOMPARE(v->cbBanco->count(), 2);
        QCOMPARE(v->cbBanco->currentText(), u"Conta Extrato A"_qs);
        QCOMPARE(QString::number(v->IdConta()), a);
        const auto descricoes = [v] {
            QStringList out;
            for (const QString& i : itens(v))
                out << i.section(u'|', 0, 0);
            return out;
        };
        // Oldest first, so the first day's movement comes before the last day's, whatever the
        // insertion order.
        QCOMPARE(descricoes(), (QStringList{u"primeiro dia"_qs, u"último dia"_qs}));
        // Each movement shows when it happened.
        const QString primeiro = u.addDays(1 - u.day()).toString(u"dd/MM/yyyy"_qs);
        // The first of the month in dd/MM/yyyy must appear in the oldest row.
        QVERIFY2(itens(v).first().contains(primeiro), qPrintable(itens(v).first()));
        // The second account lists only its own movement.
        v->cbBanco->setCurrentIndex(1);
        QCOMPARE(descricoes(), QStringList{u"da outra conta"_qs});
    }

    // The same account on both sides is refused at the search, whichever side is picked second.
    void transferSameAccount_data()
    {
        QTest::addColumn<bool>("saidaPrimeiro");
        QTest::newRow("origin first") << true;
        QTest::newRow("destination first") << false;
    }
    void transferSameAccount()
    {
        QFETCH(bool, saidaPrimeiro);
        // Only one active account exists, so the same account gets picked for both sides.
        conta(u"Conta Única"_qs, u"500"_qs);
        auto* v = abrir<views::TViewTransferenciaContas>(controllers::FormKeys::TransferenciaContas);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        const auto pick = [v](const QString& campo) {
            QVERIFY(NaJanela<views::TViewPesquisa>(
                [&] {
                    testing::Ctl<QWidget>(v, "LayoutCadastroEdit")
                        ->findChild<QToolButton*>(u"btnPesquisa"_qs + campo)
                        ->click();
                },
                [](views::TViewPesquisa* d) { escolher(d, u"Conta Única"_qs); }));
        };
        const QString primeiro = saidaPrimeiro ? u"ID_CONTA_SAI"_qs : u"ID_CONTA_ENTRA"_qs;
        const QString segundo = saidaPrimeiro ? u"ID_CONTA_ENTRA"_qs : u"ID_CONTA_SAI"_qs;
        pick(primeiro);
        QCOMPARE(FDlg->Count(), 0);
        // The first pick is accepted, and its side shows the balance.
        QCOMPARE((saidaPrimeiro ? v->lblSaldoContaSai : v->lblSaldoContaEntra)->text(), u"R$ 500,00"_qs);
        pick(segundo);
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(FDlg->Shown().first().Title, u"Transferência entre contas"_qs);
        QCOMPARE(FDlg->Shown().first().Body,
                 u"Você não pode selecionar a mesma conta. Verifique e tente novamente!"_qs);
        QCOMPARE(FDlg->Shown().first().Icon, core::TMsgIcon::Error);
        data::DataSet* ds = v->Entidade()->DataSet();
        // The refused second pick leaves its field empty, while the first one keeps its value.
        QVERIFY(!ds->FieldByName(primeiro)->AsString().isEmpty());
        QVERIFY(ds->FieldByName(segundo)->AsString().isEmpty());
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }

    // Picking an account shows its balance as money, cents included (the search hands it over as
    // decimal text).
    void transferShowsPickedBalance_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("whole") << u"500"_qs << u"R$ 500,00"_qs;
        QTest::newRow("with cents") << u"25345.83"_qs << u"R$ 25.345,83"_qs;
        // A negative balance shows its sign before the currency symbol.
        QTest::newRow("negative") << u"-734.5"_qs << u"-R$ 734,50"_qs;
    }
    void transferShowsPickedBalance()
    {
        QFETCH(QString, saldo);
        QFETCH(QString, mostrado);
        conta(u"Conta Com Centavos"_qs, saldo);
        auto* v = abrir<views::TViewTransferenciaContas>(controllers::FormKeys::TransferenciaContas);
        QVERIFY(v);
        // The screen's content lives in its tab.
        const auto botao = [this](const QString& ANome) {
            // The buttons are looked up in the current tab, where the controller places the
            // screen's content.
            return FAbas.currentWidget()->findChild<QAbstractButton*>(ANome);
        };
        botao(u"btnNovo"_qs)->click();
        QVERIFY(NaJanela<views::TViewPesquisa>(
            [&] { botao(u"btnPesquisaID_CONTA_SAI"_qs)->click(); },
            [](views::TViewPesquisa* d) { escolher(d, u"Conta Com Centavos"_qs); }));
        QCOMPARE(FDlg->Count(), 0);
        QCOMPARE(v->lblSaldoContaSai->text(), mostrado);
        botao(u"btnCancelar"_qs)->click();
    }

    // A transfer saved on the screen moves both balances; deleting it moves them back.
    void transferAndDelete()
    {
        const QString a = conta(u"Origem"_qs, u"500"_qs), b = conta(u"Destino"_qs, u"100"_qs);
        auto* v = abrir<views::TViewTransferenciaContas>(controllers::FormKeys::TransferenciaContas);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        // The accounts are set directly through SetCampo; the description and value are typed,
        // which tests the parsing of "1.234,50".
        v->SetCampo(u"ID_CONTA_SAI"_qs, a.toInt());
        v->SetCampo(u"CONTASAI"_qs, u"Origem"_qs);
        v->SetCampo(u"ID_CONTA_ENTRA"_qs, b.toInt());
        v->SetCampo(u"CONTAENTRA"_qs, u"Destino"_qs);
        digitar(v->Formulario().Controle(u"DESCRICAO"_qs), u"Reforco"_qs);
        digitar(v->Formulario().Controle(u"VALOR_TRANS"_qs), u"1.234,50"_qs);
        QCOMPARE(v->Entidade()->DataSet()->FieldByName(u"VALOR_TRANS"_qs)->AsMoney(),
                 Money::fromDecimalText(u"1234.5"_qs));
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(FDlg->Count(), 0);
        // 500 - 1234,50 = -734,50 and 100 + 1234,50 = 1334,50.
        QCOMPARE(saldo(a), u"-734.50"_qs);
        QCOMPARE(saldo(b), u"1334.50"_qs);
        QCOMPARE(
            itens(v),
            QStringList{
                u"Reforco|Valor da Transferência: 1.234,50|Saiu da conta: Origem|Entrou na conta: Destino"_qs});

        // Deleting asks for confirmation, which counts as the one message. It restores both
        // balances and writes two reversal movements, one per account.
        testing::Ctl<QPushButton>(v, "btnExcluir")->click(); // the scripted dialog confirms
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(saldo(a), u"500.00"_qs);
        QCOMPARE(saldo(b), u"100.00"_qs);
        QVERIFY(itens(v).isEmpty());
        QCOMPARE(ValorSql(u"select count(*) from finan_transacoes where DESCRICAO like 'Estorno%'"_qs),
                 u"2"_qs);
    }

    // A new receivable under a three-instalment term becomes three instalments; editing one of
    // them then changes that instalment only.
    void editOneInstalment()
    {
        auto* v = abrir<views::TViewContasReceber>(controllers::FormKeys::ContasReceber);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        v->SetCampo(u"CLIENTE"_qs, FCliente.toInt());
        v->SetCampo(u"Razao_Social"_qs, u"Cliente Teste"_qs);
        v->SetCampo(u"NUMERO_NFSE"_qs, u"NFS-9"_qs);
        v->SetCampo(u"CONDICAO_PAGAMENTO"_qs, FCond3.toInt());
        v->SetCampo(u"FORMA_PAGAMENTO"_qs, FForma.toInt());
        // 300 over the three-instalment term gives three instalments of 100 each.
        v->SetCampo(u"VALORTOTAL"_qs, QVariant::fromValue(Money::fromUnits(300)));
        v->SetCampo(u"JUROSMULTA"_qs, QVariant::fromValue(Money()));
        v->SetCampo(u"VALOR"_qs, QVariant::fromValue(Money::fromUnits(100)));
        v->SetCampo(u"DATA_VENCIMENTO"_qs, QDate::currentDate());
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(FDlg->Shown().first().Body, u"Parcelas geradas com Sucesso! Verifique Contas a Receber."_qs);
        QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"3"_qs);
        // The later instalments fall in the next months, outside the list's range.
        QCOMPARE(itens(v).size(), 1); // this month's
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        // Only the edited instalment 1/3 changes to 123.45; the order by QTDPARCELAS makes the
        // result rows line up with 1/3, 2/3, 3/3.
        v->SetCampo(u"VALOR"_qs, QVariant::fromValue(Money::fromDecimalText(u"123.45"_qs)));
        testing::Ctl<QAction>(v, "acSalvar")->trigger();
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(
            LinhasSql(
                u"select QTDPARCELAS, concat('', cast(VALOR as decimal(18,2))) from finan_contas_receber order by QTDPARCELAS"_qs),
            (QStringList{u"1/3|123.45"_qs, u"2/3|100.00"_qs, u"3/3|100.00"_qs}));
    }
    // Each listing prints what the screen lists: its range, its status filter, its account.
    void printing_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("presente");
        QTest::addColumn<QString>("ausente");
        // Each row names text the report must contain and text that the screen's filter keeps out:
        // paid payables under the open filter, receivables dated 2001, the inactive account's
        // movement and transfers dated 2001.
        QTest::newRow("payables") << controllers::FormKeys::ContasPagar << u"NF-ABERTA"_qs << u"NF-PAGA"_qs;
        QTest::newRow("receivables") << controllers::FormKeys::ContasReceber << u"NFS-ABERTA"_qs
                                     << u"NFS-FORA"_qs;
        QTest::newRow("statement") << controllers::FormKeys::Transacoes << u"movimento da conta"_qs
                                   << u"movimento de outra"_qs;
        QTest::newRow("transfers") << controllers::FormKeys::TransferenciaContas << u"Transferencia do mes"_qs
                                   << u"Transferencia antiga"_qs;
    }
    void printing()
    {
        QFETCH(QString, chave);
        QFETCH(QString, presente);
        QFETCH(QString, ausente);
        // b is inactive, so the statement opens on a and leaves out b's movement.
        const QString a = conta(u"Conta Relatorio"_qs, u"0"_qs), b = conta(u"Conta Outra"_qs, u"0"_qs, 0);
        ExecutarSql(u"update finan_contas_pagar set NOTA_FISCAL = 'NF-ABERTA' where CODIGO = :C"_qs,
                    {{u"C"_qs, pagar(u"10"_qs, u"A"_qs)}});
        ExecutarSql(u"update finan_contas_pagar set NOTA_FISCAL = 'NF-PAGA' where CODIGO = :C"_qs,
                    {{u"C"_qs, pagar(u"10"_qs, u"P"_qs)}});
        ExecutarSql(u"update finan_contas_receber set NUMERO_NFSE = 'NFS-ABERTA' where CODIGO = :C"_qs,
                    {{u"C"_qs, receber(u"10"_qs)}});
        ExecutarSql(
            u"update finan_contas_receber set NUMERO_NFSE = 'NFS-FORA', DATA_VENCIMENTO = '2001-01-01' where CODIGO = :C"_qs,
            {{u"C"_qs, receber(u"10"_qs)}});
        ExecutarSql(
            u"insert into finan_transacoes set ID_CONTA = :C, TIPO = 'C', DESCRICAO = 'movimento da conta', "
            "VALOR_TRANSACAO = 1"_qs,
            {{u"C"_qs, a}});
        ExecutarSql(
            u"insert into finan_transacoes set ID_CONTA = :C, TIPO = 'C', DESCRICAO = 'movimento de outra', "
            "VALOR_TRANSACAO = 1"_qs,
            {{u"C"_qs, b}});
        ExecutarSql(
            u"insert into finan_trans_contas set ID_CONTA_SAI = :A, ID_CONTA_ENTRA = :B, DATA_TRANS = "
            u"curdate(), "
            "DESCRICAO = 'Transferencia do mes', VALOR_TRANS = 5"_qs,
            {{u"A"_qs, a}, {u"B"_qs, b}});
        ExecutarSql(
            u"insert into finan_trans_contas set ID_CONTA_SAI = :A, ID_CONTA_ENTRA = :B, DATA_TRANS = "
            u"'2001-01-01', "
            "DESCRICAO = 'Transferencia antiga', VALOR_TRANS = 5"_qs,
            {{u"A"_qs, a}, {u"B"_qs, b}});
        QString corpo;
        int mostrados = 0;
        // The hook replaces the preview: it prepares the document, keeps its body HTML and counts
        // the calls. The previous hook is restored right after printing.
        auto anterior =
            reports::TModelRelatorio::SetPreviewHook([&](reports::ReportDocument& ADoc, QWidget*) {
                ADoc.Prepare();
                corpo = ADoc.BodyHtml();
                ++mostrados;
            });
        auto* v = abrir<TViewTemplate>(chave);
        QVERIFY(v);
        testing::Ctl<QAction>(v, "acImprimir")->trigger();
        reports::TModelRelatorio::SetPreviewHook(anterior);
        QCOMPARE(FDlg->Count(), 0);
        // Exactly one preview means the print action produced a single document.
        QCOMPARE(mostrados, 1);
        QVERIFY2(corpo.contains(presente), qPrintable(corpo.left(600)));
        QVERIFY(!corpo.contains(ausente));
    }
    // A failed generation is told by the runner, claims nothing and keeps the typed bill in edit.
    void failedGenerationKeepsTyping()
    {
        // The trigger makes every insert into receivables fail with the message 'parcela
        // recusada'.
        ExecutarSql(u"create trigger tst_falha_parcela before insert on finan_contas_receber for each row "
                    "signal sqlstate '45000' set message_text = 'parcela recusada'"_qs);
        // The scope guard drops the trigger even when a check returns early, so later tests can
        // insert receivables again.
        const auto semGatilho =
            qScopeGuard([] { ExecutarSql(u"drop trigger if exists tst_falha_parcela"_qs); });
        auto* v = abrir<views::TViewContasReceber>(controllers::FormKeys::ContasReceber);
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        v->SetCampo(u"CLIENTE"_qs, FCliente.toInt());
        v->SetCampo(u"NUMERO_NFSE"_qs, u"NFS-FALHA"_qs);
        v->SetCampo(u"CONDICAO_PAGAMENTO"_qs, FCond3.toInt());
        v->SetCampo(u"FORMA_PAGAMENTO"_qs, FForma.toInt());
        v->SetCampo(u"VALORTOTAL"_qs, QVariant::fromValue(Money::fromUnits(300)));
        v->SetCampo(u"JUROSMULTA"_qs, QVariant::fromValue(Money()));
        v->SetCampo(u"VALOR"_qs, QVariant::fromValue(Money::fromUnits(100)));
        v->SetCampo(u"DATA_VENCIMENTO"_qs, QDate::currentDate());
        testing::Ctl<QAction>(v, "acSalvar")->trigger();

        // The database error reaches the user as one error message that carries its text.
        QCOMPARE(FDlg->Count(), 1);
        QVERIFY2(FDlg->Shown().first().Body.contains(u"parcela recusada"_qs),
                 qPrintable(FDlg->Shown().first().Body));
        QCOMPARE(FDlg->Shown().first().Icon, core::TMsgIcon::Error);
        data::DataSet* ds = v->Entidade()->DataSet();
        // The bill stays in Insert on the edit tab with its typed values and Save still enabled,
        // so it can be saved again once the error is resolved.
        QCOMPARE(ds->state(), data::DataSet::State::Insert);
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabCadastro"));
        QVERIFY(testing::Ctl<QAction>(v, "acSalvar")->isEnabled());
        QCOMPARE(ds->FieldByName(u"NUMERO_NFSE"_qs)->AsString(), u"NFS-FALHA"_qs);
        QCOMPARE(ValorSql(u"select count(*) from finan_contas_receber"_qs), u"0"_qs);
        testing::Ctl<QAction>(v, "acCancelar")->trigger();
    }
};

QTEST_MAIN(tst_view_financeiro)
#include "tst_view_financeiro.moc"
