/*
 * Exercises the server-configuration screen from end to end. This covers its view and edit modes,
 * the values it reads from and writes to the configuration file, and its validation messages. It
 * also covers the pooler-name list fetched over HTTP, the modal opener, the key-file picker hook
 * and the pictures of the permission tree view. Before every test, init gives a fresh temporary
 * directory, used as base and configuration directory, and a scripted message dialog whose Count
 * and Shown tell which messages appeared. writeSettings and readSettings go through
 * TModelConfiguracao. child finds controls by object name, and PoolerList answers with fixed JSON
 * on a local port from its own thread.
 */
#include "config/TModelConfiguracao.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TervalisPaths.h"
#include "views/access/TViewArvorePermissoes.h"
#include "views/configuracao/TViewConfiguracaoServidor.h"

#include <httplib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace tervalis;
using views::TViewConfiguracaoServidor;

namespace {

// A stand-in pooler that only answers the list of pooler names.
struct PoolerList
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the handler runs on the server thread while the test reads the count on the
    // main thread.
    std::atomic<int> hits{0};
    PoolerList()
    {
        // Every POST path gets the same answer, three names joined by |, whatever the request body
        // holds.
        server.Post(R"(/.*)", [this](const httplib::Request&, httplib::Response& r) {
            ++hits;
            r.set_content(R"({"Result":"alfa|beta|gama"})", "application/json");
        });
        // Picks a free port on the loopback address; tests write this value as PoolerPort.
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server stops, so it runs on its own thread.
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to 200 × 10 ms, about 2 s, for the server to run; the constructor returns even
        // if it never does.
        for (int i = 0; i < 200 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~PoolerList()
    {
        // stop must come before join, since the listening thread returns only once the server
        // stops.
        server.stop();
        thread.join();
    }
};

using Settings = QMap<QString, QString>;

void writeSettings(const Settings& AValues)
{
    auto c = config::TModelConfiguracao::New();
    auto p = c->Params();
    for (auto it = AValues.begin(); it != AValues.end(); ++it) {
        const QString& k = it.key();
        const QString& v = it.value();
        // Each known key goes to its own setter. An unknown key hits QFAIL, which returns from
        // this function before Salvar, so nothing is written for that call.
        if (k == u"AuthOptions")
            p->AuthOptions(v);
        else if (k == u"Compression")
            p->Compression(v);
        else if (k == u"TokenType")
            p->TokenType(v);
        else if (k == u"TokenRequestType")
            p->TokenRequestType(v);
        else if (k == u"PoolerName")
            p->PoolerName(v);
        else if (k == u"PoolerPort")
            p->PoolerPort(v);
        else if (k == u"PoolerService")
            p->PoolerService(v);
        else if (k == u"UserName")
            p->UserName(v);
        else if (k == u"Password")
            p->Password(v);
        else if (k == u"TokenEvent")
            p->TokenEvent(v);
        else
            QFAIL(qPrintable(k));
    }
    c->Salvar();
}

config::iModelConfiguracaoParams::Ptr readSettings()
{
    // A new configuration object loads the file on every call, so a test sees what the screen
    // saved.
    return config::TModelConfiguracao::New()->Carregar()->Params();
}

template <typename T> T* child(QWidget* AScreen, const char* AName)
{
    T* w = AScreen->findChild<T*>(QString::fromLatin1(AName));
    if (!w)
        qFatal("no control %s", AName);
    return w;
}

} // namespace

class tst_views_configuracao_servidor : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;

    QString file() const { return config::TModelConfiguracao::FilePath(); }
    QStringList shown() const
    {
        QStringList out;
        for (const auto& r : FDlg->Shown())
            out.append(r.Body);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every test, so each one starts in an empty directory with no configuration
        // file.
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        core::SetBaseDirectory(FDir->path());
        config::TModelConfiguracao::SetDirectory(FDir->path());
        FDlg = std::make_unique<core::TScriptedMessageDlg>();
    }
    void cleanup()
    {
        // The dialog goes first, then the directory override is cleared.
        FDlg.reset();
        config::TModelConfiguracao::SetDirectory(QString());
    }

    void withoutFileOpensEmptyInViewMode()
    {
        // With no file, the screen opens in view mode: only acNovo is enabled, the edit area is
        // disabled, and both auth groups are hidden even though cbAuthOptions shows rdwAONone.
        TViewConfiguracaoServidor s;
        QCOMPARE(s.windowTitle(), QStringLiteral("Configuração do Servidor"));
        for (const char* n : {"edtPoolerPort", "edtPoolerService", "edtUserName", "edtPassword", "edtKey",
                              "edtToken", "edtGetTokenEvent", "edtGrantTokenEvent"})
            QVERIFY2(child<QLineEdit>(&s, n)->text().isEmpty(), n);
        QCOMPARE(child<QComboBox>(&s, "cbAuthOptions")->currentText(), QStringLiteral("rdwAONone"));
        QCOMPARE(child<QComboBox>(&s, "cbEncoding")->currentText(), QStringLiteral("esUtf8"));
        QCOMPARE(child<QComboBox>(&s, "cbTokenType")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(&s, "cbTokenRequestType")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(&s, "cbPoolerName")->count(), 0);
        QVERIFY(!child<QCheckBox>(&s, "ckCompression")->isChecked());
        QVERIFY(child<QWidget>(&s, "lyBasicAuth")->isHidden());
        QVERIFY(child<QWidget>(&s, "lyTokenAuth")->isHidden());
        QVERIFY(child<QAction>(&s, "acNovo")->isEnabled());
        QVERIFY(!child<QAction>(&s, "acEditar")->isEnabled());
        QVERIFY(!child<QAction>(&s, "acSalvar")->isEnabled());
        QVERIFY(!child<QWidget>(&s, "LayoutCadastroEdit")->isEnabled());

        // "Novo", then saving: the file exists from now on, "Editar" replaces "Novo".
        child<QAction>(&s, "acNovo")->trigger();
        QVERIFY(child<QWidget>(&s, "LayoutCadastroEdit")->isEnabled());
        QVERIFY(!child<QAction>(&s, "acNovo")->isEnabled());
        // Port, a single-space service and a token event are enough to save, with no message
        // shown. Afterwards the screen is back in view mode with Editar in place of Novo.
        child<QLineEdit>(&s, "edtPoolerPort")->setText(QStringLiteral("8082"));
        child<QLineEdit>(&s, "edtPoolerService")->setText(QStringLiteral(" "));
        child<QLineEdit>(&s, "edtGetTokenEvent")->setText(QStringLiteral("GetToken"));
        child<QAction>(&s, "acSalvar")->trigger();
        QCOMPARE(FDlg->Count(), 0);
        QVERIFY(!child<QWidget>(&s, "LayoutCadastroEdit")->isEnabled());
        QVERIFY(!child<QAction>(&s, "acNovo")->isEnabled());
        QVERIFY(child<QAction>(&s, "acEditar")->isEnabled());
        const auto p = readSettings();
        {
            QFile f(file()); // blanks pass and are written as typed
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The pattern allows an optional \r, so the check passes with either line ending.
            QVERIFY(QString::fromUtf8(f.readAll())
                        .contains(QRegularExpression(QStringLiteral("PoolerService= \\r?\\n"))));
        }
        QCOMPARE(p->PoolerName(), QString()); // the list was never filled
        QCOMPARE(p->TokenEvent(), QStringLiteral("GetToken"));
        // GrantCodeEvent reads back the value typed only into edtGetTokenEvent, and untouched
        // controls save False and rdwJWT.
        QCOMPARE(p->GrantCodeEvent(), QStringLiteral("GetToken"));
        QCOMPARE(p->Compression(), QStringLiteral("False"));
        QCOMPARE(p->TokenType(), QStringLiteral("rdwJWT"));
    }

    void storedListValuesRoundTrip_data()
    {
        // stored is written before the screen opens, and control, when not empty, names a combo
        // whose shown text must equal shownText. saved holds what must be read back after Editar
        // then Salvar.
        QTest::addColumn<Settings>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<Settings>("saved");
        QTest::newRow("token type and request type")
            << Settings{{QStringLiteral("TokenType"), QStringLiteral("rdwTS")},
                        {QStringLiteral("TokenRequestType"), QStringLiteral("rdwtRequest")}}
            << QStringLiteral("cbTokenRequestType") << QStringLiteral("rdwtRequest")
            << Settings{{QStringLiteral("TokenType"), QStringLiteral("rdwTS")},
                        {QStringLiteral("TokenRequestType"), QStringLiteral("rdwtRequest")}};
        // An unknown auth option and one with different letter case both show and save as
        // rdwAONone, so the match on load is exact.
        QTest::newRow("unknown auth option")
            << Settings{{QStringLiteral("AuthOptions"), QStringLiteral("rdwAOKerberos")}}
            << QStringLiteral("cbAuthOptions") << QStringLiteral("rdwAONone")
            << Settings{{QStringLiteral("AuthOptions"), QStringLiteral("rdwAONone")}};
        QTest::newRow("auth option case differs")
            << Settings{{QStringLiteral("AuthOptions"), QStringLiteral("rdwaobasic")}}
            << QStringLiteral("cbAuthOptions") << QStringLiteral("rdwAONone")
            << Settings{{QStringLiteral("AuthOptions"), QStringLiteral("rdwAONone")}};
        // Compression "1" and "TRUE" are saved back as "True", and "0" as "False".
        QTest::newRow("compression as a number")
            << Settings{{QStringLiteral("Compression"), QStringLiteral("1")}} << QString() << QString()
            << Settings{{QStringLiteral("Compression"), QStringLiteral("True")}};
        QTest::newRow("compression in capitals")
            << Settings{{QStringLiteral("Compression"), QStringLiteral("TRUE")}} << QString() << QString()
            << Settings{{QStringLiteral("Compression"), QStringLiteral("True")}};
        QTest::newRow("compression zero")
            << Settings{{QStringLiteral("Compression"), QStringLiteral("0")}} << QString() << QString()
            << Settings{{QStringLiteral("Compression"), QStringLiteral("False")}};
    }
    void storedListValuesRoundTrip()
    {
        QFETCH(Settings, stored);
        QFETCH(QString, control);
        QFETCH(QString, shownText);
        QFETCH(Settings, saved);
        Settings all = stored;
        // Port and service are added to every row so that Salvar passes validation, which refuses
        // either one empty.
        all.insert(QStringLiteral("PoolerPort"), QStringLiteral("8082"));
        all.insert(QStringLiteral("PoolerService"), QStringLiteral("127.0.0.1"));
        writeSettings(all);
        TViewConfiguracaoServidor s;
        if (!control.isEmpty())
            QCOMPARE(child<QComboBox>(&s, qPrintable(control))->currentText(), shownText);
        if (stored.contains(QStringLiteral("AuthOptions"))) {
            // The option fell back to rdwAONone, so neither auth group shows.
            QVERIFY(child<QWidget>(&s, "lyBasicAuth")->isHidden());
            QVERIFY(child<QWidget>(&s, "lyTokenAuth")->isHidden());
        }
        child<QAction>(&s, "acEditar")->trigger();
        child<QAction>(&s, "acSalvar")->trigger();
        QCOMPARE(shown(), QStringList());
        const auto p = readSettings();
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            // Any key not named here is read as Compression; the data uses only these four keys.
            const QString got = it.key() == u"TokenType"          ? p->TokenType()
                                : it.key() == u"TokenRequestType" ? p->TokenRequestType()
                                : it.key() == u"AuthOptions"      ? p->AuthOptions()
                                                                  : p->Compression();
            QCOMPARE(got, it.value());
        }
    }

    void authOptionShowsItsGroup_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("basic");
        QTest::addColumn<bool>("token");
        // Combo indices 0 to 3 stand for the options the row names give, in this order.
        QTest::newRow("rdwAONone") << 0 << false << false;
        QTest::newRow("rdwAOBasic") << 1 << true << false;
        QTest::newRow("rdwAOBearer") << 2 << false << true;
        QTest::newRow("rdwAOToken") << 3 << false << true;
    }
    void authOptionShowsItsGroup()
    {
        QFETCH(int, option);
        QFETCH(bool, basic);
        QFETCH(bool, token);
        TViewConfiguracaoServidor s;
        auto* cb = child<QComboBox>(&s, "cbAuthOptions");
        // 3 - option is never equal to option for 0 to 3: 0 starts at 3, 1 at 2, 2 at 1 and 3 at
        // 0.
        cb->setCurrentIndex(3 - option); // start elsewhere so that the change is real
        cb->setCurrentIndex(option);
        QCOMPARE(!child<QWidget>(&s, "lyBasicAuth")->isHidden(), basic);
        QCOMPARE(!child<QWidget>(&s, "lyTokenAuth")->isHidden(), token);
    }

    void validationRefusesAndKeepsEditing_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("noAuth");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("message");
        // Each row leaves exactly one thing wrong: an empty port, an empty service, or no auth
        // option (index -1).
        QTest::newRow("empty port") << QString() << QStringLiteral("127.0.0.1") << false
                                    << QStringLiteral("edtPoolerPort")
                                    << QStringLiteral("Porta do Servidor precisa ser preenchido.");
        QTest::newRow("empty service")
            << QStringLiteral("8082") << QString() << false << QStringLiteral("edtPoolerService")
            << QStringLiteral("IP do Servidor precisa ser preenchido.");
        QTest::newRow("no auth option")
            << QStringLiteral("8082") << QStringLiteral("h") << true << QStringLiteral("cbAuthOptions")
            << QStringLiteral("Selecione uma opção de autorização.");
    }
    void validationRefusesAndKeepsEditing()
    {
        QFETCH(QString, port);
        QFETCH(QString, service);
        QFETCH(bool, noAuth);
        QFETCH(QString, focused);
        QFETCH(QString, message);
        TViewConfiguracaoServidor s;
        // The window must be shown and active, or focusWidget would not tell which control the
        // refusal focused.
        s.show();
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        child<QAction>(&s, "acNovo")->trigger();
        child<QLineEdit>(&s, "edtPoolerPort")->setText(port);
        child<QLineEdit>(&s, "edtPoolerService")->setText(service);
        if (noAuth)
            child<QComboBox>(&s, "cbAuthOptions")->setCurrentIndex(-1);
        child<QAction>(&s, "acSalvar")->trigger();
        QCOMPARE(shown(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // A refused save writes no file, and the screen stays in edit mode with Salvar enabled.
        QVERIFY(!QFile::exists(file()));
        QVERIFY(child<QAction>(&s, "acSalvar")->isEnabled());
        QVERIFY(child<QWidget>(&s, "LayoutCadastroEdit")->isEnabled());
    }

    void searchingServersTwiceListsEachOnce()
    {
        PoolerList pooler;
        writeSettings({{QStringLiteral("PoolerPort"), QString::number(pooler.port)},
                       {QStringLiteral("PoolerService"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("PoolerName"), QStringLiteral("beta")},
                       {QStringLiteral("UserName"), QStringLiteral("u")},
                       {QStringLiteral("Password"), QStringLiteral("p")}});
        TViewConfiguracaoServidor s;
        auto* cb = child<QComboBox>(&s, "cbPoolerName");
        // Opening with a stored pooler already fetches the list once, and the stored "beta" is
        // selected.
        QCOMPARE(cb->count(), 3);
        QCOMPARE(cb->currentText(), QStringLiteral("beta"));
        child<QAction>(&s, "acEditar")->trigger();
        for (int i = 0; i < 2; ++i)
            child<QToolButton>(&s, "btnRecarregarPooler")->click();
        QCOMPARE(shown(), QStringList());
        // Three requests, one per fetch: the opening plus two reloads. The combo still holds three
        // names rather than duplicates, and the selection survives.
        QCOMPARE(pooler.hits.load(), 3);
        QStringList items;
        for (int i = 0; i < cb->count(); ++i)
            items.append(cb->itemText(i));
        QCOMPARE(items,
                 (QStringList{QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("gama")}));
        QCOMPARE(cb->currentText(), QStringLiteral("beta"));
        QVERIFY(child<QAction>(&s, "acSalvar")->isEnabled()); // the mode does not change
    }

    // First fill: host and port typed, list fetched (the file is written first), a name picked, saved.
    void firstFillOfTheServerList()
    {
        PoolerList pooler;
        TViewConfiguracaoServidor s;
        child<QAction>(&s, "acNovo")->trigger();
        child<QLineEdit>(&s, "edtPoolerPort")->setText(QString::number(pooler.port));
        child<QLineEdit>(&s, "edtPoolerService")->setText(QStringLiteral("127.0.0.1"));
        // Index 1 is the Basic option, paired with user name and password.
        child<QComboBox>(&s, "cbAuthOptions")->setCurrentIndex(1);
        child<QLineEdit>(&s, "edtUserName")->setText(QStringLiteral("u"));
        child<QLineEdit>(&s, "edtPassword")->setText(QStringLiteral("p"));
        child<QToolButton>(&s, "btnRecarregarPooler")->click();
        QVERIFY(QFile::exists(file()));
        // The list fetch wrote the file before asking, yet PoolerName is still empty there, and
        // the combo takes the first name, alfa.
        QCOMPARE(readSettings()->PoolerName(), QString());
        auto* cb = child<QComboBox>(&s, "cbPoolerName");
        QCOMPARE(cb->currentText(), QStringLiteral("alfa"));
        // Index 2 of alfa|beta|gama is gama, which the save must store.
        cb->setCurrentIndex(2);
        child<QAction>(&s, "acSalvar")->trigger();
        QCOMPARE(shown(), QStringList());
        QCOMPARE(readSettings()->PoolerName(), QStringLiteral("gama"));
        QVERIFY(config::TModelConfiguracao::New()->VerificaPooler());
    }

    void unreachableServerStopsTheOpening()
    {
        // The inner scope binds a port and then stops its server, so nothing listens there when
        // the dialog tries to load the list.
        int closedPort = 0;
        {
            PoolerList gone;
            closedPort = gone.port;
        }
        writeSettings({{QStringLiteral("PoolerPort"), QString::number(closedPort)},
                       {QStringLiteral("PoolerService"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("PoolerName"), QStringLiteral("beta")},
                       {QStringLiteral("UserName"), QStringLiteral("u")},
                       {QStringLiteral("Password"), QStringLiteral("p")}});
        // ShowModalDialog returns false after exactly one message, the load error with the
        // server's reply appended.
        QVERIFY(!TViewConfiguracaoServidor::ShowModalDialog());
        QCOMPARE(FDlg->Count(), 1);
        QVERIFY2(
            shown().first().startsWith(QStringLiteral("Erro ao carregar servidores. Retorno do Servidor: ")),
            qPrintable(shown().first()));
    }

    void modalDialogReturnsWhenClosed()
    {
        int seen = 0;
        QTimer closer;
        closer.setInterval(20);
        // Every 20 ms the timer closes whatever modal widget is active, counting it only when it
        // contains the screen. seen equal to 1 means the screen appeared once and closed on first
        // sight.
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (w->findChild<TViewConfiguracaoServidor*>())
                    ++seen;
                w->close();
            }
        });
        closer.start();
        // The 10-second single shot closes any modal left open, so the test cannot hang.
        QTimer::singleShot(10000, [] { // bound: never wait for ever
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        // With no configuration file in this fresh directory, closing the dialog still makes
        // ShowModalDialog return true.
        QVERIFY(TViewConfiguracaoServidor::ShowModalDialog());
        QCOMPARE(seen, 1);
    }

    void keyFilePickerFillsThePath_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("expected");
        // An empty string from the picker stands for a cancel and must leave the old path in
        // place.
        QTest::newRow("chosen") << QStringLiteral("/srv/chaves/cliente.Key")
                                << QStringLiteral("/srv/chaves/cliente.Key");
        QTest::newRow("cancelled") << QString() << QStringLiteral("antigo");
    }
    void keyFilePickerFillsThePath()
    {
        QFETCH(QString, picked);
        QFETCH(QString, expected);
        QString filter;
        // SetKeyFilePicker returns the picker it replaced. The test lambda records the filter and
        // returns picked.
        const auto previous =
            TViewConfiguracaoServidor::SetKeyFilePicker([&](QWidget*, const QString& AFilter) {
                filter = AFilter;
                return picked;
            });
        TViewConfiguracaoServidor s;
        child<QAction>(&s, "acNovo")->trigger(); // the picker lies in the edit area
        child<QLineEdit>(&s, "edtKey")->setText(QStringLiteral("antigo"));
        child<QToolButton>(&s, "btnPesquisaKey")->click();
        // Restored before any comparison, so a failing QCOMPARE cannot leave the test picker
        // installed for later tests.
        TViewConfiguracaoServidor::SetKeyFilePicker(previous);
        QCOMPARE(child<QLineEdit>(&s, "edtKey")->text(), expected);
        // The filter text is compared literally.
        QCOMPARE(filter, QStringLiteral("Aquivo Key (*.Key)"));
    }

    void enterMovesToTheNextField()
    {
        TViewConfiguracaoServidor s;
        s.show();
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        child<QAction>(&s, "acNovo")->trigger();
        auto* port = child<QLineEdit>(&s, "edtPoolerPort");
        port->setFocus();
        // Return in edtPoolerPort moves focus to edtPoolerService and leaves the port text empty.
        QTest::keyClick(port, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&s, "edtPoolerService"));
        QCOMPARE(port->text(), QString());
    }

    // "Editar" pressed again leaves edit mode without saving; "Cancelar" drops the entries.
    void modeSwitchAndCancel()
    {
        writeSettings({{QStringLiteral("PoolerPort"), QStringLiteral("8082")},
                       {QStringLiteral("PoolerService"), QStringLiteral("h")}});
        TViewConfiguracaoServidor s;
        auto* port = child<QLineEdit>(&s, "edtPoolerPort");
        child<QAction>(&s, "acEditar")->trigger();
        port->setText(QStringLiteral("9999"));
        // A second Editar leaves edit mode, and the file still holds 8082, so nothing was saved.
        child<QAction>(&s, "acEditar")->trigger();
        QVERIFY(!child<QWidget>(&s, "LayoutCadastroEdit")->isEnabled());
        QCOMPARE(readSettings()->PoolerPort(), QStringLiteral("8082"));
        child<QAction>(&s, "acEditar")->trigger();
        // Cancelar brings back 8082 even though 9999 had been typed earlier and never saved, and
        // the screen returns to view mode.
        child<QAction>(&s, "acCancelar")->trigger();
        QCOMPARE(port->text(), QStringLiteral("8082"));
        QVERIFY(!child<QAction>(&s, "acSalvar")->isEnabled());
        QVERIFY(child<QAction>(&s, "acEditar")->isEnabled());
    }

    void permissionTreeViewDrawsThreePictures()
    {
        views::TViewArvorePermissoes tree(QStringLiteral("Menu Principal"));
        auto* item = new QStandardItem(QStringLiteral("Cadastro"));
        // Image data is stored as an int under the Imagem role, the same way the access trees
        // store it.
        item->setData(int(controllers::imgCompleto), controllers::TArvorePermissoesRole::Imagem);
        auto* sub = new QStandardItem(QStringLiteral("Matriz"));
        sub->setData(int(controllers::imgNaoConcedido), controllers::TArvorePermissoesRole::Imagem);
        item->appendRow(sub);
        tree.Arvore()->appendRow(item);
        tree.Arvore()->Expandir();
        QVERIFY(tree.isExpanded(item->index()));
        // Only neighbouring pictures are compared: 0 with 1 and 1 with 2.
        QVERIFY(views::TViewArvorePermissoes::Imagem(0).pixmap(16).toImage() !=
                views::TViewArvorePermissoes::Imagem(1).pixmap(16).toImage());
        QVERIFY(views::TViewArvorePermissoes::Imagem(1).pixmap(16).toImage() !=
                views::TViewArvorePermissoes::Imagem(2).pixmap(16).toImage());
        QStyleOptionViewItem opt;
        opt.initFrom(&tree);
        // The delegate must give every row the fixed height kAlturaItem.
        QCOMPARE(tree.itemDelegate()->sizeHint(opt, sub->index()).height(),
                 views::TViewArvorePermissoes::kAlturaItem);
    }
};

QTEST_MAIN(tst_views_configuracao_servidor)
#include "tst_views_configuracao_servidor.moc"
