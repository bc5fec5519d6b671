#include "core/ExceptionTervalis.h"
#include "core/TervalisPaths.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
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

// The template's widgets and actions are its own and its screens': nothing outside reaches them.
template <class T> constexpr bool kPaginasPublicas = requires(T& t)
{
    t.Paginas();
};
template <class T> constexpr bool kAcoesPublicas = requires(T& t)
{
    t.acNovo;
};
static_assert(!kPaginasPublicas<TViewTemplate> && !kAcoesPublicas<TViewTemplate>);

// The hooks a screen uses instead of the pages' widgets: its own controls in a bar, a progress bar,
// the date filter's period, the edit state.
class TTelaGanchos final : public TViewTemplate
{
public:
    explicit TTelaGanchos(TBarra aBarra, const QStringList& aSituacoes = {QStringLiteral("Vencimento")})
    {
        Campos({TCampoCadastro::Edit(QStringLiteral("Código"), QStringLiteral("CODIGO"))});
        FiltroData(aSituacoes);
        for (const char* nome : {"btnUm", "btnDois"}) {
            auto* b = new QToolButton;
            b->setObjectName(QString::fromLatin1(nome));
            FControles.append(b);
        }
        NaBarra(FControles, aBarra);
        FBotao = BotaoExtra(acAdicional2, QStringLiteral("btnTres"), QStringLiteral("Três"), aBarra);
        FProgresso = BarraProgresso(QStringLiteral("Progresso"));
        Periodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
        PesquisarAoMudarPeriodo();
        FormCreate();
    }
    bool Editando() const { return EmEdicao(); }
    QDate Inicio() const { return DataInicial(); }
    QDate Fim() const { return DataFinal(); }
    QList<QWidget*> FControles;
    QPushButton* FBotao = nullptr;
    QProgressBar* FProgresso = nullptr;
    int Pesquisas = 0;

protected:
    void SetEntidade() override {}
    void Search() override { ++Pesquisas; }
    void Novo() override {}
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

    // A screen's own controls go into the chosen bar in their order, where BotaoExtra puts a button.
    void naBarra_data()
    {
        QTest::addColumn<int>("barra");
        QTest::addColumn<QString>("vizinho"); // the template's button right after them; empty: first
        QTest::newRow("lista") << int(TViewTemplate::TBarra::Lista) << QStringLiteral("btnImprimir");
        QTest::newRow("início da lista") << int(TViewTemplate::TBarra::ListaInicio) << QString();
        QTest::newRow("cadastro") << int(TViewTemplate::TBarra::Cadastro) << QStringLiteral("btnEditar");
        QTest::newRow("impressos") << int(TViewTemplate::TBarra::Impressao) << QStringLiteral("btnExportar");
    }
    void naBarra()
    {
        QFETCH(int, barra);
        QFETCH(QString, vizinho);
        TTelaGanchos tela(static_cast<TViewTemplate::TBarra>(barra));
        auto* um = tela.findChild<QToolButton*>(QStringLiteral("btnUm"));
        auto* dois = tela.findChild<QToolButton*>(QStringLiteral("btnDois"));
        QVERIFY(um && dois);
        QCOMPARE(um->parentWidget(), dois->parentWidget());
        auto* layout = qobject_cast<QHBoxLayout*>(um->parentWidget()->layout());
        QVERIFY(layout);
        QCOMPARE(layout->indexOf(dois), layout->indexOf(um) + 1);
        if (vizinho.isEmpty()) {
            // Each goes first: BotaoExtra's button, made after them, leads.
            QCOMPARE(layout->indexOf(tela.FBotao), 0);
            QCOMPARE(layout->indexOf(um), 1);
        } else {
            auto* proximo = tela.findChild<QPushButton*>(vizinho);
            QVERIFY(proximo);
            // BotaoExtra's button came after them to the same place.
            QCOMPARE(layout->indexOf(tela.FBotao), layout->indexOf(dois) + 1);
            QCOMPARE(layout->indexOf(proximo), layout->indexOf(tela.FBotao) + 1);
        }
        // A button made for a bar sits in that bar, not loose on the page.
        QCOMPARE(tela.FBotao->parentWidget(), um->parentWidget());
        QVERIFY(layout->indexOf(tela.FBotao) >= 0);
    }

    // The progress bar waits hidden at the foot of the list page.
    void barraProgresso()
    {
        TTelaGanchos tela(TViewTemplate::TBarra::Lista);
        auto* lista = tela.findChild<QWidget*>(QStringLiteral("TabLista"));
        QVERIFY(lista && tela.FProgresso);
        QCOMPARE(tela.FProgresso->objectName(), QStringLiteral("Progresso"));
        QCOMPARE(tela.FProgresso->parentWidget(), lista);
        QCOMPARE(lista->layout()->indexOf(tela.FProgresso), lista->layout()->count() - 1);
        QVERIFY(tela.FProgresso->isHidden());
    }

    // The period set by the screen is what the filter shows; a date the user changes searches again.
    void periodoPesquisa()
    {
        TTelaGanchos tela(TViewTemplate::TBarra::Lista);
        QCOMPARE(tela.Inicio(), QDate(2026, 1, 1));
        QCOMPARE(tela.Fim(), QDate(2026, 1, 31));
        auto* inicial = tela.findChild<QDateEdit*>(QStringLiteral("DataInicial"));
        QVERIFY(inicial);
        QCOMPARE(inicial->date(), QDate(2026, 1, 1));
        const int antes = tela.Pesquisas;
        inicial->setDate(QDate(2026, 1, 15));
        QCOMPARE(tela.Pesquisas, antes + 1);
        QCOMPARE(tela.Inicio(), QDate(2026, 1, 15));
    }

    // The date filter shows its "Situação" box only with items to choose; without, the period alone.
    void filtroData_data()
    {
        QTest::addColumn<QStringList>("situacoes");
        QTest::newRow("com situações") << QStringList{QStringLiteral("Abertas"), QStringLiteral("Pagas")};
        QTest::newRow("só o período") << QStringList{};
    }
    void filtroData()
    {
        QFETCH(QStringList, situacoes);
        TTelaGanchos tela(TViewTemplate::TBarra::Lista, situacoes);
        auto* filtro = tela.findChild<QWidget*>(QStringLiteral("lyFiltroData"));
        auto* caixa = tela.findChild<QComboBox*>(QStringLiteral("cbFiltro"));
        QVERIFY(filtro && caixa);
        QVERIFY(!filtro->isHidden());
        QVERIFY(!tela.findChild<QDateEdit*>(QStringLiteral("DataInicial"))->isHidden());
        QCOMPARE(caixa->count(), situacoes.size());
        QCOMPARE(caixa->isHidden(), situacoes.isEmpty());
        QLabel* rotulo = nullptr;
        for (QLabel* l : filtro->findChildren<QLabel*>())
            if (l->text() == u"Situação")
                rotulo = l;
        QVERIFY(rotulo);
        QCOMPARE(rotulo->isHidden(), situacoes.isEmpty());
    }

    // Open for typing from "Novo" until "Cancelar".
    void emEdicao()
    {
        TTelaGanchos tela(TViewTemplate::TBarra::Lista);
        QVERIFY(!tela.Editando());
        tela.findChild<QAction*>(QStringLiteral("acNovo"))->trigger();
        QVERIFY(tela.Editando());
        tela.findChild<QAction*>(QStringLiteral("acCancelar"))->trigger();
        QVERIFY(!tela.Editando());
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
