#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

#include <QList>
#include <QPair>

#include <optional>

namespace tervalis::model {

// An expedition keeps its request marked as out for sampling (EM_COLETA) while it exists. The flag
// goes to the server with the row: both in one transaction at ApplyUpdates.
class TModelEntidadeExpedicao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeExpedicao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Expedicao";
    static IModelEntidade::Ptr New();

    Ptr Edit() override;
    Ptr Post() override;
    Ptr ApplyUpdates() override;

private:
    TModelEntidadeExpedicao();
    void ConfigCampos() override;
    // Pieces, item rows, the request's flag and the expedition row go in one transaction; the
    // delete the dataset sends afterwards finds the row already gone, which the server accepts.
    void ExcluirDependentes() override;

    std::optional<QString> FSolicitacaoAnterior;
    // Flags of the posted rows not yet applied: request code and its new EM_COLETA, in order.
    QList<QPair<QString, bool>> FColetaPendente;
    iModelUtilsExcluirExpedicao::Ptr FExcluir;
};

} // namespace tervalis::model
