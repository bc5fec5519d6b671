/*
 * Checks the CPF and CNPJ validators, the text cleaner that strips listed strings and optionally
 * accents, and ProblemaCpfCnpj, which turns what a user typed into an error message. A wrong check
 * digit makes a validator return false. When a place that must hold a digit holds something else,
 * or is missing, the validator throws ExceptionTervalis instead. That message has a fixed
 * Portuguese prefix followed by the offending character in quotes. ProblemaCpfCnpj accepts
 * punctuation, picks the number by length and returns an empty string when the value is valid.
 */
#include "core/ExceptionTervalis.h"
#include "core/TValidCPF.h"
#include "core/TValidCaracterEspecial.h"

#include <QTest>

using namespace tervalis::core;

class TestValidators : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void nonDigitRaises_data();
    void nonDigitRaises();
    void removedStrings();
    void accents();
    void changeCaracterEspecial_data();
    void changeCaracterEspecial();
    void cpfCnpjAsTyped_data();
    void cpfCnpjAsTyped();
};

void TestValidators::cpf_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    // By the standard CPF rule, 529982247 weighted 10 down to 2 sums to 295; 295 mod 11 is 9, and
    // 11 − 9 gives check digit 2. The ten digits weighted 11 down to 2 sum to 347, remainder 6,
    // giving 5.
    QTest::newRow("valid") << QStringLiteral("52998224725") << true;
    QTest::newRow("valid, check digit 0 from 10") << QStringLiteral("11144477735") << true;
    // Only the tenth character differs from the valid row, so the first check digit no longer
    // matches.
    QTest::newRow("first check digit wrong") << QStringLiteral("52998224715") << false;
    QTest::newRow("second check digit wrong") << QStringLiteral("52998224726") << false;
    // Only the first eleven characters are read, so what follows them does not change the answer.
    QTest::newRow("trailing characters ignored") << QStringLiteral("52998224725xyz") << true;
    QTest::newRow("repeated digit passes") << QStringLiteral("11111111111") << true;
    QTest::newRow("zeros pass") << QStringLiteral("00000000000") << true;
}

void TestValidators::cpf()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(TValidCPF::New()->IsValidCPF(value), valid);
}

void TestValidators::cnpj_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << QStringLiteral("11222333000181") << true;
    QTest::newRow("valid 2") << QStringLiteral("45997418000153") << true;
    QTest::newRow("first check digit wrong") << QStringLiteral("11222333000191") << false;
    QTest::newRow("second check digit wrong") << QStringLiteral("11222333000182") << false;
    QTest::newRow("trailing characters ignored") << QStringLiteral("11222333000181-9") << true;
    QTest::newRow("repeated digit passes") << QStringLiteral("00000000000000") << true;
    // Alphanumeric CNPJs: letters in the first twelve places, each worth its ASCII code minus 48.
    QTest::newRow("alphanumeric, published example") << QStringLiteral("12ABC34501DE35") << true;
    // Lower-case letters count the same as their upper-case forms.
    QTest::newRow("alphanumeric typed in lower case") << QStringLiteral("12abc34501de35") << true;
    QTest::newRow("alphanumeric, one letter changed") << QStringLiteral("12ABD34501DE35") << false;
    QTest::newRow("alphanumeric, one digit changed") << QStringLiteral("12ABC34502DE35") << false;
    QTest::newRow("alphanumeric, first check digit wrong") << QStringLiteral("12ABC34501DE45") << false;
    QTest::newRow("alphanumeric, second check digit wrong") << QStringLiteral("12ABC34501DE36") << false;
    // In 12ABC34501DE35 the twelve values 1,2,17,18,19,3,4,5,0,1,20,21 weighted
    // 5,4,3,2,9,8,7,6,5,4,3,2 sum to 459, remainder 8, so the first check digit is 3; with that 3
    // appended and weights 6 down to 2, the sum is 424, remainder 6, giving 5. Swapping A and B
    // moves 17 and 18 between weights 3 and 2, making the first sum 460, so the digits no longer
    // fit.
    QTest::newRow("alphanumeric, letters swapped") << QStringLiteral("12BAC34501DE35") << false;
}

void TestValidators::cnpj()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(TValidCNPJ::New()->IsValidCNPJ(value), valid);
}

void TestValidators::nonDigitRaises_data()
{
    QTest::addColumn<bool>("isCpf");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("offending");
    // The character reported is the first non-digit among the places that must be digits: the dot
    // after 529 here, and the hyphen in the tenth place in the next row.
    QTest::newRow("cpf punctuated") << true << QStringLiteral("529.982.247-25") << QStringLiteral("'.'");
    QTest::newRow("cpf hyphen first") << true << QStringLiteral("529982247-25") << QStringLiteral("'-'");
    // A value shorter than required reports an empty character between the quotes.
    QTest::newRow("cpf too short") << true << QStringLiteral("5299822") << QStringLiteral("''");
    QTest::newRow("cnpj punctuated") << false << QStringLiteral("11.222.333/0001-81")
                                     << QStringLiteral("'.'");
    QTest::newRow("cnpj slash first") << false << QStringLiteral("11222333/0001-81") << QStringLiteral("'/'");
    // Letters are accepted only in the first twelve places of a CNPJ; the two check digits must be
    // digits.
    QTest::newRow("cnpj letter as check digit")
        << false << QStringLiteral("12ABC34501DE3A") << QStringLiteral("'A'");
    QTest::newRow("cnpj too short") << false << QStringLiteral("12ABC345") << QStringLiteral("''");
}

void TestValidators::nonDigitRaises()
{
    QFETCH(bool, isCpf);
    QFETCH(QString, value);
    QFETCH(QString, offending);
    try {
        if (isCpf)
            TValidCPF::New()->IsValidCPF(value);
        else
            TValidCNPJ::New()->IsValidCNPJ(value);
        // Reached only if the validator returned, whatever its answer.
        QFAIL("no exception raised");
    } catch (const ExceptionTervalis& e) {
        const QString prefix =
            isCpf ? QStringLiteral("CPF inválido. Verifique e tente novamente. Retorno do servidor: ")
                  : QStringLiteral("CNPJ inválido. Verifique e tente novamente. Retorno do servidor: ");
        // Only the start of the message is checked here; on failure the whole message is printed.
        QVERIFY2(e.AMessage().startsWith(prefix + offending), qPrintable(e.AMessage()));
        // ClassName tells which validator raised the exception.
        QCOMPARE(e.ClassName(), isCpf ? QStringLiteral("TValidCPF") : QStringLiteral("TValidCNPJ"));
    }
}

void TestValidators::removedStrings()
{
    const QStringList& list = TValidCaracterEspecial::RemovedStrings();
    // With 49 entries, joining them with "x" puts 48 separators between them, and the last check
    // expects only those 48 x's to remain.
    QCOMPARE(list.size(), 49);
    const auto v = TValidCaracterEspecial::New();
    // Each string is removed wherever it occurs, twice in the same text included, and whichever
    // value the second argument has.
    for (const QString& s : list) {
        QCOMPARE(v->ChangeCaracterEspecial(QStringLiteral("a") + s + QStringLiteral("b") + s, false),
                 QStringLiteral("ab"));
        QCOMPARE(v->ChangeCaracterEspecial(s, true), QString());
    }
    // Every one of them, in one text, together with what stays.
    QCOMPARE(v->ChangeCaracterEspecial(list.join(QStringLiteral("x")), false), QString(48, u'x'));
}

void TestValidators::accents()
{
    const auto v = TValidCaracterEspecial::New();
    const QString from = QStringLiteral("áàãâäÁÀÃÂÄéèÉÈíìÍÌóòöõôÓÒÖÕÔúùüÚÙÜçÇñÑ");
    // The accent table holds one entry for each accented letter listed here.
    QCOMPARE(TValidCaracterEspecial::AccentTable().size(), from.size());
    // With the second argument true, each accented letter is replaced by a plain letter; with
    // false, accents are left as they are.
    QCOMPARE(v->ChangeCaracterEspecial(from, true), QStringLiteral("aaaaaAAAAAeeEEiiIIoooooOOOOOuuuuuucCnN"));
    QCOMPARE(v->ChangeCaracterEspecial(from, false), from);
}

void TestValidators::changeCaracterEspecial_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QString>("expected");
    // The comma and the hyphen are removed but the spaces around the hyphen stay, leaving two
    // spaces between 12 and Praça.
    QTest::newRow("street, accents kept")
        << QStringLiteral("Rua São João, 12 - Praça") << false << QStringLiteral("Rua São João 12  Praça");
    QTest::newRow("street, accents removed")
        << QStringLiteral("Rua São João, 12 - Praça") << true << QStringLiteral("Rua Sao Joao 12  Praca");
    QTest::newRow("blanks, letters and digits stay")
        << QStringLiteral(" Ab 9 ") << true << QStringLiteral(" Ab 9 ");
    // Letters absent from the accent table pass through even when accents are being removed.
    QTest::newRow("other letters stay") << QStringLiteral("ÿ Ž") << true << QStringLiteral("ÿ Ž");
}

void TestValidators::changeCaracterEspecial()
{
    QFETCH(QString, value);
    QFETCH(bool, limit);
    QFETCH(QString, expected);
    QCOMPARE(TValidCaracterEspecial::New()->ChangeCaracterEspecial(value, limit), expected);
}

// A CPF/CNPJ box as the user fills it: punctuation allowed, the length says which number it is,
// the answer is the validator's message (empty when valid).
void TestValidators::cpfCnpjAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    const QString cnpj = QStringLiteral("CNPJ inválido. Verifique e tente novamente.");
    const QString cpf = QStringLiteral("CPF inválido. Verifique e tente novamente.");
    // Dots, slash and hyphen are accepted here, although the validators themselves throw on them.
    QTest::newRow("cnpj formatted valid") << "11.222.333/0001-81"
                                          << "";
    // A well-formed CNPJ with a wrong check digit gets the short message, with no character named.
    QTest::newRow("cnpj formatted wrong digit") << "11.222.333/0001-82" << cnpj;
    QTest::newRow("alphanumeric valid") << "12.ABC.345/01DE-35"
                                        << "";
    QTest::newRow("alphanumeric lower case valid") << "12.abc.345/01de-35"
                                                   << "";
    QTest::newRow("alphanumeric wrong digit") << "12.ABC.345/01DE-36" << cnpj;
    QTest::newRow("cpf formatted valid") << "529.982.247-25"
                                         << "";
    QTest::newRow("cpf wrong digit") << "529.982.247-26" << cpf;
    // A letter where a CPF needs a digit gets the longer text that names the letter, not the short
    // message.
    QTest::newRow("cpf with a letter") << "529.98A.247-25"
                                       << "CPF inválido. Verifique e tente novamente. Retorno do servidor: "
                                          "'A' não é um valor inteiro válido";
    // Four characters match neither length, so neither number is checked.
    QTest::newRow("neither length")
        << "1234"
        << "CPF/CNPJ inválido: um CPF tem 11 dígitos e um CNPJ 14 caracteres. Verifique e tente novamente.";
}

void TestValidators::cpfCnpjAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    // An empty string means the typed value is accepted.
    QCOMPARE(ProblemaCpfCnpj(typed), problem);
}

QTEST_APPLESS_MAIN(TestValidators)
#include "tst_core_validators.moc"
