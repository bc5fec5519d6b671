#include "controllers/TControllerForms.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TervalisPaths.h"
#include "model/TModelTelas.h"
#include "model/search/iModelPesquisa.h"
#include "reports/documents/TModelRelatorio.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using controllers::TControllerForms;

namespace {

// Leaf entries of a menu, depth first; submenus go to aMenus.
void entradas(const QList<QAction*>& aAcoes, QList<QAction*>& aFolhas, QStringList& aMenus)
{
    for (QAction* a : aAcoes) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            aMenus << a->menu()->objectName();
            entradas(a->menu()->actions(), aFolhas, aMenus);
        } else {
            aFolhas << a;
        }
    }
}

QWidget* telaFalsa()
{
    auto* form = new QWidget;
    auto* rec = new QWidget(form);
    rec->setObjectName(QStringLiteral("RecBackgroud"));
    return form;
}

} // namespace

// The main window, its opener and the factories are all made from the one table of screens.
class tst_ShellRegistro : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    QPointer<views::TViewMain> FMain;
    QSet<QString> FComTela; // keys the views layer registered a screen for

private Q_SLOTS:
    void initTestCase()
    {
        core::SetBaseDirectory(FDir.path());
        views::RegistrarViews();
        for (const model::TTela& tela : model::Telas())
            if (TControllerForms::IsRegistered(tela.Chave))
                FComTela.insert(tela.Chave);
    }
    void init() { FMain = new views::TViewMain; }
    void cleanup()
    {
        delete FMain.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every entry of the menu bar is one row's, every row has its one entry, every submenu is a
    // menu of the table; the shared actions and the side buttons are the rows' actions in panel order.
    void menuEPainelVemDaTabela()
    {
        QList<QAction*> folhas;
        QStringList menus;
        entradas(FMain->MainMenu()->actions(), folhas, menus);
        QStringList itens;
        for (QAction* a : std::as_const(folhas))
            itens << a->objectName();
        QStringList esperados;
        for (const model::TTela& tela : model::Telas())
            esperados << tela.ItemMenu;
        QCOMPARE(itens, esperados);
        QStringList nomesMenus;
        for (const model::TMenuTela& m : model::Menus())
            nomesMenus << m.Nome;
        for (const QString& m : std::as_const(menus))
            QVERIFY2(nomesMenus.contains(m), qPrintable(m));
        QCOMPARE(menus.size(), nomesMenus.size());

        QList<const model::TTela*> comAcao;
        for (const model::TTela& tela : model::Telas())
            if (!tela.Acao.Nome.isEmpty())
                comAcao << &tela;
        std::stable_sort(comAcao.begin(), comAcao.end(),
                         [](auto* a, auto* b) { return a->Acao.OrdemPainel < b->Acao.OrdemPainel; });
        QStringList acoes, acoesEsperadas, botoes, legendas;
        for (QAction* a : FMain->ActionListMenu())
            acoes << a->objectName();
        for (const model::TTela* tela : std::as_const(comAcao)) {
            acoesEsperadas << tela->Acao.Nome;
            legendas << tela->Acao.Legenda;
            auto* b = FMain->findChild<QToolButton*>(QStringLiteral("btn") + tela->Acao.Nome.mid(2));
            QVERIFY2(b, qPrintable(tela->Acao.Nome));
            botoes << b->text();
        }
        QCOMPARE(acoes, acoesEsperadas);
        QCOMPARE(botoes, legendas);
    }

    // Permissions are kept by component name: each name a row gives is an element of the window.
    void acessosSaoElementosDaJanela()
    {
        for (const model::TTela& tela : model::Telas())
            for (const QString& nome : tela.Acessos())
                QVERIFY2(FMain->findChild<QAction*>(nome), qPrintable(nome));
    }

    // Each row's menu entry opens its screen, or says the screen is not there yet and opens nothing.
    void cadaLinhaAbreOuAvisa_data()
    {
        QTest::addColumn<QString>("chave");
        for (const model::TTela& tela : model::Telas())
            QTest::newRow(tela.Chave.toUtf8().constData()) << tela.Chave;
    }
    void cadaLinhaAbreOuAvisa()
    {
        QFETCH(QString, chave);
        const model::TTela* tela = model::Tela(chave);
        QVERIFY(tela);
        core::TScriptedMessageDlg dlg;
        const bool existe = FComTela.contains(chave);
        // The real screens need a server; the opener's wiring is what is under test.
        if (existe)
            TControllerForms::RegisterForm(chave, telaFalsa);
        QAction* entrada = FMain->MainMenu()->findChild<QAction*>(tela->ItemMenu);
        QVERIFY(entrada);
        entrada->trigger();
        QTabWidget* abas = FMain->TabControlForms();
        if (existe) {
            QCOMPARE(dlg.Count(), 0);
            QCOMPARE(abas->count(), 2);
            QCOMPARE(abas->currentWidget()->objectName(), chave);
        } else {
            QCOMPARE(abas->count(), 1);
            QCOMPARE(dlg.Count(), 1);
            QCOMPARE(dlg.Shown().first().Body, QStringLiteral("Tela ainda não disponível"));
            QCOMPARE(dlg.Shown().first().Title, tela->Legenda);
        }
    }

    // Every menu entry and side button has its screen: none says "Tela ainda não disponível", and a
    // screen that stops being registered is noticed.
    void todasAsTelasFeitas()
    {
        namespace K = model::FormKeys;
        QSet<QString> faltam;
        for (const QString& chave : K::All())
            if (!FComTela.contains(chave))
                faltam.insert(chave);
        QCOMPARE(faltam, QSet<QString>());
    }

    // A form can only be registered against a row: a key typed wrong is refused at once.
    void registroSemLinhaERecusado()
    {
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 TControllerForms::RegisterForm(QStringLiteral("Matrix"), telaFalsa));
        QVERIFY(!TControllerForms::IsRegistered(QStringLiteral("Matrix")));
    }

    // Keys are unique and valid tab names; every search kind lists the registry of exactly one row.
    void tabelaConsistente()
    {
        QSet<QString> chaves, itens;
        QMap<int, QString> donos;
        for (const model::TTela& tela : model::Telas()) {
            QVERIFY2(!chaves.contains(tela.Chave), qPrintable(tela.Chave));
            chaves.insert(tela.Chave);
            QVERIFY2(!itens.contains(tela.ItemMenu), qPrintable(tela.ItemMenu));
            itens.insert(tela.ItemMenu);
            QVERIFY(!tela.Legenda.isEmpty());
            for (const QChar c : tela.Chave)
                QVERIFY2(c.isLetterOrNumber() || c == u'_', qPrintable(tela.Chave));
            for (const model::TPesquisaTela& p : tela.Pesquisas) {
                QVERIFY2(!donos.contains(int(p.Tipo)),
                         qPrintable(tela.Chave + u" / " + donos.value(int(p.Tipo))));
                QVERIFY(p.Criar);
                donos.insert(int(p.Tipo), tela.Chave);
            }
        }
        QCOMPARE(donos.size(), int(model::TTipoPesquisa::PSolicitacao) + 1);
        // A row's report is a report the report factory knows.
        QStringList relatorios;
        for (const reports::RelatorioDefinicao& d : reports::TModelRelatorio::Definicoes())
            relatorios << d.Nome;
        for (const model::TTela& tela : model::Telas())
            QVERIFY2(tela.Relatorio.isEmpty() || relatorios.contains(tela.Relatorio),
                     qPrintable(tela.Relatorio));
    }
};

QTEST_MAIN(tst_ShellRegistro)
#include "tst_shell_registro.moc"
