/*
 * Declares the billing screen's sampling-point entity. It is created only through New, since the
 * constructor is private, and it overrides ConfigCampos for its money column.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeFaturamentoPontoColeta final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeFaturamentoPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Faturamento.Ponto.Coleta";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeFaturamentoPontoColeta();
    void ConfigCampos() override;
};

} // namespace tervalis::model
