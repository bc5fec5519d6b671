#pragma once

#include "config/PoolerClient.h"
#include "data/DataSession.h"

#include <memory>
#include <optional>

namespace tervalis::config {

// The DataSet's way to the pooler: statements, cached changes and an optional interactive
// transaction whose handle every request then carries.
class PoolerSession final : public data::IDataSession
{
public:
    explicit PoolerSession(std::shared_ptr<PoolerClient> AClient);

    data::ResultSet Open(const QString& ASql, const data::ParamList& AParams) override;
    data::ApplyResult Apply(const data::ApplyRequest& ARequest) override;
    protocol::ExecuteResult Execute(const QString& ASql, const data::ParamList& AParams);

    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FHandle.has_value(); }

    const std::shared_ptr<PoolerClient>& Client() const { return FClient; }

    // Conversions between the wire and the DataSet, shared with tests and benchmarks.
    static protocol::Value ToWire(const QVariant& AValue);
    static data::FieldType FieldTypeOf(const protocol::Column& AColumn);
    static QVariant FromWire(data::FieldType AType, const std::string& AText);

private:
    void take(const std::optional<std::string>& AHandle);

    std::shared_ptr<PoolerClient> FClient;
    std::optional<std::string> FHandle;
};

} // namespace tervalis::config
