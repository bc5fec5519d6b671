#pragma once

#include "config/PoolerClient.h"
#include "data/DataSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tervalis::config {

// The DataSet's way to the pooler: statements, cached changes and an optional interactive
// transaction whose handle every request then carries.
class PoolerSession final : public data::IDataSession
{
public:
    // How the session's last transaction failed, for the runner that may run it again.
    enum class Failure {
        None,
        Undone,   // the pooler undid it (retry) or it never got as far as COMMIT: safe to run again
        Uncertain // COMMIT was sent and its answer lost: it may have been committed
    };
    // Gives a client on another pooler when the current one does not answer (null: none).
    using Reconnect = std::function<std::shared_ptr<PoolerClient>(const PoolerClient& AFailed)>;

    explicit PoolerSession(std::shared_ptr<PoolerClient> AClient, Reconnect AReconnect = {});

    data::ResultSet Open(const QString& ASql, const data::ParamList& AParams) override;
    data::ApplyResult Apply(const data::ApplyRequest& ARequest) override;
    // AKey: the idempotency key of the user action (empty: none); see PoolerClient.
    protocol::ExecuteResult Execute(const QString& ASql, const data::ParamList& AParams,
                                    const std::string& AKey = {});

    void Begin();
    void Commit();
    // The idempotency key every COMMIT carries from now on (empty: none): a transaction run again
    // after the answer to its COMMIT was lost is committed at most once, the repeat rolled back.
    void CommitKey(std::string AKey) { FCommitKey = std::move(AKey); }
    void Rollback();
    bool InTransaction() const { return FHandle.has_value(); }
    // Set by a failure inside a transaction (or of its Begin/Commit); cleared by Begin.
    Failure LastFailure() const { return FFailure; }

    const std::shared_ptr<PoolerClient>& Client() const { return FClient; }

    // Conversions between the wire and the DataSet, shared with tests and benchmarks.
    static protocol::Value ToWire(const QVariant& AValue);
    static data::FieldType FieldTypeOf(const protocol::Column& AColumn);
    static QVariant FromWire(data::FieldType AType, std::string_view AText);

private:
    void take(const std::optional<std::string>& AHandle);
    // Runs a request. Outside a transaction, a pooler that cannot be reached is replaced by the
    // next one and the request sent there (a read also when the answer was lost). Inside one, the
    // transaction never moves: the failure is recorded and goes on.
    template <class F> auto call(bool ARead, F&& ARequest) -> decltype(ARequest());
    // A write outside a transaction: an answer lost, late or abandoned becomes core::EGravacaoIncerta.
    template <class F> auto write(F&& ARequest) -> decltype(ARequest());

    std::shared_ptr<PoolerClient> FClient;
    Reconnect FReconnect;
    std::optional<std::string> FHandle;
    Failure FFailure = Failure::None;
    std::string FCommitKey;
};

} // namespace tervalis::config
