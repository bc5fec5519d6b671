#include "core/ExceptionTervalis.h"
#include "core/TervalisPaths.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using views::TCampoCadastro;
using views::TViewTemplate;

namespace {

// A registry screen without an entity: enough to build its pages, which is what is under test.
class TTelaTeste final : public TViewTemplate
{
public:
    explicit TTelaTeste(const QStringList& aDisposicao)
    {
        Titulo(QStringLiteral("Cadastro de Teste"));
        auto* extra = new QLineEdit;
        extra->setObjectName(QStringLiteral("edtExtra"));
        Formulario().Extra(QStringLiteral("edtExtra"), extra, QStringLiteral("Extra"));
        Campos({TCampoCadastro::Edit(QStringLiteral("Código"), QStringLiteral("CODIGO")),
                TCampoCadastro::Edit(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")),
                TCampoCadastro::Status()});
        Disposicao(aDisposicao);
        FBotao = BotaoExtra(acAdicional1, QStringLiteral("btnExtra"), QStringLiteral("Copiar"));
        FormCreate();
    }
    QPushButton* FBotao = nullptr;
};

} // namespace

class tst_ViewFormulario : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

private Q_SLOTS:
    void initTestCase() { core::SetBaseDirectory(FDir.path()); }

    // A layout names fields, extras and widths; any other name stops the screen from being built.
    void disposicao_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("valida");
        QTest::newRow("campos e larguras") << QStringList{QStringLiteral("CODIGO DESCRICAO:3")} << true;
        QTest::newRow("sem letra de caixa") << QStringList{QStringLiteral("codigo descricao")} << true;
        QTest::newRow("extra e status") << QStringList{QStringLiteral("edtExtra STATUS")} << true;
        QTest::newRow("nenhuma") << QStringList{} << true;
        QTest::newRow("campo errado") << QStringList{QStringLiteral("CODIGO DESCRICAOO:3")} << false;
        QTest::newRow("controle antigo") << QStringList{QStringLiteral("CODIGO CheckBoxStatus")} << false;
        QTest::newRow("segunda linha")
            << QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCR")} << false;
    }
    void disposicao()
    {
        QFETCH(QStringList, linhas);
        QFETCH(bool, valida);
        if (!valida) {
            QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis, TTelaTeste tela(linhas));
            return;
        }
        TTelaTeste tela(linhas);
        // Every field got its control, named ones in their row, the rest after them.
        QVERIFY(tela.Formulario().Controle(QStringLiteral("CODIGO")));
        QVERIFY(tela.Formulario().Controle(QStringLiteral("DESCRICAO")));
        QVERIFY(tela.CheckBoxStatus());
    }

    void mensagemNomeiaOCampo()
    {
        try {
            TTelaTeste tela({QStringLiteral("CODIGO DESCRICAOO")});
            QFAIL("a layout with an unknown name was built");
        } catch (const core::ExceptionTervalis& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("DESCRICAOO")), e.what());
        }
    }

    // The status box starts ticked and its caption follows the tick.
    void caixaStatus()
    {
        TTelaTeste tela({});
        QCheckBox* box = tela.CheckBoxStatus();
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("CheckBoxStatus"));
        QVERIFY(box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Ativado"));
        QCOMPARE(tela.StatusEdit(), QStringLiteral("1"));
        box->setChecked(false);
        QCOMPARE(box->text(), QStringLiteral("Desativado"));
        QCOMPARE(tela.StatusEdit(), QStringLiteral("0"));
        QCOMPARE(tela.Formulario().Rotulo(QStringLiteral("STATUS"))->text().left(6),
                 QStringLiteral("Status"));
    }

    // An extra button is drawn as the template's own, sits before "Imprimir" and follows its action.
    void botaoExtra()
    {
        TTelaTeste tela({});
        QPushButton* extra = tela.FBotao;
        auto* imprimir = tela.findChild<QPushButton*>(QStringLiteral("btnImprimir"));
        QVERIFY(extra && imprimir);
        QCOMPARE(extra->objectName(), QStringLiteral("btnExtra"));
        QCOMPARE(extra->text(), QStringLiteral("Copiar"));
        QCOMPARE(extra->parentWidget(), imprimir->parentWidget());
        auto* barra = qobject_cast<QHBoxLayout*>(imprimir->parentWidget()->layout());
        QVERIFY(barra);
        QCOMPARE(barra->indexOf(extra) + 1, barra->indexOf(imprimir));
        QCOMPARE(extra->cursor().shape(), imprimir->cursor().shape());
        QCOMPARE(extra->focusPolicy(), imprimir->focusPolicy());
        // No records: disabled like print; the action's state and caption reach the button.
        QVERIFY(!extra->isEnabled());
        tela.findChild<QAction*>(QStringLiteral("acAdicional1"))->setEnabled(true);
        QVERIFY(extra->isEnabled());
        tela.findChild<QAction*>(QStringLiteral("acAdicional1"))->setText(QStringLiteral("Copiar tudo"));
        QCOMPARE(extra->text(), QStringLiteral("Copiar tudo"));
    }

    // The look comes from the style resource.
    void estiloDoRecurso()
    {
        TTelaTeste tela({});
        auto* fundo = tela.findChild<QWidget*>(QStringLiteral("RecBackgroud"));
        QVERIFY(fundo);
        QVERIFY(fundo->styleSheet().contains(QStringLiteral("#LayoutCadastroEdit")));
        QVERIFY(fundo->styleSheet().contains(QStringLiteral("QPushButton[class=\"primario\"]")));
    }

    // Escape on a screen of its own closes its window (no manager listens); in a manager's tab it
    // asks the manager instead and stays open until the manager closes the tab.
    void escapeEmAbaPedeAoGerenciador()
    {
        TTelaTeste tela({});
        tela.show();
        QSignalSpy pedidos(&tela, &controllers::TFormAba::PedeFechar);
        QTest::keyClick(tela.findChild<QLineEdit*>(QStringLiteral("edtPesquisa")), Qt::Key_Escape);
        QCOMPARE(pedidos.count(), 1);
        QVERIFY(tela.isVisible());
    }

    // Escape on a screen of its own closes its window (no manager listens).
    void escapeSemAbaFechaAJanela()
    {
        TTelaTeste tela({});
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QTest::keyClick(tela.findChild<QLineEdit*>(QStringLiteral("edtPesquisa")), Qt::Key_Escape);
        QVERIFY(!tela.isVisible());
    }
};

QTEST_MAIN(tst_ViewFormulario)
#include "tst_view_formulario.moc"
