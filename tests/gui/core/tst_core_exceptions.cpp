/*
 * Exercises exception handling end to end. It covers the exception type that carries a message,
 * class name and unit name, and the splitter that recovers those parts from any std::exception. It
 * also covers the Guard that reports failures through a scripted message dialog and appends a
 * seven-line record to the log. initTestCase must run first: it points the log into a temporary
 * directory and opens an active window whose name and title the records are expected to contain.
 * Each test snapshots the log before acting and compares only what was added. Warnings, quiet
 * aborts and wrapped cancels are checked to report less or nothing, and a last test checks that
 * log writers append rather than overwrite.
 */
#include "core/EAbortTervalis.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/TModelUtilsLog.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "core/TervalisSystem.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include <stdexcept>

using namespace tervalis::core;

namespace {

// Matches the header line of each log record: twenty equals signs, a dd/dd/dddd date and a
// dd:dd:dd time, then twenty more equals signs, all inside braces.
const QRegularExpression
    kStamp(QStringLiteral(R"(^\{====================\d\d/\d\d/\d{4} \d\d:\d\d:\d\d====================\}$)"));

// Reads the file as UTF-8 lines. A file that cannot be opened yields an empty list. The empty
// piece after a final newline is dropped, so "a\nb\n" gives two lines, not three.
QStringList fileLines(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An object whose event handler fails, as a screen's handler would.
class Failing : public QObject
{
public:
    bool event(QEvent* e) override
    {
        // Only QEvent::User throws; every other event goes to the base handler, so Qt's own events
        // still work on this object.
        if (e->type() == QEvent::User)
            throw ExceptionTervalis(QStringLiteral("Falha no evento"), QStringLiteral("TFailing"),
                                    QStringLiteral("Tervalis.Teste.Failing"));
        return QObject::event(e);
    }
};

} // namespace

class TestExceptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void packing();
    void split_data();
    void split();
    void handlerShowsAndLogs_data();
    void handlerShowsAndLogs();
    void escapedFromEventHandler();
    void quietAbortIsSwallowed();
    void userMistakesAndCancels_data();
    void userMistakesAndCancels();
    void recordsAppendUnderExistingContent();

private:
    QTemporaryDir FDir;
    // This window's object name and title are what the Formulário and Titulo lines of the log
    // record are expected to show.
    std::unique_ptr<QWidget> FWindow;
};

void TestExceptions::initTestCase()
{
    QVERIFY(FDir.isValid());
    SetBaseDirectory(FDir.path());
    // The log lives in the user's state folder, here a temporary one.
    qputenv("XDG_STATE_HOME", FDir.path().toUtf8());
    QCOMPARE(TModelUtilsLog::Instance()->Path(),
             FDir.filePath(QStringLiteral("tervalis/tst_core_exceptions.log")));
    QVERIFY(QFile::exists(TModelUtilsLog::Instance()->Path()));

    FWindow = std::make_unique<QWidget>();
    FWindow->setObjectName(QStringLiteral("TViewTeste"));
    FWindow->setWindowTitle(QStringLiteral("Cadastro de Teste"));
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == FWindow.get(), 5000);
}

void TestExceptions::packing()
{
    const ExceptionTervalis full(QStringLiteral("Erro ação"), QStringLiteral("TClasse"),
                                 QStringLiteral("Tervalis.Unit"));
    QCOMPARE(full.message(), QStringLiteral("Erro ação"));
    // what() must return the same text as UTF-8, so accented characters survive the trip through
    // std::exception.
    QCOMPARE(QString::fromUtf8(full.what()), full.message());
    QCOMPARE(full.AMessage(), QStringLiteral("Erro ação"));
    QCOMPARE(full.ClassName(), QStringLiteral("TClasse"));
    QCOMPARE(full.UnitName(), QStringLiteral("Tervalis.Unit"));

    // The one-argument form leaves the class and unit names empty.
    const ExceptionTervalis only(QStringLiteral("Só mensagem"));
    QCOMPARE(only.message(), QStringLiteral("Só mensagem"));
    QCOMPARE(only.AMessage(), QStringLiteral("Só mensagem"));
    QVERIFY(only.ClassName().isEmpty());
    QVERIFY(only.UnitName().isEmpty());
}

void TestExceptions::split_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("unitName");
    QTest::newRow("three parts") << QStringLiteral("Falhou") << QStringLiteral("TModelX")
                                 << QStringLiteral("Tervalis.Model.X");
    QTest::newRow("no class") << QStringLiteral("Erro de execução") << QString() << QString();
    QTest::newRow("empty message") << QString() << QStringLiteral("TModelX") << QStringLiteral("Unit");
    // A bar in the server's text used to cut the message and shift class and unit.
    QTest::newRow("bar in the message") << QStringLiteral("Erro: valor a|b inválido")
                                        << QStringLiteral("TModelX") << QStringLiteral("Tervalis.Model.X");
}

void TestExceptions::split()
{
    QFETCH(QString, message);
    QFETCH(QString, className);
    QFETCH(QString, unitName);
    const ExceptionTervalis e(message, className, unitName);
    // PartsOf must return the three fields unchanged, including an empty message and a message
    // that contains a bar.
    const TExceptionParts p = TTervalisExceptions::PartsOf(e);
    QCOMPARE(p.Message, message);
    QCOMPARE(p.ClassName, className);
    QCOMPARE(p.UnitName, unitName);
    // A plain standard exception keeps its what() text as the message and gets no class name.
    const std::runtime_error other("vector::at");
    QCOMPARE(TTervalisExceptions::PartsOf(other).Message, QStringLiteral("vector::at"));
    QVERIFY(TTervalisExceptions::PartsOf(other).ClassName.isEmpty());
}

void TestExceptions::handlerShowsAndLogs_data()
{
    QTest::addColumn<int>("kind"); // 0 application exception, 1 message-only, 2 runtime error
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("unitName");
    QTest::newRow("application exception")
        << 0 << QStringLiteral("Erro ao gravar o cliente: sem conexão") << QStringLiteral("TModelEntidade")
        << QStringLiteral("Tervalis.Model.Entidade");
    QTest::newRow("message-only application exception")
        << 1 << QStringLiteral("Só a mensagem") << QString() << QString();
    QTest::newRow("runtime error") << 2 << QStringLiteral("vector::at") << QString() << QString();
}

void TestExceptions::handlerShowsAndLogs()
{
    QFETCH(int, kind);
    QFETCH(QString, body);
    QFETCH(QString, className);
    QFETCH(QString, unitName);

    // While this object lives, each dialog request is counted and kept in Shown(), which the
    // assertions below read.
    TScriptedMessageDlg dialog;
    const QString path = TModelUtilsLog::Instance()->Path();
    const QStringList before = fileLines(path);

    // Guard gets no parent widget and a callable that throws; it must catch the exception itself,
    // since the test goes on right after it.
    TTervalisExceptions::Guard(nullptr, [&] {
        if (kind == 0)
            throw ExceptionTervalis(body, className, unitName);
        if (kind == 1)
            throw ExceptionTervalis(body);
        // This standard exception has no class or unit, so those record lines end right after the
        // colon and space.
        throw std::out_of_range("vector::at");
    });

    QCOMPARE(dialog.Count(), 1);
    const MessageDlgRequest shown = dialog.Shown().first();
    QCOMPARE(shown.Title, QStringLiteral("Tervalis - Erros internos do sistema"));
    // The question names the log path on a second line, after a newline.
    QCOMPARE(shown.Question, QStringLiteral("Para ver o erro completo acesse o arquivo de log.\n") +
                                 TModelUtilsLog::Instance()->Path());
    QCOMPARE(shown.Body, body);
    QCOMPARE(shown.Icon, TMsgIcon::Error);
    QCOMPARE(shown.Type, TMsgType::OK);

    const QStringList after = fileLines(path);
    // Lines already in the log must be untouched; only the tail belongs to this failure.
    QCOMPARE(after.mid(0, before.size()), before);
    const QStringList record = after.mid(before.size());
    // Seven lines: the stamp header, then user, class, form, form title, unit and message, in that
    // order.
    QCOMPARE(record.size(), 7);
    QVERIFY2(kStamp.match(record[0]).hasMatch(), qPrintable(record[0]));
    const QStringList expected = {
        QStringLiteral("Usuário do Windows.......: ") + SystemUserName(),
        QStringLiteral("Classe Exceção...........: ") + className,
        QStringLiteral("Formulário...............: TViewTeste"),
        QStringLiteral("Titulo do Formulário.....: Cadastro de Teste"),
        QStringLiteral("Unit.....................: ") + unitName,
        QStringLiteral("Mensagem.................: ") + body,
    };
    QCOMPARE(record.mid(1), expected);
}

void TestExceptions::escapedFromEventHandler()
{
    TScriptedMessageDlg dialog;
    const QString path = TModelUtilsLog::Instance()->Path();
    const qsizetype before = fileLines(path).size();

    // Through the application object, as any escaped event handler failure arrives.
    Failing failing;
    // Posting and then flushing delivers the event through the application object, which must
    // catch the throw from Failing::event and turn it into one dialog.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&failing);
    QCOMPARE(dialog.Count(), 1);
    QCOMPARE(dialog.Shown().first().Body, QStringLiteral("Falha no evento"));

    // A button's handler on a screen.
    QPushButton button(QStringLiteral("Salvar"), FWindow.get());
    button.show();
    // The slot throws from inside the click signal, the path a button handler on a screen takes.
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("botão falhou"); });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(dialog.Count(), 2);
    QCOMPARE(dialog.Shown().last().Body, QStringLiteral("botão falhou"));

    const QStringList lines = fileLines(path);
    // Two records of seven lines add fourteen. Within the first record, offset 2 is the class line
    // and offset 6 is the message; the second record's message is the last line.
    QCOMPARE(lines.size(), before + 14);
    QCOMPARE(lines.at(before + 6), QStringLiteral("Mensagem.................: Falha no evento"));
    QCOMPARE(lines.at(before + 2), QStringLiteral("Classe Exceção...........: TFailing"));
    QCOMPARE(lines.last(), QStringLiteral("Mensagem.................: botão falhou"));
}

void TestExceptions::quietAbortIsSwallowed()
{
    TScriptedMessageDlg dialog;
    const QString path = TModelUtilsLog::Instance()->Path();
    const QStringList before = fileLines(path);
    bool after = false;
    // EAbortTervalis is the quiet abort: Guard returns normally with no dialog and no log lines.
    TTervalisExceptions::Guard(nullptr, [] { throw EAbortTervalis(); });
    after = true;
    QVERIFY(after);
    QCOMPARE(dialog.Count(), 0);
    QCOMPARE(fileLines(path), before);
}

// A user's mistake or a refused rule is a plain warning (no log path, no record); a cancel that an
// outer step wrapped in its own message is still a cancel: nothing to report.
void TestExceptions::userMistakesAndCancels_data()
{
    QTest::addColumn<int>("kind"); // 0: warning, 1: wrapped cancel, 2: internal error
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("logged");
    QTest::newRow("aviso") << 0 << TTervalisExceptions::kTituloAviso << false;
    QTest::newRow("cancelamento embrulhado") << 1 << QString() << false;
    // kTituloAviso and kTitle are Guard's warning and error titles; an empty title in a row means
    // no dialog is expected.
    QTest::newRow("erro interno") << 2 << TTervalisExceptions::kTitle << true;
}

void TestExceptions::userMistakesAndCancels()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, logged);
    TScriptedMessageDlg dialog;
    const QString path = TModelUtilsLog::Instance()->Path();
    const qsizetype before = fileLines(path).size();
    TTervalisExceptions::Guard(nullptr, [kind] {
        const QString cls = QStringLiteral("TModelEntidade");
        const QString unit = QStringLiteral("Tervalis.Model.Entidade");
        if (kind == 0)
            throw EAvisoTervalis(QStringLiteral("O valor da transferência deve ser maior que zero."), cls,
                                 unit);
        if (kind == 1)
            throw ExceptionTervalis(QStringLiteral("Erro ao salvar o registro:\r") +
                                        QString::fromUtf8(EAbortTervalis().what()),
                                    cls, unit);
        throw ExceptionTervalis(QStringLiteral("Erro ao salvar o registro: conexão perdida"), cls, unit);
    });
    // No title means no dialog. Otherwise exactly one dialog: the error icon and log path go only
    // with the logged internal error, and the warning gets the attention icon without a path.
    QCOMPARE(dialog.Count(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        const MessageDlgRequest shown = dialog.Shown().first();
        QCOMPARE(shown.Title, title);
        QCOMPARE(shown.Icon, logged ? TMsgIcon::Error : TMsgIcon::Attention);
        QCOMPARE(shown.Question.contains(path), logged);
    }
    // Any growth of the log counts as logging.
    QCOMPARE(fileLines(path).size() > before, logged);
}

void TestExceptions::recordsAppendUnderExistingContent()
{
    const QString path = FDir.filePath(QStringLiteral("existente.log"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Existing content that the new log must keep at the top.
        file.write("linha antiga 1\nlinha antiga 2\n");
    }
    // A log opened on its own path: AddTimesTamp starts a record, each LogMensage adds a line, and
    // SalvarLog writes the stamp and both lines.
    const auto log = TModelUtilsLog::New(path);
    log->AddTimesTamp()
        ->LogMensage(QStringLiteral("primeiro"))
        ->LogMensage(QStringLiteral("ação"))
        ->SalvarLog();
    // Another writer appending meanwhile is kept, not overwritten.
    TModelUtilsLog::New(path)->WriteRecord({QStringLiteral("de outro")});
    // WriteRecord puts its own stamp before the given lines, as the expected layout shows.
    log->WriteRecord({QStringLiteral("segundo")});

    const QStringList lines = fileLines(path);
    // Nine lines: the two old ones, then a stamp with two messages, a stamp with the other
    // writer's line, and a stamp with "segundo".
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.mid(0, 2),
             (QStringList{QStringLiteral("linha antiga 1"), QStringLiteral("linha antiga 2")}));
    QVERIFY(kStamp.match(lines[2]).hasMatch());
    QCOMPARE(lines.mid(3, 2), (QStringList{QStringLiteral("primeiro"), QStringLiteral("ação")}));
    QVERIFY(kStamp.match(lines[5]).hasMatch());
    QCOMPARE(lines[6], QStringLiteral("de outro"));
    QVERIFY(kStamp.match(lines[7]).hasMatch());
    QCOMPARE(lines[8], QStringLiteral("segundo"));
}

int main(int argc, char** argv)
{
    // The application object is the project's own type rather than the one QTEST_MAIN builds;
    // escapedFromEventHandler expects it to catch exceptions escaping event handlers.
    TTervalisApplication app(argc, argv);
    TestExceptions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_core_exceptions.moc"
