/*
 * Tests Money, a fixed-point amount held as a qint64 raw count of ten-thousandths (raw 1 is
 * 0.0001). parse reads Brazilian text with '.' grouping, ',' decimals and an optional sign and
 * "R$". toString and toCurrencyString round to cents, half away from zero. toDecimalText and
 * fromDecimalText exchange dot-decimal text, and overflow or division by zero raises
 * ExceptionTervalis.
 */
#include "core/ExceptionTervalis.h"
#include "core/Money.h"

#include <QTest>

#include <limits>

using tervalis::core::ExceptionTervalis;
using tervalis::core::Money;

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void parseRejects_data();
    void parseRejects();
    void format_data();
    void format();
    void decimalText_data();
    void decimalText();
    void fromDecimalText_data();
    void fromDecimalText();
    void arithmetic();
    void divisionRounding_data();
    void divisionRounding();
    void failures();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    // 1234,56 times 10000 gives raw 12345600.
    QTest::newRow("plain") << QStringLiteral("1234,56") << qint64(12345600);
    QTest::newRow("grouped") << QStringLiteral("1.234.567,89") << qint64(12345678900);
    QTest::newRow("whole") << QStringLiteral("10") << qint64(100000);
    // The smallest amount, one raw unit.
    QTest::newRow("four decimals") << QStringLiteral("0,0001") << qint64(1);
    QTest::newRow("one decimal") << QStringLiteral("7,5") << qint64(75000);
    QTest::newRow("currency") << QStringLiteral("R$ 1.234,56") << qint64(12345600);
    QTest::newRow("currency no blank") << QStringLiteral("R$5,00") << qint64(50000);
    QTest::newRow("negative") << QStringLiteral("-1.234,56") << qint64(-12345600);
    QTest::newRow("negative currency") << QStringLiteral("-R$ 0,50") << qint64(-5000);
    // The minus sign is accepted both before and after the "R$".
    QTest::newRow("sign after symbol") << QStringLiteral("R$ -0,50") << qint64(-5000);
    QTest::newRow("blanks around") << QStringLiteral("  3,00 ") << qint64(30000);
    // The whole part may be missing: ",25" is 0.25.
    QTest::newRow("no whole part") << QStringLiteral(",25") << qint64(2500);
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QCOMPARE(Money::parse(text).raw(), raw);
}

void TestMoney::parseRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("12a,00");
    // '.' is only a group separator here, so "12.5" is rejected rather than read as a decimal.
    QTest::newRow("point decimal") << QStringLiteral("12.5");
    QTest::newRow("two commas") << QStringLiteral("1,2,3");
    // Groups after the first must have exactly three digits.
    QTest::newRow("bad grouping") << QStringLiteral("12.34,00");
    // More than four decimals is rejected, not rounded.
    QTest::newRow("too many decimals") << QStringLiteral("1,23456");
    QTest::newRow("dangling comma") << QStringLiteral("5,");
    QTest::newRow("symbol only") << QStringLiteral("R$");
    // After scaling by 10000 this exceeds the qint64 range.
    QTest::newRow("too large") << QStringLiteral("99999999999999999999");
}

void TestMoney::parseRejects()
{
    QFETCH(QString, text);
    // tryParse and parse reject the same inputs: one with an empty optional, the other by
    // throwing.
    QVERIFY(!Money::tryParse(text).has_value());
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, Money::parse(text));
}

void TestMoney::format_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("currency");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00") << QStringLiteral("R$ 0,00");
    QTest::newRow("thousands") << qint64(12345600) << QStringLiteral("1.234,56")
                               << QStringLiteral("R$ 1.234,56");
    QTest::newRow("millions") << qint64(12345678900) << QStringLiteral("1.234.567,89")
                              << QStringLiteral("R$ 1.234.567,89");
    QTest::newRow("exact hundred thousand")
        << qint64(1000000000) << QStringLiteral("100.000,00") << QStringLiteral("R$ 100.000,00");
    // Raw 12350 is 1.2350, which rounds half away from zero to 1,24.
    QTest::newRow("rounds half up") << qint64(12350) << QStringLiteral("1,24") << QStringLiteral("R$ 1,24");
    QTest::newRow("rounds down") << qint64(12349) << QStringLiteral("1,23") << QStringLiteral("R$ 1,23");
    QTest::newRow("negative half away")
        << qint64(-12350) << QStringLiteral("-1,24") << QStringLiteral("-R$ 1,24");
    // -0.0049 rounds to zero and is shown as "0,00" with no minus sign.
    QTest::newRow("negative below cent")
        << qint64(-49) << QStringLiteral("0,00") << QStringLiteral("R$ 0,00");
}

void TestMoney::format()
{
    QFETCH(qint64, raw);
    QFETCH(QString, plain);
    QFETCH(QString, currency);
    QCOMPARE(Money::fromRaw(raw).toString(), plain);
    QCOMPARE(Money::fromRaw(raw).toCurrencyString(), currency);
}

void TestMoney::decimalText_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << qint64(100000) << QStringLiteral("10");
    QTest::newRow("four decimals") << qint64(12345678) << QStringLiteral("1234.5678");
    QTest::newRow("trailing zeros dropped") << qint64(15000) << QStringLiteral("1.5");
    QTest::newRow("small") << qint64(1) << QStringLiteral("0.0001");
    QTest::newRow("negative") << qint64(-5000) << QStringLiteral("-0.5");
    // The qint64 minimum round-trips in both directions, although it has no positive counterpart.
    QTest::newRow("minimum") << std::numeric_limits<qint64>::min() << QStringLiteral("-922337203685477.5808");
}

void TestMoney::decimalText()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    QCOMPARE(Money::fromRaw(raw).toDecimalText(), text);
    QCOMPARE(Money::fromDecimalText(text).raw(), raw);
}

void TestMoney::fromDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    // Six decimals as read from a database: 12.34 gives raw 123400.
    QTest::newRow("database scale") << QStringLiteral("12.340000") << qint64(123400);
    // The fifth decimal is rounded half away from zero: 0.00005 gives raw 1, and -0.00005 gives
    // raw -1.
    QTest::newRow("rounded beyond four") << QStringLiteral("0.00005") << qint64(1);
    QTest::newRow("negative rounded") << QStringLiteral("-0.00005") << qint64(-1);
    QTest::newRow("leading point") << QStringLiteral(".5") << qint64(5000);
    QTest::newRow("plus sign") << QStringLiteral("+3") << qint64(30000);
}

void TestMoney::fromDecimalText()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromDecimalText(text).raw(), raw);
    // Decimal text only takes '.'; a comma, letters or an empty string give no value.
    QVERIFY(!Money::tryFromDecimalText(QStringLiteral("1,5")).has_value());
    QVERIFY(!Money::tryFromDecimalText(QStringLiteral("abc")).has_value());
    QVERIFY(!Money::tryFromDecimalText(QString()).has_value());
}

void TestMoney::arithmetic()
{
    const Money a = Money::parse(QStringLiteral("10,50"));
    const Money b = Money::parse(QStringLiteral("0,25"));
    QCOMPARE((a + b).toString(), QStringLiteral("10,75"));
    QCOMPARE((b - a).toString(), QStringLiteral("-10,25"));
    QCOMPARE((a * 3).toString(), QStringLiteral("31,50"));
    QCOMPARE((-a).raw(), -a.raw());
    QVERIFY(b < a);
    // fromCents(1050) is raw 105000, the same as 10,50.
    QVERIFY(a == Money::fromCents(1050));
    // fromUnits(2) is raw 20000, above fromCents(199), which is raw 19900.
    QVERIFY(Money::fromUnits(2) > Money::fromCents(199));
    Money c = a;
    c += b;
    c -= a;
    QCOMPARE(c, b);
    // A share of a total rounded once at the end.
    QCOMPARE(Money::fromUnits(100).mulDiv(1, 3).toDecimalText(), QStringLiteral("33.3333"));
}

// Raw division rounds half away from zero: 20/3 = 6.67 gives 7, and 5/2 = 2.5 gives 3. The sign
// follows the operands, so 5/-2 gives -3.
void TestMoney::divisionRounding_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("exact") << qint64(100) << qint64(4) << qint64(25);
    QTest::newRow("below half") << qint64(10) << qint64(3) << qint64(3);
    QTest::newRow("above half") << qint64(20) << qint64(3) << qint64(7);
    QTest::newRow("half away from zero") << qint64(5) << qint64(2) << qint64(3);
    QTest::newRow("negative half away") << qint64(-5) << qint64(2) << qint64(-3);
    QTest::newRow("negative divisor") << qint64(5) << qint64(-2) << qint64(-3);
}

void TestMoney::divisionRounding()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, divisor);
    QFETCH(qint64, expected);
    QCOMPARE((Money::fromRaw(raw) / divisor).raw(), expected);
}

void TestMoney::failures()
{
    const Money max = Money::fromRaw(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, max + Money::fromRaw(1));
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, max * 2);
    // Negating the minimum fails because its positive value does not fit in qint64.
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, -Money::fromRaw(std::numeric_limits<qint64>::min()));
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, Money::fromUnits(1) / 0);
    // max/1000 units times 10000 raw per unit overflows qint64, so even the constructor throws.
    QVERIFY_THROWS_EXCEPTION(ExceptionTervalis, Money::fromUnits(std::numeric_limits<qint64>::max() / 1000));
}

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_core_money.moc"
