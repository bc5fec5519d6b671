/*
 * Lazily builds a pooler connection, a query and a memory table, caching each so that later calls
 * on the same factory return the same object.
 */
#include "config/TModelConnectionFactory.h"

#include "config/TModelConnectionMemTableFD.h"
#include "config/TModelConnectionQueryRDW.h"
#include "config/TModelConnectionRDW.h"

namespace tervalis::config {

iModelConnectionFactory::Ptr TModelConnectionFactory::New()
{
    return Ptr(new TModelConnectionFactory());
}

iModelConnection::Ptr TModelConnectionFactory::Connetion()
{
    if (!FConnetion)
        FConnetion = TModelConnectionRDW::New();
    return FConnetion;
}

iModelConnectionQuery::Ptr TModelConnectionFactory::Query()
{
    // The query opens its own TModelConnectionRDW, independent of the one Connetion() caches here.
    if (!FQuery)
        FQuery = TModelConnectionQueryRDW::New();
    return FQuery;
}

iModelConnectionMemTable::Ptr TModelConnectionFactory::MemTable()
{
    if (!FMemTable)
        FMemTable = TModelConnectionMemTableFD::New();
    return FMemTable;
}

} // namespace tervalis::config
