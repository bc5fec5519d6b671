/*
 * One entry point that hands out each validator and the message dialog as shared interface
 * pointers, so callers depend only on the interfaces and not on the classes behind them.
 */
#pragma once

#include "core/iHDMessageDlg.h"
#include "core/iValidators.h"

namespace tervalis::core {

class iUtilsFactory
{
public:
    virtual ~iUtilsFactory() = default;
    virtual iValidCPFPtr ValidCPF() = 0;
    virtual iValidCNPJPtr ValidCNPJ() = 0;
    virtual iValidCaracterEspecialPtr ValidCaracterEspecial() = 0;
    virtual iValidFildsPtr ValidFields() = 0;
    virtual iHDMessageDlgPtr HDmessageDlg() = 0;
};
using iUtilsFactoryPtr = std::shared_ptr<iUtilsFactory>;

} // namespace tervalis::core
