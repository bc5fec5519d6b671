/*
 * Tests how TModelConfiguracao reads and writes its settings file. init gives each test a fresh
 * temporary directory through the static SetDirectory, so every instance made by New in that test
 * reads and writes the same file. The fifteen params are set through the chained Params() setters
 * and read back by name through get(). The tests then check the round trip through Salvar and
 * Carregar, the exact layout written to disk, that foreign sections survive a save, that junk
 * lines are tolerated, which fields VerificaPooler needs, and how a failed save is reported.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelCriptografia.h"
#include "core/ExceptionTervalis.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis::config;

namespace {
// Order matters: saveThenLoadGivesEveryValueBack requires written line i+1 to start with kKeys[i]
// followed by '=', so this list is also the order Salvar must write the keys in.
const QStringList kKeys = {QStringLiteral("AuthOptions"),     QStringLiteral("Compression"),
                           QStringLiteral("Encoding"),        QStringLiteral("GrantCodeEvent"),
                           QStringLiteral("GrantTokenEvent"), QStringLiteral("Key"),
                           QStringLiteral("Password"),        QStringLiteral("PoolerName"),
                           QStringLiteral("PoolerPort"),      QStringLiteral("PoolerService"),
                           QStringLiteral("Token"),           QStringLiteral("TokenType"),
                           QStringLiteral("TokenEvent"),      QStringLiteral("TokenRequestType"),
                           QStringLiteral("UserName")};

// Reads a param by its key name so the tests can loop over kKeys; K must be one of the fifteen
// names in the table, since value() gives a default member pointer for any other name.
QString get(const iModelConfiguracaoParams& P, const QString& K)
{
    static const QHash<QString, QString (iModelConfiguracaoParams::*)() const> getters = {
        {QStringLiteral("AuthOptions"), &iModelConfiguracaoParams::AuthOptions},
        {QStringLiteral("Compression"), &iModelConfiguracaoParams::Compression},
        {QStringLiteral("Encoding"), &iModelConfiguracaoParams::Encoding},
        {QStringLiteral("GrantCodeEvent"), &iModelConfiguracaoParams::GrantCodeEvent},
        {QStringLiteral("GrantTokenEvent"), &iModelConfiguracaoParams::GrantTokenEvent},
        {QStringLiteral("Key"), &iModelConfiguracaoParams::Key},
        {QStringLiteral("Password"), &iModelConfiguracaoParams::Password},
        {QStringLiteral("PoolerName"), &iModelConfiguracaoParams::PoolerName},
        {QStringLiteral("PoolerPort"), &iModelConfiguracaoParams::PoolerPort},
        {QStringLiteral("PoolerService"), &iModelConfiguracaoParams::PoolerService},
        {QStringLiteral("Token"), &iModelConfiguracaoParams::Token},
        {QStringLiteral("TokenType"), &iModelConfiguracaoParams::TokenType},
        {QStringLiteral("TokenEvent"), &iModelConfiguracaoParams::TokenEvent},
        {QStringLiteral("TokenRequestType"), &iModelConfiguracaoParams::TokenRequestType},
        {QStringLiteral("UserName"), &iModelConfiguracaoParams::UserName}};
    // The looked-up pointer is applied to P with .* and then called, so the result is that
    // getter's value.
    return (P.*getters.value(K))();
}

// Every value is chosen to stress the file format: blanks, '=' and ';' inside values, accented
// letters and a trailing "==". A loss-free round trip therefore shows that none of these needs
// escaping by the caller.
void fill(const std::shared_ptr<iModelConfiguracao>& C)
{
    C->Params()
        ->AuthOptions(QStringLiteral("rdwAOBasic"))
        ->Compression(QStringLiteral("True"))
        ->Encoding(QStringLiteral("esUtf8"))
        ->GrantCodeEvent(QStringLiteral("grant = code"))
        ->GrantTokenEvent(QStringLiteral("a;b;c"))
        ->Key(QStringLiteral("chave com espaços"))
        ->Password(QStringLiteral("s3nh@=;ção"))
        ->PoolerName(QStringLiteral("Pooler Laboratório"))
        ->PoolerPort(QStringLiteral("8082"))
        ->PoolerService(QStringLiteral("servidor.lab.local"))
        ->Token(QStringLiteral("abc=def==")) // base64-like values keep their "="
        ->TokenEvent(QStringLiteral("GetToken"))
        ->TokenType(QStringLiteral("rdwJWT"))
        ->TokenRequestType(QStringLiteral("rdwtHeader"))
        ->UserName(QStringLiteral("José da Silva"));
}
} // namespace

class tst_TModelConfiguracao : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> FDir;
    // Tests write raw bytes here to feed Carregar and VerificaPooler, and read it back to inspect
    // what Salvar produced.
    QString file() const { return FDir->filePath(QStringLiteral("appConfig.ini")); }
    void writeFile(const QByteArray& AText)
    {
        QFile f(file());
        // If the open fails, QVERIFY records the failure and returns from writeFile only, so the
        // calling test carries on with no file.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(AText);
    }

private Q_SLOTS:
    // SetDirectory is shared static state, so it must be re-pointed before any New call. The fresh
    // directory keeps one test's file from leaking into the next.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        TModelConfiguracao::SetDirectory(FDir->path());
    }
    void cleanup() { TModelConfiguracao::SetDirectory(QString()); }

    // With no file, both checks report false and Carregar leaves every param empty instead of
    // throwing.
    void missingFileReadsEmpty()
    {
        const auto c = TModelConfiguracao::New();
        QVERIFY(!c->VerificaConfig());
        QVERIFY(!c->VerificaPooler());
        c->Carregar();
        for (const QString& k : kKeys)
            QVERIFY2(get(*c->Params(), k).isEmpty(), qPrintable(k));
    }

    void saveThenLoadGivesEveryValueBack()
    {
        const auto saved = TModelConfiguracao::New();
        fill(saved);
        // End() gives back the very configuration the chain started from, which is what lets
        // fill() chain setters and still belong to C.
        QCOMPARE(saved->Params()->End(), saved);
        saved->Salvar();

        const auto loaded = TModelConfiguracao::New();
        loaded->Carregar();
        for (const QString& k : kKeys)
            QCOMPARE(get(*loaded->Params(), k), get(*saved->Params(), k));
        QVERIFY(loaded->VerificaConfig());
        QVERIFY(loaded->VerificaPooler());

        QFile f(file());
        // All group and other read and write bits must be clear, so only the owner can read the
        // stored settings.
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[RDW]\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // 16 is the header plus the 15 keys. SkipEmptyParts drops the empty piece after the final
        // CRLF.
        QCOMPARE(lines.size(), 16);
        for (int i = 0; i < kKeys.size(); ++i)
            QVERIFY2(lines.at(i + 1).startsWith(kKeys.at(i) + u'='), qPrintable(lines.at(i + 1)));
        QCOMPARE(lines.at(9), QStringLiteral("PoolerPort=8082"));
        // The value is stored verbatim: ';' inside a value is not treated as a comment.
        QCOMPARE(lines.at(5), QStringLiteral("GrantTokenEvent=a;b;c"));
        // The password is stored scrambled only.
        QVERIFY(!text.contains(QStringLiteral("s3nh")));
        QCOMPARE(lines.at(7), QStringLiteral("Password=") +
                                  TModelCriptografia::New()->Cryptography(QStringLiteral("s3nh@=;ção")));
    }

    void saveKeepsOtherSectionsAndUpdatesInPlace()
    {
        // The file has a comment line, a foreign [Outra] section, and a lower-case [rdw] section
        // holding an unknown key. Reading "velho" shows that the section name is matched
        // regardless of case.
        writeFile(
            "; gerado à mão\r\n[Outra]\r\nUserName=outro\r\n\r\n[rdw]\r\nPoolerName=velho\r\nExtra=1\r\n");
        const auto c = TModelConfiguracao::New();
        c->Carregar();
        QCOMPARE(c->Params()->PoolerName(), QStringLiteral("velho"));
        // UserName under [Outra] is ignored: only keys inside the class's own section are read.
        QCOMPARE(c->Params()->UserName(), QString()); // other section's key is not ours
        c->Params()->PoolerName(QStringLiteral("novo"));
        c->Salvar();
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("[Outra]\r\nUserName=outro\r\n")));
        QVERIFY(text.contains(QStringLiteral("Extra=1")));
        // Exactly one PoolerName line shows the key is rewritten in place, not appended as a
        // second copy.
        QCOMPARE(text.count(QStringLiteral("PoolerName=")), 1);
        QVERIFY(text.contains(QStringLiteral("PoolerName=novo")));
    }

    void garbageLinesAreSkipped()
    {
        // The input has a BOM, a line before any section, an unclosed header, an empty key, padded
        // key and value, control bytes and a duplicate key. Only well-formed lines inside [RDW]
        // may count.
        writeFile("\xEF\xBB\xBF"
                  "lixo sem igual\n[RDW\n[RDW]\n=sem chave\n  PoolerPort =  9000  \nUserName=ana\n"
                  "Password=2020f\n\x01\x02 bytes\nPoolerName=p=1;x\nUserName=segunda\n");
        TModelConfiguracao::SetDirectory(FDir->path());
        const auto c = TModelConfiguracao::New();
        c->Carregar();
        // Blanks around both the key and the value are trimmed.
        QCOMPARE(c->Params()->PoolerPort(), QStringLiteral("9000"));
        // A repeated key keeps its first value; the later "segunda" is dropped.
        QCOMPARE(c->Params()->UserName(), QStringLiteral("ana")); // first one wins
        // The line is split at the first '=' only, so the rest stays part of the value.
        QCOMPARE(c->Params()->PoolerName(), QStringLiteral("p=1;x"));
        // "2020f" decodes to two characters. The lone trailing hex digit is dropped instead of
        // failing the load.
        QCOMPARE(c->Params()->Password().size(), 2); // odd digit ignored
        QVERIFY(c->VerificaPooler());
    }

    // VerificaPooler needs UserName, Password and PoolerName all non-empty and inside [RDW]. "00"
    // is a valid one-character scrambled password.
    void verificaPooler_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("expected");
        QTest::newRow("complete") << QByteArray("[RDW]\nUserName=a\nPassword=00\nPoolerName=p\n") << true;
        QTest::newRow("empty password")
            << QByteArray("[RDW]\nUserName=a\nPassword=\nPoolerName=p\n") << false;
        QTest::newRow("no user") << QByteArray("[RDW]\nPassword=00\nPoolerName=p\n") << false;
        QTest::newRow("no pooler name") << QByteArray("[RDW]\nUserName=a\nPassword=00\n") << false;
        QTest::newRow("other section") << QByteArray("[X]\nUserName=a\nPassword=00\nPoolerName=p\n") << false;
    }
    void verificaPooler()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, expected);
        writeFile(content);
        // No Carregar call here: both checks read the file by themselves.
        const auto c = TModelConfiguracao::New();
        // VerificaConfig is true for every row because the file exists, even when the pooler data
        // is incomplete.
        QVERIFY(c->VerificaConfig());
        QCOMPARE(c->VerificaPooler(), expected);
    }

    void emptyPasswordIsStoredEmpty()
    {
        const auto c = TModelConfiguracao::New();
        fill(c);
        // Saving an empty password writes an empty value, not a scramble, so VerificaPooler then
        // sees no password.
        c->Params()->Password(QString());
        c->Salvar();
        QVERIFY(!c->VerificaPooler());
    }

    void saveFailureCarriesPrefix()
    {
        // The directory does not exist, so creating the file must fail.
        TModelConfiguracao::SetDirectory(FDir->filePath(QStringLiteral("nao/existe")));
        const auto c = TModelConfiguracao::New();
        fill(c);
        try {
            c->Salvar();
            QFAIL("Salvar into a missing directory succeeded");
        } catch (const tervalis::core::ExceptionTervalis& e) {
            QVERIFY2(e.AMessage().startsWith(QStringLiteral("Erro ao salvar as configurações. ")),
                     qPrintable(e.AMessage()));
            // The prefix must be followed by more text, so the message carries a cause beyond the
            // fixed prefix.
            QVERIFY(e.AMessage().size() > QStringLiteral("Erro ao salvar as configurações. ").size());
            QCOMPARE(e.ClassName(), QStringLiteral("TModelConfiguracao"));
            QCOMPARE(e.UnitName(), QStringLiteral("Tervalis.Model.Configuracao"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_TModelConfiguracao)
#include "tst_TModelConfiguracao.moc"
