/*
 * Tests TTervalisFormat. ToConvert writes Money with a '.' decimal point, cut (not rounded) to the
 * requested decimals, with no grouping and whatever the default locale. ToDate gives yyyy-MM-dd,
 * and ToDateTime adds the time with a padded hour but unpadded minutes and seconds. CNPJ groups 14
 * letters or digits as 2.3.3/4-2 in upper case and leaves other input unformatted.
 */
#include "core/Money.h"
#include "core/TTervalisFormat.h"

#include <QLocale>
#include <QTest>

#include <clocale>

using tervalis::core::Money;
using tervalis::core::TTervalisFormat;

class TestFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toConvert_data();
    void toConvert();
    void toConvertIgnoresLocale();
    void toDate();
    void toDateTime_data();
    void toDateTime();
    void cnpj_data();
    void cnpj();
};

// Extra digits are cut to exactly n, but fewer digits are never padded: "7.5" stays as it is while
// 0.0099 becomes "0.00". A whole amount has no point, yet a fractional one cut to 0 decimals keeps
// its trailing '.'.
void TestFormat::toConvert_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut, not rounded") << QStringLiteral("1234.5678") << 2 << QStringLiteral("1234.56");
    QTest::newRow("whole has no point") << QStringLiteral("10") << 2 << QStringLiteral("10");
    QTest::newRow("zero decimals keeps point") << QStringLiteral("1234.5678") << 0 << QStringLiteral("1234.");
    QTest::newRow("whole with zero decimals") << QStringLiteral("10") << 0 << QStringLiteral("10");
    QTest::newRow("fewer digits than asked") << QStringLiteral("7.5") << 2 << QStringLiteral("7.5");
    QTest::newRow("all four") << QStringLiteral("0.0001") << 4 << QStringLiteral("0.0001");
    QTest::newRow("small cut to nothing") << QStringLiteral("0.0099") << 2 << QStringLiteral("0.00");
    // Cutting goes toward zero, so -2.999 becomes -2.99, not -3.00.
    QTest::newRow("negative cut") << QStringLiteral("-2.999") << 2 << QStringLiteral("-2.99");
    QTest::newRow("no thousands separator")
        << QStringLiteral("1234567.25") << 2 << QStringLiteral("1234567.25");
}

void TestFormat::toConvert()
{
    QFETCH(QString, amount);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(TTervalisFormat::ToConvert(Money::fromDecimalText(amount), decimals), expected);
}

void TestFormat::toConvertIgnoresLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString br = TTervalisFormat::ToConvert(Money::fromDecimalText(QStringLiteral("1234.5678")), 2);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString us = TTervalisFormat::ToConvert(Money::fromDecimalText(QStringLiteral("1234.5678")), 2);
    // The locale is restored before the comparisons, so a failing QCOMPARE, which returns early,
    // still leaves the default locale as it was.
    QLocale::setDefault(before);
    QCOMPARE(br, QStringLiteral("1234.56"));
    QCOMPARE(us, br);
}

void TestFormat::toDate()
{
    QCOMPARE(TTervalisFormat::ToDate(QDate(2024, 1, 2)), QStringLiteral("2024-01-02"));
    // A QDateTime is accepted and its time part is dropped.
    QCOMPARE(TTervalisFormat::ToDate(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))),
             QStringLiteral("1999-12-31"));
}

void TestFormat::toDateTime_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    // Only the hour is zero-padded: 9:05:07 becomes "09:5:7", and midnight becomes "00:0:0".
    QTest::newRow("single-digit minutes and seconds")
        << QDateTime(QDate(2024, 1, 2), QTime(9, 5, 7)) << QStringLiteral("2024-01-02 09:5:7");
    QTest::newRow("two-digit fields")
        << QDateTime(QDate(2023, 11, 30), QTime(14, 45, 30)) << QStringLiteral("2023-11-30 14:45:30");
    QTest::newRow("midnight") << QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0))
                              << QStringLiteral("2024-02-29 00:0:0");
}

void TestFormat::toDateTime()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(TTervalisFormat::ToDateTime(value), expected);
}

void TestFormat::cnpj_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Punctuation is ignored, so typed digits and already formatted input give the same result.
    QTest::newRow("numeric digits") << QStringLiteral("11222333000181")
                                    << QStringLiteral("11.222.333/0001-81");
    QTest::newRow("numeric formatted")
        << QStringLiteral("11.222.333/0001-81") << QStringLiteral("11.222.333/0001-81");
    QTest::newRow("alphanumeric") << QStringLiteral("12ABC34501DE35") << QStringLiteral("12.ABC.345/01DE-35");
    QTest::newRow("alphanumeric lower case")
        << QStringLiteral("12.abc.345/01de-35") << QStringLiteral("12.ABC.345/01DE-35");
    // Input that is not 14 letters or digits comes back trimmed and upper-cased, with no grouping
    // added.
    QTest::newRow("too short stays") << QStringLiteral(" 12abc ") << QStringLiteral("12ABC");
    QTest::newRow("other characters stay")
        << QStringLiteral("12ABC34501DE3#") << QStringLiteral("12ABC34501DE3#");
}

void TestFormat::cnpj()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(TTervalisFormat::CNPJ(typed), shown);
}

QTEST_APPLESS_MAIN(TestFormat)
#include "tst_core_format.moc"
