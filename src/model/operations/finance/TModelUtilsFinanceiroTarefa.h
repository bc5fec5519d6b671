#pragma once

#include <QString>

#include <functional>

namespace tervalis::model {

// Runs one finance task on a worker thread and waits for it; on the UI thread the event loop keeps
// running meanwhile (user input held back). A failure is logged and shown like any background task
// failure and reported as false; the caller then leaves its row unposted.
class TModelUtilsFinanceiroTarefa final
{
public:
    TModelUtilsFinanceiroTarefa() = delete;
    static bool Executar(const QString& aMensagem, const std::function<void()>& aTarefa);
};

} // namespace tervalis::model
