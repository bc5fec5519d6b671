#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "controllers/iControllerGerenciadorForm.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/registros/TelasDemo.h"
#include "gui/template/TelaTemplate.h"
#include "views/financeiro/TViewContasBaixar.h"
#include "views/main/TViewRegistro.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tervalis;
using testing::ExecutarSql;
using testing::NaJanela;
using testing::ValorSql;
using views::TViewTemplate;

namespace {

// Puts the list on the record whose aCampo reads aValor; false when the list has none.
bool escolher(TViewTemplate* aTela, const QString& aCampo, const QString& aValor)
{
    auto* lista = testing::Ctl<QListView>(aTela, "ListView");
    data::DataSet* ds = aTela->Entidade()->DataSet();
    for (int r = 0; r < lista->model()->rowCount(); ++r) {
        lista->setCurrentIndex(lista->model()->index(r, 0));
        if (ds->FieldByName(aCampo)->AsString() == aValor)
            return true;
    }
    return false;
}

// Types aTexto over what the record page's box of aCampo holds, as a user would.
void digitar(TViewTemplate* aTela, const QString& aCampo, const QString& aTexto)
{
    auto* caixa = qobject_cast<QLineEdit*>(aTela->Formulario().Controle(aCampo));
    QVERIFY(caixa);
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, aTexto);
}

using TPasso = std::function<void(TViewTemplate*)>;

} // namespace

Q_DECLARE_METATYPE(TPasso)

class tst_DemoRecusas : public QObject
{
    Q_OBJECT
    testing::TelasDemo FTelas;

private Q_SLOTS:
    void initTestCase() { QVERIFY(FTelas.Abrir()); }
    void cleanupTestCase() { FTelas.Fechar(); }

    // A rule the user's request breaks, met through the real screen: the user reads a plain warning
    // with the rule's own words, never the internal-error box with its log path; nothing is written.
    void refusalIsAPlainWarning_data()
    {
        namespace K = controllers::FormKeys;
        QTest::addColumn<QString>("tela");
        QTest::addColumn<TPasso>("passo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("intacto"); // a read that must give the same after the refusal

        QTest::newRow("delete of a client with proposals")
            << K::Clientes << TPasso([](TViewTemplate* v) {
                   const QString cliente = ValorSql(QStringLiteral(
                       "select COD_CLIENTE from proposta_comercial where N_PROPOSTA = 'PC-2024/001'"));
                   QVERIFY(escolher(v, QStringLiteral("CODIGO"), cliente));
                   testing::Ctl<QAction>(v, "acExcluir")->trigger(); // the question is answered yes
               })
            << QStringLiteral("Este cliente possui propostas e solicitações e não pode ser excluído.")
            << QStringLiteral("select count(*) from cad_clientes");
        QTest::newRow("repeated parameter code")
            << K::Parametro << TPasso([](TViewTemplate* v) {
                   QVERIFY(escolher(v, QStringLiteral("COD_INTERNO"), QStringLiteral("P002")));
                   QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
                   testing::Ctl<QAction>(v, "acEditar")->trigger();
                   digitar(v, QStringLiteral("COD_INTERNO"), QStringLiteral("P001"));
                   testing::Ctl<QAction>(v, "acSalvar")->trigger();
                   testing::Ctl<QAction>(v, "acCancelar")->trigger();
               })
            << QStringLiteral("Já existe um parâmetro com o código P001. Informe outro código.")
            << QStringLiteral("select group_concat(COD_INTERNO order by CODIGO) from cad_parametros");
        QTest::newRow("repeated proposal number")
            << K::Proposta << TPasso([](TViewTemplate* v) {
                   QVERIFY(escolher(v, QStringLiteral("N_PROPOSTA"), QStringLiteral("PC-2024/002")));
                   QTest::keyClick(testing::Ctl<QListView>(v, "ListView"), Qt::Key_Return);
                   testing::Ctl<QAction>(v, "acEditar")->trigger();
                   digitar(v, QStringLiteral("N_PROPOSTA"), QStringLiteral("PC-2024/001"));
                   testing::Ctl<QAction>(v, "acSalvar")->trigger();
                   testing::Ctl<QAction>(v, "acCancelar")->trigger();
               })
            << QStringLiteral("Já existe uma proposta com o número PC-2024/001. Informe outro número.")
            << QStringLiteral("select group_concat(N_PROPOSTA order by CODIGO) from proposta_comercial");
        QTest::newRow("instalment paid meanwhile") << K::ContasReceber << TPasso([](TViewTemplate* v) {
            const QString parcela = ValorSql(QStringLiteral("select max(CODIGO) from finan_contas_receber"));
            QVERIFY(escolher(v, QStringLiteral("CODIGO"), parcela));
            const bool abriu = NaJanela<views::TViewContasBaixar>(
                [v] { testing::Ctl<QAction>(v, "acAdicional1")->trigger(); },
                [&](views::TViewContasBaixar* b) {
                    // Another station settles it while this window is open.
                    ExecutarSql(QStringLiteral("update finan_contas_receber set SITUACAO = 'P' "
                                               "where CODIGO = :K"),
                                {{QStringLiteral("K"), parcela.toInt()}});
                    data::DataSet* ds = b->Entidade()->DataSet();
                    ds->FieldByName(QStringLiteral("ID_CONTA"))
                        ->AsString(ValorSql(QStringLiteral("select min(CODIGO) from cad_contas "
                                                           "where STATUS = 1")));
                    ds->FieldByName(QStringLiteral("NOME_CONTA"))->AsString(QStringLiteral("Conta"));
                    b->btnBaixar->click();
                    QTest::keyClick(b, Qt::Key_Escape);
                });
            QVERIFY(abriu);
        }) << QStringLiteral("A parcela não está em aberto: já foi baixada ou foi excluída.")
                                                   << QStringLiteral("select count(*) from finan_transacoes");
    }
    void refusalIsAPlainWarning()
    {
        QFETCH(QString, tela);
        QFETCH(TPasso, passo);
        QFETCH(QString, mensagem);
        QFETCH(QString, intacto);
        if (tela == controllers::FormKeys::ContasReceber)
            ExecutarSql(QStringLiteral(
                "insert into finan_contas_receber set DATA_LANCAMENTO = curdate(), DATA_VENCIMENTO = "
                "curdate(), CLIENTE = (select min(CODIGO) from cad_clientes), DESCRICAO = 'Receita', "
                "VALOR = 100, JUROSMULTA = 0, VALORTOTAL = 100, QTDPARCELAS = '1/1', SITUACAO = 'A'"));
        const QString antes = ValorSql(intacto);

        core::TScriptedMessageDlg dlg(true);
        FTelas.Forms->Abrir(tela);
        auto* v = qobject_cast<TViewTemplate*>(FTelas.Forms->GetForm(tela));
        QVERIFY(v);
        passo(v);
        if (QTest::currentTestFailed())
            return;

        QStringList vistos;
        bool aviso = false;
        for (const auto& m : dlg.Shown()) {
            vistos << m.Title + QStringLiteral(" / ") + m.Body;
            QVERIFY2(m.Title != core::TTervalisExceptions::kTitle, qPrintable(vistos.join(u'\n')));
            aviso = aviso || (m.Title == core::TTervalisExceptions::kTituloAviso && m.Body == mensagem &&
                              m.Icon == core::TMsgIcon::Attention);
        }
        QVERIFY2(aviso, qPrintable(vistos.join(u'\n')));
        QCOMPARE(ValorSql(intacto), antes);
        FTelas.Forms->RemoveForm(tela);
    }

    // A detail screen open inside its master (a proposal's collection point, a request's point)
    // with something typed and not saved: closing the master asks "Descartar as alterações?" as
    // the detail alone would; kept, the detail's page is shown again; discarded, it may close.
    void masterAsksForItsOpenDetail_data()
    {
        namespace K = controllers::FormKeys;
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("campoMestre"); // the master's record the detail belongs to
        QTest::addColumn<QString>("valorMestre");
        QTest::addColumn<QString>("campoDetalhe"); // the detail's box typed in
        QTest::addColumn<bool>("descartar");
        QTest::newRow("proposal point, kept") << K::Proposta << "N_PROPOSTA"
                                              << "PC-2024/001"
                                              << "LOCAL_COLETA" << false;
        QTest::newRow("proposal point, discarded") << K::Proposta << "N_PROPOSTA"
                                                   << "PC-2024/001"
                                                   << "LOCAL_COLETA" << true;
    }
    void masterAsksForItsOpenDetail()
    {
        QFETCH(QString, tela);
        QFETCH(QString, campoMestre);
        QFETCH(QString, valorMestre);
        QFETCH(QString, campoDetalhe);
        QFETCH(bool, descartar);
        core::TScriptedMessageDlg dlg(true);
        FTelas.Forms->Abrir(tela);
        auto* mestre = qobject_cast<TViewTemplate*>(FTelas.Forms->GetForm(tela));
        QVERIFY(mestre);
        QVERIFY(escolher(mestre, campoMestre, valorMestre));
        testing::Ctl<QAction>(mestre, "acAdicional2")->trigger();
        auto* abas = testing::Ctl<QTabWidget>(mestre, "TabControlMain");
        QWidget* pagina = abas->currentWidget();
        auto* detalhe =
            qobject_cast<TViewTemplate*>(controllers::iControllerGerenciadorForm::FormDaPagina(pagina));
        QVERIFY(detalhe);
        QCOMPARE(dlg.Count(), 0);
        QVERIFY(mestre->PodeFechar()); // nothing typed: nothing to ask

        QTest::keyClick(testing::Ctl<QListView>(detalhe, "ListView"), Qt::Key_Return);
        testing::Ctl<QAction>(detalhe, "acEditar")->trigger();
        digitar(detalhe, campoDetalhe, QStringLiteral("Ponto digitado"));
        abas->setCurrentIndex(0); // the user is back on the master's page
        dlg.Answer(descartar);
        QCOMPARE(mestre->PodeFechar(), descartar);
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Question, QStringLiteral("Descartar as alterações?"));
        if (!descartar)
            QCOMPARE(abas->currentWidget(), pagina);
        testing::Ctl<QAction>(detalhe, "acCancelar")->trigger();
        FTelas.Forms->RemoveForm(tela);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_DemoRecusas)
#include "tst_demo_recusas.moc"
