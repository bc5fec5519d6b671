/*
 * Tests access control against a shared pooler server loaded with demo data and basic
 * authentication. Each test builds a small menu bar and action list, loads a user's permission
 * rows into two tree models, and toggles nodes by setting the current index and calling the
 * matching Seleciona method. The changes are then saved either in one transaction or in separate
 * delete and insert steps, and the rows are read back. Helpers read and write
 * cad_usuarios_permissoes directly with bound values. Login behaviour and the static row functions
 * of TModelControleAcessoPermissoes are tested here too.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/access/TModelControleAcesso.h"
#include "controllers/access/TModelControleAcessoArvore.h"
#include "controllers/access/TModelControleAcessoMenu.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/access/TModelControleAcessoPermissoes.h"
#include "model/access/TModelLogin.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::model;
using namespace tervalis::controllers;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Rows come back in CODIGO order, which follows insertion order, so tests can check the order a
// save wrote them in.
QStringList rowsOf(const QString& AUser)
{
    return LinhasSql(
        QStringLiteral("select ACESSO from cad_usuarios_permissoes where ID_USUARIO = :U order by codigo"),
        {{QStringLiteral("U"), AUser}});
}

QString adminCode()
{
    return ValorSql(QStringLiteral("select CODIGO from cad_usuario where USUARIO = 'admin'"));
}

// Replaces the user's rows with AAcessos in the order given; an empty list only deletes.
void setRows(const QString& AUser, const QStringList& AAcessos)
{
    ExecutarSql(QStringLiteral("delete from cad_usuarios_permissoes where ID_USUARIO = :U"),
                {{QStringLiteral("U"), AUser}});
    for (const QString& a : AAcessos)
        ExecutarSql(
            QStringLiteral("insert into cad_usuarios_permissoes (ID_USUARIO, ACESSO) values (:U, :A)"),
            {{QStringLiteral("U"), AUser}, {QStringLiteral("A"), a}});
}

// A small menu bar and action list with the demo administrator's component names.
struct Janela
{
    // Two menus: mnMovimentacoes with three entries and mnConfiguracoes with only mnServidor; the
    // two actions carry the "Movimentações" category and are owned by the bar.
    QMenuBar bar;
    QList<QAction*> actions;
    Janela()
    {
        QMenu* mov = bar.addMenu(QStringLiteral("&Movimentações"));
        mov->setObjectName(QStringLiteral("mnMovimentacoes"));
        for (const char* n : {"mnExpedicao", "mnProposta", "mnSolicitacoes"})
            mov->addAction(QString::fromLatin1(n))->setObjectName(QString::fromLatin1(n));
        QMenu* conf = bar.addMenu(QStringLiteral("&Configurações"));
        conf->setObjectName(QStringLiteral("mnConfiguracoes"));
        conf->addAction(QStringLiteral("&Servidor"))->setObjectName(QStringLiteral("mnServidor"));
        for (const char* n : {"acExpedicaoSaida", "acFaturamento"}) {
            auto* a = new QAction(QString::fromLatin1(n), &bar);
            a->setObjectName(QString::fromLatin1(n));
            a->setProperty(kPropriedadeCategoria, QStringLiteral("Movimentações"));
            actions.append(a);
        }
    }
};

// Each selection model is declared after its tree, so it is built after the tree and destroyed
// before it.
struct Arvores
{
    TModelControleAcessoArvore menu;
    QItemSelectionModel selMenu{&menu};
    TModelControleAcessoArvore acoes;
    QItemSelectionModel selAcoes{&acoes};
};

} // namespace

class tst_ControleAcessoIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

    // Chains the steps in order: user, main menu and its tree, load, then action list and its
    // tree, load. The returned model is then used to toggle nodes and save.
    iModelControleAcessoPtr carregar(Janela& AJanela, Arvores& AArvores, const QString& AUser)
    {
        auto acesso = TModelControleAcesso::New();
        acesso->IdUsuario(AUser)
            ->MainMenu(&AJanela.bar)
            ->TreeViewMainMenu(&AArvores.menu, &AArvores.selMenu)
            ->CarregarPermissoesMainMenu()
            ->ActionList(AJanela.actions)
            ->TreeViewActionList(&AArvores.acoes, &AArvores.selAcoes)
            ->CarregarPermissoesActionList();
        return acesso;
    }

    // Set in initTestCase from the pooler, so the login tests use the real admin password.
    QString FAdminPassword;

private Q_SLOTS:
    // One login model lives as long as the login window: a credential query that failed once
    // (here the table was away) must not stop the next attempt.
    void loginAfterAFailedQuerySucceeds()
    {
        IModelLoginPtr login = TModelLogin::New();
        login->Usuario(QStringLiteral("admin"))->Senha(FAdminPassword);
        // Renaming the table makes the first Logar throw; the name is restored before any check,
        // so a failed check cannot leave the table missing for later tests.
        ExecutarSql(QStringLiteral("rename table cad_usuario to cad_usuario_fora"));
        bool failed = false;
        try {
            login->Logar();
        } catch (const std::exception&) {
            failed = true;
        }
        ExecutarSql(QStringLiteral("rename table cad_usuario_fora to cad_usuario"));
        QVERIFY(failed);
        // The same login object must succeed once the table is back.
        QVERIFY(login->Logar());
    }

    // A user saved as inactive cannot log in, with the right password too.
    void inactiveUserCannotLogIn()
    {
        // STATUS is restored before the checks for the same reason; the second Logar shows that
        // only the status blocked the first.
        ExecutarSql(QStringLiteral("update cad_usuario set STATUS = 0 where USUARIO = 'admin'"));
        const bool inactive =
            TModelLogin::New()->Usuario(QStringLiteral("admin"))->Senha(FAdminPassword)->Logar();
        ExecutarSql(QStringLiteral("update cad_usuario set STATUS = 1 where USUARIO = 'admin'"));
        QVERIFY(!inactive);
        QVERIFY(TModelLogin::New()->Usuario(QStringLiteral("admin"))->Senha(FAdminPassword)->Logar());
    }

    // QtTest runs initTestCase before any other slot, wherever it is declared.
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        testing::PoolerProcess& pooler = testing::sharedPooler(options);
        FAdminPassword = QString::fromStdString(pooler.adminPassword());
        QVERIFY(FDir.isValid());
        // The configuration directory must be set before ConfigurarCliente writes the client
        // settings into it.
        config::TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(pooler);
    }
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // The demo administrator holds every entry: parents complete, actions granted.
    void adminRowsLoadIntoBothTrees()
    {
        Janela j;
        Arvores a;
        carregar(j, a, adminCode());
        // Every menu node is full: nodes with children show imgCompleto and leaves show
        // imgConcedido.
        for (QStandardItem* n : a.menu.Nodes())
            QCOMPARE(TModelControleAcessoArvore::Imagem(n),
                     n->rowCount() ? int(imgCompleto) : int(imgConcedido));
        QCOMPARE(TModelControleAcessoArvore::Imagem(a.acoes.Node(QStringLiteral("acFaturamento"))),
                 int(imgConcedido));
    }

    // Saving replaces every row of that user, and only of that user.
    void saveReplacesTheUsersRows_data()
    {
        QTest::addColumn<bool>("oneTransaction");
        QTest::newRow("separate steps") << false;
        QTest::newRow("one transaction") << true;
    }
    void saveReplacesTheUsersRows()
    {
        QFETCH(bool, oneTransaction);
        const QString user = QStringLiteral("601"), other = QStringLiteral("602");
        // "velho" matches no node, so it must vanish on save; the other user's row must stay.
        setRows(user,
                {QStringLiteral("mnServidor"), QStringLiteral("mnConfiguracoes"), QStringLiteral("velho")});
        setRows(other, {QStringLiteral("mnServidor")});
        Janela j;
        Arvores a;
        auto acesso = carregar(j, a, user);
        // Selecting a node and calling SelecionaItemMainMenu toggles that node: here mnServidor
        // off, then mnSolicitacoes and acExpedicaoSaida on.
        a.selMenu.setCurrentIndex(a.menu.Node(QStringLiteral("mnServidor"))->index(),
                                  QItemSelectionModel::ClearAndSelect);
        acesso->SelecionaItemMainMenu(); // withdrawn
        a.selMenu.setCurrentIndex(a.menu.Node(QStringLiteral("mnSolicitacoes"))->index(),
                                  QItemSelectionModel::ClearAndSelect);
        acesso->SelecionaItemMainMenu();
        a.selAcoes.setCurrentIndex(a.acoes.Node(QStringLiteral("acExpedicaoSaida"))->index(),
                                   QItemSelectionModel::ClearAndSelect);
        acesso->SelecionaItemActionList();
        if (oneTransaction)
            acesso->SalvarPermissoes();
        else
            acesso->DeletarAllPermissoes()->SalvarPermissoesActionList()->SalvarPermissoesMainMenu();
        // Expected rows: the action first, then mnMovimentacoes stored as the parent of a granted
        // entry; mnConfiguracoes is gone along with its only entry.
        QCOMPARE(rowsOf(user),
                 (QStringList{QStringLiteral("acExpedicaoSaida"), QStringLiteral("mnMovimentacoes"),
                              QStringLiteral("mnSolicitacoes")}));
        QCOMPARE(rowsOf(other), QStringList{QStringLiteral("mnServidor")});
    }

    // A row the server refuses part-way undoes the whole save.
    void failedSaveInOneTransactionKeepsTheStoredRows()
    {
        // Creating a trigger can fail on servers without that right, in which case the test is
        // skipped.
        try {
            ExecutarSql(QStringLiteral("CREATE TRIGGER tst_recusa_acesso BEFORE INSERT ON "
                                       "cad_usuarios_permissoes FOR EACH ROW BEGIN "
                                       "IF NEW.ACESSO = 'recusado' THEN SIGNAL SQLSTATE '45000' SET "
                                       "MESSAGE_TEXT = 'acesso recusado'; END IF; END"));
        } catch (const core::ExceptionTervalis& e) {
            QSKIP(qPrintable(QStringLiteral("no trigger to refuse a row: ") + e.AMessage()));
        }
        const QString user = QStringLiteral("603");
        setRows(user, {QStringLiteral("mnMovimentacoes"), QStringLiteral("mnExpedicao")});
        Janela j;
        // Renaming the first action before loading gives the tree a node whose insert the trigger
        // refuses.
        j.actions.first()->setObjectName(QStringLiteral("recusado"));
        Arvores a;
        auto acesso = carregar(j, a, user);
        a.selAcoes.setCurrentIndex(a.acoes.Node(QStringLiteral("recusado"))->index(),
                                   QItemSelectionModel::ClearAndSelect);
        acesso->SelecionaItemActionList();
        // The refused insert rolls back the delete too, so the stored rows stay as they were.
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis, acesso->SalvarPermissoes());
        QCOMPARE(rowsOf(user),
                 (QStringList{QStringLiteral("mnMovimentacoes"), QStringLiteral("mnExpedicao")}));
        // The separate steps, by contrast, leave what was written before the failure.
        QVERIFY_THROWS_EXCEPTION(
            core::ExceptionTervalis,
            acesso->DeletarAllPermissoes()->SalvarPermissoesActionList()->SalvarPermissoesMainMenu());
        // In separate steps the delete is already committed when the insert fails, so nothing is
        // left.
        QCOMPARE(rowsOf(user), QStringList());
        ExecutarSql(QStringLiteral("DROP TRIGGER tst_recusa_acesso"));
        // The models stay usable after the failures.
        j.actions.first()->setObjectName(QStringLiteral("acExpedicaoSaida"));
        setRows(user, {QStringLiteral("mnMovimentacoes"), QStringLiteral("mnExpedicao")});
        carregar(j, a, user)->SalvarPermissoes();
        QCOMPARE(rowsOf(user),
                 (QStringList{QStringLiteral("mnMovimentacoes"), QStringLiteral("mnExpedicao")}));
    }

    // The model's side alone, without a menu or a tree: the rows become what is given, in order; a
    // user code that is not a number writes nothing.
    void permissionRowsThroughTheModel()
    {
        using P = model::TModelControleAcessoPermissoes;
        const QString user = QStringLiteral("605");
        const auto total = [] {
            return ValorSql(QStringLiteral("select count(*) from cad_usuarios_permissoes")).toInt();
        };
        setRows(user, {QStringLiteral("velho")});
        // Substituir writes the rows in the given order, replacing what was there.
        P::Substituir(user, {QStringLiteral("mnProposta"), QStringLiteral("acFaturamento")});
        QCOMPARE(rowsOf(user), (QStringList{QStringLiteral("mnProposta"), QStringLiteral("acFaturamento")}));
        P::Acrescentar(user, {QStringLiteral("mnServidor")});
        config::iModelConnectionQuery::Ptr leitura;
        // Ler with the menu select returns the replaced rows followed by the appended one, in
        // insertion order.
        QCOMPARE(P::Ler(leitura, TModelControleAcessoMenu::kSqlSelect, user),
                 (QStringList{QStringLiteral("mnProposta"), QStringLiteral("acFaturamento"),
                              QStringLiteral("mnServidor")}));
        // The total covers every user, so any stray insert or delete by the refused calls would
        // change it.
        const auto antes = total();
        // A user code that is not a number ("6x") or is empty throws before anything is written.
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 P::Substituir(QStringLiteral("6x"), {QStringLiteral("mnProposta")}));
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 P::Acrescentar(QString(), {QStringLiteral("mnProposta")}));
        QCOMPARE(total(), antes);
        // Replacing with an empty list leaves the user with no rows.
        P::Substituir(user, {});
        QCOMPARE(rowsOf(user), QStringList());
    }

    // Values travel bound: a name that looks like SQL is stored as it is.
    void namesAreBoundNotSpliced()
    {
        const QString user = QStringLiteral("604");
        const QString odd = QStringLiteral("mn'); delete from cad_usuarios_permissoes; --");
        setRows(user, {});
        Janela j;
        j.actions.last()->setObjectName(odd);
        Arvores a;
        auto acesso = carregar(j, a, user);
        // The tree node is found by the exact odd name, so the name reached the model unchanged.
        a.selAcoes.setCurrentIndex(a.acoes.Node(odd)->index(), QItemSelectionModel::ClearAndSelect);
        acesso->SelecionaItemActionList();
        acesso->SalvarPermissoes();
        QCOMPARE(rowsOf(user), QStringList{odd});
        // The administrator's rows still exist, so the name's text never ran as SQL.
        QVERIFY(!rowsOf(adminCode()).isEmpty());
    }
};

QTEST_MAIN(tst_ControleAcessoIntegration)
#include "tst_ControleAcessoIntegration.moc"
