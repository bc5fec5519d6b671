#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"

#include <QList>

#include <optional>

namespace tervalis::model {

// An item row keeps its patrimony piece marked in use (EMUSO) while it exists and has not come back.
// The flag goes to the server with the row, in one transaction at ApplyUpdates; a piece already in
// use is refused there, under the piece's row lock.
class TModelEntidadeExpedicaoPatrimonio final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeExpedicaoPatrimonio";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Expedicao.Patrimonio";
    static IModelEntidade::Ptr New();

    Ptr Edit() override;
    Ptr Post() override;
    Ptr ApplyUpdates() override;

private:
    TModelEntidadeExpedicaoPatrimonio();
    void ConfigCampos() override;
    // Frees the piece and deletes the item row in one transaction.
    void ExcluirDependentes() override;

    // A change of a piece's EMUSO waiting for its row: taken (checked free) or freed (unless another
    // open expedition has it out); Item is the row's code, empty for a new row.
    struct TUsoPendente
    {
        bool Tomar;
        QString Peca;
        QString Item;
    };
    static void aplicarUso(data::DataSet& ADataSet, const TUsoPendente& AUso);

    std::optional<QString> FPatrimonioAnterior;
    QList<TUsoPendente> FUsoPendente;
};

} // namespace tervalis::model
