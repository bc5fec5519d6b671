/*
 * Drives the user record window through QTest against a database kept in a temporary directory,
 * and checks what ends up stored. Users are seeded with plain SQL, the window is driven by clicks
 * and key presses, and stored columns are read back with ValorSql. A TScriptedMessageDlg created
 * before each view collects every message the view shows, so tests can assert the count and the
 * text. initTestCase connects the database and registers the main window and the permissions
 * detail form, and cleanupTestCase undoes both. Modal windows are driven by timers that act on
 * QApplication::activeModalWidget while the blocking call is still running.
 */
#include "UsuarioFixture.h"

#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "gui/template/TelaTemplate.h"
#include "model/access/TModelLogin.h"
#include "views/access/TViewArvorePermissoes.h"
#include "views/main/TViewMudarSenha.h"
#include "views/search/TViewPesquisa.h"
#include "views/template/TLinkListViewPadrao.h"
#include "views/usuarios/TViewUsuario.h"
#include "views/usuarios/TViewUsuarioPermissoes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using views::TViewUsuario;
using views::TViewUsuarioPermissoes;

namespace {

// Reads the stored password hash of a login, so tests can compare it before and after a save or
// verify it against plain text.
QString senhaDe(const QString& AUsuario)
{
    return testing::ValorSql(QStringLiteral("select SENHA from cad_usuario where USUARIO = :U"),
                             {{QStringLiteral("U"), AUsuario}});
}

// Returns the user's CODIGO; novoUsuario treats an empty result as proof that no row was saved,
// and other tests use the code as the permission rows' ID_USUARIO.
QString codigoDe(const QString& AUsuario)
{
    return testing::ValorSql(QStringLiteral("select CODIGO from cad_usuario where USUARIO = :U"),
                             {{QStringLiteral("U"), AUsuario}});
}

// A user whose stored password is the hash of "antiga".
void semearUsuario(const QString& AUsuario, const QString& AStatus = QStringLiteral("1"))
{
    // Deleting first lets every test reseed the same login, whatever an earlier row or run left
    // behind.
    testing::consulta()
        ->Params(QStringLiteral("U"), AUsuario)
        ->ExecuteSQL(QStringLiteral("delete from cad_usuario where USUARIO = :U"));
    // AStatus is stored as given: "1" for an active user and "0" for the inactive user in
    // filtroDeStatusEDesativar.
    testing::consulta()
        ->Params(QStringLiteral("U"), AUsuario)
        ->Params(QStringLiteral("S"), model::TModelLogin::HashSenha(QStringLiteral("antiga")))
        ->Params(QStringLiteral("T"), AStatus)
        ->ExecuteSQL(QStringLiteral(
            "insert into cad_usuario (USUARIO, SENHA, NOME_COMPLETO, FUNCAO, FUNCIONARIO, STATUS) "
            "values (:U, :S, 'Pessoa de Teste', 'Analista', 1, :T)"));
}

// selectAll makes the typed text replace whatever the box holds, and keyClicks sends real key
// events so the widget's edit signals fire as they would for a person typing.
void digitar(QWidget* AControle, const QString& ATexto)
{
    auto* e = qobject_cast<QLineEdit*>(AControle);
    QVERIFY(e);
    e->selectAll();
    QTest::keyClicks(e, ATexto);
}

// Opens the record page on the listed user named AUsuario.
void abrir(TViewUsuario& v, const QString& AUsuario)
{
    // The login is used as the search filter, and the check that follows needs exactly one row, so
    // seeded logins must be unique.
    testing::Ctl<QLineEdit>(&v, "edtPesquisa")->setText(AUsuario);
    QTest::mouseClick(testing::Ctl<QToolButton>(&v, "btnPesquisar"), Qt::LeftButton);
    QAbstractItemModel* m = testing::Ctl<QListView>(&v, "ListView")->model();
    QCOMPARE(m->rowCount(), 1);
    testing::Ctl<QListView>(&v, "ListView")->setCurrentIndex(m->index(0, 0));
    // Return on the current row opens the record, and the view must switch to the TabCadastro tab.
    QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
    QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControl")->currentWidget(),
             testing::Ctl<QWidget>(&v, "TabCadastro"));
}

// Runs AAcao, which opens the search dialog, and picks the row whose first line is ANome.
void escolherNaPesquisa(const std::function<void()>& AAcao, const QString& ANome)
{
    // AAcao blocks inside the modal search dialog's event loop, so a 20 ms timer is the only way
    // to act on it; escolheu makes the handler run once and lets the caller check afterwards that
    // the dialog was seen at all.
    bool escolheu = false;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<views::TViewPesquisa*>(QApplication::activeModalWidget());
        if (!d || escolheu || !d->isVisible())
            return;
        escolheu = true;
        auto* lista = d->findChild<QListView*>();
        // If several rows match, the last one stays current; if none matches, the row that was
        // current is kept.
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            if (lista->model()->index(r, 0).data().toString() == ANome)
                lista->setCurrentIndex(lista->model()->index(r, 0));
        d->Selecionar();
        // When Selecionar leaves the dialog open, reject closes it so that AAcao can return.
        if (d->isVisible())
            d->reject();
    });
    t.start();
    AAcao();
    QVERIFY(escolheu);
}

// Matches a substring in the title, question or body of any message shown so far, because a
// required-field message may appear in any of these.
bool mostrou(const core::TScriptedMessageDlg& ADlg, const QString& ATexto)
{
    for (const auto& m : ADlg.Shown())
        if (m.Title.contains(ATexto) || m.Question.contains(ATexto) || m.Body.contains(ATexto))
            return true;
    return false;
}

} // namespace

// FDir holds the configuration for the whole run; FMain is the main window handed to any view that
// asks for one.
class tst_ViewUsuario : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    std::unique_ptr<testing::MainTeste> FMain;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Connects the test database and keeps its files under the temporary directory.
        testing::conectar(FDir.path());
        FMain = std::make_unique<testing::MainTeste>();
        controllers::TJanelas janelas;
        // The factory returns FMain, so controllers that look up the main window get the test one.
        janelas.Main = [this]() -> controllers::iViewMain* { return FMain.get(); };
        controllers::RegistrarJanelas(std::move(janelas));
        // Without this registration, btnPermissoes could not build the TViewUsuarioPermissoes page
        // that the permissoes test opens.
        controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::UsuarioPermissao,
                                                            [] { return new TViewUsuarioPermissoes; });
    }
    void cleanupTestCase()
    {
        // Teardown runs in reverse order: the window factory is cleared before FMain is destroyed,
        // so no lookup can return a pointer to a deleted window.
        controllers::TControllerFormsByEvents::UnregisterForm(controllers::DetailKeys::UsuarioPermissao);
        controllers::RegistrarJanelas({});
        FMain.reset();
        config::TModelConfiguracao::SetDirectory(QString());
    }

    // A new user: every required box is checked, the password among them; what is typed is
    // stored as a one-way hash.
    void novoUsuario_data()
    {
        // An empty falta means the save must succeed; otherwise it holds the exact required-field
        // message expected.
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("funcionario");
        QTest::addColumn<QString>("falta");
        QTest::newRow("completo") << "Segr3do!" << true << QString();
        QTest::newRow("sem senha") << QString() << true << "O campo, Senha, precisa ser preenchido!";
        QTest::newRow("sem funcionário")
            << "Segr3do!" << false << "O campo, Funcionário, precisa ser preenchido!";
    }
    void novoUsuario()
    {
        QFETCH(QString, senha);
        QFETCH(bool, funcionario);
        QFETCH(QString, falta);
        const QString login = QStringLiteral("tst_novo");
        // Removing any leftover row means the empty-code check in the failure rows really shows
        // that this save stored nothing.
        testing::consulta()
            ->Params(QStringLiteral("U"), login)
            ->ExecuteSQL(QStringLiteral("delete from cad_usuario where USUARIO = :U"));
        core::TScriptedMessageDlg dlg;
        TViewUsuario v;
        v.show();
        // btnNovo starts a blank record in the edit state.
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnNovo"), Qt::LeftButton);
        QVERIFY(v.edtSenha->text().isEmpty());
        // A new user's password is required: no hint that blank keeps one.
        QVERIFY(v.edtSenha->placeholderText().isEmpty());
        digitar(v.Formulario().Controle(QStringLiteral("USUARIO")), login);
        digitar(v.Formulario().Controle(QStringLiteral("FUNCAO")), QStringLiteral("Analista"));
        // When funcionario is false, FUNCIONARIO and NOME_COMPLETO stay unset, which must produce
        // the "Funcionário" message.
        if (funcionario) {
            v.SetCampo(QStringLiteral("FUNCIONARIO"), 1);
            v.SetCampo(QStringLiteral("NOME_COMPLETO"), QStringLiteral("Pessoa de Teste"));
        }
        // The "sem senha" row types nothing and leaves the box empty.
        if (!senha.isEmpty())
            digitar(v.edtSenha, senha);
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnSalvar"), Qt::LeftButton);

        const QString guardada = senhaDe(login);
        // On success the stored value must differ from the typed text, carry the argon2id prefix
        // and still verify against it; new users are stored active.
        if (falta.isEmpty()) {
            QCOMPARE(dlg.Count(), 0);
            QVERIFY(guardada != senha);
            QVERIFY(guardada.startsWith(u"$argon2id$"));
            QVERIFY(model::TModelLogin::VerificaSenha(senha, guardada));
            QCOMPARE(testing::ValorSql(QStringLiteral("select STATUS from cad_usuario where USUARIO = :U"),
                                       {{QStringLiteral("U"), login}}),
                     QStringLiteral("1"));
        } else {
            // On failure the message must have been shown, no row saved, and the view left on the
            // record tab with the typing intact.
            QVERIFY2(mostrou(dlg, falta), qPrintable(falta));
            QVERIFY(codigoDe(login).isEmpty());
            QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControl")->currentWidget(),
                     testing::Ctl<QWidget>(&v, "TabCadastro"));
        }
    }

    // An existing user: the box is empty when opened and when edited; left empty it keeps the
    // stored password, typed it replaces it.
    void senhaDeUsuarioExistente_data()
    {
        QTest::addColumn<QString>("nova");
        QTest::newRow("caixa vazia mantém") << QString();
        QTest::newRow("senha digitada troca") << "Outra#42";
    }
    void senhaDeUsuarioExistente()
    {
        QFETCH(QString, nova);
        const QString login = QStringLiteral("tst_existente");
        // The seeded user's password is "antiga"; antes keeps its hash so an untouched save can be
        // compared byte for byte.
        semearUsuario(login);
        const QString antes = senhaDe(login);
        core::TScriptedMessageDlg dlg;
        TViewUsuario v;
        v.show();
        abrir(v, login);
        // The stored hash is never loaded into the box, so it is empty even before editing.
        QVERIFY(v.edtSenha->text().isEmpty());
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnEditar"), Qt::LeftButton);
        // btnEditar enables the record's edit layout, and the password box then shows the hint
        // that blank keeps the password.
        QVERIFY(testing::Ctl<QWidget>(&v, "LayoutCadastroEdit")->isEnabled());
        QVERIFY(v.edtSenha->text().isEmpty());
        QCOMPARE(v.edtSenha->placeholderText(), QStringLiteral("Em branco mantém a senha atual"));
        if (!nova.isEmpty())
            digitar(v.edtSenha, nova);
        // Picking the employee again keeps what was typed in the password box.
        v.SetCampo(QStringLiteral("FUNCIONARIO"), 1);
        // For the "caixa vazia mantém" row nova is empty, so the box must still be empty here.
        QCOMPARE(v.edtSenha->text(), nova);
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);

        const QString depois = senhaDe(login);
        if (nova.isEmpty()) {
            // A blank box must leave the stored hash exactly as it was.
            QCOMPARE(depois, antes);
        } else {
            // A typed password replaces the hash: the new text verifies and "antiga" no longer
            // does.
            QVERIFY(model::TModelLogin::VerificaSenha(nova, depois));
            QVERIFY(!model::TModelLogin::VerificaSenha(QStringLiteral("antiga"), depois));
        }
        // After saving, the box is emptied again, so the new password is not left on screen.
        QVERIFY(v.edtSenha->text().isEmpty());
    }

    // "Mudar senha" on the start page: the current password must match, the new one typed twice
    // the same; a refusal keeps the window open, a success stores the new password hashed.
    void mudarSenha_data()
    {
        // mensagem is the exact body of the single message expected from each attempt.
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("trocada") << "antiga"
                                 << "Nova#2026"
                                 << "Nova#2026"
                                 << "Senha alterada com sucesso!";
        QTest::newRow("senha atual errada") << "errada"
                                            << "Nova#2026"
                                            << "Nova#2026"
                                            << "A senha atual não confere.";
        QTest::newRow("repetição diferente") << "antiga"
                                             << "Nova#2026"
                                             << "Nova#2027"
                                             << "A confirmação não confere com a nova senha.";
        QTest::newRow("nova vazia") << "antiga"
                                    << ""
                                    << ""
                                    << "Informe a nova senha.";
    }
    void mudarSenha()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, repetida);
        QFETCH(QString, mensagem);
        const QString login = QStringLiteral("tst_muda_senha");
        semearUsuario(login);
        // The session's user code points at the seeded user, so the change is checked against that
        // row.
        core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                                core::TSessionStore::kKeyUserNameID, codigoDe(login));
        core::TScriptedMessageDlg dlg;
        // The expected outcome, worked for each row: "trocada" gives true; "senha atual errada"
        // fails the "antiga" check; "repetição diferente" has Nova#2026 against Nova#2027; "nova
        // vazia" fails the non-empty check.
        const bool trocada = nova == repetida && atual == QStringLiteral("antiga") && !nova.isEmpty();
        // A zero-delay timer fires once MudarSenha's modal window is running its own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            QVERIFY(janela);
            digitar(janela->findChild<QLineEdit*>(QStringLiteral("edtSenhaAtual")), atual);
            digitar(janela->findChild<QLineEdit*>(QStringLiteral("edtNovaSenha")), nova);
            digitar(janela->findChild<QLineEdit*>(QStringLiteral("edtConfirmaSenha")), repetida);
            janela->findChild<QPushButton*>(QStringLiteral("btnSalvarSenha"))->click();
            // A refusal leaves the window open with the typing; it is closed here.
            if (QWidget* aberta = QApplication::activeModalWidget()) {
                QVERIFY(!trocada);
                QCOMPARE(aberta->findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"))->text(), nova);
                aberta->findChild<QPushButton*>(QStringLiteral("btnCancelarSenha"))->click();
            }
        });
        // MudarSenha blocks until the window closes and returns true only when the password was
        // changed.
        QCOMPARE(views::MudarSenha(nullptr), trocada);
        // Both a refusal and a success show exactly one message.
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Body, mensagem);
        const QString guardada = senhaDe(login);
        // The stored value stays a hash either way: the new password after a change, "antiga"
        // after a refusal.
        QVERIFY(guardada.startsWith(u"$argon2id$"));
        QCOMPARE(model::TModelLogin::VerificaSenha(trocada ? nova : QStringLiteral("antiga"), guardada),
                 true);
    }

    // The employee picked in the search becomes the user's employee code and full name.
    void escolherFuncionario()
    {
        // Deleting first keeps the employee name unique, so the CODIGO lookup and the search pick
        // the same row.
        testing::consulta()->ExecuteSQL(
            QStringLiteral("delete from cad_funcionarios where NOME = 'Func Escolhido'"));
        testing::consulta()->ExecuteSQL(QStringLiteral(
            "insert into cad_funcionarios (NOME, CELULAR, STATUS) values ('Func Escolhido', '9', 1)"));
        const QString codigo = testing::ValorSql(
            QStringLiteral("select CODIGO from cad_funcionarios where NOME = 'Func Escolhido'"));
        semearUsuario(QStringLiteral("tst_func"));
        core::TScriptedMessageDlg dlg;
        TViewUsuario v;
        v.show();
        abrir(v, QStringLiteral("tst_func"));
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnEditar"), Qt::LeftButton);
        // recFuncionario opens the modal employee search, and escolherNaPesquisa picks the seeded
        // name in it.
        escolherNaPesquisa(
            [&] { QTest::mouseClick(testing::Ctl<QToolButton>(&v, "recFuncionario"), Qt::LeftButton); },
            QStringLiteral("Func Escolhido"));
        // The pick fills the record's dataset and the name label before anything is saved.
        QCOMPARE(v.Entidade()->DataSet()->FieldByName(QStringLiteral("FUNCIONARIO"))->AsString(), codigo);
        QCOMPARE(testing::Ctl<QLabel>(&v, "lblNomeFuncionario")->text(), QStringLiteral("Func Escolhido"));
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        // concat reads both columns in one query; an expected value looks like code|Func
        // Escolhido.
        QCOMPARE(testing::ValorSql(
                     QStringLiteral("select concat(FUNCIONARIO, '|', NOME_COMPLETO) from cad_usuario "
                                    "where USUARIO = 'tst_func'")),
                 codigo + QStringLiteral("|Func Escolhido"));
    }

    void filtroDeStatusEDesativar()
    {
        // The user is seeded inactive, so it only shows in the list with the status filter
        // unchecked.
        semearUsuario(QStringLiteral("tst_inativo"), QStringLiteral("0"));
        core::TScriptedMessageDlg dlg;
        TViewUsuario v;
        v.show();
        // abrir is not used because the filter must be switched before the search runs.
        testing::Ctl<QCheckBox>(&v, "chkStatus")->setChecked(false); // inactive users
        testing::Ctl<QLineEdit>(&v, "edtPesquisa")->setText(QStringLiteral("tst_inativo"));
        QTest::mouseClick(testing::Ctl<QToolButton>(&v, "btnPesquisar"), Qt::LeftButton);
        QCOMPARE(testing::Ctl<QListView>(&v, "ListView")->model()->rowCount(), 1);
        testing::Ctl<QListView>(&v, "ListView")
            ->setCurrentIndex(testing::Ctl<QListView>(&v, "ListView")->model()->index(0, 0));
        QTest::keyClick(testing::Ctl<QListView>(&v, "ListView"), Qt::Key_Return);
        // The record's status box reflects STATUS 0 as unchecked, with the label "Desativado".
        QVERIFY(!v.CheckBoxStatus()->isChecked());
        QCOMPARE(v.CheckBoxStatus()->text(), QStringLiteral("Desativado"));
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnEditar"), Qt::LeftButton);
        // Checking the box while editing reactivates the user; the save must store STATUS 1.
        v.CheckBoxStatus()->setChecked(true);
        QTest::mouseClick(testing::Ctl<QPushButton>(&v, "btnSalvar"), Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(testing::ValorSql(QStringLiteral("select STATUS from cad_usuario where USUARIO = :U"),
                                   {{QStringLiteral("U"), QStringLiteral("tst_inativo")}}),
                 QStringLiteral("1"));
    }

    // "Permissões" opens the detail page with both trees; edit, toggle, save replaces the rows;
    // cancel shows what is stored; "Voltar" closes the page.
    void permissoes()
    {
        const QString login = QStringLiteral("tst_permissoes");
        // The user starts with exactly one stored grant, acFaturamento, after any older rows are
        // deleted.
        semearUsuario(login);
        const QString codigo = codigoDe(login);
        testing::consulta()
            ->Params(QStringLiteral("U"), codigo)
            ->ExecuteSQL(QStringLiteral("delete from cad_usuarios_permissoes where ID_USUARIO = :U"));
        testing::consulta()
            ->Params(QStringLiteral("U"), codigo)
            ->ExecuteSQL(QStringLiteral(
                "insert into cad_usuarios_permissoes (ID_USUARIO, ACESSO) values (:U, 'acFaturamento')"));
        // group_concat ordered by ACESSO gives one comma-joined, sorted string, such as
        // "acContasPagar,acFaturamento", which is easy to compare.
        auto linhas = [&] {
            return testing::ValorSql(QStringLiteral("select group_concat(ACESSO order by ACESSO) from "
                                                    "cad_usuarios_permissoes where ID_USUARIO = :U"),
                                     {{QStringLiteral("U"), codigo}});
        };

        core::TScriptedMessageDlg dlg;
        TViewUsuario v;
        v.show();
        testing::Ctl<QLineEdit>(&v, "edtPesquisa")->setText(login);
        QTest::mouseClick(testing::Ctl<QToolButton>(&v, "btnPesquisar"), Qt::LeftButton);
        QCOMPARE(testing::Ctl<QListView>(&v, "ListView")->model()->rowCount(), 1);
        // The permissions button works from the list row alone; the record is never opened.
        QVERIFY(v.btnPermissoes->isEnabled());
        QTest::mouseClick(v.btnPermissoes, Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);

        // The detail page is created as a child of TabControlMain and made the current tab.
        auto* p = testing::Ctl<QTabWidget>(&v, "TabControlMain")->findChild<TViewUsuarioPermissoes*>();
        QVERIFY(p);
        QCOMPARE(p->IdUsuario(), codigo);
        // The page says whose permissions it edits.
        QVERIFY2(p->lblTitulo->text().contains(login), qPrintable(p->lblTitulo->text()));
        QVERIFY(testing::Ctl<QTabWidget>(&v, "TabControlMain")->currentWidget() !=
                testing::Ctl<QWidget>(&v, "TabItemMain"));
        QVERIFY(p->TvMenuPrincipal->model()->rowCount() > 0);
        QVERIFY(p->TvPermissoesMenuLateral->model()->rowCount() > 0);
        // The page opens read-only: the trees' layout and save are disabled until editing starts.
        QVERIFY(!p->lyPermissoes->isEnabled());
        QVERIFY(!p->acSalvar->isEnabled());

        // The stored grant shows; find the "Faturamento" action node and a node not granted.
        QAbstractItemModel* m = p->TvPermissoesMenuLateral->model();
        QModelIndex faturamento, contasPagar;
        // The action tree has two levels: categories at the top and action nodes under them.
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex cat = m->index(r, 0);
            for (int c = 0; c < m->rowCount(cat); ++c) {
                const QModelIndex i = m->index(c, 0, cat);
                if (i.data(controllers::TArvorePermissoesRole::Nome).toString() == u"acFaturamento")
                    faturamento = i;
                if (i.data(controllers::TArvorePermissoesRole::Nome).toString() == u"acContasPagar")
                    contasPagar = i;
            }
        }
        QVERIFY(faturamento.isValid() && contasPagar.isValid());
        // The stored grant shows as imgConcedido and an ungranted action as imgNaoConcedido.
        QCOMPARE(faturamento.data(controllers::TArvorePermissoesRole::Imagem).toInt(),
                 int(controllers::imgConcedido));
        QCOMPARE(contasPagar.data(controllers::TArvorePermissoesRole::Imagem).toInt(),
                 int(controllers::imgNaoConcedido));

        auto duploClique = [&](const QModelIndex& i) {
            p->TvPermissoesMenuLateral->setCurrentIndex(i);
            Q_EMIT p->TvPermissoesMenuLateral->doubleClicked(i);
        };
        // Outside edit mode a double click changes nothing.
        duploClique(contasPagar);
        QCOMPARE(contasPagar.data(controllers::TArvorePermissoesRole::Imagem).toInt(),
                 int(controllers::imgNaoConcedido));

        // Editing enables the tree and save/cancel, and disables edit and back so the page cannot
        // be left mid-edit.
        QTest::mouseClick(p->btnEditar, Qt::LeftButton);
        QVERIFY(p->lyPermissoes->isEnabled());
        QVERIFY(p->acSalvar->isEnabled() && p->acCancelar->isEnabled());
        QVERIFY(!p->acEditar->isEnabled() && !p->acVoltarForm->isEnabled());
        duploClique(contasPagar);
        QCOMPARE(contasPagar.data(controllers::TArvorePermissoesRole::Imagem).toInt(),
                 int(controllers::imgConcedido));
        // Saving writes the toggled grant next to the stored one and returns the page to
        // read-only.
        QTest::mouseClick(p->btnSalvar, Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        QVERIFY(!p->lyPermissoes->isEnabled());
        QVERIFY(p->acEditar->isEnabled() && p->acVoltarForm->isEnabled());
        QCOMPARE(linhas(), QStringLiteral("acContasPagar,acFaturamento"));

        // Cancel throws the toggles away.
        QTest::mouseClick(p->btnEditar, Qt::LeftButton);
        // Toggling acFaturamento off and then cancelling must leave the stored rows untouched.
        duploClique(faturamento);
        QTest::mouseClick(p->btnCancelar, Qt::LeftButton);
        QCOMPARE(linhas(), QStringLiteral("acContasPagar,acFaturamento"));
        // After cancel the tree is searched again by name instead of reusing the faturamento
        // index, and the node must show as granted again.
        bool concedido = false;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->rowCount(m->index(r, 0)); ++c) {
                const QModelIndex i = m->index(c, 0, m->index(r, 0));
                if (i.data(controllers::TArvorePermissoesRole::Nome).toString() == u"acFaturamento")
                    concedido = i.data(controllers::TArvorePermissoesRole::Imagem).toInt() ==
                                controllers::imgConcedido;
            }
        QVERIFY(concedido);

        // Back returns to the list tab and removes the page without any message.
        QTest::mouseClick(p->BtnVoltarForm, Qt::LeftButton);
        QCOMPARE(dlg.Count(), 0);
        QCOMPARE(testing::Ctl<QTabWidget>(&v, "TabControlMain")->currentWidget(),
                 testing::Ctl<QWidget>(&v, "TabItemMain"));
        // The page is gone only some time after the tab switches, so the check retries for up to
        // 2000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(
            !testing::Ctl<QTabWidget>(&v, "TabControlMain")->findChild<TViewUsuarioPermissoes*>(), 2000);
    }
};

QTEST_MAIN(tst_ViewUsuario)
#include "tst_view_usuario.moc"
