#pragma once

#include "model/codes/iCodIdentificador.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelEntidadeSolicitacaoPontoColeta final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeSolicitacaoPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Solicitacao.Ponto.Coleta";
    static IModelEntidade::Ptr New();

    // A new point gets a fresh identifier code; an edited one keeps its code, so that its
    // parameter rows, which carry the same code, keep matching it.
    IModelEntidade::Ptr Post() override;

private:
    TModelEntidadeSolicitacaoPontoColeta();
    void ConfigCampos() override;
    // The point's parameter rows go before the point row.
    void ExcluirDependentes() override;

    iCodIdentificador::Ptr FCodIdentificador;
    iModelUtilsSolicitacaoExcluirPontoColeta::Ptr FExcluirPonto;
};

} // namespace tervalis::model
