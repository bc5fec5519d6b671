#pragma once

#include <QString>

#include <memory>

namespace tervalis::controllers {

class iTervalisUtilsGlobal
{
public:
    virtual ~iTervalisUtilsGlobal() = default;
    // The login name of the process's user.
    virtual QString ObterNomeUsuario() = 0;
    // Starts the memory release as a background task and returns at once.
    virtual void LiberarMemoria() = 0;
};
using iTervalisUtilsGlobalPtr = std::shared_ptr<iTervalisUtilsGlobal>;

class TTervalisUtilsGlobal final : public iTervalisUtilsGlobal
{
public:
    static inline const QString kTaskName = QStringLiteral("Liberação de Memória");

    static iTervalisUtilsGlobalPtr New();
    QString ObterNomeUsuario() override;
    void LiberarMemoria() override;
};

} // namespace tervalis::controllers
