#include "core/TervalisPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis::core;

// Where the log goes: the user's state folder, whether or not the program's own folder can be
// written (a build tree or a copied program folder is writable, and still not the user's).
class TestPaths : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

private Q_SLOTS:
    void cleanup()
    {
        SetBaseDirectory(QString());
        qunsetenv("XDG_STATE_HOME");
    }

    void logPath_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable folder") << false;
        QTest::newRow("folder that cannot be written") << true;
    }
    void logPath()
    {
        QFETCH(bool, readOnly);
        // A folder under a plain file can be written by nobody, root included.
        QString program = FDir.filePath(QStringLiteral("programa"));
        if (readOnly) {
            QFile blocker(FDir.filePath(QStringLiteral("arquivo")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            program = blocker.fileName() + QStringLiteral("/programa");
        } else {
            QVERIFY(QDir().mkpath(program));
        }
        const QString state = FDir.filePath(QStringLiteral("estado"));
        qputenv("XDG_STATE_HOME", state.toUtf8());
        SetBaseDirectory(program);
        const QString folder = state + QStringLiteral("/tervalis");
        const QString expected = folder + u'/' + ExecutableName() + QStringLiteral(".log");
        QCOMPARE(LogFilePath(), expected);
        // The folder it names exists, so the log can be written there.
        QVERIFY(QFileInfo(QFileInfo(LogFilePath()).absolutePath()).isWritable());
        // Nothing is put into the program's folder.
        if (!readOnly)
            QCOMPARE(QDir(program).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_core_paths.moc"
