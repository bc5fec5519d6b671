/*
 * Drives the expedition screens against a live demo database served by a shared pooler, checking
 * both what the widgets show and what ends up in the tables. initTestCase points the client
 * configuration at a temporary directory; every test then writes its own rows with ExecutarSql and
 * drives a real view or the form controller. After each step it reads the results back with
 * ValorSql. A TScriptedMessageDlg lives in each test so its Count can prove that no message box
 * was raised.
 */
#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "core/TScriptedMessageDlg.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "views/expedicao/TViewFinalizarExpedicao.h"
#include "views/main/TViewRegistro.h"
#include "views/template/TLinkListViewPadrao.h"
#include "views/template/TViewTemplate.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using testing::ExecutarSql;
using testing::ValorSql;

// FDir holds the client configuration for the whole run, so it must outlive every test;
// cleanupTestCase clears the configuration directory before FDir's folder goes away.
class tst_view_expedicao : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        // Demo data is required: the expedition inserts below take the lowest request, client and
        // employee codes with min(CODIGO), which would be null on an empty database.
        testing::PrepararCliente(FDir.path(), testing::sharedPooler(options), QStringLiteral("1"));
    }
    // Resetting the directory to an empty string detaches the configuration from FDir's folder
    // before that folder is removed.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // "Finalização": a serial read and then "Cancelar Finalização" (or Escape) leaves the piece out
    // on its still open expedition, so it cannot be added a second time.
    void cancelTakesTheReturnBack_data()
    {
        // false presses the screen's cancel button and true sends Escape to the window; both paths
        // must end in the same state.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancelar Finalização") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelTakesTheReturnBack()
    {
        QFETCH(bool, escape);
        // The database persists between data rows, so each row inserts its own piece under its own
        // serial; one shared serial would make the second row's read also meet the first row's
        // piece.
        const QString serie = escape ? QStringLiteral("FIN-ESC") : QStringLiteral("FIN-CAN");
        // EMUSO = 1 marks the piece as out, which is the state the read-in later flips to 0 and
        // the cancel must restore.
        const QString peca =
            ExecutarSql(QStringLiteral("insert into cad_patrimonio set OBJETO = 'Caixa térmica', SERIE = :S, "
                                       "CATEGORIA = 'Coleta', STATUS = 1, EMUSO = 1"),
                        {{QStringLiteral("S"), serie}});
        // STATUS = 1 keeps the expedition open, and the final check proves that cancelling does
        // not change it.
        const QString expedicao = ExecutarSql(QStringLiteral(
            "insert into expedicao_saida set COD_SOLICITACAO = (select min(CODIGO) from solicitacao_ensaio), "
            "NUMERO_SOLICITACAO = 'S-FIN', COD_CLIENTE = (select min(CODIGO) from cad_clientes), FUNCIONARIO "
            "= "
            "(select min(CODIGO) from cad_funcionarios), DATACADASTRO = now(), DATASAIDA = curdate(), STATUS "
            "= 1"));
        // The item records the piece as gone out on this expedition, with no return yet; VOLTOU
        // and DATA_ENTRADA are expected to remain in that state after the cancel.
        const QString item = ExecutarSql(
            QStringLiteral("insert into expedicao_patrimonio set EXPEDICAO_SAIDA = :E, PATRIMONIO = :P, "
                           "DATACADASTRO = now(), DATA_SAIDA = curdate(), USUARIO_SAIDA = 1"),
            {{QStringLiteral("E"), expedicao}, {QStringLiteral("P"), peca}});

        core::TScriptedMessageDlg dlg(true);
        views::TViewFinalizarExpedicao janela;
        // The code must be set before show() so that the serial read looks for pieces of this
        // expedition.
        janela.CodigoExpedicao(expedicao);
        janela.show();
        janela.edtSerie->setText(serie);
        // Return on the serial field performs the read; the window applies it to the database at
        // once, as the following EMUSO check shows.
        QTest::keyClick(janela.edtSerie, Qt::Key_Return);
        QCOMPARE(ValorSql(QStringLiteral("select EMUSO from cad_patrimonio where CODIGO = :P"),
                          {{QStringLiteral("P"), peca}}),
                 QStringLiteral("0")); // read in: free while the window is open
        if (escape)
            QTest::keyClick(&janela, Qt::Key_Escape);
        else
            janela.btnCancelar->click();
        // Both the button and Escape must close the window.
        QVERIFY(!janela.isVisible());
        // Zero messages means the cancel neither asked for confirmation nor reported an error.
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(ValorSql(QStringLiteral("select EMUSO from cad_patrimonio where CODIGO = :P"),
                          {{QStringLiteral("P"), peca}}),
                 QStringLiteral("1"));
        // coalesce turns a null DATA_ENTRADA into '-', so "0|-" means not returned and no entry
        // date was written.
        QCOMPARE(ValorSql(QStringLiteral("select concat(VOLTOU, '|', coalesce(DATA_ENTRADA, '-')) from "
                                         "expedicao_patrimonio where CODIGO = :I"),
                          {{QStringLiteral("I"), item}}),
                 QStringLiteral("0|-"));
        QCOMPARE(ValorSql(QStringLiteral("select STATUS from expedicao_saida where CODIGO = :E"),
                          {{QStringLiteral("E"), expedicao}}),
                 QStringLiteral("1"));
    }

    // Two expeditions of one client are told apart in the list by their request's number.
    void listShowsTheRequestNumber()
    {
        // The request number S-LISTA is the only distinguishing text this test looks for in the
        // list.
        ExecutarSql(QStringLiteral(
            "insert into expedicao_saida set COD_SOLICITACAO = (select min(CODIGO) from solicitacao_ensaio), "
            "NUMERO_SOLICITACAO = 'S-LISTA', COD_CLIENTE = (select min(CODIGO) from cad_clientes), "
            "FUNCIONARIO = "
            "(select min(CODIGO) from cad_funcionarios), DATACADASTRO = now(), DATASAIDA = curdate(), STATUS "
            "= 1"));
        core::TScriptedMessageDlg dlg(true);
        // The views must be registered before the controller can build a form from its key.
        views::RegistrarViews();
        QTabWidget abas;
        auto forms = controllers::TControllerForms::New(&abas, nullptr);
        forms->Abrir(controllers::FormKeys::ExpedicaoSaida);
        auto* v = qobject_cast<views::TViewTemplate*>(forms->GetForm(controllers::FormKeys::ExpedicaoSaida));
        QVERIFY(v);
        auto* lista = v->findChild<QListView*>(QStringLiteral("ListView"));
        // The list may be a child of the view itself or of its Fundo() panel, so both places are
        // searched.
        if (!lista && v->Fundo())
            lista = v->Fundo()->findChild<QListView*>(QStringLiteral("ListView"));
        QVERIFY(lista);
        QStringList linhas;
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            linhas << v->LinkListViewPadrao()->Textos(lista->model()->index(r, 0)).join(u'|');
        QVERIFY2(linhas.join(u'\n').contains(QStringLiteral("Solicitação nº: S-LISTA")),
                 qPrintable(linhas.join(u'\n')));
        // The form is removed here so its open connection does not outlive the test.
        forms->RemoveForm(controllers::FormKeys::ExpedicaoSaida);
    }
};

QTEST_MAIN(tst_view_expedicao)
#include "tst_view_expedicao.moc"
