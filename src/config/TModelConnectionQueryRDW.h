/*
 * Declares the query object. Its chained methods return shared_from_this, so it must be owned by a
 * shared_ptr; the private constructor guarantees this because New is the only way to build one.
 * Transaction state and the last failure are read live from the session. The row count and insert
 * id come from the last successful ExecuteSQL.
 */
#pragma once

#include "config/PoolerSession.h"
#include "config/iModelConnection.h"
#include "data/DataSet.h"

#include <cstdint>
#include <memory>

namespace tervalis::config {

// Needed because every chained method returns shared_from_this().
class TModelConnectionQueryRDW final : public iModelConnectionQuery,
                                       public std::enable_shared_from_this<TModelConnectionQueryRDW>
{
public:
    static constexpr auto kClassName = "TModelConnectionQueryRDW";
    static constexpr auto kUnitName = "Tervalis.Model.Connection.RDW.Query";
    // Value of FIndexConn meaning no slot was reserved; in that case the destructor skips
    // Disconnected.
    static constexpr std::uint32_t kNoConnection = 0xFFFFFFFFu;
    // Regional short date format the date parameters are written in.
    static constexpr auto kDateFormat = "dd/MM/yyyy";

    // Connects (throws the connection message when it cannot).
    static Ptr New();
    ~TModelConnectionQueryRDW() override;

    data::DataSet* DataSet() override { return FDataSet; }
    Ptr OpenSQL(const QString& ASQL) override;
    Ptr OpenSQL(const QString& ASQL, const data::ParamList& AParams) override;
    Ptr ExecuteSQL(const QString& ASQL) override;
    Ptr ExecuteSQL(const QString& ASQL, const data::ParamList& AParams) override;
    Ptr OpenTable(const QString& ATable) override;
    Ptr Params(const QString& AParam, const QString& AValue) override;
    Ptr Params(const QString& AParam, const QVariant& AValue) override;

    Ptr StartTransaction() override;
    Ptr Commit() override;
    Ptr Rollback() override;
    bool InTransaction() const override;
    TFalhaTransacao UltimaFalha() const override;
    void ChaveCommit(const QString& AChave) override;
    // Set only by ExecuteSQL; OpenSQL and OpenTable leave the count as it was.
    quint64 RowsAffected() const override { return FRowsAffected; }
    quint64 LastInsertId() const override { return FLastInsertId; }

private:
    TModelConnectionQueryRDW();
    // Hands the collected parameters to one statement and forgets them.
    data::ParamList takeParams();
    // The regional date texts of DataInicial/DataFinal as dates.
    data::ParamList typed(data::ParamList AParams) const;
    Ptr add(const QString& AParam, QVariant AValue);
    // Marked noreturn so callers such as typed() can raise on a branch without a following return.
    [[noreturn]] void raise(const QString& AMessage) const;

    std::unique_ptr<data::DataSet> FQuery;
    // Raw alias of FQuery, returned by DataSet(); it is valid only while this object lives.
    data::DataSet* FDataSet = nullptr;
    // Index of this query's client in its TModelConnectionRDW's FConnList.
    std::uint32_t FIndexConn = kNoConnection;
    iModelConnection::Ptr FConnection;
    data::ParamList FParamsList;
    std::shared_ptr<PoolerSession> FSession;
    quint64 FRowsAffected = 0;
    quint64 FLastInsertId = 0;
};

} // namespace tervalis::config
