#pragma once

#include <QString>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::config {

class PoolerClient;

// A pooler connection object: makes, keeps and releases the connections of its query.
class iModelConnection
{
public:
    using Ptr = std::shared_ptr<iModelConnection>;
    virtual ~iModelConnection() = default;
    virtual std::shared_ptr<PoolerClient> Connection() = 0;
    virtual std::shared_ptr<PoolerClient> GetConnection(int AIndexConn) = 0;
    virtual int IdConnection() = 0;
    virtual Ptr Disconnected(int AIndexConn) = 0;
};

// SQL text with named parameters, run through the pooler; the results land in DataSet().
class iModelConnectionQuery
{
public:
    using Ptr = std::shared_ptr<iModelConnectionQuery>;
    virtual ~iModelConnectionQuery() = default;
    virtual data::DataSet* DataSet() = 0;
    virtual Ptr OpenSQL(const QString& ASQL) = 0;
    virtual Ptr ExecuteSQL(const QString& ASQL) = 0;
    virtual Ptr OpenTable(const QString& ATable) = 0;
    virtual Ptr Params(const QString& AParam, const QString& AValue) = 0;

    // All-or-nothing work over several statements: every OpenSQL, ExecuteSQL and ApplyUpdates
    // between StartTransaction and Commit/Rollback runs in one database transaction.
    virtual Ptr StartTransaction() = 0;
    virtual Ptr Commit() = 0;
    virtual Ptr Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Of the last successful ExecuteSQL.
    virtual quint64 RowsAffected() const = 0;
    virtual quint64 LastInsertId() const = 0;
};

class iModelConnectionMemTable
{
public:
    using Ptr = std::shared_ptr<iModelConnectionMemTable>;
    virtual ~iModelConnectionMemTable() = default;
    virtual data::DataSet* DataSet() = 0;
};

class iModelConnectionFactory
{
public:
    using Ptr = std::shared_ptr<iModelConnectionFactory>;
    virtual ~iModelConnectionFactory() = default;
    virtual iModelConnection::Ptr Connetion() = 0;
    virtual iModelConnectionQuery::Ptr Query() = 0;
    virtual iModelConnectionMemTable::Ptr MemTable() = 0;
};

} // namespace tervalis::config
