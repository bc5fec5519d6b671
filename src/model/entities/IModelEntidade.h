#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::model {

class TDataSource;

// An entity reads and edits one table through its own query object; screens bind to its dataset,
// edit rows in the dataset's change buffer and send the changes to the server in one step.
class IModelEntidade
{
public:
    using Ptr = std::shared_ptr<IModelEntidade>;
    virtual ~IModelEntidade() = default;

    virtual Ptr Open() = 0;
    virtual Ptr OpenParams() = 0;
    // Binds: gives the data source this entity's dataset unless it already has one.
    virtual Ptr DataSet(TDataSource& aDataSource) = 0;
    virtual data::DataSet* DataSet() = 0;
    virtual Ptr Params(const QString& aParam, const QString& aValue) = 0;
    // A typed value (integer, Money, date, date-time, bool, or null as an invalid QVariant).
    virtual Ptr Params(const QString& aParam, const QVariant& aValue) = 0;
    virtual Ptr SetConfig() = 0;
    virtual bool VerificaParams() = 0;
    virtual Ptr Insert() = 0;
    virtual Ptr Edit() = 0;
    virtual Ptr Post() = 0;
    // Deletes the current row with its dependants; the caller asks the user first.
    virtual Ptr Delete() = 0;
    virtual Ptr Cancel() = 0;
    virtual Ptr ApplyUpdates() = 0;
    virtual Ptr Refresh() = 0;
};

} // namespace tervalis::model
