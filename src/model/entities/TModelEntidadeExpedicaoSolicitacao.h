#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// One request as the expedition screen shows it; read only in practice.
class TModelEntidadeExpedicaoSolicitacao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeExpedicaoSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Expedicao.Solicitacao";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeExpedicaoSolicitacao();
};

} // namespace tervalis::model
