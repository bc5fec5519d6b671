/*
 * Checks that convert::DateTimeFromDatabase gives the same result as QDateTime::fromString with
 * "yyyy-MM-dd HH:mm:ss" in the process's local zone, with the zone switched through the TZ
 * variable. setZone saves the original TZ on its first call, and cleanup restores it after each
 * test function, so a zone set by one test does not carry into the next. The cases cover ordinary
 * times, hours skipped or repeated by daylight saving, malformed text, a value read right after
 * one from the other side of a clock change, a two-year sweep, and a zone change in the middle of
 * the process. The comparisons cover the instant, the local fields, the offset, the daylight flag
 * and the text form.
 */
#include "data/Field.h"

#include <QtTest>

#include <ctime>

using namespace tervalis::data;

// The database's date-times are read without Qt's per-value zone look-up; the result must match
// what QDateTime::fromString gave (same instant, same local fields, same offset, null on bad text).
class tst_DateTimeDecode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this after every test function. It restores TZ, or unsets it if it was absent,
    // and tzset makes the C library read the variable again.
    void cleanup()
    {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    // valid is what both parsers must report. Rows in an hour skipped by the clock change are
    // expected to be null, and rows in a repeated hour are expected to be valid.
    void matchesQtParser_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");

        // clang-format off
        QTest::newRow("ordinary")          << QByteArray("America/Sao_Paulo") << QByteArray("2024-05-17 14:23:05") << true;
        QTest::newRow("midnight")          << QByteArray("America/Sao_Paulo") << QByteArray("2024-05-17 00:00:00") << true;
        QTest::newRow("end of day")        << QByteArray("America/Sao_Paulo") << QByteArray("2024-12-31 23:59:59") << true;
        QTest::newRow("leap day")          << QByteArray("America/Sao_Paulo") << QByteArray("2024-02-29 12:00:00") << true;
        QTest::newRow("utc")               << QByteArray("UTC")               << QByteArray("1999-01-01 08:30:00") << true;
        // Summer time still in force there: before, on and after the changes; a skipped hour is
        // null, a repeated one its first occurrence.
        QTest::newRow("sp summer")         << QByteArray("America/Sao_Paulo") << QByteArray("2018-12-10 09:00:00") << true;
        QTest::newRow("sp day of change")  << QByteArray("America/Sao_Paulo") << QByteArray("2018-11-04 01:00:00") << true;
        QTest::newRow("sp day before end") << QByteArray("America/Sao_Paulo") << QByteArray("2019-02-16 22:15:00") << true;
        QTest::newRow("berlin winter")     << QByteArray("Europe/Berlin")     << QByteArray("2024-03-31 01:59:59") << true;
        QTest::newRow("berlin summer")     << QByteArray("Europe/Berlin")     << QByteArray("2024-03-31 03:00:00") << true;
        QTest::newRow("berlin last dst")   << QByteArray("Europe/Berlin")     << QByteArray("2024-10-27 01:30:00") << true;
        // 02:30 occurs twice in Berlin on that night, and both parsers must choose the same
        // occurrence.
        QTest::newRow("berlin overlap")    << QByteArray("Europe/Berlin")     << QByteArray("2024-10-27 02:30:00") << true;
        // On that date Berlin clocks jump past 02:30, so that local time does not exist and both
        // results must be invalid.
        QTest::newRow("berlin gap")        << QByteArray("Europe/Berlin")     << QByteArray("2024-03-31 02:30:00") << false;
        // The data marks 00:30 on this São Paulo change day as a skipped time, so no valid
        // date-time may come out of it.
        QTest::newRow("sp gap")            << QByteArray("America/Sao_Paulo") << QByteArray("2018-11-04 00:30:00") << false;
        QTest::newRow("sp overlap")        << QByteArray("America/Sao_Paulo") << QByteArray("2019-02-16 23:30:00") << true;
        QTest::newRow("zero date")         << QByteArray("UTC")               << QByteArray("0000-00-00 00:00:00") << false;
        QTest::newRow("no leap day")       << QByteArray("UTC")               << QByteArray("2023-02-29 12:00:00") << false;
        QTest::newRow("hour 24")           << QByteArray("UTC")               << QByteArray("2024-01-01 24:00:00") << false;
        // The format has no fractional seconds, so a trailing ".5" makes the whole text invalid
        // instead of being ignored.
        QTest::newRow("fraction")          << QByteArray("UTC")               << QByteArray("2024-01-01 10:00:00.5") << false;
        QTest::newRow("date only")         << QByteArray("UTC")               << QByteArray("2024-01-01") << false;
        QTest::newRow("letters")           << QByteArray("UTC")               << QByteArray("2024-0a-01 10:00:00") << false;
        // The format requires a space between date and time, so the ISO "T" separator is rejected.
        QTest::newRow("iso T")             << QByteArray("UTC")               << QByteArray("2024-01-01T10:00:00") << false;
        QTest::newRow("empty")             << QByteArray("UTC")               << QByteArray("") << false;
        // clang-format on
    }

    // Both results must first match the expected validity; only for valid rows are the instant,
    // local date and time, offset, daylight flag, equality and convert::ToText compared.
    void matchesQtParser()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        setZone(zone);

        const QDateTime before =
            QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The view is built with the byte array's size, so an empty row becomes an empty view.
        const QDateTime now = convert::DateTimeFromDatabase(std::string_view(text.constData(), text.size()));
        QCOMPARE(before.isValid(), valid);
        QCOMPARE(now.isValid(), valid);
        if (!valid)
            return;
        QCOMPARE(now.toMSecsSinceEpoch(), before.toMSecsSinceEpoch());
        QCOMPARE(now.date(), before.date());
        QCOMPARE(now.time(), before.time());
        QCOMPARE(now.offsetFromUtc(), before.offsetFromUtc());
        QCOMPARE(now.isDaylightTime(), before.isDaylightTime());
        QCOMPARE(now, before);
        QCOMPARE(convert::ToText(now), convert::ToText(before));
    }

    // A time next to a change of the clock read right after one from either side of the change.
    void nearChangeAfterNeighbour_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("text");

        // clang-format off
        QTest::newRow("repeated after winter") << QByteArray("Europe/Berlin") << QByteArray("2024-11-20 12:00:00") << QByteArray("2024-10-27 02:30:00");
        QTest::newRow("repeated after summer") << QByteArray("Europe/Berlin") << QByteArray("2024-08-01 12:00:00") << QByteArray("2024-10-27 02:30:00");
        QTest::newRow("skipped after winter")  << QByteArray("Europe/Berlin") << QByteArray("2024-01-10 12:00:00") << QByteArray("2024-03-31 02:30:00");
        QTest::newRow("skipped after summer")  << QByteArray("Europe/Berlin") << QByteArray("2024-06-10 12:00:00") << QByteArray("2024-03-31 02:30:00");
        QTest::newRow("sp repeated after end") << QByteArray("America/Sao_Paulo") << QByteArray("2019-03-20 12:00:00") << QByteArray("2019-02-16 23:30:00");
        QTest::newRow("sp day after the end")  << QByteArray("America/Sao_Paulo") << QByteArray("2019-03-20 12:00:00") << QByteArray("2019-02-17 00:30:00");
        // clang-format on
    }

    // Checks the case where a time near a clock change follows a value from the other side of that
    // change, which could affect a converter that reuses its last zone result.
    void nearChangeAfterNeighbour()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, text);
        setZone("UTC"); // a fresh start in the zone
        setZone(zone);
        // The earlier value must convert successfully, so that it has really been decoded before
        // the tested one.
        QVERIFY(convert::DateTimeFromDatabase(std::string_view(first.constData(), first.size())).isValid());

        const QDateTime before =
            QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime now = convert::DateTimeFromDatabase(std::string_view(text.constData(), text.size()));
        QCOMPARE(now.isValid(), before.isValid());
        if (before.isValid()) {
            QCOMPARE(now.toMSecsSinceEpoch(), before.toMSecsSinceEpoch());
            QCOMPARE(now.offsetFromUtc(), before.offsetFromUtc());
        }
    }

    // Every 7 h 13 min over two years of a zone with summer time: far from and near its changes.
    void matchesQtParserOverYears()
    {
        // Starts at 00:07 UTC on 2023-01-01 and steps 7 h 13 min (26 580 s). Because that step
        // does not divide a day, the clock times drift through every hour. Two years is about 63
        // 072 000 s, or roughly 2373 steps, which is why more than 2000 checks are expected.
        setZone("Europe/Berlin");
        QDateTime at(QDate(2023, 1, 1), QTime(0, 7, 0), Qt::UTC);
        int checked = 0;
        for (; at.date().year() < 2025; at = at.addSecs(7 * 3600 + 13 * 60)) {
            // The text is formatted from a UTC time but parsed in Berlin time, so it serves only
            // as a sequence of wall-clock strings. Some of them fall into Berlin's skipped hour,
            // and both parsers must then agree that they are invalid.
            const QByteArray text = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            const QDateTime before =
                QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const QDateTime now =
                convert::DateTimeFromDatabase(std::string_view(text.constData(), text.size()));
            // The failing text is passed as the message, so a mismatch names the exact time that
            // differs.
            QVERIFY2(now.isValid() == before.isValid(), text.constData());
            if (before.isValid())
                QVERIFY2(now.toMSecsSinceEpoch() == before.toMSecsSinceEpoch() &&
                             now.offsetFromUtc() == before.offsetFromUtc(),
                         text.constData());
            ++checked;
        }
        QVERIFY(checked > 2000);
    }

    // A zone change in the process (TZ set after the first value) is picked up.
    void followsZoneChange()
    {
        // The same wall-clock text read in UTC and then in São Paulo must give offsets of 0 and -3
        // h, which means the São Paulo instant is 3 × 3600 × 1000 = 10 800 000 ms later.
        setZone("UTC");
        const QDateTime utc = convert::DateTimeFromDatabase("2024-07-01 12:00:00");
        setZone("America/Sao_Paulo");
        const QDateTime sp = convert::DateTimeFromDatabase("2024-07-01 12:00:00");
        QCOMPARE(utc.offsetFromUtc(), 0);
        QCOMPARE(sp.offsetFromUtc(), -3 * 3600);
        QCOMPARE(sp.toMSecsSinceEpoch() - utc.toMSecsSinceEpoch(), qint64(3 * 3600 * 1000));
    }

private:
    // Only the first call records whether TZ was set and what it held, so later zone switches
    // within a test cannot overwrite the value that cleanup restores.
    void setZone(const QByteArray& AZone)
    {
        if (!m_saved) {
            m_hadTz = qEnvironmentVariableIsSet("TZ");
            m_oldTz = qgetenv("TZ");
            m_saved = true;
        }
        qputenv("TZ", AZone);
        tzset();
    }

    // Becomes true once the original TZ has been captured; it is never cleared, so the first
    // captured value is the one restored after every test.
    bool m_saved = false;
    bool m_hadTz = false;
    QByteArray m_oldTz;
};

// This test needs no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(tst_DateTimeDecode)
#include "tst_DateTimeDecode.moc"
