/*
 * Holds the process-wide waiter behind a mutex. ExecutarBloqueante copies the waiter only on the
 * application's main thread; anywhere else, or with no waiter, it runs Trabalho inline and reports
 * Concluida.
 */
#include "core/TEspera.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace tervalis::core {

namespace {
std::mutex gMutex;
std::shared_ptr<iEspera> gEspera;
} // namespace

void InstalarEspera(std::shared_ptr<iEspera> AEspera)
{
    const std::lock_guard lock(gMutex);
    gEspera = std::move(AEspera);
}

TResultadoEspera ExecutarBloqueante(const TChamadaBloqueante& AChamada)
{
    std::shared_ptr<iEspera> espera;
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        const std::lock_guard lock(gMutex);
        // The shared_ptr copy keeps the waiter alive through Aguardar even if InstalarEspera
        // replaces it meanwhile.
        espera = gEspera;
    }
    if (!espera) {
        // Inline, an exception from Trabalho goes straight to the caller.
        AChamada.Trabalho();
        return TResultadoEspera::Concluida;
    }
    return espera->Aguardar(AChamada);
}

} // namespace tervalis::core
