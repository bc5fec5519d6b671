#pragma once

#include "config/iModelConnection.h"

namespace tervalis::config {

// Each member is made on its first request and the same one returned afterwards.
class TModelConnectionFactory final : public iModelConnectionFactory
{
public:
    static constexpr auto kClassName = "TModelConnectionFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Connection.Factory";
    static Ptr New();

    iModelConnection::Ptr Connetion() override;
    iModelConnectionQuery::Ptr Query() override;
    iModelConnectionMemTable::Ptr MemTable() override;

private:
    TModelConnectionFactory() = default;
    iModelConnection::Ptr FConnetion;
    iModelConnectionQuery::Ptr FQuery;
    iModelConnectionMemTable::Ptr FMemTable;
};

} // namespace tervalis::config
