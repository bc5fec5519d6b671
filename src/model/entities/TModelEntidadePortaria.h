/*
 * Declares the regulation entity, whose delete cascades through TModelEntidadePropostaCascata, and
 * its parameter-list entity; both are built only through New as an IModelEntidade::Ptr.
 */
#pragma once

#include "model/entities/TModelEntidadePropostaCascata.h"

namespace tervalis::model {

// A regulation; deleting it removes its parameter list first, in the same transaction.
class TModelEntidadePortaria final : public TModelEntidadePropostaCascata
{
public:
    static constexpr auto kClassName = "TModelEntidadePortaria";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Portaria";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadePortaria();
    // Supplies the one statement that removes the regulation's parameter rows before the
    // regulation itself.
    QList<TPassoCascata> Dependentes() const override;
};

class TModelEntidadePortariaParams final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadePortariaParams";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Portaria.Params";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadePortariaParams();
};

} // namespace tervalis::model
