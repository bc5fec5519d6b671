/*
 * Declares the solicitacao_analise entity, built only through New as an IModelEntidade::Ptr, with
 * kClassName and kUnitName for the base constructor.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeSolicitacaoAnalise final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeSolicitacaoAnalise";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Solicitacao.Analise";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeSolicitacaoAnalise();
};

} // namespace tervalis::model
