#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tervalis::core {

// A blocking call (a request to the server) as the waiter sees it.
struct TChamadaBloqueante
{
    // Runs the call; may throw. When the waiter runs it on another thread it must own everything it
    // touches, because after a cancel it may outlive the caller.
    std::function<void()> Trabalho;
    // Called from a thread other than Trabalho's: makes Trabalho end soon (closes its socket).
    std::function<void()> Interromper;
    // The longest the whole call may take.
    std::chrono::steady_clock::time_point Prazo;
};

enum class TResultadoEspera {
    Concluida, // Trabalho ended; its exception, if any, was passed on
    Cancelada, // the user gave up; Trabalho may still be ending on its own thread
    Esgotada,  // the deadline passed and Trabalho did not end when interrupted
};

// How the program waits for a blocking call. The default runs it inline; the windowed program
// installs one that keeps its windows alive while the call runs elsewhere.
class iEspera
{
public:
    virtual ~iEspera() = default;
    virtual TResultadoEspera Aguardar(const TChamadaBloqueante& AChamada) = 0;
};

// Installs the waiter used for calls made on the application's main thread (nullptr: inline).
void InstalarEspera(std::shared_ptr<iEspera> AEspera);

// Runs the call through the installed waiter when on the main thread, inline elsewhere (worker
// threads and programs without windows block as before).
TResultadoEspera ExecutarBloqueante(const TChamadaBloqueante& AChamada);

} // namespace tervalis::core
