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

using namespace tervalis;
using namespace tervalis::data;

namespace {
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
    std::unique_ptr<DataSet> FData;

private Q_SLOTS:
    void init()
    {
        FData = std::make_unique<DataSet>();
        ResultSet r;
        r.columns = {col(QStringLiteral("CODIGO"), FieldType::Integer), col(QStringLiteral("NOME"), FieldType::String),
                     col(QStringLiteral("VALOR"), FieldType::Money), col(QStringLiteral("ATIVO"), FieldType::String),
                     col(QStringLiteral("VENCIMENTO"), FieldType::Date)};
        r.rows = {{QVariant::fromValue<qint64>(10), QStringLiteral("Água"), QVariant::fromValue(core::Money::fromCents(123456)),
                   QStringLiteral("S"), QDate(2024, 1, 31)},
                  {QVariant::fromValue<qint64>(20), QStringLiteral("Solo"), QVariant(), QStringLiteral("N"), QVariant()}};
        FData->Load(std::move(r));
        FData->FieldByName(QStringLiteral("VALOR"))->DisplayFormat(QStringLiteral("###,###,##0.00"));
    }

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
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("1.234,56"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QString());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    }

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
        FData->Cancel();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        FData->Close();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
    }

    void binderShowsCurrentRow()
    {
        QLineEdit nome, valor;
        QCheckBox ativo;
        QDateEdit vencimento;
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
        QCOMPARE(vencimento.date(), vencimento.minimumDate());
    }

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
        nome.selectAll();
        QTest::keyClicks(&nome, QStringLiteral("Efluente"));
        QCOMPARE(FData->state(), DataSet::State::Edit);
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Efluente"));
        valor.selectAll();
        QTest::keyClicks(&valor, QStringLiteral("99,5"));
        ativo.click();
        vencimento.setDate(QDate(2025, 2, 28));
        FData->Post(); // flushes the money text still being typed
        QCOMPARE(FData->FieldByName(QStringLiteral("VALOR"))->AsMoney(), core::Money::fromCents(9950));
        QCOMPARE(FData->FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("N"));
        QCOMPARE(FData->FieldByName(QStringLiteral("VENCIMENTO"))->AsDate(), QDate(2025, 2, 28));
        QCOMPARE(valor.text(), QStringLiteral("99,50"));
        QCOMPARE(FData->MassiveCount(), 1);

        // Cancel shows the values as they were.
        FData->Edit();
        nome.selectAll();
        QTest::keyClicks(&nome, QStringLiteral("Errado"));
        FData->Cancel();
        QCOMPARE(nome.text(), QStringLiteral("Efluente"));
    }
};

QTEST_MAIN(tst_DataSetAdapters)
#include "tst_DataSetAdapters.moc"
