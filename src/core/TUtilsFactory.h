#pragma once

#include "core/iUtilsFactory.h"

namespace tervalis::core {

// Each member is made on its first request and the same one returned afterwards.
class TUtilsFactory final : public iUtilsFactory
{
public:
    static iUtilsFactoryPtr New();

    iValidCPFPtr ValidCPF() override;
    iValidCNPJPtr ValidCNPJ() override;
    iValidCaracterEspecialPtr ValidCaracterEspecial() override;
    iValidFildsPtr ValidFields() override;
    iHDMessageDlgPtr HDmessageDlg() override;

private:
    iValidCPFPtr FValidCPF;
    iValidCNPJPtr FValidCNPJ;
    iValidCaracterEspecialPtr FValidCaracterEspecial;
    iValidFildsPtr FValidFields;
    iHDMessageDlgPtr FHDmessageDlg;
};

} // namespace tervalis::core
