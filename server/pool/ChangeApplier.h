#pragma once

#include "protocol/Messages.h"

namespace tervalis::server {

class DbConnection;

// Applies cached row changes to one table inside the caller's transaction. Table and column
// names are checked against the table's real columns and quoted; values are bound.
// An update whose row is gone is a conflict; a delete of a row already gone is not an error.
class ChangeApplier final
{
public:
    explicit ChangeApplier(DbConnection& conn) : FConn(conn) {}
    protocol::ApplyResult apply(const protocol::ApplyRequest& request);

private:
    DbConnection& FConn;
};

} // namespace tervalis::server
