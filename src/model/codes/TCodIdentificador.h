#pragma once

#include "model/codes/iCodIdentificador.h"

namespace tervalis::model {

// Draws from one process-wide generator, seeded once from the system's entropy source, so
// that codes made in a tight loop (or by several objects in the same clock tick) differ.
class TCodIdentificador final : public iCodIdentificador
{
public:
    static constexpr auto kClassName = "TCodIdentificador";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Codigo.Identificador";
    static constexpr int kTamanho = 6;
    // Lower-case letters fold onto upper case, so each letter is twice as likely as a digit.
    static constexpr auto kAlfabeto = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    static Ptr New();
    QString GetCodIdentificador() override;
};

} // namespace tervalis::model
