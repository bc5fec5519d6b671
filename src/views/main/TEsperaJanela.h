#pragma once

#include "core/TEspera.h"

namespace tervalis::views {

// How the windowed program waits for the server: the request runs on its own thread while the
// main thread keeps repainting and running timers. User input is held back (no second click
// while the first is being served); after a moment the working area shows "Aguarde…" and a busy
// cursor, and after a few seconds "Cancelar", which ends the wait at once.
class TEsperaJanela final : public core::iEspera
{
public:
    static constexpr int kAvisoMs = 300;     // until "Aguarde…" and the busy cursor show
    static constexpr int kCancelarMs = 3000; // until "Cancelar" is offered
    static constexpr auto kNomePainel = "pnlAguarde";
    static constexpr auto kNomeCancelar = "btnCancelarEspera";

    core::TResultadoEspera Aguardar(const core::TChamadaBloqueante& AChamada) override;

    // Makes every call to the server from the main thread wait this way.
    static void Instalar();
};

} // namespace tervalis::views
