/*
 * Stores the window accessors the views layer registers; each RegistrarJanelas replaces the whole
 * previous set.
 */
#include "controllers/TControllerJanelas.h"

namespace tervalis::controllers {

namespace {
TJanelas& janelas()
{
    static TJanelas value;
    return value;
}
} // namespace

void RegistrarJanelas(TJanelas AJanelas)
{
    janelas() = std::move(AJanelas);
}

const TJanelas& Janelas()
{
    return janelas();
}

} // namespace tervalis::controllers
