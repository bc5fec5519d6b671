#pragma once

#include <QPointer>

#include <memory>

namespace tervalis::data {
class DataSet;
class DataSetModel;
} // namespace tervalis::data

namespace tervalis::model {

// What a screen's lists and edit controls are bound through: one dataset, and an item model over
// it made on first request. An entity fills it once (IModelEntidade::DataSet(aDataSource)).
class TDataSource final
{
public:
    TDataSource();
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    data::DataSet* DataSet() const;
    // Replaces the bound dataset (and drops the item model made over the previous one).
    void DataSet(data::DataSet* aDataSet);
    // Item model over the bound dataset; null while none is bound.
    data::DataSetModel* Model();

private:
    QPointer<data::DataSet> FDataSet;
    std::unique_ptr<data::DataSetModel> FModel;
};

} // namespace tervalis::model
