/*
 * Exercises the search dialog TViewPesquisa against a shared pooler that holds demo data plus rows
 * this suite inserts. Each test builds a Dialog, which plugs a RecordingFactory into the view.
 * Every model the view asks for is then wrapped in a RecordingModel that logs the parameter names
 * and values sent before each OpenParams call. Tests drive the dialog with keys and mouse clicks,
 * then compare the logged parameters, the listed names, the holder filled on a pick, and the
 * messages recorded by TScriptedMessageDlg. Two tests go through the TUtilsPesquisa launcher
 * instead, steering its modal dialog from a zero-delay timer, with a ten-second guard that rejects
 * any dialog left open.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/search/TModelPesquisaFactory.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/search/TViewPesquisa.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::views;
using model::TParamStatus;
using model::TTipoPesquisa;

// These declarations let QTest::addColumn and QFETCH carry the two enum types in data-driven rows.
Q_DECLARE_METATYPE(tervalis::model::TTipoPesquisa)
Q_DECLARE_METATYPE(tervalis::model::TParamStatus)

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

using Sent = QList<QPair<QString, QString>>;

// The real model of a kind, with the parameters the dialog gives it written down.
class RecordingModel final : public model::iModelPesquisa, public std::enable_shared_from_this<RecordingModel>
{
public:
    // Every call is forwarded to this inner model; only Params and OpenParams are also recorded.
    explicit RecordingModel(model::iModelPesquisaPtr AInner) : FInner(std::move(AInner)) {}
    model::iModelPesquisaPtr Open() override
    {
        FInner->Open();
        // shared_from_this needs the object to be owned by a shared_ptr, which
        // RecordingFactory::wrap guarantees with make_shared. Returning the recorder instead of
        // the inner model keeps chained Params calls recorded.
        return shared_from_this();
    }
    model::iModelPesquisaPtr OpenParams() override
    {
        // One OpenParams closes one search. Everything gathered since the previous OpenParams
        // becomes one entry of Searches, and the pending list is emptied so the next search starts
        // fresh.
        Searches.append(FPending);
        FPending.clear();
        FInner->OpenParams();
        return shared_from_this();
    }
    model::iModelPesquisaPtr DataSet(model::TDataSource& ADataSource) override
    {
        FInner->DataSet(ADataSource);
        return shared_from_this();
    }
    data::DataSet* DataSet() override { return FInner->DataSet(); }
    model::iModelPesquisaPtr Params(const QString& AParam, const QString& AValue) override
    {
        // Parameters are recorded before forwarding, in call order, with duplicates kept.
        FPending.append({AParam, AValue});
        FInner->Params(AParam, AValue);
        return shared_from_this();
    }
    bool VerificaParams() override { return FInner->VerificaParams(); }

    // Holds one entry per OpenParams, oldest first; tests read last() for the newest search.
    QList<Sent> Searches;

private:
    model::iModelPesquisaPtr FInner;
    Sent FPending;
};

class RecordingFactory final : public model::iModelPesquisaFactory
{
public:
    // Replaced on every Pesquisa call, so tests only ever see the recorder of the most recently
    // created model.
    std::shared_ptr<RecordingModel> Last;
    model::iModelPesquisaPtr Pesquisa(model::TTipoPesquisa ATipo) override
    {
        return wrap(FReal->Pesquisa(ATipo));
    }

private:
    model::iModelPesquisaPtr wrap(model::iModelPesquisaPtr AInner)
    {
        Last = std::make_shared<RecordingModel>(std::move(AInner));
        return Last;
    }
    // The real factory is created once per RecordingFactory and builds the actual models that get
    // wrapped.
    model::iModelPesquisaFactoryPtr FReal = model::TModelPesquisaFactory::New();
};

// Names come back in the order sent, so comparing with an expected list also checks order and
// duplicates.
QStringList names(const Sent& ASent)
{
    QStringList out;
    for (const auto& p : ASent)
        out << p.first;
    return out;
}

// Returns the value of the first parameter with that name. An absent name gives an empty QString,
// which is why rows expecting no STATUS compare against QString().
QString valueOf(const Sent& ASent, const QString& AName)
{
    for (const auto& p : ASent)
        if (p.first == AName)
            return p.second;
    return {};
}

// A dialog as the launcher makes it, shown without blocking.
struct Dialog
{
    // Members are destroyed in reverse order, so View goes before the Factory it was given.
    std::shared_ptr<RecordingFactory> Factory = std::make_shared<RecordingFactory>();
    std::unique_ptr<TViewPesquisa> View = std::make_unique<TViewPesquisa>();
    iExecuteInterfacePtr Holder = TExecuteInterface::New();
    int Calls = 0;

    // Every setter runs before show(). Showing runs the first search, as
    // showListsAtOnceLimitedTo50 checks with exactly one recorded search right after construction.
    Dialog(TTipoPesquisa ATipo, TParamStatus AStatus, const QString& AValue, const QString& AParent = {},
           TExecuteOnCloseInt ACallback = {})
    {
        View->FactoryPesquisa(Factory);
        View->TipoPesquisa(ATipo);
        View->Titulo(QStringLiteral("Pesquisa de Teste"));
        View->ParamStatus(AStatus, AValue);
        View->IdPesquisa(AParent);
        View->InterfaceInstace(Holder);
        // Without a callback, the default lambda counts picks in Calls. It captures this, and View
        // is a member, so the view never outlives the counter.
        View->ExecuteOnCloseInt(ACallback ? ACallback : [this](iExecuteInterfacePtr) { ++Calls; });
        View->show();
    }
    // These helpers find children by object name; a renamed widget makes them return null.
    QLineEdit* edit() const { return View->findChild<QLineEdit*>(QStringLiteral("edtPesquisa")); }
    QListView* list() const { return View->findChild<QListView*>(QStringLiteral("ListView")); }
    int rows() const { return list()->model()->rowCount(); }
    // Reads column 0 of each row, which is the name the list shows.
    QStringList nomes() const
    {
        QStringList out;
        for (int i = 0; i < rows(); ++i)
            out << list()->model()->index(i, 0).data().toString();
        return out;
    }
    void search(const QString& AText)
    {
        // The text is set before pressing Return, and Return searches at once, so results can be
        // checked on the next line.
        edit()->setText(AText);
        QTest::keyClick(edit(), Qt::Key_Return);
    }
};

} // namespace

class tst_SearchDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Each test starts with an empty message record because init clears it, so Count and Shown
    // only reflect the current test.
    std::unique_ptr<core::TScriptedMessageDlg> FDlg;
    // Holds the lowest client id found in the engineers table; it is used as the parent for the
    // engineer search.
    QString FCliente;

private Q_SLOTS:
    void initTestCase();
    void init() { FDlg->Clear(); }
    void cleanupTestCase()
    {
        FDlg.reset();
        // Clears the configuration directory while FDir still exists, before FDir removes the
        // folder.
        config::TModelConfiguracao::SetDirectory(QString());
    }

    void showListsAtOnceLimitedTo50();
    void pickFillsTheHolder_data();
    void pickFillsTheHolder();
    void parametersSent_data();
    void parametersSent();
    void engineersOfTheParentOnly();
    void accountSearchKeepsLetterCase();
    void emptyListDoesNothing();
    void escapeLeavesTheCallerUntouched();
    void closeButtonClosesWithoutPicking();
    void pickingThroughTheLauncher();
    void callbackFailureKeepsTheDialogOpen();
};

// The frameless pop-up has its own close button; it leaves like Esc, picking nothing.
void tst_SearchDialog::closeButtonClosesWithoutPicking()
{
    Dialog d(TTipoPesquisa::PClientes, TParamStatus::sInativo, QStringLiteral("0"));
    // The window must be exposed for the button to be visible and for the click to land.
    QVERIFY(QTest::qWaitForWindowExposed(d.View.get()));
    auto* fechar = d.View->findChild<QToolButton*>(QStringLiteral("btnFechar"));
    QVERIFY(fechar);
    QVERIFY(fechar->isVisible());
    QCOMPARE(fechar->toolTip(), QStringLiteral("Fechar (Esc)"));
    QVERIFY(d.rows() > 0);
    QTest::mouseClick(fechar, Qt::LeftButton);
    QVERIFY(!d.View->isVisible());
    // A close through the button must give Rejected, no callback call, and an untouched holder.
    QCOMPARE(d.View->result(), int(QDialog::Rejected));
    QCOMPARE(d.Calls, 0);
    QVERIFY(d.Holder->Nome().isEmpty());
}

void tst_SearchDialog::initTestCase()
{
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    // Uses a pooler shared across tests, with basic auth and demo data; configuration is written
    // inside FDir.
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    QVERIFY(FDir.isValid());
    config::TModelConfiguracao::SetDirectory(FDir.path());
    testing::ConfigurarCliente(pooler, true);
    FDlg = std::make_unique<core::TScriptedMessageDlg>(true);

    // Inserts 55 clients so that an unfiltered search exceeds the 50-row cap. The number is padded
    // to two digits, so i=7 gives "Varredura 07" and CNPJ "07.000.000/0001-00". This padding makes
    // "Varredura 0" match 00–09 and "varredura 4" match 40–49, ten rows each.
    for (int i = 0; i < 55; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ExecutarSql(
            QStringLiteral("insert into cad_clientes (RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CONTATO) values "
                           "(:R, :F, :C, :K)"),
            {{QStringLiteral("R"), QString(QStringLiteral("Varredura ") + n)},
             {QStringLiteral("F"), QString(QStringLiteral("Fantasia ") + n)},
             {QStringLiteral("C"), QString(n + QStringLiteral(".000.000/0001-00"))},
             {QStringLiteral("K"), QString(QStringLiteral("Contato ") + n)}});
    }
    // Adds two pieces that differ only in EMUSO (0 and 1), so a STATUS value of "0" or "1" each
    // leaves exactly one of them.
    ExecutarSql(
        QStringLiteral("insert into cad_patrimonio (COD_INTERNO, OBJETO, SERIE, CATEGORIA, EMUSO) values "
                       "('PX-1', 'Bomba Peristáltica Livre', 'BP-1', 'Amostragem', 0), "
                       "('PX-2', 'Bomba Peristáltica Em Campo', 'BP-2', 'Amostragem', 1)"));
    // Adds an account with mixed case and an accent, for the case-sensitivity test.
    ExecutarSql(QStringLiteral(
        "insert into cad_contas (NOME_CONTA, TIPO_CONTA, STATUS) values ('Reserva Técnica', 'Caixa', 1)"));
    // The engineer test later checks that this client really has engineers.
    FCliente = ValorSql(QStringLiteral("select min(ID_CLIENTE) from cad_clientes_engenheiro"));
}

void tst_SearchDialog::showListsAtOnceLimitedTo50()
{
    Dialog d(TTipoPesquisa::PClientes, TParamStatus::sInativo, QStringLiteral("0"));
    QCOMPARE(d.View->findChild<QLabel*>(QStringLiteral("txtTitulo"))->text(),
             QStringLiteral("Pesquisa de Teste"));
    // The search run by show() sends CONSULTA as "%%", which is the empty text wrapped in
    // wildcards. The list still stops at 50 rows even though more clients exist.
    QCOMPARE(d.Factory->Last->Searches.size(), 1);
    QCOMPARE(valueOf(d.Factory->Last->Searches.at(0), QStringLiteral("CONSULTA")), QStringLiteral("%%"));
    QCOMPARE(d.rows(), 50);

    // A narrower text lists fewer rows, and the search box's Enter hands the first row to the list.
    d.search(QStringLiteral("Varredura 0"));
    // The typed text is wrapped in % on both sides, so "Varredura 0" matches 00 through 09, giving
    // 10 rows.
    QCOMPARE(valueOf(d.Factory->Last->Searches.last(), QStringLiteral("CONSULTA")),
             QStringLiteral("%Varredura 0%"));
    QCOMPARE(d.rows(), 10);
    QCOMPARE(d.list()->currentIndex().row(), 0);
}

void tst_SearchDialog::pickFillsTheHolder_data()
{
    QTest::addColumn<TTipoPesquisa>("tipo");
    QTest::addColumn<TParamStatus>("status");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado"); // Nome, Descricao, Campo1, Campo2, Campo3, Id
    // For clients, Nome, Descricao, Campo1 and Campo2 come from RAZAO_SOCIAL, NOME_FANTASIA, CNPJ
    // and CONTATO, and Campo3 stays empty.
    QTest::newRow("cliente") << TTipoPesquisa::PClientes << TParamStatus::sInativo
                             << QStringLiteral("Varredura 07")
                             << QStringList{QStringLiteral("Varredura 07"),
                                            QStringLiteral("Fantasia 07"),
                                            QStringLiteral("07.000.000/0001-00"),
                                            QStringLiteral("Contato 07"),
                                            QString(),
                                            QStringLiteral("0")};
    // The lowercase text still finds "Bomba Peristáltica Livre", so this search ignores case.
    // STATUS "0" drops the piece in use and leaves one row; Nome, Descricao and Campo1 come from
    // OBJETO, CATEGORIA and COD_INTERNO.
    QTest::newRow("patrimonio livre")
        << TTipoPesquisa::PPatrimonio << TParamStatus::sAtivo << QStringLiteral("bomba peristáltica")
        << QStringList{QStringLiteral("Bomba Peristáltica Livre"),
                       QStringLiteral("Amostragem"),
                       QStringLiteral("PX-1"),
                       QString(),
                       QString(),
                       QStringLiteral("0")};
}

void tst_SearchDialog::pickFillsTheHolder()
{
    QFETCH(TTipoPesquisa, tipo);
    QFETCH(TParamStatus, status);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);

    Dialog d(tipo, status, QStringLiteral("0"));
    d.search(texto);
    // Exactly one row must remain, so Return on the list picks that row.
    QCOMPARE(d.rows(), 1);
    // The search-box Enter already made row 0 current. Return on the list picks it, calls the
    // callback once, then accepts and hides the dialog.
    QTest::keyClick(d.list(), Qt::Key_Return);
    QCOMPARE(d.Calls, 1);
    QCOMPARE(d.View->result(), int(QDialog::Accepted));
    QVERIFY(!d.View->isVisible());
    const iExecuteInterfacePtr h = d.Holder;
    QCOMPARE((QStringList{h->Nome(), h->Descricao(), h->Campo1(), h->Campo2(), h->Campo3(), h->Id()}),
             esperado);

    // The code is the row's CODIGO.
    QCOMPARE(h->Codigo(),
             ValorSql(tipo == TTipoPesquisa::PClientes
                          ? QStringLiteral("select CODIGO from cad_clientes where RAZAO_SOCIAL = :Nome")
                          : QStringLiteral("select CODIGO from cad_patrimonio where OBJETO = :Nome"),
                      {{QStringLiteral("Nome"), esperado.at(0)}}));
}

void tst_SearchDialog::parametersSent_data()
{
    QTest::addColumn<TTipoPesquisa>("tipo");
    QTest::addColumn<TParamStatus>("status");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pai");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("statusEnviado");
    QTest::addColumn<QStringList>("linhas");
    const QString livre = QStringLiteral("Bomba Peristáltica Livre");
    const QString emCampo = QStringLiteral("Bomba Peristáltica Em Campo");
    const QStringList consulta{QStringLiteral("CONSULTA")};
    const QStringList comStatus{QStringLiteral("CONSULTA"), QStringLiteral("STATUS")};
    const QStringList comCodigo{QStringLiteral("CONSULTA"), QStringLiteral("Codigo")};
    // A parent code with spaces is sent as Codigo, spaces included. An all-blank parent sends no
    // Codigo at all. sInativo sends no STATUS in either case, and the rows are the same.
    QTest::newRow("sInativo with parent code sends Codigo")
        << TTipoPesquisa::PClientes << TParamStatus::sInativo << QStringLiteral("0") << QStringLiteral(" 15 ")
        << comCodigo << QString() << QStringList{QStringLiteral("Varredura 03")};
    QTest::newRow("sInativo with blank parent code")
        << TTipoPesquisa::PClientes << TParamStatus::sInativo << QStringLiteral("0") << QStringLiteral("   ")
        << consulta << QString() << QStringList{QStringLiteral("Varredura 03")};
    // With sAtivo, STATUS carries the given value and the parent code is not sent even when it is
    // set.
    QTest::newRow("sAtivo free pieces, parent code ignored")
        << TTipoPesquisa::PPatrimonio << TParamStatus::sAtivo << QStringLiteral("0") << QStringLiteral("15")
        << comStatus << QStringLiteral("0") << QStringList{livre};
    QTest::newRow("sAtivo pieces in use")
        << TTipoPesquisa::PPatrimonio << TParamStatus::sAtivo << QStringLiteral("1") << QString() << comStatus
        << QStringLiteral("1") << QStringList{emCampo};
}

void tst_SearchDialog::parametersSent()
{
    QFETCH(TTipoPesquisa, tipo);
    QFETCH(TParamStatus, status);
    QFETCH(QString, valor);
    QFETCH(QString, pai);
    QFETCH(QStringList, nomes);
    QFETCH(QString, statusEnviado);
    QFETCH(QStringList, linhas);

    Dialog d(tipo, status, valor, pai);
    // "Bomba Perist" matches both pieces, so only the STATUS filter decides which one is listed.
    d.search(tipo == TTipoPesquisa::PClientes ? QStringLiteral("Varredura 03")
                                              : QStringLiteral("Bomba Perist"));
    // None of these parameter combinations may raise a message.
    QCOMPARE(FDlg->Count(), 0);
    const Sent sent = d.Factory->Last->Searches.last();
    QCOMPARE(names(sent), nomes);
    QCOMPARE(valueOf(sent, QStringLiteral("STATUS")), statusEnviado);
    if (nomes.contains(QStringLiteral("Codigo")))
        QCOMPARE(valueOf(sent, QStringLiteral("Codigo")), pai); // untrimmed
    QCOMPARE(d.nomes(), linhas);
}

void tst_SearchDialog::engineersOfTheParentOnly()
{
    // The expected names are read straight from the database in ID_ENGENHEIRO order, which is the
    // order the dialog must list them in.
    const QStringList esperado =
        LinhasSql(QStringLiteral("select NOME_ENGENHEIRO from cad_clientes_engenheiro where ID_CLIENTE = "
                                 ":Cliente order by ID_ENGENHEIRO"),
                  {{QStringLiteral("Cliente"), FCliente}});
    QVERIFY(!esperado.isEmpty());

    // With a parent id, only that client's engineers are listed; without one, the list is empty
    // rather than showing everyone.
    Dialog comPai(TTipoPesquisa::PClientesEngenheiro, TParamStatus::sInativo, QStringLiteral("0"), FCliente);
    QCOMPARE(comPai.nomes(), esperado);
    Dialog semPai(TTipoPesquisa::PClientesEngenheiro, TParamStatus::sInativo, QStringLiteral("0"));
    QCOMPARE(semPai.rows(), 0);
}

void tst_SearchDialog::accountSearchKeepsLetterCase()
{
    // STATUS "1" matches the account inserted in initTestCase.
    Dialog d(TTipoPesquisa::PContas, TParamStatus::sAtivo, QStringLiteral("1"));
    d.search(QStringLiteral("reserva técnica"));
    // A lowercase query finds nothing here, while the exact-case query does.
    QCOMPARE(d.rows(), 0);
    d.search(QStringLiteral("Reserva Técnica"));
    QCOMPARE(d.nomes(), QStringList{QStringLiteral("Reserva Técnica")});
    // The clients search ignores case.
    Dialog c(TTipoPesquisa::PClientes, TParamStatus::sInativo, QStringLiteral("0"));
    c.search(QStringLiteral("varredura 4"));
    // "varredura 4" matches the padded names 40 through 49, giving 10 rows.
    QCOMPARE(c.rows(), 10);
}

void tst_SearchDialog::emptyListDoesNothing()
{
    Dialog d(TTipoPesquisa::PPatrimonio, TParamStatus::sAtivo, QStringLiteral("0"));
    d.search(QStringLiteral("nada com este nome"));
    QCOMPARE(d.rows(), 0);
    // Neither Return nor a double-click on an empty list may pick anything; the dialog stays open
    // and no message is shown.
    QTest::keyClick(d.list(), Qt::Key_Return);
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton);
    QCOMPARE(d.Calls, 0);
    QVERIFY(d.View->isVisible());
    QCOMPARE(FDlg->Count(), 0);
}

void tst_SearchDialog::escapeLeavesTheCallerUntouched()
{
    // The caller's record, written only by the callback.
    QString codigo = QStringLiteral("77"), nome = QStringLiteral("Cliente Atual");
    // The holder starts filled in, and after Escape its Nome must be unchanged.
    auto holder =
        TExecuteInterface::New()->Codigo(QStringLiteral("77"))->Nome(QStringLiteral("Cliente Atual"));
    int calls = 0;
    bool sawDialog = false;
    // Execute blocks in the dialog's modal loop. A zero-delay timer runs inside that loop, where
    // activeModalWidget is the search dialog.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TViewPesquisa*>(QApplication::activeModalWidget());
        // Recording that the dialog was there with rows makes sure Escape really closed a live
        // dialog.
        sawDialog =
            dialog && dialog->findChild<QListView*>(QStringLiteral("ListView"))->model()->rowCount() > 0;
        if (dialog)
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("edtPesquisa")), Qt::Key_Escape);
    });
    // Never hang: whatever is still open goes after a while.
    QTimer guard;
    guard.setSingleShot(true);
    // After 10 s this rejects any search dialog still open. guard.isActive() after Execute returns
    // shows the guard never had to fire.
    connect(&guard, &QTimer::timeout, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TViewPesquisa*>(w))
                v->reject();
    });
    guard.start(10000);
    TUtilsPesquisa::New()
        ->InterfaceInstace(holder)
        ->TituloPesquisa(QStringLiteral("Pesquisa de Clientes"))
        ->ParamStatus(TParamStatus::sInativo, false)
        ->Execute(nullptr, TTipoPesquisa::PClientes, [&](iExecuteInterfacePtr AHolder) {
            ++calls;
            codigo = AHolder->Codigo();
            nome = AHolder->Nome();
        });
    QVERIFY(guard.isActive()); // closed by Escape, not by the guard
    QVERIFY(sawDialog);
    QCOMPARE(calls, 0);
    QCOMPARE(codigo, QStringLiteral("77"));
    QCOMPARE(nome, QStringLiteral("Cliente Atual"));
    QCOMPARE(holder->Nome(), QStringLiteral("Cliente Atual"));
}

void tst_SearchDialog::pickingThroughTheLauncher()
{
    QString codigo, nome;
    // Return in the box makes row 0 current, and Enter on the list (not Return) picks it, so both
    // keys count as a pick.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<TViewPesquisa*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edtPesquisa"));
        edit->setText(QStringLiteral("Varredura 12"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(dialog->findChild<QListView*>(QStringLiteral("ListView")), Qt::Key_Enter);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TViewPesquisa*>(w))
                v->reject();
    });
    guard.start(10000);
    // No holder given: the launcher makes one.
    TUtilsPesquisa::New()
        ->ParamStatus(TParamStatus::sInativo, false)
        ->Execute(nullptr, TTipoPesquisa::PClientes, [&](iExecuteInterfacePtr AHolder) {
            codigo = AHolder->Codigo();
            nome = AHolder->Nome();
        });
    QVERIFY(guard.isActive());
    QCOMPARE(nome, QStringLiteral("Varredura 12"));
    // The code must be a positive integer.
    QVERIFY(codigo.toInt() > 0);
}

void tst_SearchDialog::callbackFailureKeepsTheDialogOpen()
{
    // The callback throws. The view has to catch the exception, stay visible, and show one message
    // starting with the error prefix and the exception text.
    Dialog d(
        TTipoPesquisa::PClientes, TParamStatus::sInativo, QStringLiteral("0"), {},
        [](iExecuteInterfacePtr) { throw core::ExceptionTervalis(QStringLiteral("campo somente leitura")); });
    d.search(QStringLiteral("Varredura 20"));
    QTest::keyClick(d.list(), Qt::Key_Return);
    QVERIFY(d.View->isVisible());
    QCOMPARE(FDlg->Count(), 1);
    QVERIFY2(FDlg->Shown().at(0).Body.startsWith(
                 QStringLiteral("Erro ao selecionar na pesquisa, Erro: campo somente leitura")),
             qPrintable(FDlg->Shown().at(0).Body));
}

// QTEST_MAIN builds the application and runs the slots in declaration order, with initTestCase
// first and init before each test.
QTEST_MAIN(tst_SearchDialog)
#include "tst_search_dialog.moc"
