/*
 * Declares the Cad_parametros entity, built only through New, with its field settings in
 * ConfigCampos.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeParametros final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Parametros";
    // Message for a repeated COD_INTERNO, handed to Unico; %1 is where the code goes.
    static inline const QString kCodigoRepetido =
        QStringLiteral("Já existe um parâmetro com o código %1. Informe outro código.");
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeParametros();
    void ConfigCampos() override;
};

} // namespace tervalis::model
