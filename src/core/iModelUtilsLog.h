#pragma once

#include <QString>

#include <memory>

namespace tervalis::core {

class iModelUtilsLog;
using iModelUtilsLogPtr = std::shared_ptr<iModelUtilsLog>;

// The log writer. A record is written as one chain: AddTimesTamp, the lines, SalvarLog.
class iModelUtilsLog
{
public:
    virtual ~iModelUtilsLog() = default;
    virtual iModelUtilsLogPtr AddTimesTamp() = 0;
    virtual iModelUtilsLogPtr LogMensage(const QString& aValue) = 0;
    virtual iModelUtilsLogPtr SalvarLog() = 0;
};

} // namespace tervalis::core
