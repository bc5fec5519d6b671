// A value's text from the pooler becomes the DataSet's value; the fast paths (integers, dates)
// must give what the general parse gives, edge cases included.
#include "config/PoolerSession.h"
#include "core/Money.h"

#include <QtTest>

using tervalis::config::PoolerSession;
using tervalis::core::Money;
using tervalis::data::FieldType;

// Each row pairs a field type and the raw bytes received with the expected QVariant. Null cases
// expect an invalid QVariant, and a value that cannot be converted but must be kept comes back as
// text.
class tst_FromWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void values_data()
    {
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("expected");
        // Wraps as qint64 so the type check below fails if an integer comes back as a narrower
        // type.
        const auto i64 = [](qint64 n) { return QVariant::fromValue(n); };
        QTest::newRow("integer") << FieldType::Integer << QByteArray("42") << i64(42);
        QTest::newRow("integer, 64-bit low edge") << FieldType::Integer << QByteArray("-9223372036854775808")
                                                  << i64(std::numeric_limits<qint64>::min());
        QTest::newRow("integer, 64-bit high edge") << FieldType::Integer << QByteArray("9223372036854775807")
                                                   << i64(std::numeric_limits<qint64>::max());
        // One past the qint64 range is returned as the original text rather than null or a wrapped
        // number.
        QTest::newRow("unsigned bigint past qint64 stays text")
            << FieldType::Integer << QByteArray("18446744073709551615")
            << QVariant(QStringLiteral("18446744073709551615"));
        QTest::newRow("integer with a sign") << FieldType::Integer << QByteArray("+7") << i64(7);
        QTest::newRow("empty integer stays text")
            << FieldType::Integer << QByteArray() << QVariant(QString());
        // Money is stored as a whole number of ten-thousandths: "1234.50" gives 12345000, "0.0001"
        // gives 1.
        const auto money = [](std::int64_t raw) { return QVariant::fromValue(Money::fromRaw(raw)); };
        QTest::newRow("money") << FieldType::Money << QByteArray("1234.50") << money(12345000);
        QTest::newRow("money, negative cent") << FieldType::Money << QByteArray("-0.01") << money(-100);
        QTest::newRow("money, four decimals") << FieldType::Money << QByteArray("0.0001") << money(1);
        QTest::newRow("money, no decimals") << FieldType::Money << QByteArray("12") << money(120000);
        // 99999999999999.9999 gives 999999999999999999, which fits in 64 bits;
        // "999999999999999.99" would need 9999999999999999900, above the qint64 maximum of about
        // 9.22e18, so it is null.
        QTest::newRow("money, 14 whole digits")
            << FieldType::Money << QByteArray("99999999999999.9999") << money(999999999999999999);
        QTest::newRow("money past 64 bits is null")
            << FieldType::Money << QByteArray("999999999999999.99") << QVariant();
        // 12.34567 is 123456.7 ten-thousandths, which rounds to 123457.
        QTest::newRow("money, fifth decimal rounds")
            << FieldType::Money << QByteArray("12.34567") << money(123457);
        QTest::newRow("money, a lone sign is null") << FieldType::Money << QByteArray("-") << QVariant();
        QTest::newRow("money, letters are null") << FieldType::Money << QByteArray("1a.00") << QVariant();
        // 2024 is a leap year, so the 29th is valid, while the same day in 2023 and any year-zero
        // date give null.
        QTest::newRow("date") << FieldType::Date << QByteArray("2024-02-29") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("zero date is null") << FieldType::Date << QByteArray("0000-00-00") << QVariant();
        QTest::newRow("impossible date is null") << FieldType::Date << QByteArray("2023-02-29") << QVariant();
        QTest::newRow("year zero is null") << FieldType::Date << QByteArray("0000-01-01") << QVariant();
        QTest::newRow("date with letters is null")
            << FieldType::Date << QByteArray("2024-0a-01") << QVariant();
        // Booleans accept a single raw byte 0x01 or 0x00 as well as the text "1".
        QTest::newRow("boolean bit") << FieldType::Boolean << QByteArray("\x01", 1) << QVariant(true);
        QTest::newRow("boolean zero bit") << FieldType::Boolean << QByteArray("\x00", 1) << QVariant(false);
        QTest::newRow("boolean text") << FieldType::Boolean << QByteArray("1") << QVariant(true);
        // The expected bytes are built with an explicit length so the leading zero byte is kept.
        QTest::newRow("blob with zero and high bytes")
            << FieldType::Blob << QByteArray("\x00\xff\x80", 3) << QVariant(QByteArray("\x00\xff\x80", 3));
        QTest::newRow("utf-8 text") << FieldType::String << QByteArray("Água €")
                                    << QVariant(QStringLiteral("Água €"));
    }
    void values()
    {
        QFETCH(FieldType, type);
        QFETCH(QByteArray, text);
        QFETCH(QVariant, expected);
        // The view is built from the pointer and size, so embedded zero bytes reach FromWire.
        const QVariant got = PoolerSession::FromWire(type, std::string_view(text.constData(), text.size()));
        // Comparing type ids first means a right value of the wrong type (text versus qint64, or
        // null versus empty string) fails on its own check.
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(tst_FromWire)
#include "tst_FromWire.moc"
