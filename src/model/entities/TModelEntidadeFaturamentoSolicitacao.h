/*
 * Declares a TModelEntidade subclass built only through New, which hands it out as an
 * IModelEntidade::Ptr, with its own ConfigCampos field settings.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeFaturamentoSolicitacao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeFaturamentoSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Faturamento.Solicitacao";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeFaturamentoSolicitacao();
    void ConfigCampos() override;
};

} // namespace tervalis::model
