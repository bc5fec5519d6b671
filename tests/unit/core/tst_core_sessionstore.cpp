/*
 * Checks the session store, which keeps text values by instance and key in a JSON file with the
 * .lc4 extension. The tests cover where the default file goes, reading an existing file, refusing
 * unknown entries, replacing a file that is not JSON, and saving so that a second store reads the
 * same values back. init runs before each test function, so every test gets a fresh temporary
 * folder set as the base directory and never sees another test's file.
 */
#include "core/ExceptionTervalis.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tervalis::core;

class TestSessionStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void createsEmptyFileBesideExecutable();
    void loadsExistingFile();
    void missingKeyIsAnError_data();
    void missingKeyIsAnError();
    void invalidFileIsReplaced();
    void saveRoundTrip();

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestSessionStore::init()
{
    // QTest calls init before every test function; replacing the unique_ptr deletes the previous
    // temporary folder along with its files.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    SetBaseDirectory(FDir->path());
}

void TestSessionStore::createsEmptyFileBesideExecutable()
{
    TSessionStore store;
    store.LoadDatabase();
    // With no path given, the file is named after the running executable, here the test binary,
    // and placed in the base directory set in init.
    QCOMPARE(store.Path(), FDir->filePath(QStringLiteral("tst_core_sessionstore.lc4")));
    QFile file(store.Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    QVERIFY(doc.isObject());
    QVERIFY(doc.object().isEmpty());
}

void TestSessionStore::loadsExistingFile()
{
    const QString path = FDir->filePath(QStringLiteral("s.lc4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"Login": {"UserNameID": "7", "UserName": "Maria José"}})");
    file.close();

    TSessionStore store;
    store.LoadDatabase(path);
    // The store's named constants address the same entries as the literals "Login" and
    // "UserNameID" written into the file above.
    QCOMPARE(store.GetItem(TSessionStore::kInstanceLogin, TSessionStore::kKeyUserNameID),
             QStringLiteral("7"));
    QCOMPARE(store.GetItem(QStringLiteral("Login"), QStringLiteral("UserName")),
             QStringLiteral("Maria José"));
    // Loading does not rewrite the file.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"7\""));
}

void TestSessionStore::missingKeyIsAnError_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown key") << QStringLiteral("Login") << QStringLiteral("Outra");
    QTest::newRow("unknown instance") << QStringLiteral("Outra") << QStringLiteral("UserName");
}

void TestSessionStore::missingKeyIsAnError()
{
    QFETCH(QString, instance);
    QFETCH(QString, key);
    TSessionStore store;
    store.LoadDatabase();
    store.SetItem(QStringLiteral("Login"), QStringLiteral("UserName"), QStringLiteral("Ana"));
    // TryGetItem reports absence with an empty optional, while GetItem throws; the last line shows
    // a failed lookup leaves the stored entry readable.
    QVERIFY(!store.TryGetItem(instance, key).has_value());
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, store.GetItem(instance, key));
    QCOMPARE(store.GetItem(QStringLiteral("Login"), QStringLiteral("UserName")), QStringLiteral("Ana"));
}

void TestSessionStore::invalidFileIsReplaced()
{
    const QString path = FDir->filePath(QStringLiteral("bad.lc4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();
    TSessionStore store;
    store.LoadDatabase(path);
    // The unparsable text is not taken as data: the store answers as if empty, and the file on
    // disk now holds a JSON object.
    QVERIFY(!store.TryGetItem(QStringLiteral("Login"), QStringLiteral("UserName")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QJsonDocument::fromJson(file.readAll()).isObject());
}

void TestSessionStore::saveRoundTrip()
{
    TSessionStore store;
    store.LoadDatabase();
    store.SetItem(QStringLiteral("Login"), QStringLiteral("UserNameID"), QStringLiteral("42"));
    // SaveToFile writes the values held in memory; a second store reading the same path proves the
    // file carries them.
    store.SaveToFile();
    TSessionStore other;
    other.LoadDatabase(store.Path());
    QCOMPARE(other.GetItem(QStringLiteral("Login"), QStringLiteral("UserNameID")), QStringLiteral("42"));
}

QTEST_GUILESS_MAIN(TestSessionStore)
#include "tst_core_sessionstore.moc"
