#include "PoolerParado.h"
#include "config/PoolerClient.h"
#include "config/PoolerSession.h"
#include "config/TModelConfiguracao.h"
#include "core/EAbortTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "fixtures/PoolerProcess.h"
#include "model/search/TModelPesquisaFactory.h"
#include "views/main/TEsperaJanela.h"
#include "views/search/TViewPesquisa.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tervalis;
using views::TEsperaJanela;

namespace {

// Counts the paints a widget gets.
class TContaPinturas final : public QObject
{
public:
    int Pinturas = 0;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++Pinturas;
        return false;
    }
};

// The busy state shows over whichever window the user is in.
template <typename T> T* visivel(const char* AName)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(AName) && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

} // namespace

class tst_ShellEspera : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    std::unique_ptr<testing::TPoolerParado> FPooler;
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;

    void configurar(int ALimiteSegundos)
    {
        config::TModelConfiguracao::New()
            ->Params()
            ->AuthOptions(QStringLiteral("rdwAONone"))
            ->Compression(QStringLiteral("False"))
            ->Encoding(QStringLiteral("esUtf8"))
            ->PoolerService(QStringLiteral("127.0.0.1"))
            ->PoolerPort(QString::number(FPooler->Porta()))
            ->PoolerName(QStringLiteral("tervalis"))
            ->UserName(QStringLiteral("laboratorio"))
            ->Password(QStringLiteral("x"))
            ->RequestTimeout(QString::number(ALimiteSegundos))
            ->End()
            ->Salvar();
    }

    // The client search as a screen opens it; showing it runs the search.
    static std::unique_ptr<views::TViewPesquisa> pesquisaDeClientes()
    {
        auto view = std::make_unique<views::TViewPesquisa>();
        view->FactoryPesquisa(model::TModelPesquisaFactory::New());
        view->TipoPesquisa(model::TTipoPesquisa::PClientes);
        view->Titulo(QStringLiteral("Pesquisa de Clientes"));
        view->ParamStatus(model::TParamStatus::sInativo, QStringLiteral("0"));
        return view;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        config::TModelConfiguracao::SetDirectory(FDir.path());
        FPooler = std::make_unique<testing::TPoolerParado>();
        QVERIFY(FPooler->Porta() > 0);
        FDlg = std::make_unique<core::TScriptedMessageDlg>(true);
        TEsperaJanela::Instalar();
    }
    void cleanupTestCase()
    {
        core::InstalarEspera(nullptr);
        FDlg.reset();
        config::TModelConfiguracao::SetDirectory(QString());
    }
    void init() { FDlg->Clear(); }

    // The window stays alive while the search waits; "Cancelar" ends the wait at once, silently,
    // and nothing is listed. A real mouse reaches the window first, which hands the click on.
    void cancelarEncerraAEspera_data()
    {
        QTest::addColumn<bool>("pelaJanela");
        QTest::newRow("clique no botao") << false;
        QTest::newRow("clique do mouse pela janela") << true;
    }
    void cancelarEncerraAEspera()
    {
        QFETCH(bool, pelaJanela);
        const auto clicar = [pelaJanela](QWidget* AWidget) {
            if (!pelaJanela) {
                QTest::mouseClick(AWidget, Qt::LeftButton);
                return;
            }
            QWidget* janela = AWidget->window();
            QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {},
                              AWidget->mapTo(janela, AWidget->rect().center()));
        };
        configurar(30);
        const int paradosAntes = FPooler->Parados;
        auto view = pesquisaDeClientes();
        auto* lista = view->findChild<QListView*>(QStringLiteral("ListView"));
        QVERIFY(lista);
        // The window behind the search, already on screen, must keep repainting.
        QWidget principal;
        principal.resize(800, 600);
        QPushButton outroBotao(QStringLiteral("Salvar"), &principal);
        int outrosCliques = 0;
        connect(&outroBotao, &QPushButton::clicked, this, [&] { ++outrosCliques; });
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        TContaPinturas pinturas;
        principal.installEventFilter(&pinturas);

        int batidas = 0;
        QTimer relogio;
        relogio.setInterval(20);
        connect(&relogio, &QTimer::timeout, this, [&] {
            ++batidas;
            principal.update(); // a repaint only happens if events are processed
        });
        relogio.start();

        bool aguardeVisto = false;
        bool cancelarAntesDaHora = false;
        bool cancelado = false;
        int pinturasAntes = 0;
        QTimer::singleShot(TEsperaJanela::kAvisoMs + 300, this, [&] {
            auto* texto = visivel<QLabel>("lblAguarde");
            aguardeVisto = visivel<QWidget>(TEsperaJanela::kNomePainel) && texto &&
                           texto->text() == u"Aguarde…" && QApplication::overrideCursor() &&
                           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            cancelarAntesDaHora = visivel<QPushButton>(TEsperaJanela::kNomeCancelar);
            pinturasAntes = pinturas.Pinturas;
        });
        // As soon as "Cancelar" shows (polled: a loaded machine shows it a little late).
        QTimer vigia;
        vigia.setInterval(100);
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto* botao = visivel<QPushButton>(TEsperaJanela::kNomeCancelar);
            if (!botao)
                return;
            vigia.stop();
            // A click elsewhere is held back; the button takes it.
            clicar(&outroBotao);
            QTest::keyClick(&outroBotao, Qt::Key_Space);
            clicar(botao);
            cancelado = true;
        });
        vigia.start();

        QElapsedTimer decorrido;
        decorrido.start();
        view->show();
        const qint64 ms = decorrido.elapsed();
        relogio.stop();

        QVERIFY(aguardeVisto);
        QVERIFY(!cancelarAntesDaHora);
        QVERIFY(cancelado);
        QCOMPARE(outrosCliques, 0);
        QVERIFY2(ms < TEsperaJanela::kCancelarMs + 1500, qPrintable(QString::number(ms)));
        // Every 20 ms for over three seconds: far more than a frozen window could show.
        QVERIFY2(batidas > 50, qPrintable(QString::number(batidas)));
        QVERIFY(pinturas.Pinturas > pinturasAntes);
        QCOMPARE(FPooler->Parados, paradosAntes + 1);
        QCOMPARE(lista->model()->rowCount(), 0);
        QCOMPARE(FDlg->Count(), 0); // a cancel is not an error
        QVERIFY(!visivel<QWidget>(TEsperaJanela::kNomePainel));
        QVERIFY(!QApplication::overrideCursor());
    }

    // Left alone, the wait ends at the configured limit with a clear message, not a success.
    void limiteEncerraAEspera()
    {
        const int limite = 2;
        configurar(limite);
        const int parados = FPooler->Parados;
        auto view = pesquisaDeClientes();
        QElapsedTimer decorrido;
        decorrido.start();
        view->show();
        const qint64 ms = decorrido.elapsed();
        QVERIFY2(ms <= limite * 1000 + 1000, qPrintable(QString::number(ms)));
        QVERIFY2(ms >= limite * 1000 - 100, qPrintable(QString::number(ms)));
        QCOMPARE(FPooler->Parados, parados + 1);
        QCOMPARE(view->findChild<QListView*>(QStringLiteral("ListView"))->model()->rowCount(), 0);
        QCOMPARE(FDlg->Count(), 1);
        QVERIFY2(FDlg->Shown().at(0).Body.contains(QStringLiteral("tempo esgotado")) &&
                     FDlg->Shown().at(0).Body.contains(QStringLiteral("limite de 2 s")),
                 qPrintable(FDlg->Shown().at(0).Body));
    }

    // Against a real pooler the calls run on the waiter's thread and come back with their
    // results; a transaction keeps its handle across them (rolled back, then committed).
    void transacaoComPoolerReal()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PoolerProcess& pooler = testing::sharedPooler(options);
        config::PoolerSettings s;
        s.host = pooler.host();
        s.port = pooler.port();
        s.poolerName = pooler.poolerName();
        s.auth = config::AuthMode::Basic;
        s.user = pooler.user();
        s.password = pooler.password();
        config::PoolerSession session(std::make_shared<config::PoolerClient>(s));
        const auto contar = [&] {
            return session
                .Open(QStringLiteral("select count(*) from cad_matriz where DESCRICAO = 'Espera'"), {})
                .rows.at(0)
                .at(0)
                .toLongLong();
        };
        const qint64 antes = contar();
        const QString inserir = QStringLiteral("insert into cad_matriz (DESCRICAO) values ('Espera')");
        session.Begin();
        QCOMPARE(session.Execute(inserir, {}).affectedRows, 1u);
        QCOMPARE(contar(), antes + 1); // seen inside the transaction
        session.Rollback();
        QCOMPARE(contar(), antes);
        session.Begin();
        session.Execute(inserir, {});
        session.Commit();
        QCOMPARE(contar(), antes + 1);
        QCOMPARE(FDlg->Count(), 0);
    }

    // A request made from a timer while another waits on the same connection is refused
    // cleanly, and the first one can still be cancelled.
    void segundaRequisicaoNaMesmaConexao()
    {
        config::PoolerSettings s;
        s.host = "127.0.0.1";
        s.port = FPooler->Porta();
        s.poolerName = "tervalis";
        s.readTimeoutMs = 20000;
        config::PoolerClient client(s);
        QWidget janela;
        janela.resize(400, 300);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QString recusa;
        QTimer::singleShot(200, this, [&] {
            try {
                client.Execute({});
            } catch (const config::PoolerClientError& e) {
                recusa = QString::fromUtf8(e.what());
            }
        });
        // "Cancelar" is pressed as soon as it shows (on a loaded machine it shows later than its
        // nominal delay after this point).
        QTimer cancelar;
        cancelar.setInterval(100);
        connect(&cancelar, &QTimer::timeout, this, [&cancelar] {
            if (auto* botao = visivel<QPushButton>(TEsperaJanela::kNomeCancelar)) {
                cancelar.stop();
                QTest::mouseClick(botao, Qt::LeftButton);
            }
        });
        cancelar.start();
        protocol::StatementRequest r;
        r.sql = "select 1";
        QVERIFY_THROWS_EXCEPTION(core::EAbortTervalis, client.Query(r));
        QVERIFY2(recusa.contains(QStringLiteral("requisição anterior")), qPrintable(recusa));
        // The abandoned request keeps its own connection; the client itself is ready again.
        QVERIFY(!client.Poolers().empty());
    }
};

QTEST_MAIN(tst_ShellEspera)
#include "tst_shell_espera.moc"
