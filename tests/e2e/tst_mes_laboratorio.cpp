// A laboratory's month, driven only through the windows a user sees: the administrator creates an
// operator, the operator logs in and registers a client, a proposal, a request, an expedition, the
// billing, a settlement, a transfer, and prints the documents on the way. At the end the database
// and the printed documents are checked.
//
// CTest runs it offscreen against its own pooler and database (demo data). scripts/demo-month runs
// the same executable for people, with these settings:
//   TERVALIS_MES_PASSO_MS   pause between steps (the windows stay visible while it lasts)
//   TERVALIS_MES_SAIDA      folder that keeps the PDFs (otherwise a temporary one)
//   TERVALIS_MES_FOTOS      folder for screenshots of the key screens (mes-*.png)
//   TERVALIS_MES_POOLER     host:port of a running pooler instead of starting one, with
//   TERVALIS_MES_POOLER_NOME, TERVALIS_MES_POOLER_USUARIO, TERVALIS_MES_POOLER_SENHA_ARQUIVO and
//   TERVALIS_MES_ADMIN_SENHA_ARQUIVO (the files scripts/run keeps in run/)

// The walk is written with plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerLogin.h"
#include "controllers/TControllerUpdate.h"
#include "controllers/TControllerUpdateFinanceiro.h"
#include "controllers/access/TModelControleAcessoArvore.h"
#include "core/Money.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/lookups/TBrasilAPIClient.h"
#include "reports/engine/ReportDialogs.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"
#include "views/main/TViewStyle.h"
#include "views/search/TViewPesquisa.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <httplib.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

using namespace tervalis;

namespace {

// A step of the walk that went wrong: the walk stops with this text.
struct Falha : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A failed step throws Falha. mes catches it and reports it through QFAIL, and modal rethrows one
// raised inside its answer once the dialog has closed.
void exigir(bool ACondicao, const QString& ATexto)
{
    if (!ACondicao)
        throw Falha(ATexto.toStdString());
}

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Maps each base table of the current database to its row count. initTestCase takes it before the
// walk and linhasGravadas after, and the two are compared as deltas.
std::map<QString, qint64> contagens()
{
    std::map<QString, qint64> out;
    for (const QString& t : LinhasSql("select table_name from information_schema.tables where table_schema = "
                                      "database() and table_type = 'BASE TABLE'"))
        out[t.toLower()] = ValorSql("select count(*) from `" + t + "`").toLongLong();
    return out;
}

// The fake CNPJ service: the look-up runs on the UI thread and waits for the answer, so the fake
// answers from a thread of its own.
class ServicoCnpj
{
public:
    // Answers GET /api/cnpj/v1/<anything> with a fixed JSON company whose razao_social is
    // ARazaoSocial. It records the part after v1/ of each request.
    explicit ServicoCnpj(const QString& ARazaoSocial)
    {
        const std::string razao = ARazaoSocial.toStdString();
        FServidor.Get(
            R"(/api/cnpj/v1/(.+))", [this, razao](const httplib::Request& r, httplib::Response& res) {
                {
                    // The handler runs on the server's thread while Pedidos is read from the
                    // test's thread, so both take FMutex.
                    std::lock_guard lock(FMutex);
                    FPedidos.push_back(r.matches[1]);
                }
                res.set_content(
                    R"({"cnpj":"11444777000161","razao_social":")" + razao +
                        R"(",)"
                        R"("nome_fantasia":"Aguas Claras","ddd_telefone_1":"3132105500",)"
                        R"("logradouro":"RUA DOS INCONFIDENTES","numero":"870","bairro":"FUNCIONARIOS",)"
                        R"("cep":"30140120","municipio":"BELO HORIZONTE","uf":"MG","complemento":"SALA 4"})",
                    "application/json");
            });
        // A free loopback port is chosen, and Url builds the base address from it.
        FPorta = FServidor.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServidor.listen_after_bind(); });
        // Waits until the server is listening, so the first look-up cannot arrive before it.
        while (!FServidor.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~ServicoCnpj()
    {
        // stop ends listen_after_bind on the server thread, and the join then waits for that
        // thread.
        FServidor.stop();
        FThread.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(FPorta); }
    // Returns a copy taken under the lock.
    std::vector<std::string> Pedidos()
    {
        std::lock_guard lock(FMutex);
        return FPedidos;
    }

private:
    httplib::Server FServidor;
    int FPorta = 0;
    std::thread FThread;
    std::mutex FMutex;
    std::vector<std::string> FPedidos;
};

// Returns empty when the file cannot be opened. The text is trimmed so a trailing newline does not
// become part of a password.
QString lerArquivo(const QString& ACaminho)
{
    QFile f(ACaminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Gets a PDF's text from pdftotext -layout on stdout. If the tool cannot start or has not finished
// within 30 s, the text is empty, which fails every contains check in documentos.
QString textoPdf(const QString& ACaminho)
{
    QProcess p;
    p.start("pdftotext", {"-layout", ACaminho, "-"});
    if (!p.waitForFinished(30000)) {
        p.kill();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_MesLaboratorio : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FSaida, FFotos;
    // Pause used by passo, in milliseconds; 0 when TERVALIS_MES_PASSO_MS is unset.
    int FPassoMs = 0;
    // Set only when the test starts its own pooler. documentos checks it to decide whether the
    // listing's totals belong to the walk alone.
    std::unique_ptr<testing::PoolerProcess> FPooler;
    QString FAdminSenha;
    std::unique_ptr<ServicoCnpj> FCnpj;
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // Row counts per table before the walk, taken with contagens.
    std::map<QString, qint64> FAntes;
    QMap<QString, QString> FSaldosAntes; // account code -> balance before the walk
    QString FSufixo;                     // keeps numbers unique when a demo runs twice
    // Set only at the end of mes, when no step failed and the guard closed no modal. The later
    // checks are skipped otherwise.
    bool FCaminhou = false;
    // Due date of the first instalment, 45 days before today.
    QDate FPrimeiroVencimento;

    // Names the walk creates.
    QString FLogin, FSenha, FNumProposta, FNumSolicitacao, FNfse, FRazao;
    // dinheiro reads only movements whose CODIGO is higher than this one.
    QString FUltimaTransacao; // the last movement before the walk

    // --- What a user sees ------------------------------------------------------------------

    void passo(const QString& ATexto, const QString& AFoto = QString())
    {
        // Each step is logged and pending events run. With FPassoMs set, the walk also pauses so
        // the windows can be watched.
        qInfo().noquote() << "Passo:" << ATexto;
        QCoreApplication::processEvents();
        if (FPassoMs > 0)
            QTest::qWait(FPassoMs);
        // A screenshot is taken only when both a name and TERVALIS_MES_FOTOS are given. It shows
        // the active modal window, else the main window, else the login window.
        if (!AFoto.isEmpty() && !FFotos.isEmpty()) {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                w = views::ViewMain ? static_cast<QWidget*>(views::ViewMain.data())
                                    : static_cast<QWidget*>(views::TervalisViewLogin.data());
            if (w)
                w->grab().save(QDir(FFotos).filePath("mes-" + AFoto + ".png"));
        }
    }

    static views::TViewMain* principal()
    {
        // Fails the walk when the main window is closed, for example after logoff.
        exigir(views::ViewMain, "a janela principal não está aberta");
        return views::ViewMain.data();
    }

    // The main window's tab of the screen in front.
    static QWidget* aba()
    {
        // Tab 0 is the home tab, which counts as no screen being open.
        QWidget* w = principal()->TabControlForms()->currentWidget();
        exigir(w && w != principal()->TabHome(), "nenhuma tela aberta");
        return w;
    }

    // The page the user looks at: the innermost detail page open in the screen in front.
    static QWidget* pagina()
    {
        QWidget* w = aba();
        // Follows nested TabControlMain widgets for up to six levels. When the current page is
        // TabItemMain it is returned at once. A current detail page with no TabControlMain inside
        // is returned on the next level.
        for (int nivel = 0; nivel < 6; ++nivel) {
            auto* paginas = w->findChild<QTabWidget*>("TabControlMain");
            if (!paginas)
                return w;
            QWidget* atual = paginas->currentWidget();
            if (atual->objectName() == u"TabItemMain")
                return atual;
            w = atual;
        }
        return w;
    }

    template <class T> static T* ctl(const QString& ANome, QWidget* AOnde = nullptr)
    {
        // Looks under the current page unless another place is given; findChild searches every
        // level below it.
        QWidget* onde = AOnde ? AOnde : pagina();
        T* c = onde->findChild<T*>(ANome);
        if (!c) // some screens name a field's box after the field with "edt" before it
            c = onde->findChild<T*>("edt" + ANome);
        // The failure lists the named widgets found there, leaving out Qt's qt_ internals, so the
        // report shows which names exist.
        if (!c) {
            QStringList nomes;
            for (QWidget* w : onde->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                    nomes << w->objectName();
            throw Falha(QString("controle não encontrado: " + ANome + " em " + onde->objectName() +
                                " (há: " + nomes.join(' ') + ")")
                            .toStdString());
        }
        return c;
    }

    static void clicar(const QString& ANome, QWidget* AOnde = nullptr)
    {
        auto* b = ctl<QAbstractButton>(ANome, AOnde);
        // A disabled button fails the walk rather than being clicked without effect.
        exigir(b->isEnabled(), "botão desabilitado: " + ANome);
        if (qobject_cast<QCheckBox*>(b))
            b->click(); // a wide box takes the click on its text, not at its middle
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }

    static void digitar(const QString& ANome, const QString& ATexto, QWidget* AOnde = nullptr)
    {
        auto* e = ctl<QLineEdit>(ANome, AOnde);
        // Focus and selectAll make the typing replace whatever the box held.
        e->setFocus();
        e->selectAll();
        bool ascii = true;
        for (QChar c : ATexto)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(e, ATexto);
        else
            e->insert(ATexto);       // the key simulator knows ASCII only
        Q_EMIT e->editingFinished(); // leaving the box; focus moves are unreliable offscreen
    }

    // Opens a screen from the main window's menu, as the user does; only granted entries show.
    void menu(const QString& AEntrada)
    {
        // If several actions carry the name, the last one found is used.
        QAction* acao = nullptr;
        for (QAction* a : principal()->menuBar()->findChildren<QAction*>())
            if (a->objectName() == AEntrada)
                acao = a;
        exigir(acao, "entrada de menu inexistente: " + AEntrada);
        // An entry that exists but is hidden or disabled means the user was not granted it.
        exigir(acao->isVisible() && acao->isEnabled(), "entrada de menu não concedida: " + AEntrada);
        // The screen done with is closed by its tab's button first, as a tidy user does.
        QTabWidget* abas = principal()->TabControlForms();
        // Closes every open screen from the last tab down to index 1, keeping the home tab at 0.
        // Going backwards keeps the remaining indexes valid while tabs disappear.
        for (int i = abas->count() - 1; i > 0; --i)
            if (auto* fechar = abas->tabBar()->tabButton(i, QTabBar::RightSide))
                QTest::mouseClick(qobject_cast<QAbstractButton*>(fechar), Qt::LeftButton);
        // Three rounds of DeferredDelete also let deleteLater calls queued by the first deletions
        // run before the tab count is checked.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        exigir(abas->count() == 1, "uma aba não fechou");
        acao->trigger();
        // Pending events run so the new screen is in place before the window's width is measured.
        QCoreApplication::processEvents();
        // Every screen of the month fits a 1440-pixel laptop monitor.
        const int largura = principal()->minimumSizeHint().width();
        exigir(largura <= 1440, QStringLiteral("%1 exige %2 pixels de largura").arg(AEntrada).arg(largura));
    }

    // The lines of the list the user looks at.
    static QStringList lista(QWidget* AOnde = nullptr)
    {
        // Every row of the page's list, each joined as linha does it.
        auto* l = ctl<QListView>("ListView", AOnde);
        QStringList out;
        for (int r = 0; r < l->model()->rowCount(); ++r)
            out << linha(l->model(), r);
        return out;
    }

    // A list line as the user reads it: the record's values, whatever column the delegate shows.
    static QString linha(QAbstractItemModel* AModelo, int ALinha)
    {
        QStringList t;
        // All columns are joined with '|', so a search text such as |1/3| matches only a column
        // whose whole value is 1/3.
        for (int c = 0; c < AModelo->columnCount(); ++c)
            t << AModelo->index(ALinha, c).data().toString();
        return t.join(u'|');
    }

    // Selects the list line whose text contains ATexto.
    static void selecionar(const QString& ATexto, QWidget* AOnde = nullptr)
    {
        auto* l = ctl<QListView>("ListView", AOnde);
        // The first row containing the text is selected. processEvents lets the current-change
        // handlers run before the next step.
        for (int r = 0; r < l->model()->rowCount(); ++r)
            if (linha(l->model(), r).contains(ATexto)) {
                l->setCurrentIndex(l->model()->index(r, 0));
                QCoreApplication::processEvents();
                return;
            }
        throw Falha(QString("não está na lista: " + ATexto + " (há: " + lista(AOnde).join(" / ") + ")")
                        .toStdString());
    }

    static void pesquisarLista(const QString& ATexto, QWidget* AOnde = nullptr)
    {
        auto* e = ctl<QLineEdit>("edtPesquisa", AOnde);
        // The filter text is set and Return pressed, as a user starts a search.
        e->setText(ATexto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Runs AAcao, which opens a modal window of class T, and answers it with AResposta. A modal
    // window still open after a while is closed, so a fault never hangs the walk.
    template <class T>
    bool modal(const std::function<void()>& AAcao, const std::function<void(T*)>& AResposta,
               const QString& ANome = QString())
    {
        // AAcao blocks while the modal runs its own event loop. The 20 ms timer still fires inside
        // that loop, finds the window and answers it.
        bool respondeu = false;
        QString erro;
        QTimer t;
        QElapsedTimer relogio;
        relogio.start();
        t.setInterval(20);
        // A failure thrown by the answer is kept as text and rethrown by exigir after AAcao
        // returns, because an exception may not cross Qt's event loop.
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            auto* d = qobject_cast<T*>(w);
            // When ANome is given, a modal of class T with another object name is not answered;
            // imprimir uses this to answer only ReportPreview.
            if (d && !ANome.isEmpty() && d->objectName() != ANome)
                d = nullptr;
            // respondeu keeps the answer from running more than once.
            if (d && !respondeu && d->isVisible()) {
                respondeu = true;
                try {
                    AResposta(d);
                } catch (const std::exception& e) {
                    erro = QString::fromStdString(e.what());
                }
                // If the answer left the window open, it is closed so AAcao can return.
                if (d->isVisible())
                    d->close();
            } else if (relogio.elapsed() > 20000 && w) {
                w->close();
            }
        });
        t.start();
        AAcao();
        t.stop();
        exigir(erro.isEmpty(), erro);
        // false means the expected window never showed; callers turn that into a failure.
        return respondeu;
    }

    // Presses a record page's search button and picks the item whose first line is ANome.
    void pesquisar(const QString& ACampo, const QString& ANome, const QString& AFiltro = QString())
    {
        // A name starting with rec is already a button name. Any other is a field name, so
        // COD_MATRIZ becomes btnPesquisaCOD_MATRIZ.
        const QString botao = ACampo.startsWith(u"rec") ? ACampo : "btnPesquisa" + ACampo;
        const bool abriu = modal<views::TViewPesquisa>(
            [&] { clicar(botao); },
            [&](views::TViewPesquisa* d) {
                // The optional filter is applied first; operadorExpede uses it to narrow the
                // solicitation search to one number.
                if (!AFiltro.isEmpty()) {
                    d->findChild<QLineEdit*>()->setText(AFiltro);
                    d->Pesquisar();
                }
                auto* l = d->findChild<QListView*>();
                QStringList vistos;
                bool achou = false;
                for (int r = 0; r < l->model()->rowCount(); ++r) {
                    const QString t = l->model()->index(r, 0).data().toString();
                    vistos << t;
                    // Only the first row whose first column equals ANome exactly is selected. The
                    // rows seen are reported when none matches.
                    if (t == ANome && !achou) {
                        l->setCurrentIndex(l->model()->index(r, 0));
                        achou = true;
                    }
                }
                exigir(achou, "a pesquisa não oferece " + ANome + " (oferece: " + vistos.join(", ") + ")");
                // Half a step's pause lets a watcher see the chosen row before Selecionar.
                if (FPassoMs > 0)
                    QTest::qWait(FPassoMs / 2);
                d->Selecionar();
            });
        exigir(abriu, "a pesquisa não abriu: " + botao);
    }

    // Prints through the preview: "Exportar PDF" into AArquivo, then "Fechar".
    QString imprimir(const QString& ABotao, const QString& AArquivo, QWidget* AOnde = nullptr)
    {
        const QString caminho = QDir(FSaida).filePath(AArquivo);
        // The old file is removed first, so the size check below proves this run wrote it.
        QFile::remove(caminho);
        // The save-file dialog is replaced by a hook that returns the fixed path; the previous
        // hook is put back afterwards.
        const auto anterior =
            reports::SetSaveFileNameHook([caminho](QWidget*, const QString&) { return caminho; });
        const bool abriu =
            modal<QDialog>([&] { clicar(ABotao, AOnde); },
                           [&](QDialog* d) {
                               // The screenshot is named after the file, so FO047.pdf gives
                               // mes-fo047.png.
                               passo("pré-visualização de " + AArquivo,
                                     AArquivo.section(u'.', 0, 0).toLower().replace(u' ', u'-'));
                               auto* exportar = d->findChild<QAction*>("actExportarPDF");
                               exigir(exportar, "a pré-visualização não tem Exportar PDF");
                               exportar->trigger();
                               d->findChild<QAction*>("actFechar")->trigger();
                           },
                           "ReportPreview");
        reports::SetSaveFileNameHook(anterior);
        exigir(abriu, "a pré-visualização não abriu: " + ABotao);
        // A missing or empty file fails the walk.
        exigir(QFileInfo(caminho).size() > 0, "o PDF não foi gravado: " + caminho);
        semErros(ABotao);
        return caminho;
    }

    // No error message since the last check; returns what was shown and forgets it.
    QList<core::MessageDlgRequest> semErros(const QString& AOnde)
    {
        // Messages shown since the last Clear are logged and forgotten, and any with the Error
        // icon fails the step. Logging comes first, so the log holds every message even when one
        // fails.
        const auto vistos = FDlg->Shown();
        FDlg->Clear();
        for (const auto& m : vistos)
            qInfo().noquote() << "Mensagem:" << m.Title << "/" << m.Question << "/" << m.Body;
        for (const auto& m : vistos)
            exigir(m.Icon != core::TMsgIcon::Error,
                   AOnde + ": erro mostrado: " + m.Title + " / " + m.Question + " / " + m.Body);
        return vistos;
    }

    void esperarMensagem(const QString& AOnde, const QString& ACorpo)
    {
        QElapsedTimer relogio;
        relogio.start();
        // Polls every 20 ms, for up to 30 s, for a message whose body contains ACorpo. When found,
        // the collected messages are checked and cleared with semErros.
        while (relogio.elapsed() < 30000) {
            for (const auto& m : FDlg->Shown())
                if (m.Body.contains(ACorpo)) {
                    semErros(AOnde);
                    return;
                }
            QTest::qWait(20);
        }
        // On timeout the failure lists every body shown.
        QStringList vistos;
        for (const auto& m : FDlg->Shown())
            vistos << m.Body;
        throw Falha(QString(AOnde + ": esperava a mensagem \"" + ACorpo + "\", vistas: " + vistos.join(" | "))
                        .toStdString());
    }

    void login(const QString& AUsuario, const QString& ASenha)
    {
        auto* janela = views::TervalisViewLogin.data();
        exigir(janela, "a janela de login não está aberta");
        janela->show();
        // The fields are filled directly rather than typed.
        ctl<QLineEdit>("edtUsuario", janela)->setText(AUsuario);
        ctl<QLineEdit>("edtSenha", janela)->setText(ASenha);
        // Only the administrator's login gets a screenshot.
        passo("login de " + AUsuario, AUsuario == u"admin" ? "login" : QString());
        QTest::mouseClick(ctl<QPushButton>("recbtnLogin", janela), Qt::LeftButton);
        // Posted deletions are run before the messages and the main window are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        semErros("login de " + AUsuario);
        exigir(views::ViewMain && views::ViewMain->isVisible(),
               "a janela principal não abriu para " + AUsuario);
    }

    void logoff()
    {
        QToolButton* sair = nullptr;
        // The LogOff button is found by its text, and the last match is clicked.
        for (auto* b : principal()->findChildren<QToolButton*>())
            if (b->text() == u"LogOff")
                sair = b;
        exigir(sair, "sem botão LogOff");
        sair->click();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The login window must be visible again afterwards.
        exigir(views::TervalisViewLogin && views::TervalisViewLogin->isVisible(), "o login não voltou");
    }

    // The permission tree node named ANome (component name of the main window).
    static QModelIndex no(QAbstractItemModel* AModelo, const QString& ANome, const QModelIndex& APai = {})
    {
        // Depth-first search on the Nome role. The first node found in pre-order wins, and an
        // invalid index means there is none.
        for (int r = 0; r < AModelo->rowCount(APai); ++r) {
            const QModelIndex i = AModelo->index(r, 0, APai);
            if (i.data(controllers::TArvorePermissoesRole::Nome).toString() == ANome)
                return i;
            const QModelIndex f = no(AModelo, ANome, i);
            if (f.isValid())
                return f;
        }
        return {};
    }

    // --- The walk --------------------------------------------------------------------------

    void administradorCriaOperador()
    {
        // The administrator's password is either the one the own pooler reports or the one read
        // from TERVALIS_MES_ADMIN_SENHA_ARQUIVO.
        login("admin", FAdminSenha);
        menu("mnUsuarios");
        passo("Usuários");
        clicar("btnNovo");
        digitar("USUARIO", FLogin);
        digitar("FUNCAO", "Analista de Campo");
        pesquisar("recFuncionario", "Bruno Henrique Santos");
        // The password is typed after the employee search, whose handler keeps what the box holds.
        digitar("edtSenha", FSenha);
        passo("novo operador", "usuario");
        // Saving stores the hash of the typed password, through the screen's PreencherCampos.
        clicar("btnSalvar");
        semErros("salvar usuário");
        // The database confirms the save, and this CODIGO is the user id the permission rows
        // carry.
        const QString codigo = ValorSql("select CODIGO from cad_usuario where USUARIO = :U", {{"U", FLogin}});
        exigir(!codigo.isEmpty(), "o operador não foi gravado");

        // Only what the month needs.
        pesquisarLista(FLogin);
        selecionar(FLogin);
        clicar("btnPermissoes");
        semErros("abrir permissões");
        // After btnPermissoes the page in front is the permission page, so its trees and buttons
        // are looked up there.
        QWidget* p = pagina();
        auto* menuPrincipal = ctl<QTreeView>("TvMenuPrincipal", p);
        auto* lateral = ctl<QTreeView>("TvPermissoesMenuLateral", p);
        // Editar comes first, because the page ignores double clicks in view mode.
        clicar("btnEditar", p);
        // Eight main-menu entries and five side actions, thirteen names in all.
        const QStringList entradas{"mnClientes",   "mnProposta",          "mnSolicitacoes",
                                   "mnExpedicao",  "mnFaturamento",       "mnContasReceber",
                                   "mnTransacoes", "mnTransferenciaConta"};
        const QStringList acoes{"acPropostaComercial", "acSolicitacao", "acExpedicaoSaida", "acFaturamento",
                                "acContasReceber"};
        // A permission is marked by selecting its node and emitting doubleClicked, the signal the
        // page listens to.
        auto conceder = [](QTreeView* AArvore, const QString& ANome) {
            const QModelIndex i = no(AArvore->model(), ANome);
            exigir(i.isValid(), "permissão inexistente na árvore: " + ANome);
            AArvore->setCurrentIndex(i);
            Q_EMIT AArvore->doubleClicked(i);
        };
        for (const QString& e : entradas)
            conceder(menuPrincipal, e);
        for (const QString& a : acoes)
            conceder(lateral, a);
        passo("permissões do operador", "permissoes");
        // The marks are stored by the permission page's own Salvar.
        clicar("btnSalvar", p);
        semErros("salvar permissões");
        // Every granted name must have a row, and the names left ungranted must have none.
        const QStringList gravadas =
            LinhasSql("select ACESSO from cad_usuarios_permissoes where ID_USUARIO = :U", {{"U", codigo}});
        for (const QString& n : entradas + acoes)
            exigir(gravadas.contains(n), "permissão não gravada: " + n);
        for (const QString& n : QStringList{"mnUsuarios", "mnContasPagar", "acContasPagar"})
            exigir(!gravadas.contains(n), QString("permissão a mais: ") + n);
        // The administrator leaves, and the operator logs in next.
        logoff();
    }

    void operadorCadastraCliente()
    {
        login(FLogin, FSenha);
        // After the operator logs in, entries not granted must exist in the menu bar but be
        // hidden.
        for (const QString& fora : QStringList{"mnUsuarios", "mnContasPagar"}) {
            QAction* a = nullptr;
            for (QAction* x : principal()->menuBar()->findChildren<QAction*>())
                if (x->objectName() == fora)
                    a = x;
            exigir(a && !a->isVisible(), "o operador vê o que não lhe foi dado: " + fora);
        }
        menu("mnClientes");
        clicar("btnNovo");
        // The CNPJ typed here matches the one in the fake service's answer.
        digitar("CNPJ", "11444777000161");
        clicar("recCNPJ");
        semErros("consulta CNPJ");
        // Exactly one request reached the fake service.
        exigir(FCnpj->Pedidos().size() == 1, "a consulta de CNPJ não chegou ao serviço");
        digitar("COD_INTERNO", "CLI-MES" + FSufixo);
        digitar("NOME_DO_CLIENTE", "Águas Claras" + FSufixo);
        digitar("CONTATO", "Renata Prado");
        // The walk never types the company name, so it must come from the look-up, which answers
        // with FRazao.
        exigir(ctl<QLineEdit>("RAZAO_SOCIAL")->text() == FRazao,
               "a razão social não veio da consulta: " + ctl<QLineEdit>("RAZAO_SOCIAL")->text());
        passo("cliente pela consulta de CNPJ", "cliente");
        clicar("btnSalvar");
        semErros("salvar cliente");
        pesquisarLista(FRazao);
        selecionar(FRazao);
        // A client engineer is added on the client's detail page, and BtnVoltarForm goes back to
        // the list.
        clicar("btnAddEngenheiro");
        clicar("btnNovo");
        pesquisar("recEngenheiro", "Eng. Carlos Henrique Duarte");
        clicar("btnSalvar");
        semErros("salvar engenheiro do cliente");
        passo("engenheiro do cliente", "engenheiro");
        clicar("BtnVoltarForm");
    }

    void pontoDaProposta(const QString& ALocal, const QString& AMatriz, const QString& APortaria,
                         const QString& AFrasco, const QString& AValor, const QString& AParametroAMao)
    {
        clicar("btnNovo");
        // Each point gets a matrix, a collection place, a regulation, a bottle id and a unit price
        // in Brazilian format.
        pesquisar("COD_MATRIZ", AMatriz);
        digitar("LOCAL_COLETA", ALocal);
        pesquisar("COD_PORTARIA", APortaria);
        digitar("ID_FRASCO", AFrasco);
        digitar("VLR_UNITARIO", AValor);
        clicar("btnSalvar");
        semErros("salvar ponto " + ALocal);
        selecionar(ALocal);
        // btnAddParametros adds the regulation's parameters and announces it; the list must then
        // hold at least one row.
        clicar("btnAddParametros");
        esperarMensagem("parâmetros da portaria em " + ALocal, "Parâmetros adicionado com sucesso!");
        exigir(ctl<QListView>("ListView")->model()->rowCount() > 0, "os parâmetros não abriram em " + ALocal);
        // An optional parameter is added by hand on top of the regulation's.
        if (!AParametroAMao.isEmpty()) {
            clicar("btnNovo");
            pesquisar("COD_PARAMETRO", AParametroAMao);
            clicar("btnSalvar");
            semErros("parâmetro à mão");
            passo("parâmetros do ponto " + ALocal, "parametros");
        }
        clicar("BtnVoltarForm");
    }

    void operadorFazProposta()
    {
        menu("mnProposta");
        passo("Proposta Comercial");
        clicar("btnNovo");
        // A proposal with two points and a value of 1000,00. Its client is found by FRazao, the
        // name the CNPJ look-up stored.
        digitar("N_PROPOSTA", FNumProposta);
        digitar("QTD_PONTO", "2");
        digitar("DIST_LABORATORIO", "18 km");
        digitar("VLOR_PROPOSTA", "1000,00");
        pesquisar("COD_CLIENTE", FRazao);
        passo("nova proposta", "proposta");
        clicar("btnSalvar");
        semErros("salvar proposta");
        pesquisarLista(FNumProposta);
        selecionar(FNumProposta);
        clicar("btnPontoColeta");
        // The second point also gets Turbidez by hand. documentos checks both points and the
        // parameter count on the printed proposal.
        pontoDaProposta("Poço de monitoramento PM-01", "Água Subterrânea",
                        "Resolução CONAMA nº 357/2005 - Águas Doces Classe 2", "FR-01", "450,00", QString());
        pontoDaProposta("Saída da ETE", "Efluente", "Resolução CONAMA nº 430/2011 - Lançamento de Efluentes",
                        "FR-02", "550,00", "Turbidez");
        passo("pontos da proposta", "pontos");
        clicar("BtnVoltarForm");
        selecionar(FNumProposta);
        passo("lista de propostas", "propostas");
        // The proposal is printed as FO047, which documentos reads back.
        FPdfs["FO047"] = imprimir("btnImprimirProposta", "FO047.pdf");
    }

    void operadorAbreSolicitacao()
    {
        menu("mnSolicitacoes");
        clicar("btnNovo");
        digitar("NUMERO_SOLICIT", FNumSolicitacao);
        pesquisar("SOLICIT_CLIENTE", FRazao);
        pesquisar("COD_PROPOSTA_COMERCIAL", FNumProposta);
        // The copy checkbox must be checked after the click.
        clicar("ckCopiarProposta");
        exigir(ctl<QCheckBox>("ckCopiarProposta")->isChecked(), "copiar proposta não marcou");
        pesquisar("COD_FORMA_PAGAMENTO", "Boleto Bancário");
        pesquisar("ID_ENGENHEIRO", "Eng. Carlos Henrique Duarte");
        digitar("QTD_AMOSTRA", "2");
        digitar("VALOR_TOTAL", "1000,00");
        passo("nova solicitação", "solicitacao");
        clicar("btnSalvar");
        semErros("salvar solicitação");
        pesquisarLista(FNumSolicitacao);
        selecionar(FNumSolicitacao);
        clicar("btnPontoColeta");
        // Opening the solicitation's points copies them from the proposal, and the message names
        // the solicitation's number.
        esperarMensagem("importação da proposta",
                        "copiados com sucesso para a Solicitação nº: " + FNumSolicitacao);
        selecionar(FNumSolicitacao);
        // A critical analysis AC01 is recorded before the two documents are printed.
        clicar("btnAnalise");
        clicar("btnNovo");
        pesquisar("COD_ANALISE", "AC01");
        clicar("btnSalvar");
        semErros("salvar análise crítica");
        passo("análise crítica", "analise");
        clicar("BtnVoltarForm");
        selecionar(FNumSolicitacao);
        // FO005 and FO049 are printed from the solicitation list.
        FPdfs["FO005"] = imprimir("btnImprimirFO005", "FO005.pdf");
        FPdfs["FO049"] = imprimir("btnImprimirFO49", "FO049.pdf");
    }

    void operadorExpede()
    {
        menu("mnExpedicao");
        clicar("btnNovo");
        // The solicitation search is filtered by its number, and the row is picked by the client
        // name.
        pesquisar("COD_SOLICITACAO", FRazao, FNumSolicitacao);
        pesquisar("FUNCIONARIO", "Bruno Henrique Santos");
        passo("nova expedição", "expedicao");
        clicar("btnSalvar");
        semErros("salvar expedição");
        pesquisarLista(FNumSolicitacao);
        // The new expedition is selected by the employee name shown in its row.
        selecionar("Bruno Henrique Santos");
        clicar("btnInserirPatrimonio");
        for (const QString& peca :
             {QStringLiteral("Sonda Multiparâmetro"), QStringLiteral("Caixa Térmica 48 L")}) {
            // Each piece of equipment is added to the expedition through its search.
            clicar("btnNovo");
            pesquisar("PATRIMONIO", peca);
            clicar("btnSalvar");
            semErros("peça " + peca);
        }
        passo("peças da expedição", "pecas");
        clicar("BtnVoltarForm");
        selecionar("Bruno Henrique Santos");
        QStringList contadores;
        // In the finishing dialog each serial number is entered with Return. The counter must drop
        // from 1 to 0 as the two pieces come back.
        const bool abriu = modal<QDialog>(
            [&] { clicar("btnFinalizar"); },
            [&](QDialog* f) {
                auto* serie = ctl<QLineEdit>("edtSerie", f);
                for (const QString& s : {QStringLiteral("YSI-19A100234"), QStringLiteral("CT-48-0007")}) {
                    serie->setText(s);
                    QTest::keyClick(serie, Qt::Key_Return);
                    contadores << ctl<QLabel>("lblQtdRetornar", f)->text();
                }
                passo("séries lidas", "finalizar");
                // The confirmation question is answered yes before Finalizar is pressed.
                FDlg->Answer(true);
                clicar("btnFinalizar", f);
            });
        exigir(abriu, "a finalização não abriu");
        exigir(contadores == QStringList({"QTD patrimônios a retornar: 1", "QTD patrimônios a retornar: 0"}),
               "contagem das séries: " + contadores.join(", "));
        const auto vistos = semErros("finalizar expedição");
        // The only message must be that confirmation question.
        exigir(vistos.size() == 1 && vistos.first().Question == u"Deseja realmente Finalizar essa Expedição?",
               "a finalização não pediu confirmação");
    }

    void operadorFatura()
    {
        menu("mnFaturamento");
        selecionar(FNumSolicitacao);
        clicar("btnNovo");
        digitar("edtNFSE", FNfse);
        // The first instalment fell due 45 days back. The second, a month later, fell due about 15
        // days ago, and the third falls due about 15 days ahead, as dinheiro and the situations
        // check expect.
        ctl<QDateEdit>("edtDataVencimento")->setDate(FPrimeiroVencimento);
        pesquisar("FORMA_PAGAMENTO", "Boleto Bancário");
        pesquisar("CONDICAO_PAGAMENTO", "30/60/90 dias");
        clicar("rcCopiarInformacoes");
        passo("faturamento em três parcelas", "faturamento");
        clicar("btnSalvar");
        // Saving generates the instalments and announces it.
        esperarMensagem("faturamento", "Parcelas geradas com Sucesso! Verifique Contas a Receber.");
    }

    void operadorBaixaPrimeiraParcela()
    {
        menu("mnContasReceber");
        // The start date is the day before the first due date, so that instalment falls in the
        // range.
        ctl<QDateEdit>("DataInicial")->setDate(FPrimeiroVencimento.addDays(-1));
        pesquisarLista(FRazao);
        passo("contas a receber", "receber");
        // |1/3| picks the first instalment's row by a column whose whole value is 1/3.
        selecionar("|1/3|");
        const bool abriu = modal<QDialog>([&] { clicar("btnBaixar"); },
                                          [&](QDialog* b) {
                                              // With 12,50 of interest, the first instalment of
                                              // 333,33 is settled for 345,83, the value that
                                              // operadorTransfere and dinheiro expect.
                                              digitar("edtJurosMulta", "12,50", b);
                                              // The receiving account is picked in a search modal
                                              // nested inside the settlement dialog.
                                              modal<views::TViewPesquisa>(
                                                  [&] { clicar("btnPesquisaID_CONTA", b); },
                                                  [&](views::TViewPesquisa* d) {
                                                      auto* l = d->findChild<QListView*>();
                                                      for (int r = 0; r < l->model()->rowCount(); ++r)
                                                          if (l->model()->index(r, 0).data().toString() ==
                                                              u"Banco do Brasil - Movimento")
                                                              l->setCurrentIndex(l->model()->index(r, 0));
                                                      d->Selecionar();
                                                  });
                                              passo("baixa com juros", "baixa");
                                              clicar("btnBaixar", b);
                                          });
        // false means the settlement dialog never showed.
        exigir(abriu, "a baixa não abriu");
        semErros("baixa da primeira parcela");
    }

    void operadorVeExtrato()
    {
        menu("mnTransacoes");
        auto* contas = ctl<QComboBox>("cbBanco");
        // The account is chosen in the combo box, and processEvents lets the list refresh.
        const int i = contas->findText("Banco do Brasil - Movimento");
        exigir(i >= 0, "a conta não está no extrato");
        contas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        bool viu = false;
        for (const QString& l : lista())
            viu = viu || l.contains(FNfse) || l.contains(FRazao);
        passo("extrato da conta", "extrato");
        exigir(viu, "o movimento não aparece no extrato: " + lista().join(" / "));
        semErros("extrato");
    }

    void operadorTransfere()
    {
        menu("mnTransferenciaConta");
        clicar("btnNovo");
        pesquisar("ID_CONTA_SAI", "Banco do Brasil - Movimento");
        pesquisar("ID_CONTA_ENTRA", "Caixa Interno");
        // The balances the user decides on: the account already holds the settled instalment.
        const QString bb =
            ValorSql("select CODIGO from cad_contas where NOME_CONTA = 'Banco do Brasil - Movimento'");
        const QString esperado =
            (core::Money::fromDecimalText(FSaldosAntes.value(bb)) + core::Money::fromDecimalText("345.83"))
                .toCurrencyString();
        // The label must show that balance before the transfer is typed.
        exigir(ctl<QLabel>("lblSaldoContaSai")->text() == esperado,
               "saldo mostrado: " + ctl<QLabel>("lblSaldoContaSai")->text() + ", esperado " + esperado);
        digitar("edtDescricao", "Suprimento do caixa" + FSufixo);
        // 1.000,00 moves from the bank account to Caixa Interno.
        digitar("edtValor", "1.000,00");
        passo("transferência entre contas", "transferencia");
        clicar("btnSalvar");
        semErros("transferência");
    }

    // The next morning: the first login of the day runs the overdue check.
    void operadorNoDiaSeguinte()
    {
        // Logging off and back on runs the check registered for every login.
        logoff();
        // The machine's clock does not move: the check is told that nobody checked today yet.
        ExecutarSql("update Verify set LastUpdateFinanCRVencimento = date_sub(curdate(), interval 1 "
                    "day), LastUpdateFinanCPVencimento = date_sub(curdate(), interval 1 day)");
        login(FLogin, FSenha);
        QElapsedTimer relogio;
        relogio.start();
        // Waits up to 30 s until the check has stamped both dates with today.
        while (relogio.elapsed() < 30000 &&
               ValorSql("select count(*) from Verify where LastUpdateFinanCRVencimento = curdate() and "
                        "LastUpdateFinanCPVencimento = curdate()") != u"1")
            QTest::qWait(50);
        QTest::qWait(200); // the task records the day inside its transaction; let it end
        semErros("verificação de vencimentos");
        menu("mnContasReceber");
        // The range covers all three instalments, from the day before the first to three months
        // after it.
        ctl<QDateEdit>("DataInicial")->setDate(FPrimeiroVencimento.addDays(-1));
        ctl<QDateEdit>("DataFinal")->setDate(FPrimeiroVencimento.addMonths(3));
        pesquisarLista(FRazao);
        auto* situacao = ctl<QComboBox>("cbFiltro");
        situacao->setCurrentIndex(situacao->findText("TODOS"));
        pesquisarLista(FRazao);
        QStringList vistas;
        for (const QString& l : lista())
            vistas << l.section(u'|', -1); // the situation's text closes the line
        // One entry per instalment, in order: the first settled, the second past due and the third
        // still open.
        exigir(vistas == QStringList({"PAGO", "VENCIDO", "ABERTO"}),
               "situações listadas: " + vistas.join(", "));
        passo("parcela vencida", "vencidas");
        // The receivables listing is printed for documentos.
        FPdfs["Receber"] = imprimir("btnImprimir", "ContasReceber.pdf");
    }

    // PDF paths by document key, filled during the walk and read by documentos.
    QMap<QString, QString> FPdfs;

    // Any modal window left open for long (one the walk did not expect) is closed and remembered,
    // so the walk fails instead of hanging.
    QTimer FGuarda;
    QPointer<QWidget> FModalVisto;
    QElapsedTimer FModalDesde;
    QStringList FModaisFechados;

    // Runs every 250 ms. A modal window still active 45 s after it first appeared is closed and
    // recorded, and mes fails when any was.
    void vigiarModais()
    {
        QWidget* w = QApplication::activeModalWidget();
        // A change of modal window restarts the clock.
        if (w != FModalVisto) {
            FModalVisto = w;
            FModalDesde.start();
        } else if (w && FModalDesde.elapsed() > 45000) {
            FModaisFechados << w->metaObject()->className() + QString(" ") + w->windowTitle();
            w->close();
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FPassoMs = qEnvironmentVariableIntValue("TERVALIS_MES_PASSO_MS");
        FSaida = qEnvironmentVariable("TERVALIS_MES_SAIDA");
        // Without TERVALIS_MES_SAIDA the PDFs go under the temporary folder, which is removed with
        // FDir.
        if (FSaida.isEmpty())
            FSaida = FDir.filePath("pdf");
        FFotos = qEnvironmentVariable("TERVALIS_MES_FOTOS");
        QVERIFY(QDir().mkpath(FSaida));
        if (!FFotos.isEmpty())
            QVERIFY(QDir().mkpath(FFotos));

        // The program's folder: settings, session and the report templates beside it.
        core::SetBaseDirectory(FDir.path());
        // Settings, session and report templates are all kept in the temporary folder set just
        // above.
        QVERIFY(testing::CopiarRelatorios(QStringLiteral(TERVALIS_REPORT_TEMPLATES), FDir.path()));
        config::TModelConfiguracao::SetDirectory(FDir.path());
        // TControllerUpdate's feed variable is removed from this process's environment.
        qunsetenv(controllers::TControllerUpdate::kFeedEnvironment);

        const QString externo = qEnvironmentVariable("TERVALIS_MES_POOLER");
        if (externo.isEmpty()) {
            // Own pooler with demo data; the administrator password is the one it reports.
            testing::PoolerOptions options;
            options.auth = testing::FixtureAuth::Basic;
            options.demoData = true;
            options.threads = 64; // every open screen keeps a connection
            FPooler = std::make_unique<testing::PoolerProcess>(options);
            testing::ConfigurarCliente(*FPooler);
            FAdminSenha = QString::fromStdString(FPooler->adminPassword());
        } else {
            // External pooler: host and port come from TERVALIS_MES_POOLER, the rest from the
            // other variables and files.
            testing::ConfigurarCliente(
                {externo.section(u':', 0, 0), externo.section(u':', 1).toInt(),
                 qEnvironmentVariable("TERVALIS_MES_POOLER_NOME", "tervalis"),
                 qEnvironmentVariable("TERVALIS_MES_POOLER_USUARIO"),
                 lerArquivo(qEnvironmentVariable("TERVALIS_MES_POOLER_SENHA_ARQUIVO"))});
            FAdminSenha = lerArquivo(qEnvironmentVariable("TERVALIS_MES_ADMIN_SENHA_ARQUIVO"));
            // Only an external database gets a suffix, built from day, hour, minute and second,
            // for example -05143012. It keeps a second run from clashing with the names of the
            // first.
            FSufixo = QDateTime::currentDateTime().toString("-ddHHmmss");
        }
        // A missing admin password stops the run before any window opens.
        QVERIFY(!FAdminSenha.isEmpty());

        // mid(1) drops the suffix's dash, giving operador05143012, or plain operador when there is
        // no suffix.
        FLogin = "operador" + FSufixo.mid(1);
        FSenha = "Campo#2026";
        FNumProposta = "PC-MES" + FSufixo;
        FNumSolicitacao = "SOL-MES" + FSufixo;
        FNfse = "NFS-MES" + FSufixo;
        FRazao = "AGUAS CLARAS AMBIENTAL LTDA" + FSufixo;
        // The fake CNPJ service answers with FRazao, so the client's company name can be checked
        // against it.
        FCnpj = std::make_unique<ServicoCnpj>(FRazao);
        model::TBrasilAPIClient::SetBaseUrl(FCnpj->Url());
        // A bill registered late: the first instalment fell due 45 days ago, the second a month
        // later, which is past by today, and the third is still to come.
        FPrimeiroVencimento = QDate::currentDate().addDays(-45);

        // The program's look, as it starts.
        views::TViewStyle::Apply(*qApp);
        // Registered before the login window is created below.
        views::RegistrarViews();
        // As the program does at start: every login starts the overdue check.
        controllers::TControllerUpdateFinanceiro::RegistrarNoLogin();
        FDlg = std::make_unique<core::TScriptedMessageDlg>(true);

        // The state before the walk: row counts, the last movement code, and each account's
        // balance as a decimal string keyed by account code.
        FAntes = contagens();
        FUltimaTransacao = ValorSql("select coalesce(max(CODIGO), 0) from finan_transacoes");
        for (const QString& l :
             LinhasSql("select CODIGO, concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas"))
            FSaldosAntes[l.section(u'|', 0, 0)] = l.section(u'|', 1);
        connect(&FGuarda, &QTimer::timeout, this, [this] { vigiarModais(); });
        FGuarda.start(250);
        // The login window, as the program opens it.
        (new views::TTervalisViewLogin)->show();
    }

    void cleanupTestCase()
    {
        // The login hook is emptied and the windows deleted first; the fake service and the pooler
        // go last.
        controllers::TControllerLogin::RegistrarVerificaVencimentos({});
        delete views::ViewMain.data();
        delete views::TervalisViewLogin.data();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FDlg.reset();
        model::TBrasilAPIClient::SetBaseUrl(QString());
        FCnpj.reset();
        config::TModelConfiguracao::SetDirectory(QString());
        FPooler.reset();
    }

    void mes()
    {
        QElapsedTimer relogio;
        relogio.start();
        // Each step uses what the earlier ones created, so the first failure ends the walk.
        try {
            administradorCriaOperador();
            operadorCadastraCliente();
            operadorFazProposta();
            operadorAbreSolicitacao();
            operadorExpede();
            operadorFatura();
            operadorBaixaPrimeiraParcela();
            operadorVeExtrato();
            operadorTransfere();
            operadorNoDiaSeguinte();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // QVERIFY2 returns on failure, so FCaminhou stays false when the guard closed a window.
        QVERIFY2(FModaisFechados.isEmpty(),
                 qPrintable("janelas fechadas pela guarda: " + FModaisFechados.join(", ")));
        FCaminhou = true;
        qInfo() << "the walk took" << relogio.elapsed() << "ms; PDFs in" << FSaida;
    }

    // What the walk wrote, and nothing else.
    void linhasGravadas()
    {
        if (!FCaminhou)
            QSKIP("the walk did not finish");
        const QString operador =
            ValorSql("select CODIGO from cad_usuario where USUARIO = :U", {{"U", FLogin}});
        const qint64 permissoes =
            ValorSql("select count(*) from cad_usuarios_permissoes where ID_USUARIO = :U", {{"U", operador}})
                .toLongLong();
        // Each table's change in rows must match this map, and any table not listed must not
        // change. The permission count is taken as stored and checked on its own below.
        const std::map<QString, qint64> esperado{{"cad_usuario", 1},
                                                 {"cad_usuarios_permissoes", permissoes},
                                                 {"cad_clientes", 1},
                                                 {"cad_clientes_engenheiro", 1},
                                                 {"proposta_comercial", 1},
                                                 {"proposta_ponto_coleta", 2},
                                                 {"proposta_parametro", 16},
                                                 {"solicitacao_ensaio", 1},
                                                 {"solicitacao_ponto_coleta", 2},
                                                 {"solicitacao_parametro", 16},
                                                 {"solicitacao_analise", 1},
                                                 {"expedicao_saida", 1},
                                                 {"expedicao_patrimonio", 2},
                                                 {"finan_faturamento", 1},
                                                 {"finan_contas_receber", 3},
                                                 {"finan_transacoes", 3},
                                                 {"finan_trans_contas", 1}};
        // The dashboard's running sums are derived from the receivables: checked against them below
        // rather than counted.
        const QStringList derivadas{"painel_receber_vencimento", "painel_receber_pagamento"};
        const auto depois = contagens();
        QStringList diferencas;
        for (const auto& [tabela, n] : depois) {
            // The dashboard tables are skipped here; the QCOMPAREs below check their sums instead.
            if (derivadas.contains(tabela))
                continue;
            const auto a = FAntes.find(tabela);
            // A table absent before the walk counts from 0.
            const qint64 delta = n - (a == FAntes.end() ? 0 : a->second);
            const auto e = esperado.find(tabela);
            const qint64 quer = e == esperado.end() ? 0 : e->second;
            if (delta != quer)
                diferencas << QStringLiteral("%1: %2 (esperado %3)").arg(tabela).arg(delta).arg(quer);
        }
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join("; ")));
        // At least the 13 names granted in administradorCriaOperador.
        QVERIFY(permissoes >= 13);
        // The dashboard's sums by situation and due date must equal the receivables grouped the
        // same way; a null situation is compared as an empty string.
        QCOMPARE(LinhasSql("select SITUACAO, DATA_VENCIMENTO, sum(QTD), cast(sum(VALOR) as decimal(18,2)) "
                           "from painel_receber_vencimento where QTD <> 0 group by 1, 2 order by 1, 2"),
                 LinhasSql("select coalesce(SITUACAO, ''), DATA_VENCIMENTO, count(*), "
                           "cast(sum(VALOR) as decimal(18,2)) from finan_contas_receber group by 1, 2 "
                           "order by 1, 2"));
        // The same holds for paid instalments grouped by payment date.
        QCOMPARE(LinhasSql("select DATA_PAGAMENTO, sum(QTD), cast(sum(VALORTOTAL) as decimal(18,2)) from "
                           "painel_receber_pagamento where QTD <> 0 group by 1 order by 1"),
                 LinhasSql("select DATA_PAGAMENTO, count(*), cast(sum(VALORTOTAL) as decimal(18,2)) from "
                           "finan_contas_receber where SITUACAO = 'P' group by 1 order by 1"));
    }

    // Money to the cent: the instalments make the bill, the balances follow their movements.
    void dinheiro()
    {
        if (!FCaminhou)
            QSKIP("the walk did not finish");
        const QString sol = ValorSql("select CODIGO from solicitacao_ensaio where NUMERO_SOLICIT = :N",
                                     {{"N", FNumSolicitacao}});
        QCOMPARE(ValorSql("select concat('', cast(VALOR as decimal(18,2))) from finan_faturamento where "
                          "COD_SOLICITACAO = :S",
                          {{"S", sol}}),
                 "1000.00");
        // 1000.00 splits into 333.33, 333.33 and 333.34, with the leftover cent on the last. Only
        // the first carries the 12.50 of interest, for a total of 345.83.
        QCOMPARE(
            LinhasSql("select QTDPARCELAS, concat('', cast(VALOR as decimal(18,2))), concat('', "
                      "cast(JUROSMULTA as decimal(18,2))), "
                      "concat('', cast(VALORTOTAL as decimal(18,2))), SITUACAO, "
                      "date_format(DATA_VENCIMENTO, '%Y-%m-%d') "
                      "from finan_contas_receber where SOLICITACAO = :S order by QTDPARCELAS",
                      {{"S", sol}}),
            (QStringList{"1/3|333.33|12.50|345.83|P|" + FPrimeiroVencimento.toString(Qt::ISODate),
                         "2/3|333.33|0.00|333.33|V|" + FPrimeiroVencimento.addMonths(1).toString(Qt::ISODate),
                         // each due date a month after the one before (31/10 gives 30/11, then 30/12)
                         "3/3|333.34|0.00|333.34|A|" +
                             FPrimeiroVencimento.addMonths(1).addMonths(1).toString(Qt::ISODate)}));
        // The instalments' values add up to the bill, 1000.00.
        QCOMPARE(
            ValorSql("select concat('', cast(sum(VALOR) as decimal(18,2))) from finan_contas_receber where "
                     "SOLICITACAO = :S",
                     {{"S", sol}}),
            "1000.00");

        const QString bb =
            ValorSql("select CODIGO from cad_contas where NOME_CONTA = 'Banco do Brasil - Movimento'");
        const QString caixa = ValorSql("select CODIGO from cad_contas where NOME_CONTA = 'Caixa Interno'");
        // Each movement chains the balance it saw; the stored balance is the opening one plus the
        // credits less the debits.
        for (const QString& conta : {bb, caixa}) {
            const QStringList movimentos =
                LinhasSql("select TIPO, concat('', cast(SALDO_ANTERIOR as decimal(18,2))), concat('', "
                          "cast(VALOR_TRANSACAO as decimal(18,2))), "
                          "concat('', cast(SALDO_ATUAL as decimal(18,2))) from finan_transacoes where "
                          "ID_CONTA = :C and "
                          "CODIGO > :U order by CODIGO",
                          {{"C", conta}, {"U", FUltimaTransacao}});
            // The bank account gets two movements, the settlement and the transfer out; the cash
            // account gets one, the transfer in.
            QCOMPARE(movimentos.size(), conta == bb ? 2 : 1);
            // The chain starts from the balance recorded before the walk.
            core::Money saldo = core::Money::fromDecimalText(FSaldosAntes.value(conta));
            for (const QString& m : movimentos) {
                const QStringList c = m.split(u'|');
                // Each movement's previous balance must equal the running one. TIPO C credits the
                // value, and any other type debits it.
                QCOMPARE(core::Money::fromDecimalText(c[1]), saldo);
                const core::Money v = core::Money::fromDecimalText(c[2]);
                saldo = c[0] == u"C" ? saldo + v : saldo - v;
                QCOMPARE(core::Money::fromDecimalText(c[3]), saldo);
            }
            // The account's stored balance must equal the end of the chain.
            QCOMPARE(
                core::Money::fromDecimalText(ValorSql(
                    "select concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas where CODIGO = :C",
                    {{"C", conta}})),
                saldo);
        }
        // Bank: before + 345.83 − 1000.00, so 5000.00 would become 4345.83.
        QCOMPARE(
            core::Money::fromDecimalText(ValorSql(
                "select concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas where CODIGO = :C",
                {{"C", bb}})),
            core::Money::fromDecimalText(FSaldosAntes.value(bb)) + core::Money::fromDecimalText("345.83") -
                core::Money::fromDecimalText("1000.00"));
        // Cash: before + 1000.00.
        QCOMPARE(
            core::Money::fromDecimalText(ValorSql(
                "select concat('', cast(SALDO_ATUAL as decimal(18,2))) from cad_contas where CODIGO = :C",
                {{"C", caixa}})),
            core::Money::fromDecimalText(FSaldosAntes.value(caixa)) +
                core::Money::fromDecimalText("1000.00"));
    }

    // Identifier codes are unique and shared by each point's parameters; every flag at its end.
    void codigosESinais()
    {
        if (!FCaminhou)
            QSKIP("the walk did not finish");
        const QString prop =
            ValorSql("select CODIGO from proposta_comercial where N_PROPOSTA = :N", {{"N", FNumProposta}});
        const QString sol = ValorSql("select CODIGO from solicitacao_ensaio where NUMERO_SOLICIT = :N",
                                     {{"N", FNumSolicitacao}});
        QStringList codigos =
            LinhasSql("select COD_IDENTIFICADOR from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P",
                      {{"P", prop}}) +
            LinhasSql(
                "select COD_IDENTIFICADOR from solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :S",
                {{"S", sol}});
        // The proposal's two points plus the two copied into the solicitation.
        QCOMPARE(codigos.size(), 4);
        // Each code is six digits or upper-case letters, and removing duplicates must leave all
        // four.
        for (const QString& c : codigos)
            QVERIFY2(QRegularExpression("^[0-9A-Z]{6}$").match(c).hasMatch(), qPrintable(c));
        codigos.removeDuplicates();
        QCOMPARE(codigos.size(), 4);
        // No parameter carries a code other than its point's.
        QCOMPARE(
            ValorSql(
                "select count(*) from proposta_parametro pp join proposta_ponto_coleta pc on pc.CODIGO = "
                "pp.COD_PROPOSTA_PONTO_COLETA where pc.COD_PROPOSTA_COMERCIAL = :P and "
                "pp.COD_IDENTIFICADOR <> pc.COD_IDENTIFICADOR",
                {{"P", prop}}),
            "0");
        QCOMPARE(
            ValorSql("select count(*) from solicitacao_parametro sp join solicitacao_ponto_coleta pc on "
                     "pc.CODIGO = sp.COD_SOLICITACAO_PONTO_COLETA where pc.COD_SOLICITACAO_ENSAIO = :S and "
                     "sp.COD_IDENTIFICADOR <> pc.COD_IDENTIFICADOR",
                     {{"S", sol}}),
            "0");
        // Both proposal points are marked with S in ADD_PARAMETRO.
        QCOMPARE(
            LinhasSql("select ADD_PARAMETRO from proposta_ponto_coleta where COD_PROPOSTA_COMERCIAL = :P",
                      {{"P", prop}}),
            (QStringList{"S", "S"}));
        // Billed; still marked as sampled for (finishing an expedition does not clear it); the
        // proposal imported.
        QCOMPARE(
            ValorSql("select concat(FINANCEIRO, '|', EM_COLETA + 0, '|', PROPOSTA) from solicitacao_ensaio "
                     "where CODIGO = :S",
                     {{"S", sol}}),
            "SIM|1|S");
        QCOMPARE(ValorSql("select STATUS from expedicao_saida where COD_SOLICITACAO = :S", {{"S", sol}}),
                 "0");
        // Both returned pieces have EMUSO 0, listed in serial order.
        QCOMPARE(ValorSql("select group_concat(EMUSO + 0 order by SERIE) from cad_patrimonio where SERIE in "
                          "('YSI-19A100234', 'CT-48-0007')"),
                 "0,0");
        // Exactly one transfer has the walk's description.
        QCOMPARE(ValorSql("select count(*) from finan_trans_contas where DESCRICAO = :D",
                          {{"D", QString("Suprimento do caixa" + FSufixo)}}),
                 "1");
    }

    // The printed documents say what the walk typed.
    void documentos()
    {
        if (!FCaminhou)
            QSKIP("the walk did not finish");
        // Each document must contain what the walk typed; a failure shows the first 3000
        // characters of the extracted text.
        const QString fo047 = textoPdf(FPdfs.value("FO047"));
        for (const QString& t :
             {FRazao, FNumProposta, QStringLiteral("Poço de monitoramento PM-01"),
              QStringLiteral("Saída da ETE"), QStringLiteral("Turbidez"), QStringLiteral("DQO"),
              QStringLiteral("2 ponto(s) de coleta, 16 parâmetro(s)."), QStringLiteral("R$ 1.000,00")})
            QVERIFY2(fo047.contains(t), qPrintable("FO047 sem " + t + ":\n" + fo047.left(3000)));
        const QString fo005 = textoPdf(FPdfs.value("FO005"));
        for (const QString& t : {FRazao, FNumSolicitacao, QStringLiteral("Prazo de coleta compatível"),
                                 QStringLiteral("Poço de monitoramento PM-01"), QStringLiteral("DQO"),
                                 QStringLiteral("Turbidez"), FNumProposta})
            QVERIFY2(fo005.contains(t), qPrintable("FO005 sem " + t + ":\n" + fo005.left(3000)));
        const QString fo049 = textoPdf(FPdfs.value("FO049"));
        for (const QString& t :
             {FRazao, FNumSolicitacao, QStringLiteral("Poço de monitoramento"),
              QStringLiteral("Saída da ETE"), QStringLiteral("FR-01"), QStringLiteral("FR-02"),
              QStringLiteral("2 ponto(s) de coleta, 16 parâmetro(s).")})
            QVERIFY2(fo049.contains(t), qPrintable("FO049 sem " + t + ":\n" + fo049.left(3000)));
        // The receivables listing must show the client, the NFS-e, the settled 345,83 and the last
        // instalment's 333,34.
        const QString receber = textoPdf(FPdfs.value("Receber"));
        QStringList noRecebimento{QStringLiteral("AGUAS"), FNfse, QStringLiteral("R$ 345,83"),
                                  QStringLiteral("R$ 333,34")};
        // The listing covers every client's instalments of the range: its totals are the walk's
        // only on the walk's own database.
        if (FPooler)
            noRecebimento << QStringLiteral("Total (3 lançamentos)") << QStringLiteral("R$ 1.000,00")
                          << QStringLiteral("R$ 1.012,50");
        for (const QString& t : noRecebimento)
            QVERIFY2(receber.contains(t),
                     qPrintable("Contas a receber sem " + t + ":\n" + receber.left(3000)));
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order:
// initTestCase, mes, the four checks, then cleanupTestCase.
QTEST_MAIN(tst_MesLaboratorio)
#include "tst_mes_laboratorio.moc"
