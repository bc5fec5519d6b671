#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

#include <optional>

namespace tervalis::model {

// An expedition keeps its request marked as out for sampling (EM_COLETA) while it exists.
class TModelEntidadeExpedicao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeExpedicao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Expedicao";
    static IModelEntidade::Ptr New();

    Ptr Edit() override;
    Ptr Post() override;

private:
    TModelEntidadeExpedicao();
    void ConfigCampos() override;
    // Pieces, item rows, the request's flag and the expedition row go in one transaction; the
    // delete the dataset sends afterwards finds the row already gone, which the server accepts.
    void ExcluirDependentes() override;
    void marcarColeta(const QString& ASolicitacao, bool AEmColeta);

    std::optional<QString> FSolicitacaoAnterior;
    iModelUtilsSolicitacaoStatusColeta::Ptr FStatusColeta;
    iModelUtilsExcluirExpedicao::Ptr FExcluir;
};

} // namespace tervalis::model
