/*
 * Tests TModelCriptografia's reversible scramble. Each character's low byte is XORed with the key
 * character at the same position, cycling through the key, and written as two lower-case hex
 * digits. Decryption reverses this and tolerates odd or malformed input. The key comes from a
 * given string, or from an environment variable of the right length, with a built-in fallback.
 */
#include "config/TModelCriptografia.h"

#include <QtTest>

using tervalis::config::TModelCriptografia;

class tst_TModelCriptografia : public QObject
{
    Q_OBJECT
    const QString FKey = QStringLiteral("ABCDEFGHIJKLMNOPQRS");

private Q_SLOTS:
    // Trace of the wrap row: 'A'^'A' gives 00 and 'A'^'B' gives 03, one pair per position. The
    // 20th 'A' meets the key's first 'A' again, so it gives 00 once more.
    void scrambleKnownValues_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << QString() << QString();
        // 'a' (0x61) ^ 'A' (0x41) = 0x20; 'b' ^ 'B' = 0x20
        QTest::newRow("two chars") << QStringLiteral("ab") << QStringLiteral("2020");
        // position 20 wraps to the key's first character again
        QTest::newRow("wraps after 19")
            << QStringLiteral("AAAAAAAAAAAAAAAAAAAA")
            << QStringLiteral("000302050407060908 0b0a0d0c0f0e11101312 00").remove(u' ');
        // U+0141 keeps only its low byte 0x41
        QTest::newRow("above U+00FF") << QString(QChar(0x0141)) << QStringLiteral("00");
    }
    void scrambleKnownValues()
    {
        QFETCH(QString, clear);
        QFETCH(QString, scrambled);
        const auto c = TModelCriptografia::New(FKey);
        QCOMPARE(c->Cryptography(clear), scrambled);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::newRow("ascii") << QStringLiteral("s3nh@ Forte!");
        QTest::newRow("latin1 accents") << QStringLiteral("ação çãõ ÿ");
        QTest::newRow("longer than key") << QStringLiteral("0123456789012345678901234567890123456789");
        QTest::newRow("control and 0xff") << QString::fromLatin1("\x01\x7f\xff", 3);
    }
    void roundTrip()
    {
        QFETCH(QString, clear);
        // Both the explicit test key and the configured default key must round-trip every row.
        for (const auto& c : {TModelCriptografia::New(FKey), TModelCriptografia::New()}) {
            const QString s = c->Cryptography(clear);
            // Two hex digits per character, so the output is always twice as long; only the low
            // byte of each character is kept.
            QCOMPARE(s.size(), clear.size() * 2);
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]*$")).match(s).hasMatch());
            QCOMPARE(c->Decryption(s), clear);
        }
    }

    // Decryption never fails: odd, malformed or upper-case input still decodes to something.
    void decryptionEdgeCases_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("odd digit ignored") << QStringLiteral("2020f") << QStringLiteral("ab");
        // a non-hex pair counts as 32: 32 ^ 'A' = 'a'
        QTest::newRow("non-hex pair") << QStringLiteral("zz20") << QStringLiteral("ab");
        // Upper-case hex decodes like lower-case: 0x2A is XORed with 'A' (0x41).
        QTest::newRow("upper-case hex") << QStringLiteral("2A") << QString(QChar(0x2A ^ 0x41));
    }
    void decryptionEdgeCases()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TModelCriptografia::New(FKey)->Decryption(input), expected);
    }

    void characterAboveLatin1ComesBackAsLowByte()
    {
        const auto c = TModelCriptografia::New();
        // U+20AC keeps only its low byte 0xAC, so it comes back as U+00AC, while the Latin-1
        // neighbours survive intact.
        QCOMPARE(c->Decryption(c->Cryptography(QStringLiteral("a\u20ACb"))), QStringLiteral("a\u00ACb"));
    }

    // An environment value of exactly kKeyLength characters replaces the key. Any other length is
    // ignored and the built-in fallback is used.
    void keyIsASetting()
    {
        const QString fallback = TModelCriptografia::ConfiguredKey();
        QCOMPARE(fallback.size(), TModelCriptografia::kKeyLength);
        qputenv(TModelCriptografia::kKeyEnvironment, "0123456789abcdefghi");
        QCOMPARE(TModelCriptografia::ConfiguredKey(), QStringLiteral("0123456789abcdefghi"));
        // '0' XOR '0' gives "00", which shows New() now uses the environment key.
        QCOMPARE(TModelCriptografia::New()->Cryptography(QStringLiteral("0")), QStringLiteral("00"));
        qputenv(TModelCriptografia::kKeyEnvironment, "too short");
        QCOMPARE(TModelCriptografia::ConfiguredKey(), fallback);
        // Unset so that later tests go back to the fallback key.
        qunsetenv(TModelCriptografia::kKeyEnvironment);
    }
};

QTEST_GUILESS_MAIN(tst_TModelCriptografia)
#include "tst_TModelCriptografia.moc"
