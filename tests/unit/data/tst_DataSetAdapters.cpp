/*
 * Tests the adapters that connect a DataSet to Qt views. DataSetModel presents the loaded rows as
 * an item model whose roles are named after the fields, and FieldBinder links widgets to fields in
 * both directions. Before each test function, init rebuilds the same two-row, five-column set: the
 * first row is fully filled, while the second has null money and date values, so both the filled
 * and the empty display paths run. The binder tests check that typing puts the set into edit
 * state, that Post flushes pending text and refuses unreadable money, numbers or dates, and that
 * navigation or Cancel repaints the widgets.
 */
#include "MemorySession.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/FieldBinder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace tervalis;
using namespace tervalis::data;

namespace {
// Sets only the name and type of the column; a test that needs a column length, such as
// binderLimitsTextToTheColumn, assigns size itself afterwards.
ColumnInfo col(const QString& AName, FieldType AType)
{
    ColumnInfo c;
    c.name = AName;
    c.type = AType;
    return c;
}
} // namespace

class tst_DataSetAdapters : public QObject
{
    Q_OBJECT
    static constexpr qint64 kRecusado = std::numeric_limits<qint64>::min();
    // Held by pointer so that init can replace the whole set before each test function, which
    // means no test sees another test's edits or appended rows.
    std::unique_ptr<DataSet> FData;

private Q_SLOTS:
    // QtTest calls this before every test function. Row one has CODIGO 10, 123456 cents and
    // 2024-01-31; row two has CODIGO 20 with null VALOR and VENCIMENTO, which is where the
    // blank-display cases come from.
    void init()
    {
        FData = std::make_unique<DataSet>();
        ResultSet r;
        r.columns = {
            col(QStringLiteral("CODIGO"), FieldType::Integer), col(QStringLiteral("NOME"), FieldType::String),
            col(QStringLiteral("VALOR"), FieldType::Money), col(QStringLiteral("ATIVO"), FieldType::String),
            col(QStringLiteral("VENCIMENTO"), FieldType::Date)};
        r.rows = {{QVariant::fromValue<qint64>(10), QStringLiteral("Água"),
                   QVariant::fromValue(core::Money::fromCents(123456)), QStringLiteral("S"),
                   QDate(2024, 1, 31)},
                  {QVariant::fromValue<qint64>(20), QStringLiteral("Solo"), QVariant(), QStringLiteral("N"),
                   QVariant()}};
        FData->Load(std::move(r));
        // Both the model and the binder render money through this mask, and the tests expect
        // 123456 cents to appear as "1.234,56", with a dot grouping thousands and a comma before
        // the cents.
        FData->FieldByName(QStringLiteral("VALOR"))->DisplayFormat(QStringLiteral("###,###,##0.00"));
    }

    // Checks the shape and the role mapping. IdRole is named "id" and returns CODIGO's value (10).
    // RoleOf matches the field name without regard to case, and here NOME, the second column, maps
    // to Qt::UserRole + 2.
    void modelExposesFieldsAsRoles()
    {
        DataSetModel model(FData.get());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 5);
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(DataSetModel::IdRole), QByteArray("id"));
        QCOMPARE(model.RoleOf(QStringLiteral("nome")), Qt::UserRole + 2);
        QCOMPARE(roles.value(model.RoleOf(QStringLiteral("VALOR"))), QByteArray("VALOR"));
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(model.data(first, DataSetModel::IdRole).toLongLong(), 10);
        QCOMPARE(model.data(first, model.RoleOf(QStringLiteral("NOME"))).toString(), QStringLiteral("Água"));
        // The display role of a money cell goes through the display format. The null VALOR of row
        // two must come out as an empty string rather than "0,00".
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("1.234,56"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QString());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    }

    // The model has to translate DataSet operations into item-model signals: Append becomes one
    // rowsInserted, a field write becomes dataChanged (the number of emissions is not fixed, hence
    // >= 1), Cancel of an unposted append becomes rowsRemoved, and Close becomes a reset to zero
    // rows.
    void modelFollowsDataSetChanges()
    {
        DataSetModel model(FData.get());
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        FData->Append();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Ar"));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("Ar"));
        // The appended row was never posted, so cancelling it removes the row outright instead of
        // restoring old values, and the model must report it as a removal.
        FData->Cancel();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        FData->Close();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
    }

    // Bind fills each widget from the current record as soon as it is called, and moving the
    // cursor with Next must repaint every bound widget from the new record.
    void binderShowsCurrentRow()
    {
        QLineEdit nome, valor;
        QCheckBox ativo;
        QDateEdit vencimento;
        // QDateEdit shows specialValueText when its value equals its minimum, so a blank special
        // text lets a null date be displayed as an empty box.
        vencimento.setSpecialValueText(QStringLiteral(" "));
        QLabel label;
        FieldBinder binder(FData.get());
        binder.Bind(&nome, QStringLiteral("NOME"))
            .Bind(&valor, QStringLiteral("VALOR"))
            .Bind(&ativo, QStringLiteral("ATIVO"), QStringLiteral("S"), QStringLiteral("N"))
            .Bind(&vencimento, QStringLiteral("VENCIMENTO"))
            .Bind(&label, QStringLiteral("VALOR"));
        QCOMPARE(nome.text(), QStringLiteral("Água"));
        QCOMPARE(valor.text(), QStringLiteral("1.234,56"));
        QCOMPARE(label.text(), QStringLiteral("1.234,56"));
        QVERIFY(ativo.isChecked());
        QCOMPARE(vencimento.date(), QDate(2024, 1, 31));
        FData->Next();
        QCOMPARE(nome.text(), QStringLiteral("Solo"));
        QCOMPARE(valor.text(), QString());
        QVERIFY(!ativo.isChecked());
        // Row two's null date puts the widget at its minimum date, which the blank special text
        // then displays as empty.
        QCOMPARE(vencimento.date(), vencimento.minimumDate());
    }

    // Widget edits flow back into the set. Plain text is written on every keystroke, money is
    // parsed when focus leaves the box or on Post, and after Post the boxes are refreshed from the
    // stored values.
    void binderWritesUserInput()
    {
        QLineEdit nome, valor;
        QCheckBox ativo;
        QDateEdit vencimento;
        vencimento.setSpecialValueText(QStringLiteral(" "));
        FieldBinder binder(FData.get());
        binder.Bind(&nome, QStringLiteral("NOME"))
            .Bind(&valor, QStringLiteral("VALOR"))
            .Bind(&ativo, QStringLiteral("ATIVO"), QStringLiteral("S"), QStringLiteral("N"))
            .Bind(&vencimento, QStringLiteral("VENCIMENTO"));
        // Selecting everything first makes keyClicks replace the loaded text instead of appending
        // to it.
        nome.selectAll();
        QTest::keyClicks(&nome, QStringLiteral("Efluente"));
        // The first keystroke alone must switch the record to Edit, and the string field already
        // holds the typed text before any Post.
        QCOMPARE(FData->state(), DataSet::State::Edit);
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Efluente"));
        valor.selectAll();
        // "99,5" stays as raw text in the box; it is converted only by the flush that Post
        // performs, which gives 9950 cents.
        QTest::keyClicks(&valor, QStringLiteral("99,5"));
        // The box started checked because ATIVO was "S", so one click stores the unchecked value
        // "N".
        ativo.click();
        vencimento.setDate(QDate(2025, 2, 28));
        FData->Post(); // flushes the money text still being typed
        QCOMPARE(FData->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(9950));
        QCOMPARE(FData->FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("N"));
        QCOMPARE(FData->FieldByName(QStringLiteral("VENCIMENTO"))->AsDate(), QDate(2025, 2, 28));
        // After Post the box shows the stored value through the display format again, so "99,5"
        // becomes "99,50".
        QCOMPARE(valor.text(), QStringLiteral("99,50"));
        QCOMPARE(FData->MassiveCount(), 1);

        // Cancel shows the values as they were.
        FData->Edit();
        nome.selectAll();
        QTest::keyClicks(&nome, QStringLiteral("Errado"));
        // Cancel discards "Errado" and repaints the box from the last posted value.
        FData->Cancel();
        QCOMPARE(nome.text(), QStringLiteral("Efluente"));
    }

    // Money is typed the Brazilian way only; text that cannot be read stays in the box, with its
    // reason, and refuses the save instead of going back silently to the old value.
    // A text box is limited to its column's length, so typing cannot exceed what the server keeps;
    // a box the screen limited further keeps its own limit.
    void binderLimitsTextToTheColumn()
    {
        DataSet ds;
        ResultSet r;
        ColumnInfo nome = col(QStringLiteral("NOME"), FieldType::String);
        nome.size = 10;
        ColumnInfo sigla = col(QStringLiteral("SIGLA"), FieldType::String);
        sigla.size = 10;
        r.columns = {nome, sigla};
        r.rows = {{QStringLiteral("Água"), QStringLiteral("AG")}};
        ds.Load(std::move(r));
        QLineEdit a, b;
        // This limit is set before binding, and the binder must keep it because it is tighter than
        // the column's size of 10.
        b.setMaxLength(2);
        FieldBinder binder(&ds);
        binder.Bind(&a, QStringLiteral("NOME")).Bind(&b, QStringLiteral("SIGLA"));
        QCOMPARE(a.maxLength(), 10);
        QCOMPARE(b.maxLength(), 2);
        a.selectAll();
        // The typed text has 23 characters; maxLength cuts it to the first 10, "Água super", and
        // the field receives exactly what the box kept.
        QTest::keyClicks(&a, QStringLiteral("Água superficial de rio"));
        QCOMPARE(a.text(), QStringLiteral("Água super"));
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Água super"));
    }

    // A cents value of kRecusado marks a row whose input must be refused. For such rows, shown is
    // the untouched text; for accepted rows, it is the text after reformatting. A dot is accepted
    // only when it separates groups of three digits.
    void binderReadsMoneyTheBrazilianWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("cents"); // kRecusado: refused
        QTest::addColumn<QString>("shown");
        // "1.500" is read as one thousand five hundred reais, not 1.5, so the expected value is
        // 150000 cents.
        QTest::newRow("thousands dot") << "1.500" << qint64(150000) << "1.500,00";
        QTest::newRow("dot and comma") << "1.500,5" << qint64(150050) << "1.500,50";
        QTest::newRow("plain digits") << "1500" << qint64(150000) << "1.500,00";
        QTest::newRow("comma") << "1,5" << qint64(150) << "1,50";
        QTest::newRow("millions") << "1.500.000" << qint64(150000000) << "1.500.000,00";
        QTest::newRow("negative") << "-2.345,67" << qint64(-234567) << "-2.345,67";
        // The "R$ " prefix is dropped before parsing, leaving "10,00", which is 1000 cents.
        QTest::newRow("currency sign") << "R$ 10,00" << qint64(1000) << "10,00";
        // Text made only of spaces posts a null value, not zero; the test checks IsNull for any
        // row whose shown text is empty.
        QTest::newRow("blank is empty") << "   " << qint64(0) << "";
        // A group after the dot that has only two digits does not fit thousands grouping, so
        // "1.50" is refused rather than read as 1,50.
        QTest::newRow("dot in the wrong place") << "1.50" << kRecusado << "1.50";
        QTest::newRow("two commas") << "1,5,0" << kRecusado << "1,5,0";
        QTest::newRow("letters") << "doze" << kRecusado << "doze";
        // "15" followed by ".00" has a two-digit group, so the grouping is wrong even though the
        // comma part is valid.
        QTest::newRow("misplaced group") << "15.00,00" << kRecusado << "15.00,00";
    }
    void binderReadsMoneyTheBrazilianWay()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QLineEdit valor;
        FieldBinder binder(FData.get());
        binder.Bind(&valor, QStringLiteral("VALOR"));
        valor.selectAll();
        QTest::keyClicks(&valor, typed);
        // keyClicks does not move focus, so the signal that focus loss would send is emitted by
        // hand to make the binder parse and reformat at this point.
        Q_EMIT valor.editingFinished(); // focus leaves the box
        QCOMPARE(valor.text(), shown);
        if (cents == kRecusado) {
            // Erro returns a non-empty reason for a box whose text could not be read.
            QVERIFY(!binder.Erro(&valor).isEmpty());
            bool refused = false;
            try {
                FData->Post();
            } catch (const std::exception& e) {
                // A refusal counts only if the exception message contains the trimmed typed text,
                // so an exception for some other reason does not pass.
                refused = QString::fromUtf8(e.what()).contains(typed.trimmed());
            }
            QVERIFY2(refused, "the save went through with unreadable money");
            // After the refused save, the record stays in Edit, the box keeps the bad text, and
            // the field still holds the loaded 123456 cents.
            QCOMPARE(FData->state(), DataSet::State::Edit);
            QCOMPARE(valor.text(), shown);
            QCOMPARE(FData->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(123456));
        } else {
            QVERIFY(binder.Erro(&valor).isEmpty());
            FData->Post();
            if (shown.isEmpty())
                QVERIFY(FData->FieldByName(QStringLiteral("VALOR"))->IsNull());
            else
                QCOMPARE(FData->FieldByName(QStringLiteral("VALOR"))->AsMoney(),
                         core::Money::fromCents(cents));
        }
    }

    // stored is the field's AsString after the test either posts the accepted input or cancels the
    // refused one. "1.500" in an integer field is read with thousands grouping as 1500;
    // "31/02/2025" is not a real date, so Cancel brings back the loaded 31/01/2024.
    void binderKeepsUnreadableNumbersAndDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("integer") << "CODIGO"
                                 << "1.500" << true << "1500";
        QTest::newRow("integer with letters") << "CODIGO"
                                              << "12a" << false << "10";
        QTest::newRow("date") << "VENCIMENTO"
                              << "28/02/2025" << true << "28/02/2025";
        QTest::newRow("impossible date") << "VENCIMENTO"
                                         << "31/02/2025" << false << "31/01/2024";
    }
    // Runs the same keep-and-refuse rule as for money, but for integer and date fields bound to a
    // plain line edit.
    void binderKeepsUnreadableNumbersAndDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        QLineEdit box;
        FieldBinder binder(FData.get());
        binder.Bind(&box, field);
        box.selectAll();
        QTest::keyClicks(&box, typed);
        Q_EMIT box.editingFinished();
        QCOMPARE(binder.Erro(&box).isEmpty(), accepted);
        if (!accepted) {
            QCOMPARE(box.text(), typed);
            // An unreadable box must make Post throw; the Cancel that follows is what returns the
            // field to its loaded value.
            QVERIFY_THROWS_EXCEPTION(std::exception, FData->Post());
            FData->Cancel();
        } else {
            FData->Post();
        }
        QCOMPARE(FData->FieldByName(field)->AsString(), stored);
    }
};

// QTEST_MAIN creates a QApplication, which the widget tests require.
QTEST_MAIN(tst_DataSetAdapters)
#include "tst_DataSetAdapters.moc"
