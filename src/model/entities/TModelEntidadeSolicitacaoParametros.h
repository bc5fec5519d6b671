/*
 * Declares the solicitacao_parametro entity, built only through New as an IModelEntidade::Ptr,
 * with ConfigCampos applying Gravavel to the columns joined from cad_parametros.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeSolicitacaoParametros final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeSolicitacaoParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Solicitacao.Parametros";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeSolicitacaoParametros();
    void ConfigCampos() override;
};

} // namespace tervalis::model
