/*
 * Keeps a guarded pointer to one dataset and builds the item model over it lazily. The model is
 * thrown away whenever a different dataset is bound.
 */
#include "model/entities/TDataSource.h"

#include "data/DataSet.h"
#include "data/DataSetModel.h"

namespace tervalis::model {

TDataSource::TDataSource() = default;
TDataSource::~TDataSource() = default;

data::DataSet* TDataSource::DataSet() const
{
    return FDataSet.data();
}

void TDataSource::DataSet(data::DataSet* aDataSet)
{
    // Binding the same dataset again keeps the existing model.
    if (FDataSet.data() == aDataSet)
        return;
    FModel.reset();
    FDataSet = aDataSet;
}

data::DataSetModel* TDataSource::Model()
{
    if (!FDataSet)
        return nullptr;
    if (!FModel)
        FModel = std::make_unique<data::DataSetModel>(FDataSet.data());
    return FModel.get();
}

} // namespace tervalis::model
