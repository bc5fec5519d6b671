/*
 * Tests TExportarCsv. Campo turns one QVariant into field text using a decimal comma, dd/MM/yyyy
 * dates, quoting and a formula guard. Gravar writes a header plus rows fetched by index through a
 * callback, and takes an optional progress callback whose false return stops the export. The file
 * is parsed back with the LerCsv test helper, and a missing folder must raise ExceptionTervalis.
 */
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TExportarCsv.h"
#include "support/LeitorCsv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using tervalis::core::Money;
using tervalis::core::TExportarCsv;

class tst_core_exportarcsv : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

    // Returns an empty array when the file cannot be opened, so a missing file compares as empty.
    static QByteArray conteudo(const QString& aArquivo)
    {
        QFile f(aArquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void campo_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        // Money: two decimals, decimal comma, no grouping, rounded half away from zero.
        QTest::newRow("dinheiro") << QVariant::fromValue(Money::fromDecimalText(u"1500.75"_qs))
                                  << u"1500,75"_qs;
        // No thousands grouping in CSV, and 0.895 rounds to 0.90.
        QTest::newRow("dinheiro milhoes")
            << QVariant::fromValue(Money::fromDecimalText(u"1234567.8950"_qs)) << u"1234567,90"_qs;
        QTest::newRow("dinheiro negativo")
            << QVariant::fromValue(Money::fromDecimalText(u"-0.5"_qs)) << u"-0,50"_qs;
        // 0.005 is exactly half a cent and rounds away from zero to 0,01.
        QTest::newRow("dinheiro meio centavo")
            << QVariant::fromValue(Money::fromDecimalText(u"0.005"_qs)) << u"0,01"_qs;
        QTest::newRow("dinheiro zero") << QVariant::fromValue(Money()) << u"0,00"_qs;
        QTest::newRow("inteiro") << QVariant(qint64(-42)) << u"-42"_qs;
        QTest::newRow("decimal") << QVariant(3.25) << u"3,25"_qs;
        QTest::newRow("data") << QVariant(QDate(2026, 3, 5)) << u"05/03/2026"_qs;
        QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)))
                                     << u"05/03/2026 14:07:09"_qs;
        // true is written as the word "Sim".
        QTest::newRow("logico") << QVariant(true) << u"Sim"_qs;
        // A null value becomes an empty field.
        QTest::newRow("nulo") << QVariant() << QString();
        QTest::newRow("acentos") << QVariant(u"Análise Ção"_qs) << u"Análise Ção"_qs;
        // ';' is the field separator, so a field containing it is wrapped in quotes.
        QTest::newRow("ponto e virgula") << QVariant(u"São Paulo; Centro"_qs) << u"\"São Paulo; Centro\""_qs;
        // Quotes inside a field are doubled and the whole field is quoted.
        QTest::newRow("aspas") << QVariant(u"Diz \"oi\""_qs) << u"\"Diz \"\"oi\"\"\""_qs;
        QTest::newRow("quebra de linha") << QVariant(u"a\nb"_qs) << u"\"a\nb\""_qs;
        // Text a spreadsheet would run as a formula stays text.
        QTest::newRow("formula") << QVariant(u"=SOMA(A1:A9)"_qs) << u"'=SOMA(A1:A9)"_qs;
        // Leading '+' and '@' also get the apostrophe guard, like '='.
        QTest::newRow("formula mais") << QVariant(u"+55 11 9999"_qs) << u"'+55 11 9999"_qs;
        QTest::newRow("formula arroba") << QVariant(u"@cmd"_qs) << u"'@cmd"_qs;
        // Dots, slashes and dashes after a leading digit are left alone.
        QTest::newRow("texto comum") << QVariant(u"12.345.678/0001-90"_qs) << u"12.345.678/0001-90"_qs;
    }
    void campo()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        QCOMPARE(TExportarCsv::Campo(valor), esperado);
    }

    // The file reads back field for field, with the BOM, the header and CRLF line ends.
    void gravarLeDeVolta()
    {
        const QString arquivo = FDir.filePath(u"lista.csv"_qs);
        const QList<QVariantList> linhas{
            {u"Água; Ltda"_qs, QVariant::fromValue(Money::fromDecimalText(u"1500.75"_qs)),
             QDate(2026, 1, 31)},
            {u"Linha\ncom quebra"_qs, QVariant::fromValue(Money::fromDecimalText(u"-2.5"_qs)), QVariant()},
            {u"\"aspas\""_qs, QVariant::fromValue(Money()), QDate(2025, 12, 1)}};
        QVERIFY(TExportarCsv::Gravar(arquivo, {u"Razão Social"_qs, u"Valor"_qs, u"Vencimento"_qs},
                                     int(linhas.size()), [&](int i) { return linhas.at(i); }));
        const QByteArray bytes = conteudo(arquivo);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        // The first 3 bytes are the BOM and are skipped before parsing.
        const auto registros = tervalis::testing::LerCsv(QString::fromUtf8(bytes.mid(3)));
        // Four records, the header plus three rows: the quoted line break in row 2 does not split
        // a record.
        QCOMPARE(registros.size(), 4);
        QCOMPARE(registros.at(0), (QStringList{u"Razão Social"_qs, u"Valor"_qs, u"Vencimento"_qs}));
        QCOMPARE(registros.at(1), (QStringList{u"Água; Ltda"_qs, u"1500,75"_qs, u"31/01/2026"_qs}));
        QCOMPARE(registros.at(2), (QStringList{u"Linha\ncom quebra"_qs, u"-2,50"_qs, QString()}));
        QCOMPARE(registros.at(3), (QStringList{u"\"aspas\""_qs, u"0,00"_qs, u"01/12/2025"_qs}));
    }

    // Stopped half-way (the user cancelled): the earlier file stays untouched, no partial file.
    void paradaNaoTocaNoArquivo()
    {
        const QString arquivo = FDir.filePath(u"anterior.csv"_qs);
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        int avisos = 0;
        // The progress callback returns true until half of the 5000 rows are done, then false,
        // which stops the export.
        const bool gravou = TExportarCsv::Gravar(
            arquivo, {u"N"_qs}, 5000, [](int i) { return QVariantList{i}; },
            [&](int aFeitas, int aTotal) {
                ++avisos;
                return aFeitas < aTotal / 2;
            });
        QVERIFY(!gravou);
        // At least two calls means progress was reported before the stop, not only at the end.
        QVERIFY(avisos >= 2);
        // The stopped export did not replace the earlier file.
        QCOMPARE(conteudo(arquivo), QByteArray("anterior"));
    }

    void pastaInexistenteFalha()
    {
        const QString arquivo = FDir.filePath(u"nao/existe/lista.csv"_qs);
        QVERIFY_THROWS_EXCEPTION(
            tervalis::core::ExceptionTervalis,
            TExportarCsv::Gravar(arquivo, {u"N"_qs}, 1, [](int) { return QVariantList{1}; }));
        // The failure leaves no file behind.
        QVERIFY(!QFile::exists(arquivo));
    }
};

QTEST_GUILESS_MAIN(tst_core_exportarcsv)
#include "tst_core_exportarcsv.moc"
