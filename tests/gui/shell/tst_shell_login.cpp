/*
 * Drives the login window end to end against a shared pooler fixture loaded with demo data.
 * initTestCase points the base and configuration directories at a temporary folder and registers a
 * bare placeholder widget for every form key. It also writes a complete connection config and
 * inserts test users: one whose password is stored in the older encrypted form, and two whose user
 * names differ only in case. Each test builds a login window, types credentials through
 * typeAndEnter, then checks the global ViewMain and TervalisViewLogin pointers, the recorded
 * message dialogs, the session store and database rows. init rewrites the config before every test
 * and cleanup deletes both windows, so no test depends on what an earlier one left behind.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "config/TModelCriptografia.h"
#include "controllers/TControllerForms.h"
#include "controllers/TControllerUpdate.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/access/TModelLogin.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using views::TervalisViewLogin;
using views::TTervalisViewLogin;
using views::TViewMain;
using views::ViewMain;

namespace {

// The messages shown, for a failure's text.
QString mensagens(const tervalis::core::TScriptedMessageDlg& ADlg)
{
    // Formats each recorded message as "Title: Body", one per line, so a failing QVERIFY2 prints
    // what the user would have seen; gives an empty string when nothing was shown.
    QStringList out;
    for (const auto& m : ADlg.Shown())
        out << m.Title + QStringLiteral(": ") + m.Body;
    return out.join(u'\n');
}

// Delivers pending deleteLater requests in three passes, so deletions posted while an earlier pass
// runs are also carried out before the caller checks guarded pointers.
void flushDeletes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using testing::ExecutarSql;
using testing::ValorSql;

// Inserts an active user (STATUS 1) with the password already in its stored form; the caller picks
// that form, which is how one row gets a hash and another the older encrypted value.
void insertUser(const QString& AUsuario, const QString& ASenhaArmazenada, const QString& ANome)
{
    ExecutarSql(QStringLiteral(
                    "insert into cad_usuario (USUARIO, SENHA, NOME_COMPLETO, STATUS) values (:U, :S, :N, 1)"),
                {{QStringLiteral("U"), AUsuario},
                 {QStringLiteral("S"), ASenhaArmazenada},
                 {QStringLiteral("N"), ANome}});
}

} // namespace

class tst_ShellLogin : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Points at the process-wide pooler returned by sharedPooler; the test takes its address but
    // never deletes it.
    testing::PoolerProcess* FPooler = nullptr;
    // Administrator password reported by the fixture; every admin login in these tests types it.
    QString FAdminSenha;

    // Writes the config file from the fixture's host, port and credentials. AOmit names one of
    // "PoolerName", "UserName" or "Password" to save as empty, which is how configCheck produces
    // an incomplete config; any other value, including the default empty one, writes every key.
    void writeConfig(const QString& AOmit = QString())
    {
        QFile::remove(config::TModelConfiguracao::FilePath());
        const auto configuracao = config::TModelConfiguracao::New();
        configuracao->Params()
            ->AuthOptions(QStringLiteral("rdwAOBasic"))
            ->Encoding(QStringLiteral("esUtf8"))
            ->Compression(QStringLiteral("False"))
            ->PoolerService(QString::fromStdString(FPooler->host()))
            ->PoolerPort(QString::number(FPooler->port()))
            ->PoolerName(AOmit == u"PoolerName" ? QString() : QString::fromStdString(FPooler->poolerName()))
            ->UserName(AOmit == u"UserName" ? QString() : QString::fromStdString(FPooler->user()))
            ->Password(AOmit == u"Password" ? QString() : QString::fromStdString(FPooler->password()))
            ->End()
            ->Salvar();
    }
    // Deletes both windows through their guarded pointers, where deleting a null pointer does
    // nothing, so either may already be gone. The flush that follows lets the next test start with
    // both pointers null.
    static void closeWindows()
    {
        delete ViewMain.data();
        delete TervalisViewLogin.data();
        flushDeletes();
    }
    // Shows the window straight away because the tests check visibility, focus and layout state
    // that only make sense on a shown window.
    static TTervalisViewLogin* newLogin()
    {
        auto* w = new TTervalisViewLogin;
        w->show();
        return w;
    }
    // Sets both line edits directly and clicks the login button. The flush lets windows scheduled
    // for deletion during the login be destroyed before the caller checks the global pointers.
    static void typeAndEnter(TTervalisViewLogin* AWindow, const QString& AUsuario, const QString& ASenha)
    {
        AWindow->findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setText(AUsuario);
        AWindow->findChild<QLineEdit*>(QStringLiteral("edtSenha"))->setText(ASenha);
        QTest::mouseClick(AWindow->findChild<QPushButton*>(QStringLiteral("recbtnLogin")), Qt::LeftButton);
        flushDeletes();
    }
    // Looks up an action in the main window's action list by objectName and returns nullptr when
    // none matches; ViewMain must already exist.
    static QAction* action(const QString& AName)
    {
        for (QAction* a : ViewMain->ActionListMenu())
            if (a->objectName() == AName)
                return a;
        return nullptr;
    }

private Q_SLOTS:
    // FPooler must be set before writeConfig runs, since writeConfig reads the fixture's host,
    // port and credentials through it.
    void initTestCase()
    {
        core::SetBaseDirectory(FDir.path());
        config::TModelConfiguracao::SetDirectory(FDir.path());
        qunsetenv(controllers::TControllerUpdate::kFeedEnvironment);
        views::RegistrarViews();
        // Every form key gets a widget titled with the key that holds a "RecBackgroud" child, so
        // whatever the main window opens after login finds a form without real screens.
        for (const QString& key : controllers::FormKeys::All())
            controllers::TControllerForms::RegisterForm(key, [key] {
                auto* form = new QWidget;
                form->setWindowTitle(key);
                (new QWidget(form))->setObjectName(QStringLiteral("RecBackgroud"));
                return form;
            });
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        FPooler = &testing::sharedPooler(options);
        FAdminSenha = QString::fromStdString(FPooler->adminPassword());
        writeConfig();
        // maria's stored hash is of "Segredo1"; the credentials test shows that typing "segredo1"
        // is refused.
        insertUser(QStringLiteral("maria"), model::TModelLogin::HashSenha(QStringLiteral("Segredo1")),
                   QStringLiteral("Maria Souza"));
        // "dup" and "DUP" share a password; the credentials row that logs in as "Dup" expects the
        // first row's full name.
        insertUser(QStringLiteral("dup"), model::TModelLogin::HashSenha(QStringLiteral("Igual123")),
                   QStringLiteral("Primeiro Dup"));
        insertUser(QStringLiteral("DUP"), model::TModelLogin::HashSenha(QStringLiteral("Igual123")),
                   QStringLiteral("Segundo Dup"));
        // antigo's password goes through TModelCriptografia instead of HashSenha, giving the
        // non-hash form that legacyPasswordUpgraded expects to be rewritten at login.
        insertUser(QStringLiteral("antigo"),
                   config::TModelCriptografia::New()->Cryptography(QStringLiteral("Velha123")),
                   QStringLiteral("Usuário Antigo"));
    }
    // Restores a complete config before each test, since configCheck and configFixedBySettings
    // remove the file or blank a key.
    void init() { writeConfig(); }
    void cleanup() { closeWindows(); }
    // Clears the configuration directory once all tests have run, before FDir and its folder go
    // away.
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // No file, or one without a key the connection needs: no way to log in.
    void configCheck_data()
    {
        // omit is either "arquivo", meaning delete the file, or the key that writeConfig leaves
        // empty; ok says whether the login controls should show.
        QTest::addColumn<QString>("omit");
        QTest::addColumn<bool>("ok");
        QTest::newRow("sem arquivo") << "arquivo" << false;
        QTest::newRow("sem UserName") << "UserName" << false;
        QTest::newRow("sem Password") << "Password" << false;
        QTest::newRow("sem PoolerName") << "PoolerName" << false;
        QTest::newRow("completo") << QString() << true;
    }
    void configCheck()
    {
        QFETCH(QString, omit);
        QFETCH(bool, ok);
        if (omit == u"arquivo")
            QFile::remove(config::TModelConfiguracao::FilePath());
        else
            writeConfig(omit);
        auto* w = newLogin();
        QCOMPARE(w->windowTitle(), QStringLiteral("Login"));
        // Exactly one of the two areas shows: the login button when the config is usable, and the
        // information panel otherwise.
        QCOMPARE(!w->findChild<QWidget*>(QStringLiteral("lyBtnLogin"))->isHidden(), ok);
        QCOMPARE(!w->findChild<QWidget*>(QStringLiteral("LyInfoConfig"))->isHidden(), !ok);
        if (!ok)
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("txtInformacao"))->text(),
                     QStringLiteral("Sistema sem conexão com o servidor. Verifique as configurações!"));
        // The version label is checked in every row, whether or not the config is usable.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("txtVersao"))->text(),
                 QStringLiteral("Versão: 1.0.0.0"));
    }

    // The settings button checks again when the settings screen returns: no restart needed.
    void configFixedBySettings()
    {
        QFile::remove(config::TModelConfiguracao::FilePath());
        auto* w = newLogin();
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("lyBtnLogin"))->isHidden());
        int opened = 0;
        // Stands in for the settings screen: it counts how often it is opened, checks that the
        // login window is its parent, and writes a complete config as saving would.
        TTervalisViewLogin::RegistrarConfiguracaoServidor([&](QWidget* AParent) {
            ++opened;
            QCOMPARE(AParent, static_cast<QWidget*>(w));
            writeConfig(); // what saving on the settings screen does
        });
        w->findChild<QToolButton*>(QStringLiteral("imgConfiguracao"))->click();
        // Clears the hook with an empty function so no later test runs this lambda, whose captures
        // refer to this test's locals.
        TTervalisViewLogin::RegistrarConfiguracaoServidor({});
        QCOMPARE(opened, 1);
        // Once the hook returns, the same login window checks the config again and shows the login
        // button; no new window is created.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("lyBtnLogin"))->isHidden());
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("LyInfoConfig"))->isHidden());
    }

    void emptyFields_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        // Each row leaves the user, the password or both empty.
        QTest::newRow("sem usuario") << ""
                                     << "x";
        QTest::newRow("sem senha") << "admin"
                                   << "";
        QTest::newRow("nada") << ""
                              << "";
    }
    void emptyFields()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        // Records the messages shown while it lives; exactly one warning is expected.
        core::TScriptedMessageDlg dlg;
        auto* w = newLogin();
        typeAndEnter(w, usuario, senha);
        QCOMPARE(dlg.Count(), 1);
        QCOMPARE(dlg.Shown().first().Body, QStringLiteral("Usuário e Senha precisa ser preenchido!"));
        // An empty field stops the login before any main window exists, and the login window stays
        // open.
        QVERIFY(ViewMain.isNull());
        QVERIFY(!TervalisViewLogin.isNull());
    }

    void credentials_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        // An empty nome means the login must be refused; otherwise it is the full name the main
        // window should show.
        QTest::addColumn<QString>("nome"); // empty: refused
        // Rows pair case-insensitive user names with case-sensitive passwords: "ADMIN" and "Maria"
        // succeed, while a password with its case changed fails.
        QTest::newRow("admin em maiusculas") << "ADMIN"
                                             << "*admin*"
                                             << "Administrador do Sistema";
        QTest::newRow("senha com outra caixa") << "admin"
                                               << "*ADMIN*" << QString();
        QTest::newRow("maria") << "Maria"
                               << "Segredo1"
                               << "Maria Souza";
        QTest::newRow("maria senha minuscula") << "maria"
                                               << "segredo1" << QString();
        QTest::newRow("usuario inexistente") << "ninguem"
                                             << "Segredo1" << QString();
        QTest::newRow("dois com o mesmo nome") << "Dup"
                                               << "Igual123"
                                               << "Primeiro Dup";
    }
    void credentials()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, nome);
        // The placeholders are resolved here because the admin password is only known from the
        // fixture. "*ADMIN*" flips its case: for "abc1", toUpper gives "ABC1", which differs, so
        // "ABC1" is typed.
        if (senha == u"*admin*")
            senha = FAdminSenha;
        else if (senha == u"*ADMIN*")
            senha = FAdminSenha.toUpper() == FAdminSenha ? FAdminSenha.toLower() : FAdminSenha.toUpper();
        // Clears the session so the UserName and UserNameID read below come only from this login.
        core::TSessionStore::Instance().Clear();
        core::TScriptedMessageDlg dlg;
        auto* w = newLogin();
        typeAndEnter(w, usuario, senha);
        if (nome.isEmpty()) {
            QCOMPARE(dlg.Count(), 1);
            QCOMPARE(dlg.Shown().first().Title, QStringLiteral("Login"));
            QCOMPARE(dlg.Shown().first().Body,
                     QStringLiteral("Usuário ou senha INVÁLIDOS. Tente novamente!"));
            QVERIFY(!TervalisViewLogin.isNull());
            QVERIFY(TervalisViewLogin->isVisible());
            // The hidden main window stays for the next attempt; the typed values stay.
            QVERIFY(!ViewMain.isNull());
            QVERIFY(!ViewMain->isVisible());
            // The typed password is still in its field after the refusal.
            QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edtSenha"))->text(), senha);
            return;
        }
        QVERIFY2(dlg.Count() == 0, qPrintable(mensagens(dlg)));
        QVERIFY(TervalisViewLogin.isNull());
        QVERIFY(!ViewMain.isNull());
        QVERIFY(ViewMain->isVisible());
        QCOMPARE(ViewMain->findChild<QLabel*>(QStringLiteral("txtUsuario"))->text(), nome);
        auto& store = core::TSessionStore::Instance();
        // The session keeps the full name under UserName and, under UserNameID, the CODIGO of the
        // row that logged in; looking that row up must give the same name. For "Dup" this shows
        // which of the two matching rows was chosen.
        QCOMPARE(store.GetItem(QStringLiteral("Login"), QStringLiteral("UserName")), nome);
        const QString code = store.GetItem(QStringLiteral("Login"), QStringLiteral("UserNameID"));
        QCOMPARE(ValorSql(QStringLiteral("select NOME_COMPLETO from cad_usuario where CODIGO = :C"),
                          {{QStringLiteral("C"), code}}),
                 nome);
    }

    // Permissions reach the main window: the administrator sees his menus and actions, a user
    // without rows sees none.
    void permissions()
    {
        core::TScriptedMessageDlg dlg;
        // The administrator gets acPropostaComercial enabled and the mnBancos menu visible.
        typeAndEnter(newLogin(), QStringLiteral("admin"), FAdminSenha);
        QVERIFY(!ViewMain.isNull());
        QVERIFY(action(QStringLiteral("acPropostaComercial"))->isEnabled());
        QVERIFY(ViewMain->MainMenu()->findChild<QAction*>(QStringLiteral("mnBancos"))->isVisible());
        // Logs off and flushes so the admin's main window is destroyed before maria logs in
        // through the login window that log-off shows.
        ViewMain->PMSistemaLogoffClick();
        flushDeletes();
        typeAndEnter(TervalisViewLogin, QStringLiteral("maria"), QStringLiteral("Segredo1"));
        QVERIFY(!ViewMain.isNull());
        QVERIFY(!action(QStringLiteral("acPropostaComercial"))->isEnabled());
        QVERIFY(!ViewMain->MainMenu()->findChild<QAction*>(QStringLiteral("mnBancos"))->isVisible());
        QVERIFY2(dlg.Count() == 0, qPrintable(mensagens(dlg)));
    }

    // A password still in the old scrambled form logs in once and is then stored as a hash.
    void legacyPasswordUpgraded()
    {
        core::TScriptedMessageDlg dlg;
        // The same query reads antigo's stored password before and after the login.
        const QString select = QStringLiteral("select SENHA from cad_usuario where USUARIO = :U");
        // Precondition: the row starts out in the old, non-hash form.
        QVERIFY(
            !model::TModelLogin::IsHash(ValorSql(select, {{QStringLiteral("U"), QStringLiteral("antigo")}})));
        typeAndEnter(newLogin(), QStringLiteral("antigo"), QStringLiteral("Velha123"));
        QVERIFY(!ViewMain.isNull() && ViewMain->isVisible());
        const QString stored = ValorSql(select, {{QStringLiteral("U"), QStringLiteral("antigo")}});
        // After one successful login the stored value is an argon2id hash that still verifies
        // against the same password.
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QVERIFY(model::TModelLogin::VerificaSenha(QStringLiteral("Velha123"), stored));
        // Logs in a second time with the same password to show that the rewritten hash is
        // accepted.
        closeWindows();
        typeAndEnter(newLogin(), QStringLiteral("antigo"), QStringLiteral("Velha123"));
        QVERIFY(!ViewMain.isNull() && ViewMain->isVisible());
        QVERIFY2(dlg.Count() == 0, qPrintable(mensagens(dlg)));
    }

    // Enter in the user field moves on; Enter in the password field logs in.
    void enterKeys()
    {
        core::TScriptedMessageDlg dlg;
        auto* w = newLogin();
        // The window must be active before key events reach the focused field; QTRY then waits
        // until focus lands on the user field.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 5000));
        auto* usuario = w->findChild<QLineEdit*>(QStringLiteral("edtUsuario"));
        auto* senha = w->findChild<QLineEdit*>(QStringLiteral("edtSenha"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(usuario), 5000);
        QTest::keyClicks(usuario, QStringLiteral("maria"));
        // Return in the user field only moves focus to the password field; no login happens, so
        // ViewMain is still null.
        QTest::keyClick(usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(senha));
        QVERIFY(ViewMain.isNull());
        QTest::keyClicks(senha, QStringLiteral("Segredo1"));
        QTest::keyClick(senha, Qt::Key_Return);
        flushDeletes();
        QVERIFY(!ViewMain.isNull() && ViewMain->isVisible());
        QVERIFY(TervalisViewLogin.isNull());
        QVERIFY2(dlg.Count() == 0, qPrintable(mensagens(dlg)));
    }

    // Log-off with three screens open closes them, keeps "Inicio" and returns to the login window;
    // the next user's name is shown.
    void logOffAndAnotherUser()
    {
        core::TScriptedMessageDlg dlg;
        typeAndEnter(newLogin(), QStringLiteral("admin"), FAdminSenha);
        QVERIFY(!ViewMain.isNull());
        // Opens three screens; with the home tab that makes four tabs.
        auto forms = ViewMain->ControllerForms();
        forms->Bancos();
        forms->Parametro();
        forms->ConfiguracaoServidor();
        QTabWidget* tabs = ViewMain->TabControlForms();
        QCOMPARE(tabs->count(), 4);
        // Guarded pointers to the three forms, used after the flush to show that log-off destroyed
        // each of them.
        QList<QPointer<QWidget>> screens = {forms->GetForm(controllers::FormKeys::Bancos),
                                            forms->GetForm(controllers::FormKeys::Parametro),
                                            forms->GetForm(controllers::FormKeys::ConfiguracaoServidor)};
        // Keeps a separate guarded pointer because ViewMain is null as soon as log-off returns,
        // while the old window still awaits deletion.
        QPointer<TViewMain> main = ViewMain.data();
        main->PMSistemaLogoffClick();
        // Checked before the flush, while the old main window and its tab widget still exist: only
        // "TabHome" is left.
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("TabHome"));
        QVERIFY(ViewMain.isNull());
        QVERIFY(!TervalisViewLogin.isNull());
        QVERIFY(TervalisViewLogin->isVisible());
        flushDeletes();
        // After the flush the old main window and all three screens are gone.
        QVERIFY(main.isNull());
        for (const auto& s : screens)
            QVERIFY(s.isNull());

        // An upper-case user name logs in, and the new main window starts with only its home tab.
        typeAndEnter(TervalisViewLogin, QStringLiteral("MARIA"), QStringLiteral("Segredo1"));
        QVERIFY(!ViewMain.isNull());
        QCOMPARE(ViewMain->findChild<QLabel*>(QStringLiteral("txtUsuario"))->text(),
                 QStringLiteral("Maria Souza"));
        QCOMPARE(ViewMain->TabControlForms()->count(), 1);
        // The session's UserNameID resolves to the row stored in lower case as "maria".
        const QString code =
            core::TSessionStore::Instance().GetItem(QStringLiteral("Login"), QStringLiteral("UserNameID"));
        QCOMPARE(ValorSql(QStringLiteral("select USUARIO from cad_usuario where CODIGO = :C"),
                          {{QStringLiteral("C"), code}}),
                 QStringLiteral("maria"));
        QVERIFY2(dlg.Count() == 0, qPrintable(mensagens(dlg)));
    }
};

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    // Keeps the event loop running when the login and main windows close one after another during
    // the tests.
    app.setQuitOnLastWindowClosed(false);
    // One TScriptedMessageDlg exists for the whole run, including tests that create none of their
    // own.
    core::TScriptedMessageDlg dlg;
    tst_ShellLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_login.moc"
