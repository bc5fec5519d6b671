#pragma once

#include "config/iModelConnection.h"
#include "data/DataSet.h"

namespace tervalis::config {

// An in-memory table: a DataSet without a server; define its columns with CreateDataSet.
class TModelConnectionMemTableFD final : public iModelConnectionMemTable
{
public:
    static constexpr auto kClassName = "TModelConnectionMemTableFD";
    static constexpr auto kUnitName = "Tervalis.Model.Connection.MemTable.FD";
    static Ptr New() { return Ptr(new TModelConnectionMemTableFD()); }
    data::DataSet* DataSet() override { return FDataSet.get(); }

private:
    TModelConnectionMemTableFD() : FDataSet(std::make_unique<data::DataSet>()) {}
    std::unique_ptr<data::DataSet> FDataSet;
};

} // namespace tervalis::config
