/*
 * Drives the catalog registry screens end to end against a real database. Each test seeds rows
 * with SQL, opens the screen through the forms controller as the menu would, then acts on the real
 * widgets it finds by object name and checks both the widgets and the stored rows. initTestCase
 * prepares a client against the shared pooler fixture, registers the views and installs a preview
 * hook that collects each printed body in FImpressos instead of showing it. init empties that list
 * and the scripted message dialog, so each case counts only its own messages and prints. Every
 * test removes its form when done, and abrir removes it first as well.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerForms.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "reports/documents/TModelRelatorio.h"
#include "reports/engine/ReportDocument.h"
#include "views/catalogo/TViewCatalogo.h"
#include "views/main/TViewRegistro.h"
#include "views/search/TViewPesquisa.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace tervalis;
using views::TViewCatalogo;

namespace {

using testing::ExecutarSql;
using testing::ValorSql;

// Each screen's table emptied and given two rows, one of which the row's search text finds.
void seed(const QString& AChave)
{
    namespace K = controllers::FormKeys;
    // Holds the statements for the chosen screen; a key not listed here leaves it empty, so
    // nothing runs and the tables keep whatever they had.
    QStringList s;
    // Deletes come before inserts, and rows that name others by code go first:
    // cad_condicao_pagamento before cad_forma_pagamento, expedicao_patrimonio before
    // cad_patrimonio. Patrimonio seeds one active and one inactive employee ('Cat Bia' has STATUS
    // 0) plus an inactive item PT-3, which the status filter keeps out of the "gela" search.
    // Contas and the settings keep rows they did not create and replace only the 'Cat %' accounts,
    // bank 341 and every settings record but 1.
    if (AChave == K::AnaliseCritica)
        s = {
            u"delete from cad_analise"_qs,
            u"insert into cad_analise (COD_INTERNO, ANALISE_CRITICA) values ('AC-1','Amostra fora do prazo'),"
            "('AC-2','Frasco violado')"_qs};
    else if (AChave == K::Consideracao)
        s = {
            u"delete from cad_consideracoes"_qs,
            u"insert into cad_consideracoes (COD_INTERNO, CONSIDERACAO) values ('C-1','Coleta pelo cliente'),"
            "('C-2','Prazo de dez dias')"_qs};
    else if (AChave == K::Matriz)
        s = {u"delete from cad_matriz"_qs,
             u"insert into cad_matriz (DESCRICAO) values ('Solo'),('Efluente')"_qs};
    else if (AChave == K::Parametro)
        s = {u"delete from cad_parametros"_qs,
             u"insert into cad_parametros (COD_INTERNO, PARAMETRO, METODOLOGIA) values "
             "('P-1','Ferro','SMEWW 3111'),('P-2','Cloro','SMEWW 4500')"_qs};
    else if (AChave == K::Patrimonio)
        s = {
            u"delete from expedicao_patrimonio"_qs,
            u"delete from cad_patrimonio"_qs,
            u"delete from cad_funcionarios where NOME like 'Cat %'"_qs,
            u"insert into cad_funcionarios (NOME, CELULAR, STATUS) values ('Cat Ana','1',1),('Cat Bia','2',0)"_qs,
            u"insert into cad_patrimonio (COD_INTERNO, OBJETO, SERIE, STATUS, RESPONSAVEL) select "
            "'PT-1','Geladeira','S1',1,codigo from cad_funcionarios where NOME='Cat Ana'"_qs,
            u"insert into cad_patrimonio (COD_INTERNO, OBJETO, SERIE, STATUS) values ('PT-2','Caixa','S2',1),"
            "('PT-3','Geladeira velha','S3',0)"_qs};
    else if (AChave == K::Bancos)
        s = {u"delete from cad_bancos"_qs,
             u"insert into cad_bancos (codCOMPE, banco) values ('001','Banco do Brasil'),('237','Bradesco'),"
             "('0010','Banco Dez')"_qs};
    else if (AChave == K::FormaPagamento)
        s = {u"delete from cad_condicao_pagamento"_qs, u"delete from cad_forma_pagamento"_qs,
             u"insert into cad_forma_pagamento (FORMA_PAGAMENTO, STATUS) values ('Boleto',1),('Pix',1),"
             "('Cheque',0)"_qs};
    else if (AChave == K::CondicaoPagamento)
        s = {u"delete from cad_condicao_pagamento"_qs, u"delete from cad_forma_pagamento"_qs,
             u"insert into cad_forma_pagamento (FORMA_PAGAMENTO, STATUS) values ('Boleto',1),('Cheque',0)"_qs,
             u"insert into cad_condicao_pagamento (CONDICAO_PAGAMENTO, FORMA_PAGAMENTO, MAX_PARCELA, STATUS) "
             "select '30 dias', codigo, 1, 1 from cad_forma_pagamento where FORMA_PAGAMENTO='Boleto'"_qs,
             u"insert into cad_condicao_pagamento (CONDICAO_PAGAMENTO, MAX_PARCELA, STATUS) values "
             "('A vista',1,1)"_qs};
    else if (AChave == K::Contas)
        s = {u"delete from cad_contas where NOME_CONTA like 'Cat %'"_qs,
             u"delete from cad_bancos where codCOMPE = '341'"_qs,
             u"insert into cad_bancos (codCOMPE, banco) values ('341','Itau')"_qs,
             u"insert into cad_contas (NOME_CONTA, TIPO_CONTA, SALDO_INICIAL, SALDO_ATUAL, STATUS, "
             "CONTA_BANCARIA, AGENCIA, NUMERO_CONTA, LIMITE, BANCO) select 'Cat "
             "Corrente','CORRENTE',10,25.5,1,"
             "'1','0001','777',100,codigo from cad_bancos where codCOMPE='341'"_qs,
             u"insert into cad_contas (NOME_CONTA, TIPO_CONTA, SALDO_INICIAL, SALDO_ATUAL, STATUS, "
             "CONTA_BANCARIA) values ('Cat Caixa','CAIXA',0,0,1,'0')"_qs};
    else if (AChave == K::ConfiguracaoGerais)
        s = {u"delete from configuracoes where CODIGO <> 1"_qs,
             u"update configuracoes set EMPRESA='Lab Um', SOLICITACAO_DECLARACAO='Declaro' where CODIGO=1"_qs,
             u"insert into configuracoes (CODIGO, EMPRESA) values (2,'Lab Dois')"_qs};
    // Statements run in list order, so a select-insert such as the one that reads Cat Ana's code
    // finds the row inserted just before it.
    for (const QString& c : s)
        ExecutarSql(c);
}

// Splits "a|b" into items. Empty text gives an empty list, where split would give one empty
// string; the "parte de codigo" row depends on this to expect no banks at all.
QStringList L(const char* ATexto)
{
    const QString t = QString::fromUtf8(ATexto);
    return t.isEmpty() ? QStringList() : t.split(u'|');
}

// The lines of every list item, "Text1|Text2|…" per item.
QStringList itens(TViewCatalogo* AView)
{
    // Each row's lines are joined with '|' so a whole item compares as one string, e.g.
    // "Bradesco|237".
    QStringList out;
    QAbstractItemModel* m = testing::Ctl<QListView>(AView, "ListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << AView->LinkListViewPadrao()->Textos(m->index(r, 0)).join(u'|');
    return out;
}

void buscar(TViewCatalogo* AView, const QString& ATexto)
{
    // The text only takes effect once Return is pressed in the box, which is why both steps are
    // sent.
    testing::Ctl<QLineEdit>(AView, "edtPesquisa")->setText(ATexto);
    QTest::keyClick(testing::Ctl<QLineEdit>(AView, "edtPesquisa"), Qt::Key_Return);
}

// The hints of the record page's required controls, in page order.
QStringList obrigatorios(TViewCatalogo* AView)
{
    // Only the direct children of LayoutCadastroEdit are checked, in their child order; a required
    // control nested inside another container would not be listed.
    QStringList out;
    for (QObject* o : testing::Ctl<QWidget>(AView, "LayoutCadastroEdit")->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && core::IsRequired(w))
            out << w->toolTip();
    return out;
}

// Runs AAcao, which opens the search dialog, and answers the dialog with AResponder. A dialog
// left open is rejected after a few seconds so that a fault never hangs the test.
void naPesquisa(const std::function<void()>& AAcao,
                const std::function<void(views::TViewPesquisa*)>& AResponder)
{
    // AAcao does not return while the modal dialog is open, so the answer has to come from this
    // timer, which still fires inside the dialog's own event loop. respondeu makes sure AResponder
    // runs once only.
    bool respondeu = false;
    QTimer t;
    int voltas = 0;
    t.setInterval(20);
    // Every 20 ms the timer checks for a visible search dialog. If the responder leaves it open,
    // it is rejected. With no dialog, after 250 ticks (about 5 seconds) any modal widget still up
    // is closed.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<views::TViewPesquisa*>(QApplication::activeModalWidget());
        if (d && !respondeu && d->isVisible()) {
            respondeu = true;
            AResponder(d);
            if (d->isVisible())
                d->reject();
        } else if (++voltas > 250 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    t.start();
    AAcao();
    t.stop();
    // Fails when the timer never found a visible TViewPesquisa while AAcao ran.
    QVERIFY2(respondeu, "the search dialog did not open");
}

// Reads the display text of each row; a dialog with no list view gives an empty list.
QStringList itensPesquisa(views::TViewPesquisa* ADialogo)
{
    QStringList out;
    auto* lista = ADialogo->findChild<QListView*>();
    for (int r = 0; lista && r < lista->model()->rowCount(); ++r)
        out << lista->model()->index(r, 0).data().toString();
    return out;
}

// Selects the dialog's item whose first line is ANome and picks it.
void escolher(views::TViewPesquisa* ADialogo, const QString& ANome)
{
    // If several rows match, the last one stays current. If none matches, the current index is
    // left as it was and Selecionar still runs.
    auto* lista = ADialogo->findChild<QListView*>();
    for (int r = 0; r < lista->model()->rowCount(); ++r)
        if (lista->model()->index(r, 0).data().toString() == ANome)
            lista->setCurrentIndex(lista->model()->index(r, 0));
    ADialogo->Selecionar();
}

// Searches the whole record page recursively by object name; the result is null when no child has
// that name or it is not a T.
template <class T = QWidget> T* campo(TViewCatalogo* AView, const QString& ANome)
{
    return testing::Ctl<QWidget>(AView, "LayoutCadastroEdit")->findChild<T*>(ANome);
}

void digitar(TViewCatalogo* AView, const QString& ANome, const QString& ATexto)
{
    // A missing field fails the check and returns at once; a widget that is neither a line edit
    // nor a plain text edit is left untouched.
    QWidget* w = campo(AView, ANome);
    QVERIFY2(w, qPrintable(ANome));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Selecting everything first makes the typed keys replace the old value instead of adding
        // to it.
        e->selectAll();
        QTest::keyClicks(e, ATexto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->selectAll();
        QTest::keyClicks(m, ATexto);
    }
}

} // namespace

// One instance runs every slot, so the controller, tab widget, message dialog and print list are
// shared across cases and reset between them by init and RemoveForm.
class tst_ViewCatalogo : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // The forms open as tabs of this widget; telas reads the current tab's text to check the
    // caption.
    QTabWidget* FAbas = nullptr;
    controllers::iControllerFormsPtr FForms;
    // Records each message the screens show; Count and Shown are what the tests check after a
    // save.
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // Body HTML of every report the preview hook received since the last init.
    QStringList FImpressos;

    // Opens a screen through the registry, as the main menu does.
    TViewCatalogo* abrir(const QString& AChave)
    {
        // Dropping any earlier instance first makes the menu call build the screen afresh, with no
        // filter, search or edit state left by an earlier case.
        FForms->RemoveForm(AChave);
        using F = void (controllers::iControllerForms::*)();
        namespace K = controllers::FormKeys;
        // Maps each key to the controller method the menu calls for it; the chosen method is then
        // called on FForms through the member pointer.
        const QHash<QString, F> menu{
            {K::AnaliseCritica, &controllers::iControllerForms::AnaliseCritica},
            {K::Consideracao, &controllers::iControllerForms::Consideracao},
            {K::Matriz, &controllers::iControllerForms::Matriz},
            {K::Parametro, &controllers::iControllerForms::Parametro},
            {K::Patrimonio, &controllers::iControllerForms::Patrimonio},
            {K::Bancos, &controllers::iControllerForms::Bancos},
            {K::FormaPagamento, &controllers::iControllerForms::FormaPagamento},
            {K::CondicaoPagamento, &controllers::iControllerForms::CondicaoPagamento},
            {K::Contas, &controllers::iControllerForms::Contas},
            {K::ConfiguracaoGerais, &controllers::iControllerForms::ConfiguracaoGerais}};
        ((*FForms).*menu.value(AChave))();
        // qobject_cast gives null when the form opened is not a TViewCatalogo, which telas catches
        // with QVERIFY(v).
        return qobject_cast<TViewCatalogo*>(FForms->GetForm(AChave));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The temporary directory holds the client files and the copied reports, and it lives as
        // long as the test object.
        QVERIFY(FDir.isValid());
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(options), QStringLiteral("3"));
        views::RegistrarViews();
        QVERIFY(
            testing::CopiarRelatorios(QCoreApplication::applicationDirPath() + u"/reports"_qs, FDir.path()));
        FAbas = new QTabWidget;
        // The controller opens its forms as tabs of FAbas, so the tab widget must exist before it.
        FForms = controllers::TControllerForms::New(FAbas, nullptr);
        FDlg = std::make_unique<core::TScriptedMessageDlg>();
        // The hook stores the document body instead of opening a preview, so printing runs without
        // a window and telas can search the text.
        reports::TModelRelatorio::SetPreviewHook(
            [this](reports::ReportDocument& ADoc, QWidget*) { FImpressos << ADoc.BodyHtml(); });
    }
    void cleanupTestCase()
    {
        // The hook captures this, so it is cleared before anything else goes; the controller is
        // released before the tab widget it was given.
        reports::TModelRelatorio::SetPreviewHook({});
        FForms.reset();
        delete FAbas;
        // Clears the configuration directory, which was pointed into FDir.
        config::TModelConfiguracao::SetDirectory(QString());
    }
    void init()
    {
        // Counts and print checks in each case start from zero because of this reset.
        FDlg->Clear();
        FImpressos.clear();
    }

    // One row per screen: what the menu opens, how its list reads and searches, which fields it
    // requires and what it prints.
    void telas_data()
    {
        namespace K = controllers::FormKeys;
        // chave selects both the seed and the menu entry; filtroStatus says whether the status
        // filter bar should show.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("filtroStatus");
        QTest::addColumn<QString>("busca");
        // A "{Boleto}" token in lista stands for that row's server code and is filled in by telas
        // after the search.
        QTest::addColumn<QString>("lista"); // the one item the search leaves
        QTest::addColumn<QStringList>("obrigatorios");
        QTest::addColumn<QString>("impresso"); // a text the whole-registry report shows; "" = no print

        // Each impresso is a row the search filters out, e.g. "Frasco violado" for the search
        // "prazo", so finding it in the report proves the print covers the whole registry.
        QTest::newRow("analise") << K::AnaliseCritica << "Análise Crítica"
                                 << "Cadastro de Análises Críticas" << false << "prazo"
                                 << "Amostra fora do prazo|AC-1" << L("Código Interno|Análise Crítica")
                                 << "Frasco violado";
        QTest::newRow("analise por codigo")
            << K::AnaliseCritica << "Análise Crítica"
            << "Cadastro de Análises Críticas" << false << "AC-2"
            << "Frasco violado|AC-2" << L("Código Interno|Análise Crítica") << "Amostra fora do prazo";
        QTest::newRow("consideracao")
            << K::Consideracao << "Considerações"
            << "Cadastro de Considerações" << false << "cliente"
            << "Coleta pelo cliente|C-1" << L("Código Interno") << "Prazo de dez dias";
        QTest::newRow("matriz") << K::Matriz << "Matriz"
                                << "Cadastro de Matriz" << false << "sol"
                                << "Solo" << L("Descrição da Matriz") << "Efluente";
        QTest::newRow("parametro") << K::Parametro << "Parâmetros"
                                   << "Cadastro de Parâmetros" << false << "4500"
                                   << "Cloro|SMEWW 4500|P-2" << L("Código Interno|Parâmetro|Metodologia")
                                   << "Ferro";
        // Searching "gela" leaves only PT-1: PT-3 "Geladeira velha" is inactive and hidden by the
        // status filter.
        QTest::newRow("patrimonio") << K::Patrimonio << "Patrimônio"
                                    << "Cadastro de Patrimônios" << true << "gela"
                                    << "Geladeira|Cat Ana|PT-1"
                                    << L("Código Interno|Série|Descrição do Objeto|Responsável|Departamento|"
                                         "Custo da Última compra|Custo Atual")
                                    << "Caixa";
        QTest::newRow("bancos") << K::Bancos << "Cadastro de Bancos"
                                << "Cadastro de Bancos" << false << "brad"
                                << "Bradesco|237" << L("Código COMPE|Nome do Banco") << "Banco do Brasil";
        QTest::newRow("forma pagamento")
            << K::FormaPagamento << "Forma Pagamento"
            << "Cadastro de formas de pagamento" << true << "bol"
            << "Boleto|{Boleto}" << L("Descrição da Forma de Pagamento") << "Pix";
        QTest::newRow("condicao pagamento")
            << K::CondicaoPagamento << "Condição Pagamento"
            << "Cadastro de Condições de Pagamento" << true << "30"
            << "30 dias|Boleto"
            << L("Descrição da Condição do Pagamento|Número Maximo de Parcelas|Forma de Pagamento")
            << "A vista";
        // SALDO_ATUAL 25.5 is seeded, and the item shows it with a decimal comma and two places,
        // "Saldo atual: 25,50".
        QTest::newRow("contas") << K::Contas << "Contas"
                                << "Cadastro de Contas" << true << "corr"
                                << "Cat Corrente|CORRENTE|Saldo atual: 25,50"
                                << L("Nome da Conta|Tipo da Conta|Saldo Inicial") << "Cat Caixa";
        // An empty search skips buscar, and an empty impresso means the print action must be
        // hidden; the settings screen also hides acNovo, so only its required list is checked.
        QTest::newRow("gerais") << K::ConfiguracaoGerais << "Gerais"
                                << "Configurações Gerais do Sistema" << false << ""
                                << "Lab Um" << L("Declaração") << "";
    }
    void telas()
    {
        QFETCH(QString, chave);
        QFETCH(QString, aba);
        QFETCH(QString, titulo);
        QFETCH(bool, filtroStatus);
        QFETCH(QString, busca);
        QFETCH(QString, lista);
        QFETCH(QStringList, obrigatorios);
        QFETCH(QString, impresso);
        seed(chave);
        TViewCatalogo* v = abrir(chave);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), aba);
        QCOMPARE(FAbas->tabText(FAbas->currentIndex()), aba);
        QCOMPARE(testing::Ctl<QLabel>(v, "lblTitulo")->text(), titulo);
        // The status filter bar is visible exactly for screens whose rows carry STATUS; the date
        // filter is hidden on every screen.
        QCOMPARE(!testing::Ctl<QWidget>(v, "LayoutFiltro")->isHidden(), filtroStatus);
        QVERIFY(testing::Ctl<QWidget>(v, "lyFiltroData")->isHidden());

        if (!busca.isEmpty())
            buscar(v, busca);
        // A code the server assigned, named by the row it belongs to.
        lista.replace(u"{Boleto}"_qs,
                      ValorSql(u"select codigo from cad_forma_pagamento where FORMA_PAGAMENTO='Boleto'"_qs));
        // After the search exactly one item must be left, matching the row's lista text.
        QCOMPARE(itens(v), QStringList{lista});

        // Saving an empty new record is refused with the first required field named.
        if (testing::Ctl<QAction>(v, "acNovo")->isVisible()) {
            testing::Ctl<QAction>(v, "acNovo")->trigger();
            QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(v, "TabCadastro"));
            QCOMPARE(::obrigatorios(v), obrigatorios);
            QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
            // Exactly one message, because init cleared the dialog and the refused save shows one.
            QCOMPARE(FDlg->Count(), 1);
            QCOMPARE(FDlg->Shown().first().Body,
                     u"O campo, "_qs + obrigatorios.first() + u", precisa ser preenchido!"_qs);
            // A refused save leaves the record page current so the user can fill in the field;
            // acCancelar then discards the empty record.
            QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(v, "TabCadastro"));
            testing::Ctl<QAction>(v, "acCancelar")->trigger();
        } else {
            QCOMPARE(::obrigatorios(v), obrigatorios);
        }

        // Print shows the whole registry, whatever the search left in the list.
        if (impresso.isEmpty()) {
            QVERIFY(!testing::Ctl<QAction>(v, "acImprimir")->isVisible());
        } else {
            QVERIFY(testing::Ctl<QAction>(v, "acImprimir")->isEnabled());
            testing::Ctl<QAction>(v, "acImprimir")->trigger();
            // When nothing was printed, the failure shows the last message the screen gave, if
            // any.
            QVERIFY2(FImpressos.size() == 1,
                     qPrintable(FDlg->Count() ? FDlg->Shown().last().Body : u"nothing printed"_qs));
            QVERIFY2(FImpressos.first().contains(impresso), qPrintable(impresso));
        }
        FForms->RemoveForm(chave);
    }

    // The status box follows the current record and is what save writes into STATUS.
    void caixaStatus()
    {
        // Forma de pagamento is seeded with Boleto and Pix active and Cheque inactive.
        seed(controllers::FormKeys::FormaPagamento);
        TViewCatalogo* v = abrir(controllers::FormKeys::FormaPagamento);
        QVERIFY(v->CheckBoxStatus());
        QVERIFY(v->CheckBoxStatus()->isChecked());
        QCOMPARE(v->CheckBoxStatus()->text(), u"Ativado"_qs);
        // Unticking the filter lists inactive methods instead of active ones, so only Cheque
        // remains, and the record box follows it to unchecked, "Desativado" and StatusEdit "0".
        testing::Ctl<QCheckBox>(v, "chkStatus")->click(); // inactive methods
        QCOMPARE(itens(v).size(), 1);
        QVERIFY(itens(v).first().startsWith(u"Cheque|"_qs));
        QVERIFY(!v->CheckBoxStatus()->isChecked());
        QCOMPARE(v->CheckBoxStatus()->text(), u"Desativado"_qs);
        QCOMPARE(v->StatusEdit(), u"0"_qs);
        // Reactivate it by ticking the box.
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        v->CheckBoxStatus()->click();
        QCOMPARE(v->CheckBoxStatus()->text(), u"Ativado"_qs);
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        // No message means the save went through, which the STATUS of 1 read back from the
        // database confirms.
        QCOMPARE(FDlg->Count(), 0);
        QCOMPARE(ValorSql(u"select STATUS from cad_forma_pagamento where FORMA_PAGAMENTO='Cheque'"_qs),
                 u"1"_qs);
        FForms->RemoveForm(controllers::FormKeys::FormaPagamento);
    }

    // A bank is found by a part of its name or by its exact COMPE code, never by part of a code.
    void buscaBancos_data()
    {
        // Each expected list holds only the first line (the name) of each item, in list order.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("bancos");
        QTest::newRow("compe exato") << "001" << L("Banco do Brasil");
        // "0010" finds only Banco Dez and not code 001, so codes are matched whole.
        QTest::newRow("compe de quatro") << "0010" << L("Banco Dez");
        QTest::newRow("parte do nome") << "banco" << L("Banco Dez|Banco do Brasil");
        // "23" is part of Bradesco's code 237, yet finds nothing.
        QTest::newRow("parte de codigo") << "23" << L("");
        // An empty search lists all three banks.
        QTest::newRow("vazio") << "" << L("Banco Dez|Banco do Brasil|Bradesco");
    }
    void buscaBancos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, bancos);
        seed(controllers::FormKeys::Bancos);
        TViewCatalogo* v = abrir(controllers::FormKeys::Bancos);
        buscar(v, texto);
        QStringList nomes;
        // section keeps the text before the first '|', which is the bank name.
        for (const QString& i : itens(v))
            nomes << i.section(u'|', 0, 0);
        QCOMPARE(nomes, bancos);
        FForms->RemoveForm(controllers::FormKeys::Bancos);
    }

    // A new item is bought and registered today, not in use; its responsible person is picked
    // among the active employees.
    void patrimonioNovo()
    {
        seed(controllers::FormKeys::Patrimonio);
        TViewCatalogo* v = abrir(controllers::FormKeys::Patrimonio);
        // A new record starts with today's purchase and registration dates, EMUSO 0 and the status
        // box ticked, both in the DataSet and in the date edit.
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        data::DataSet* ds = v->Entidade()->DataSet();
        QCOMPARE(ds->FieldByName(u"DATA_COMPRA"_qs)->AsDateTime().date(), QDate::currentDate());
        QCOMPARE(ds->FieldByName(u"DATA_CADASTRO"_qs)->AsDateTime().date(), QDate::currentDate());
        QCOMPARE(ds->FieldByName(u"EMUSO"_qs)->AsInteger(), 0);
        QCOMPARE(campo<QDateEdit>(v, u"dtDATA_COMPRA"_qs)->date(), QDate::currentDate());
        QVERIFY(v->CheckBoxStatus()->isChecked());

        QCOMPARE(campo<QToolButton>(v, u"btnPesquisaRESPONSAVEL"_qs)->text(),
                 u"Buscar Funcionário Responsável"_qs);
        // The responsible-person search offers active employees only, so inactive Cat Bia must be
        // absent; picking Cat Ana writes her code into edtRESPONSAVEL and her name into the
        // description label.
        naPesquisa(
            [&] { QTest::mouseClick(campo<QToolButton>(v, u"btnPesquisaRESPONSAVEL"_qs), Qt::LeftButton); },
            [&](views::TViewPesquisa* d) {
                QVERIFY(itensPesquisa(d).contains(u"Cat Ana"_qs));
                QVERIFY(!itensPesquisa(d).contains(u"Cat Bia"_qs)); // inactive
                escolher(d, u"Cat Ana"_qs);
            });
        const QString ana = ValorSql(u"select codigo from cad_funcionarios where NOME='Cat Ana'"_qs);
        QCOMPARE(campo<QLineEdit>(v, u"edtRESPONSAVEL"_qs)->text(), ana);
        QCOMPARE(v->Formulario().Descricao(u"RESPONSAVEL"_qs)->text(), u"Cat Ana"_qs);
        digitar(v, u"edtCOD_INTERNO"_qs, u"PT-9"_qs);
        digitar(v, u"edtSERIE"_qs, u"S9"_qs);
        digitar(v, u"edtOBJETO"_qs, u"Estufa"_qs);
        digitar(v, u"edtDEPARTAMENTO"_qs, u"Lab"_qs);
        digitar(v, u"edtCUSTO_ULTIMA_COMPRA"_qs, u"100"_qs);
        digitar(v, u"edtCUSTO_ATUAL"_qs, u"90"_qs);
        // Unticking the box before saving stores STATUS 0.
        v->CheckBoxStatus()->click(); // stored inactive
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(FDlg->Count(), 0);
        // Expected value "code/0/0/1/1": the chosen responsible, EMUSO 0, STATUS 0, then 1 and 1
        // from the two date comparisons against today.
        QCOMPARE(ValorSql(u"select concat(RESPONSAVEL,'/',EMUSO,'/',STATUS,'/',DATA_COMPRA = curdate(),'/',"
                          "date(DATA_CADASTRO) = curdate()) from cad_patrimonio where COD_INTERNO='PT-9'"_qs),
                 ana + u"/0/0/1/1"_qs);
        FForms->RemoveForm(controllers::FormKeys::Patrimonio);
    }

    // The method of a payment term is kept in a hidden required edit, filled by the search of
    // active methods.
    void condicaoFormaPagamento()
    {
        seed(controllers::FormKeys::CondicaoPagamento);
        TViewCatalogo* v = abrir(controllers::FormKeys::CondicaoPagamento);
        // The method edit is hidden yet required, so it can only be filled by the search button;
        // the periodicity combo offers MENSAL only.
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        auto* oculto = campo<QLineEdit>(v, u"edtFORMA_PAGAMENTO"_qs);
        QVERIFY(oculto && oculto->isHidden());
        QVERIFY(core::IsRequired(oculto));
        QCOMPARE(campo<QComboBox>(v, u"cbPERIODICIDADE"_qs)->count(), 1);
        QCOMPARE(campo<QComboBox>(v, u"cbPERIODICIDADE"_qs)->itemText(0), u"MENSAL"_qs);
        digitar(v, u"edtCONDICAO_PAGAMENTO"_qs, u"60 dias"_qs);
        digitar(v, u"edtMAX_PARCELA"_qs, u"2"_qs);
        campo<QComboBox>(v, u"cbPERIODICIDADE"_qs)->setCurrentIndex(0);
        // With the hidden edit still empty the save is refused, naming "Forma de Pagamento".
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(FDlg->Shown().first().Body, u"O campo, Forma de Pagamento, precisa ser preenchido!"_qs);

        QCOMPARE(campo<QToolButton>(v, u"btnPesquisaFORMA_PAGAMENTO"_qs)->text(),
                 u"Pesquisar Forma de Pagamento"_qs);
        // Only the active Boleto is offered; choosing it puts its code in the hidden edit and its
        // name in the description label.
        naPesquisa(
            [&] {
                QTest::mouseClick(campo<QToolButton>(v, u"btnPesquisaFORMA_PAGAMENTO"_qs), Qt::LeftButton);
            },
            [&](views::TViewPesquisa* d) {
                QCOMPARE(itensPesquisa(d), L("Boleto")); // the inactive cheque is not offered
                escolher(d, u"Boleto"_qs);
            });
        const QString boleto =
            ValorSql(u"select codigo from cad_forma_pagamento where FORMA_PAGAMENTO='Boleto'"_qs);
        QCOMPARE(oculto->text(), boleto);
        QCOMPARE(v->Formulario().Descricao(u"FORMA_PAGAMENTO"_qs)->text(), u"Boleto"_qs);
        // The count stays at the one earlier message, so this second save shows nothing new and
        // the row is stored as code/2/MENSAL/1.
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(ValorSql(u"select concat(FORMA_PAGAMENTO,'/',MAX_PARCELA,'/',PERIODICIDADE,'/',STATUS) from "
                          "cad_condicao_pagamento where CONDICAO_PAGAMENTO='60 dias'"_qs),
                 boleto + u"/2/MENSAL/1"_qs);
        FForms->RemoveForm(controllers::FormKeys::CondicaoPagamento);
    }

    // The bank group shows and is required exactly while the bank box is ticked.
    void contasGrupoBanco()
    {
        seed(controllers::FormKeys::Contas);
        TViewCatalogo* v = abrir(controllers::FormKeys::Contas);
        auto* box = campo<QCheckBox>(v, u"chkCONTA_BANCARIA"_qs);
        QVERIFY(box);
        const QStringList grupo{u"edtAGENCIA"_qs, u"edtNUMERO_CONTA"_qs, u"edtLIMITE"_qs};
        QCOMPARE(qobject_cast<QToolButton*>(campo(v, u"btnPesquisabanco"_qs))->text(),
                 u"Pesquisar Bancos"_qs);
        // Builds one string from the box caption, "v" or "h" for each bank-group edit and the bank
        // search button, then the required hints. isVisibleTo is relative to the record page, so
        // the result does not depend on the page's own tab being shown.
        auto estado = [&]() -> QString {
            QStringList s{box->text()};
            for (const QString& n : grupo)
                s << (campo(v, n)->isVisibleTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")) ? u"v"_qs
                                                                                               : u"h"_qs);
            s << (campo(v, u"btnPesquisabanco"_qs)
                          ->isVisibleTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit"))
                      ? u"v"_qs
                      : u"h"_qs);
            return s.join(u' ') + u" | "_qs + obrigatorios(v).join(u',');
        };
        const QString nao = u"Conta Bancária? \"Não\" h h h h | Nome da Conta,Tipo da Conta,Saldo Inicial"_qs;
        const QString sim = u"Conta Bancária? \"Sim\" v v v v | Nome da Conta,Tipo da Conta,Saldo Inicial,"
                            "Agência,Número da Conta,Limite da Conta,Banco"_qs;
        // Cat Caixa was seeded with CONTA_BANCARIA '0', so opening it leaves the group hidden and
        // only three fields required.
        buscar(v, u"Cat Caixa"_qs);
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        QCOMPARE(estado(), nao);
        buscar(v, u"Cat Corrente"_qs); // a bank account opened: its group is shown
        // A double click on the first item also opens the record; Cat Corrente is a bank account,
        // so the group shows, four more fields become required and the bank description reads
        // Itau.
        QTest::mouseDClick(testing::Ctl<QListView>(v, "ListView")->viewport(), Qt::LeftButton, {},
                           testing::Ctl<QListView>(v, "ListView")
                               ->visualRect(testing::Ctl<QListView>(v, "ListView")->model()->index(0, 0))
                               .center());
        QCOMPARE(estado(), sim);
        QCOMPARE(v->Formulario().Descricao(u"banco"_qs)->text(), u"Itau"_qs);

        testing::Ctl<QAction>(v, "acCancelar")->trigger();
        testing::Ctl<QAction>(v, "acNovo")->trigger();
        QCOMPARE(estado(), nao);
        // On a new record both balance edits can be typed into, unlike on an existing one (see
        // contasSaldos).
        QVERIFY(campo(v, u"edtSALDO_INICIAL"_qs)->isEnabled());
        QVERIFY(campo(v, u"edtSALDO_ATUAL"_qs)->isEnabled());
        box->click();
        QCOMPARE(estado(), sim);
        digitar(v, u"edtNOME_CONTA"_qs, u"Cat Nova"_qs);
        // Index 3 of the type combo is the one stored as CORRENTE, as the query at the end checks.
        campo<QComboBox>(v, u"cbTIPO_CONTA"_qs)->setCurrentIndex(3);
        digitar(v, u"edtSALDO_INICIAL"_qs, u"5"_qs);
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        // With the box ticked, the save is refused at Agência, the first bank field, even though
        // the account fields are filled.
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(FDlg->Shown().first().Body, u"O campo, Agência, precisa ser preenchido!"_qs);
        box->click(); // not a bank account after all: nothing more is asked
        QCOMPARE(estado(), nao);
        // After unticking, the save goes through with no second message and stores CONTA_BANCARIA
        // 0.
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(FDlg->Count(), 1);
        QCOMPARE(ValorSql(u"select concat(TIPO_CONTA,'/',CONTA_BANCARIA,'/',STATUS) from cad_contas where "
                          "NOME_CONTA='Cat Nova'"_qs),
                 u"CORRENTE/0/1"_qs);
        FForms->RemoveForm(controllers::FormKeys::Contas);
    }

    // The balances of an existing account are not typed over; a new one takes them.
    void contasSaldos_data()
    {
        // Each row ends the same edit in a different way: saving it, or cancelling it.
        QTest::addColumn<QString>("fim");
        QTest::newRow("salvar") << "salvar";
        QTest::newRow("cancelar") << "cancelar";
    }
    void contasSaldos()
    {
        QFETCH(QString, fim);
        seed(controllers::FormKeys::Contas);
        TViewCatalogo* v = abrir(controllers::FormKeys::Contas);
        buscar(v, u"Cat Caixa"_qs);
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        // Editing an existing account enables the page but keeps both balance edits disabled,
        // while the name stays editable.
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        QVERIFY(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")->isEnabled());
        QVERIFY(!campo(v, u"edtSALDO_INICIAL"_qs)->isEnabled());
        QVERIFY(!campo(v, u"edtSALDO_ATUAL"_qs)->isEnabled());
        QVERIFY(campo(v, u"edtNOME_CONTA"_qs)->isEnabled());
        digitar(v, u"edtNOME_CONTA"_qs, u"Cat Caixa 2"_qs);
        if (fim == u"salvar")
            QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        else
            QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnCancelar"), Qt::LeftButton);
        // Either ending returns to the list tab without any message.
        QCOMPARE(FDlg->Count(), 0);
        QCOMPARE(testing::Ctl<QTabWidget>(v, "TabControl")->currentWidget(),
                 testing::Ctl<QWidget>(v, "TabLista"));
        // Enabled again, for when the container is next switched on.
        QVERIFY(
            campo(v, u"edtSALDO_INICIAL"_qs)->isEnabledTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")));
        QVERIFY(campo(v, u"edtSALDO_ATUAL"_qs)->isEnabledTo(testing::Ctl<QWidget>(v, "LayoutCadastroEdit")));
        // The new name is stored only when the edit was saved: 1 row for salvar, 0 for cancelar.
        QCOMPARE(ValorSql(u"select count(*) from cad_contas where NOME_CONTA='Cat Caixa 2'"_qs),
                 fim == u"salvar" ? u"1"_qs : u"0"_qs);
        FForms->RemoveForm(controllers::FormKeys::Contas);
    }

    // The settings screen lists and edits record 1 only, with no way to add, delete or print.
    void configuracaoGerais()
    {
        seed(controllers::FormKeys::ConfiguracaoGerais);
        TViewCatalogo* v = abrir(controllers::FormKeys::ConfiguracaoGerais);
        // The search box, new, delete and print buttons and the status filter are all hidden
        // relative to the view.
        for (QWidget* w : {static_cast<QWidget*>(testing::Ctl<QLineEdit>(v, "edtPesquisa")),
                           static_cast<QWidget*>(testing::Ctl<QPushButton>(v, "btnNovo")),
                           static_cast<QWidget*>(testing::Ctl<QPushButton>(v, "btnExcluir")),
                           static_cast<QWidget*>(testing::Ctl<QPushButton>(v, "btnImprimir")),
                           static_cast<QWidget*>(testing::Ctl<QCheckBox>(v, "chkStatus"))})
            QVERIFY(!w->isVisibleTo(v));
        QVERIFY(!testing::Ctl<QAction>(v, "acNovo")->isVisible());
        // Record 2, seeded as "Lab Dois", does not appear; only record 1 is listed.
        QCOMPARE(itens(v), L("Lab Um"));
        QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(v, "acEditar")->trigger();
        digitar(v, u"edtEMPRESA"_qs, u"Lab Novo"_qs);
        digitar(v, u"edtFO_049_REV"_qs, u"Rev 7"_qs);
        // Saving writes record 1 only, leaves record 2 as seeded, and the list then shows the new
        // company name.
        QTest::mouseClick(testing::Ctl<QPushButton>(v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(FDlg->Count(), 0);
        QCOMPARE(ValorSql(u"select concat(EMPRESA,'/',FO_049_REV) from configuracoes where CODIGO=1"_qs),
                 u"Lab Novo/Rev 7"_qs);
        QCOMPARE(ValorSql(u"select EMPRESA from configuracoes where CODIGO=2"_qs), u"Lab Dois"_qs);
        QCOMPARE(itens(v), L("Lab Novo"));
        FForms->RemoveForm(controllers::FormKeys::ConfiguracaoGerais);
    }
};

// Creates the application and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_ViewCatalogo)
#include "tst_view_catalogo.moc"
