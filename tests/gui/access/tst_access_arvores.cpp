/*
 * Tests the access-control model against a running pooler. It builds check trees from the sample
 * main window, toggles nodes, saves and reloads rows in cad_usuarios_permissoes, and applies those
 * rows to menus and actions. rowsOf and setRows read and replace one user's rows with plain SQL.
 * Arvore pairs a tree model with the selection the controller is given, and carregar rebuilds both
 * trees for a user through chained setters, menu tree first. initTestCase must run before the
 * rest: it starts the shared pooler, points configuration at a temporary directory and builds the
 * single window the loading tests share.
 */
#include "MenuPrincipalTeste.h"
#include "fixtures/ClientePooler.h"

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/access/TModelControleAcesso.h"
#include "controllers/access/TModelControleAcessoArvore.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"

#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::controllers;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;

QStringList rowsOf(const QString& AUser)
{
    // Ordered by codigo, so the save test compares an exact sequence, not just a set.
    return LinhasSql(
        QStringLiteral("select ACESSO from cad_usuarios_permissoes where ID_USUARIO = :U order by codigo"),
        {{QStringLiteral("U"), AUser}});
}

void setRows(const QString& AUser, const QStringList& AAcessos)
{
    // Every existing row of the user goes first, so an empty list leaves the user with no rows; a
    // repeated string would be inserted twice.
    ExecutarSql(QStringLiteral("delete from cad_usuarios_permissoes where ID_USUARIO = :U"),
                {{QStringLiteral("U"), AUser}});
    for (const QString& a : AAcessos)
        ExecutarSql(
            QStringLiteral("insert into cad_usuarios_permissoes (ID_USUARIO, ACESSO) values (:U, :A)"),
            {{QStringLiteral("U"), AUser}, {QStringLiteral("A"), a}});
}

// A check tree with its selection, as a view would hand them over.
struct Arvore
{
    // model must stay declared before selecao, because selecao is built pointing at it and members
    // are constructed in declaration order.
    TModelControleAcessoArvore model;
    QItemSelectionModel selecao{&model};

    // May return null for an unknown name; img checks for that, escolher does not.
    QStandardItem* node(const QString& ANome) const { return model.Node(ANome); }
    int img(const QString& ANome) const
    {
        QStandardItem* n = node(ANome);
        // -1 marks a missing node, so a comparison fails with a readable value instead of
        // crashing.
        return n ? TModelControleAcessoArvore::Imagem(n) : -1;
    }
    void escolher(const QString& ANome)
    {
        // ClearAndSelect leaves this node as the only selected and current one before a
        // SelecionaItem call.
        selecao.setCurrentIndex(node(ANome)->index(), QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

class tst_access_arvores : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Built once in initTestCase and used by every carregar; applyToTheMainWindow and
    // rowsReadAheadAreApplied build their own windows instead.
    std::unique_ptr<testing::MenuPrincipalTeste> FMain;
    std::unique_ptr<Arvore> FMenu;
    std::unique_ptr<Arvore> FAcoes;
    iModelControleAcessoPtr FAcesso;

    void carregar(const QString& AUser)
    {
        // Fresh trees and a fresh controller on every load, so nothing from an earlier test or
        // toggle carries over. The tree and its selection are wired before the widgets they
        // mirror, and each Carregar call comes after its setters.
        FMenu = std::make_unique<Arvore>();
        FAcoes = std::make_unique<Arvore>();
        FAcesso = TModelControleAcesso::New();
        FAcesso->IdUsuario(AUser)
            ->TreeViewMainMenu(&FMenu->model, &FMenu->selecao)
            ->MainMenu(FMain->MainMenu)
            ->CarregarPermissoesMainMenu()
            ->TreeViewActionList(&FAcoes->model, &FAcoes->selecao)
            ->ActionList(FMain->ActionListMenu)
            ->CarregarPermissoesActionList();
    }
    void toggleMenu(const QStringList& ANomes)
    {
        // Choosing the same name twice toggles it back, as the "one on and off again" row shows.
        for (const QString& n : ANomes) {
            FMenu->escolher(n);
            FAcesso->SelecionaItemMainMenu();
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PoolerProcess& pooler = testing::sharedPooler(options);
        // FDir must be valid before its path is handed to SetDirectory, and that happens before
        // ConfigurarCliente and before any controller exists.
        QVERIFY(FDir.isValid());
        config::TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(pooler);
        FMain = std::make_unique<testing::MenuPrincipalTeste>();
    }
    // Clears the directory override, so nothing later keeps pointing into FDir.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    void menuTreeMirrorsTheMenuBar()
    {
        // setRows never writes for user 501 in this file. The four top rows are the bar's menus in
        // order, and node texts drop the & mnemonic, so "C&ondição Pagamento" becomes "Condição
        // Pagamento".
        carregar(QStringLiteral("501")); // no rows
        const QList<QStandardItem*> nodes = FMenu->model.Nodes();
        // 33 entries in the bar (separator left out), none from the pop-up menu.
        QCOMPARE(nodes.size(), 33);
        QCOMPARE(FMenu->model.rowCount(), 4);
        QCOMPARE(nodes.first()->text(), QStringLiteral("Cadastro"));
        QCOMPARE(FMenu->node(QStringLiteral("mnCondicaoPagamento"))->text(),
                 QStringLiteral("Condição Pagamento"));
        QCOMPARE(FMenu->node(QStringLiteral("mnCondicaoPagamento"))->parent(),
                 FMenu->node(QStringLiteral("mnCadastroFinanceiro")));
        QVERIFY(!FMenu->node(QStringLiteral("PMSistemaLogoff")));
        for (QStandardItem* n : nodes) {
            QCOMPARE(TModelControleAcessoArvore::Imagem(n), int(imgNaoConcedido));
            QCOMPARE(n->data(TArvorePermissoesRole::Estilo).toString(), QStringLiteral("TreeViewItemCustom"));
        }
    }

    void actionTreeGroupsByCategory()
    {
        // Categories appear in the order their first action was created, so Movimentações is row
        // 0; each holds three actions. A category node is tagged "Category" and shows imgCompleto
        // even for a user with no rows. child(1) is acPropostaComercial, the second Movimentações
        // action.
        carregar(QStringLiteral("501"));
        QCOMPARE(FAcoes->model.rowCount(), 2);
        QStandardItem* mov = FAcoes->model.item(0);
        QCOMPARE(mov->text(), QStringLiteral("Movimentações"));
        QCOMPARE(TModelControleAcessoArvore::Imagem(mov), int(imgCompleto));
        QCOMPARE(mov->data(TArvorePermissoesRole::Tag).toString(), QStringLiteral("Category"));
        QCOMPARE(mov->rowCount(), 3);
        QCOMPARE(TModelControleAcessoArvore::Nome(mov->child(1)), QStringLiteral("acPropostaComercial"));
        QCOMPARE(mov->child(1)->text(), QStringLiteral("Proposta Comercial"));
        QCOMPARE(FAcoes->model.item(1)->rowCount(), 3);
    }

    void menuToggle_data()
    {
        // Images are raw ints. Across the rows, an untouched leaf reads 1, a toggled-on leaf reads
        // 0, and a parent whose every child is on reads 2. A parent with only some children on
        // reads 0.
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("images");
        const QString mov = QStringLiteral("mnMovimentacoes");
        const QString e = QStringLiteral("mnExpedicao"), p = QStringLiteral("mnProposta"),
                      s = QStringLiteral("mnSolicitacoes");
        QTest::newRow("one of three: parent granted, partly")
            << QStringList{p} << QStringList{mov, e, p, s} << QList<int>{0, 1, 0, 1};
        QTest::newRow("all three: parent complete")
            << QStringList{e, p, s} << QStringList{mov, e, p, s} << QList<int>{2, 0, 0, 0};
        QTest::newRow("one on and off again") << QStringList{p, p} << QStringList{mov, p} << QList<int>{1, 1};
        QTest::newRow("parent grants every sub-entry")
            << QStringList{mov} << QStringList{mov, e, p, s} << QList<int>{2, 0, 0, 0};
        // s on makes mov partly granted; toggling mov then turns every entry off, so all four read
        // 1.
        QTest::newRow("partly granted parent clears all")
            << QStringList{s, mov} << QStringList{mov, e, p, s} << QList<int>{1, 1, 1, 1};
        // mnUsuarios is the only child of mnSeguranca, so mnSeguranca reads 2, while
        // mnConfiguracoes still has other children off and reads 0.
        QTest::newRow("leaf two levels down recomputes every ancestor")
            << QStringList{QStringLiteral("mnUsuarios")}
            << QStringList{QStringLiteral("mnConfiguracoes"), QStringLiteral("mnSeguranca"),
                           QStringLiteral("mnUsuarios")}
            << QList<int>{0, 2, 0};
        // Turning mnCadastro on grants every descendant: mnPessoas has all four leaves on and
        // reads 2, and mnContas, a leaf under mnCadastroFinanceiro, reads 0.
        QTest::newRow("nested parent toggled from the top")
            << QStringList{QStringLiteral("mnCadastro")}
            << QStringList{QStringLiteral("mnCadastro"), QStringLiteral("mnPessoas"),
                           QStringLiteral("mnContas")}
            << QList<int>{2, 2, 0};
    }
    void menuToggle()
    {
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, images);
        carregar(QStringLiteral("501"));
        toggleMenu(toggles);
        // The failure message carries the image actually found, so a wrong row names both the node
        // and its value.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(FMenu->img(names[i]) == images[i], qPrintable(names[i] + QStringLiteral(" image ") +
                                                                   QString::number(FMenu->img(names[i]))));
    }

    void savedRowsIncludeTheParent()
    {
        const QString user = QStringLiteral("502");
        // The "lixo" row must not survive DeletarAllPermissoes.
        setRows(user, {QStringLiteral("lixo")});
        carregar(user);
        toggleMenu({QStringLiteral("mnProposta"), QStringLiteral("mnUsuarios")});
        FAcoes->escolher(QStringLiteral("acFaturamento"));
        FAcesso->SelecionaItemActionList();
        // The action tree is saved before the menu tree, so acFaturamento comes first. Each menu
        // ancestor of a granted leaf is written before the leaf, as the expected list shows.
        FAcesso->DeletarAllPermissoes()->SalvarPermissoesActionList()->SalvarPermissoesMainMenu();
        QCOMPARE(rowsOf(user),
                 (QStringList{QStringLiteral("acFaturamento"), QStringLiteral("mnMovimentacoes"),
                              QStringLiteral("mnProposta"), QStringLiteral("mnConfiguracoes"),
                              QStringLiteral("mnSeguranca"), QStringLiteral("mnUsuarios")}));
        // Loading them again shows the same tree.
        carregar(user);
        // mnMovimentacoes has one of three children on, so it reads imgConcedido. mnSeguranca's
        // only child is on, so it reads imgCompleto.
        QCOMPARE(FMenu->img(QStringLiteral("mnMovimentacoes")), int(imgConcedido));
        QCOMPARE(FMenu->img(QStringLiteral("mnSeguranca")), int(imgCompleto));
        QCOMPARE(FMenu->img(QStringLiteral("mnExpedicao")), int(imgNaoConcedido));
        QCOMPARE(FAcoes->img(QStringLiteral("acFaturamento")), int(imgConcedido));
        QCOMPARE(FAcoes->img(QStringLiteral("acContasPagar")), int(imgNaoConcedido));
    }

    // The "&Financeiro" menu and the "Financeiro" sub-menu read the same; each keeps its own grant.
    void entriesWithTheSameTextKeepTheirOwnRecords()
    {
        const QString user = QStringLiteral("503");
        // One of the four leaves under mnCadastroFinanceiro makes it partly granted. The top menu
        // mnFinanceiro, with the same shown text, gets nothing from that row.
        setRows(user, {QStringLiteral("mnCadastro"), QStringLiteral("mnCadastroFinanceiro"),
                       QStringLiteral("mnBancos")});
        carregar(user);
        QCOMPARE(FMenu->node(QStringLiteral("mnFinanceiro"))->text(),
                 FMenu->node(QStringLiteral("mnCadastroFinanceiro"))->text());
        QCOMPARE(FMenu->img(QStringLiteral("mnCadastroFinanceiro")), int(imgConcedido));
        QCOMPARE(FMenu->img(QStringLiteral("mnFinanceiro")), int(imgNaoConcedido));

        // Two leaves with the same text: a grant of the second one survives a load and a save.
        testing::MenuPrincipalTeste outro;
        // The second window's bar is emptied and rebuilt with two menus, each holding a leaf whose
        // text, once the mnemonic is dropped, reads "Clientes".
        outro.MainMenu->clear();
        QMenu* relA = new QMenu(QStringLiteral("&Relatórios"), outro.MainMenu);
        relA->setObjectName(QStringLiteral("mnRelatorios"));
        outro.MainMenu->addMenu(relA);
        outro.item(relA, "mnRelClientes", QStringLiteral("C&lientes"));
        QMenu* pes = new QMenu(QStringLiteral("P&essoas"), outro.MainMenu);
        pes->setObjectName(QStringLiteral("mnPessoas"));
        outro.MainMenu->addMenu(pes);
        outro.item(pes, "mnClientes", QStringLiteral("&Clientes"));
        setRows(user, {QStringLiteral("mnPessoas"), QStringLiteral("mnClientes")});
        Arvore arvore;
        auto acesso = TModelControleAcesso::New();
        // Only the menu tree is wired and loaded here; no action list is set.
        acesso->IdUsuario(user)
            ->TreeViewMainMenu(&arvore.model, &arvore.selecao)
            ->MainMenu(outro.MainMenu)
            ->CarregarPermissoesMainMenu();
        QCOMPARE(arvore.img(QStringLiteral("mnRelClientes")), int(imgNaoConcedido));
        QCOMPARE(arvore.img(QStringLiteral("mnClientes")), int(imgConcedido));
        // The save writes back exactly the two rows loaded: mnPessoas and its own mnClientes,
        // never mnRelClientes.
        acesso->DeletarAllPermissoes()->SalvarPermissoesMainMenu();
        QCOMPARE(rowsOf(user), (QStringList{QStringLiteral("mnPessoas"), QStringLiteral("mnClientes")}));
    }

    void categoryToggleChangesNothing()
    {
        // model.item(1) is the Financeiro category row. It is selected by position, because
        // escolher looks nodes up by name. Toggling a category leaves every image as it was. A
        // leaf, by contrast, flips on the first call and back on the second while the same
        // selection stays current.
        carregar(QStringLiteral("501"));
        const auto images = [this] {
            QList<int> out;
            for (QStandardItem* n : FAcoes->model.Nodes())
                out.append(TModelControleAcessoArvore::Imagem(n));
            return out;
        };
        const QList<int> before = images();
        FAcoes->selecao.setCurrentIndex(FAcoes->model.item(1)->index(), QItemSelectionModel::ClearAndSelect);
        FAcesso->SelecionaItemActionList();
        QCOMPARE(images(), before);
        FAcoes->escolher(QStringLiteral("acContasReceber"));
        FAcesso->SelecionaItemActionList();
        QCOMPARE(FAcoes->img(QStringLiteral("acContasReceber")), int(imgConcedido));
        FAcesso->SelecionaItemActionList();
        QCOMPARE(FAcoes->img(QStringLiteral("acContasReceber")), int(imgNaoConcedido));
    }

    void applyToTheMainWindow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no rows: everything hidden") << QStringList{};
        // Mixes a menu, its sub-menu and leaf, an action, and mnServidor without its parent
        // mnConfiguracoes.
        QTest::newRow("some rows") << QStringList{
            QStringLiteral("mnCadastro"), QStringLiteral("mnPessoas"), QStringLiteral("mnClientes"),
            QStringLiteral("acFaturamento"), QStringLiteral("mnServidor")};
    }
    void applyToTheMainWindow()
    {
        QFETCH(QStringList, rows);
        const QString user = QStringLiteral("504");
        setRows(user, rows);
        // A fresh window per data row, so visibility from one row cannot leak into the next.
        testing::MenuPrincipalTeste main;
        const QList<QAction*> entradas = main.entradas();
        QCOMPARE(entradas.size(), 35); // bar entries and the two pop-up entries
        TModelControleAcesso::New()
            ->IdUsuario(user)
            ->MainMenu(main.MainMenu)
            ->ActionList(main.ActionListMenu)
            ->AplicarPermissoesMainMenu()
            ->AplicarPermissoesActionList();
        // Checks 35 entries plus 6 actions, each visible and enabled exactly when its own name is
        // among the rows. With the "some rows" data, mnServidor is shown while its parent menu
        // stays hidden. Top-level menus are matched through the name nome takes from the QMenu.
        for (QAction* a : entradas + main.ActionListMenu) {
            const bool granted = rows.contains(testing::MenuPrincipalTeste::nome(a));
            QVERIFY2(a->isVisible() == granted && a->isEnabled() == granted,
                     qPrintable(testing::MenuPrincipalTeste::nome(a)));
        }
        // Logoff and Fechar are never in the bar, so never granted.
        QVERIFY(!main.PMSistema->actions().first()->isVisible());
    }

    // Rows read on a worker thread, applied afterwards on the UI thread, as the login does.
    void rowsReadAheadAreApplied()
    {
        // The 30-second wait bounds the test, and the thread is deleted only after it has
        // finished. Clearing the rows before applying means ActionListMenu[2] (acSolicitacao) can
        // only be visible through the rows read earlier, while [0] (acExpedicaoSaida) stays
        // hidden.
        const QString user = QStringLiteral("505");
        setRows(user, {QStringLiteral("acSolicitacao")});
        testing::MenuPrincipalTeste main;
        auto acesso = TModelControleAcesso::New();
        acesso->IdUsuario(user);
        QThread* t = QThread::create([acesso] { acesso->LerPermissoes(); });
        t->start();
        QVERIFY(t->wait(30000));
        delete t;
        setRows(user, {}); // the rows read ahead are what counts
        acesso->MainMenu(main.MainMenu)->ActionList(main.ActionListMenu)->AplicarPermissoesActionList();
        QVERIFY(main.ActionListMenu[2]->isVisible());
        QVERIFY(!main.ActionListMenu[0]->isVisible());
    }

    void writesNeedAUserCode()
    {
        // Loading with an empty user code goes through. Each of the three writes must throw
        // ExceptionTervalis whose message starts with the text below, and QFAIL fires if a step
        // returns normally.
        carregar(QString());
        for (const auto& step : {std::function<void()>([this] { FAcesso->DeletarAllPermissoes(); }),
                                 std::function<void()>([this] { FAcesso->SalvarPermissoesMainMenu(); }),
                                 std::function<void()>([this] { FAcesso->SalvarPermissoes(); })}) {
            try {
                step();
                QFAIL("accepted an empty user code");
            } catch (const core::ExceptionTervalis& e) {
                QVERIFY2(e.AMessage().startsWith(QStringLiteral("Código de usuário inválido")),
                         qPrintable(e.AMessage()));
            }
        }
    }
};

QTEST_MAIN(tst_access_arvores)
#include "tst_access_arvores.moc"
