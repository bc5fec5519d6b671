#pragma once

#include <QString>

#include <memory>

namespace tervalis::model {

// Six-character identifier codes shared by a collection point and its parameter rows.
class iCodIdentificador
{
public:
    using Ptr = std::shared_ptr<iCodIdentificador>;
    virtual ~iCodIdentificador() = default;
    // A new code: six characters from 0-9 and A-Z. Thread-safe.
    virtual QString GetCodIdentificador() = 0;
};

} // namespace tervalis::model
