/*
 * Checks, with no server, two rules of the model layer. Each TModelFactory builds each member once
 * and hands back the same pointer on every later call, while two factories from New() never share
 * members. A TDataSource has no model until a DataSet is bound, then keeps returning one model
 * that reads that DataSet live.
 */
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "model/TModelFactory.h"
#include "model/entities/TDataSource.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "model/operations/clients/TModelUtilsClienteFactory.h"

#include <QtTest>

using namespace tervalis;
using namespace tervalis::model;

// Factories and binding without a server: nothing here connects.
class tst_ModelFactories : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modelFactoryMembersAreMadeOnce()
    {
        auto a = TModelFactory::New();
        auto b = TModelFactory::New();
        QVERIFY(a->Entidade());
        QCOMPARE(a->Entidade(), a->Entidade());
        QCOMPARE(a->Cliente(), a->Cliente());
        QCOMPARE(a->Conexao(), a->Conexao());
        QCOMPARE(a->Criptografia(), a->Criptografia());
        QCOMPARE(a->Configuracao(), a->Configuracao());
        QVERIFY(a->Entidade() != b->Entidade());
        QVERIFY(a->Cliente() != b->Cliente());
    }

    void dataSourceKeepsItsFirstDataSetAndModelFollows()
    {
        data::DataSet first;
        first.CreateDataSet({data::ColumnInfo{QStringLiteral("CODIGO"), data::FieldType::Integer}});
        TDataSource source;
        QVERIFY(!source.Model());
        source.DataSet(&first);
        data::DataSetModel* model = source.Model();
        QVERIFY(model);
        QCOMPARE(source.Model(), model);
        first.Append();
        first.FieldByName(QStringLiteral("CODIGO"))->AsInteger(5);
        first.Post();
        // The row is posted after the model was taken, so a count of 1 shows the model follows the
        // DataSet rather than copying it.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->data(model->index(0, 0), data::DataSetModel::IdRole).toInt(), 5);
    }
};

QTEST_MAIN(tst_ModelFactories)
#include "tst_ModelFactories.moc"
