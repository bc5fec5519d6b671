/*
 * A factory that hands out validators and the message-dialog builder. Each is made on its first
 * request, kept in a member and shared by later callers of the same factory.
 */
#include "core/TUtilsFactory.h"

#include "core/THDMessageDlg.h"
#include "core/TValidCPF.h"
#include "core/TValidCaracterEspecial.h"
#include "core/TValidFilds.h"

namespace tervalis::core {

iUtilsFactoryPtr TUtilsFactory::New()
{
    // Each factory keeps its own cache, so two factories never share members.
    return std::make_shared<TUtilsFactory>();
}

iValidCPFPtr TUtilsFactory::ValidCPF()
{
    // Returns the same object on every call, so any state it holds is shared by every caller.
    if (!FValidCPF)
        FValidCPF = TValidCPF::New();
    return FValidCPF;
}

iValidCNPJPtr TUtilsFactory::ValidCNPJ()
{
    if (!FValidCNPJ)
        FValidCNPJ = TValidCNPJ::New();
    return FValidCNPJ;
}

iValidCaracterEspecialPtr TUtilsFactory::ValidCaracterEspecial()
{
    if (!FValidCaracterEspecial)
        FValidCaracterEspecial = TValidCaracterEspecial::New();
    return FValidCaracterEspecial;
}

iValidFildsPtr TUtilsFactory::ValidFields()
{
    if (!FValidFields)
        FValidFields = TValidFilds::New();
    return FValidFields;
}

iHDMessageDlgPtr TUtilsFactory::HDmessageDlg()
{
    if (!FHDmessageDlg)
        FHDmessageDlg = THDMessageDlg::New();
    return FHDmessageDlg;
}

} // namespace tervalis::core
