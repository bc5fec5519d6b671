#pragma once

#include "config/TModelConnectionFactory.h"
#include "config/iModelConnection.h"

#include <utility>

namespace tervalis::model {

// Runs AWork inside a transaction of AQuery. When the caller has one open already the work joins it
// and the caller commits or rolls back; otherwise this starts, commits or rolls back its own, so the
// work either completes or leaves nothing behind.
template <class F> void EmTransacao(config::iModelConnectionQuery& AQuery, F&& AWork)
{
    if (AQuery.InTransaction()) {
        AWork();
        return;
    }
    AQuery.StartTransaction();
    try {
        AWork();
        AQuery.Commit();
    } catch (...) {
        try {
            if (AQuery.InTransaction())
                AQuery.Rollback();
        } catch (...) {
        }
        throw;
    }
}

// The query an operation writes or reads through: its own, made when first needed, or the
// caller's, given to run inside the caller's transaction.
class TQueryOperacao
{
public:
    config::iModelConnectionQuery& operator*() { return *Ptr(); }
    config::iModelConnectionQuery* operator->() { return Ptr().get(); }
    const config::iModelConnectionQuery::Ptr& Ptr()
    {
        if (FExterna)
            return FExterna;
        if (!FPropria)
            FPropria = config::TModelConnectionFactory::New()->Query();
        return FPropria;
    }
    void Externa(config::iModelConnectionQuery::Ptr AQuery) { FExterna = std::move(AQuery); }
    bool TemExterna() const { return static_cast<bool>(FExterna); }

private:
    config::iModelConnectionQuery::Ptr FPropria;
    config::iModelConnectionQuery::Ptr FExterna;
};

} // namespace tervalis::model
