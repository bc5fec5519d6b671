#pragma once

#include "data/DataSession.h"

#include <QString>
#include <QVariant>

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
//
// A statement runs with its own typed parameter list. The Params calls are a builder on top: they
// collect the list for the next OpenSQL/ExecuteSQL, which takes it whether the statement succeeds
// or fails, so a failure never leaves parameters behind to be refused on the next run.
class iModelConnectionQuery
{
public:
    using Ptr = std::shared_ptr<iModelConnectionQuery>;
    virtual ~iModelConnectionQuery() = default;
    virtual data::DataSet* DataSet() = 0;
    virtual Ptr OpenSQL(const QString& ASQL) = 0;
    virtual Ptr OpenSQL(const QString& ASQL, const data::ParamList& AParams) = 0;
    virtual Ptr ExecuteSQL(const QString& ASQL) = 0;
    virtual Ptr ExecuteSQL(const QString& ASQL, const data::ParamList& AParams) = 0;
    virtual Ptr OpenTable(const QString& ATable) = 0;
    // A text value; a null QString (a null field's AsString, an unset code) is SQL NULL, an empty
    // one is empty text. "DataInicial" and "DataFinal" are read as dd/MM/yyyy dates. A name
    // already given for the next statement is refused.
    virtual Ptr Params(const QString& AParam, const QString& AValue) = 0;
    // A typed value: integer, Money/decimal, QDate, QDateTime, bool, null (an invalid QVariant)
    // travel as such.
    virtual Ptr Params(const QString& AParam, const QVariant& AValue) = 0;

    // All-or-nothing work over several statements: every OpenSQL, ExecuteSQL and ApplyUpdates
    // between StartTransaction and Commit/Rollback runs in one database transaction.
    virtual Ptr StartTransaction() = 0;
    virtual Ptr Commit() = 0;
    virtual Ptr Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // How this query's last transaction failed: the pooler undid it (or it never reached COMMIT),
    // so running the work again is safe; or the answer to COMMIT was lost, so it may have been
    // stored. See EmTransacao.
    enum class TFalhaTransacao { Nenhuma, Desfeita, Incerta };
    virtual TFalhaTransacao UltimaFalha() const { return TFalhaTransacao::Nenhuma; }
    // The idempotency key the COMMIT of this query's transactions carries from now on (empty:
    // none): a transaction run again after the answer to its COMMIT was lost then commits at most
    // once (the repeat is rolled back). See EmTransacao.
    virtual void ChaveCommit(const QString& AChave) { Q_UNUSED(AChave); }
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
