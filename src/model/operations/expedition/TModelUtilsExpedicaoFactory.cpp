/*
 * Hands out the expedition helpers; each is made on its first request and then kept in the
 * factory.
 */
#include "model/operations/expedition/TModelUtilsExpedicaoFactory.h"

#include "model/operations/expedition/TModelUtilsExcluirExpedicao.h"
#include "model/operations/expedition/TModelUtilsExpedicaoStatus.h"

namespace tervalis::model {

iModelUtilsExpedicaoFactory::Ptr TModelUtilsExpedicaoFactory::New()
{
    return Ptr(new TModelUtilsExpedicaoFactory());
}

iModelUtilsExcluirExpedicao::Ptr TModelUtilsExpedicaoFactory::ExcluirExpedicao()
{
    // The same instance comes back on every call, so a code set on it earlier stays until it is
    // set again.
    if (!FExcluirExpedicao)
        FExcluirExpedicao = TModelUtilsExcluirExpedicao::New();
    return FExcluirExpedicao;
}

iModelUtilsExpedicaoStatus::Ptr TModelUtilsExpedicaoFactory::UpdateExpedicao()
{
    if (!FUpdateExpedicao)
        FUpdateExpedicao = TModelUtilsExpedicaoStatus::New();
    return FUpdateExpedicao;
}

} // namespace tervalis::model
