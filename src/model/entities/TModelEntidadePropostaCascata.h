#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// An entity whose delete removes dependent rows first. The dependents and the row itself go in
// one transaction on the entity's own query: the delete either completes or leaves everything.
class TModelEntidadePropostaCascata : public TModelEntidade
{
public:
    Ptr Delete() override;

protected:
    using TModelEntidade::TModelEntidade;
    // Deletes the dependents of the row with key ACodigo through AQuery (inside the transaction).
    virtual void ExcluirDependentesDe(const config::iModelConnectionQuery::Ptr& AQuery, const QString& ACodigo) = 0;

private:
    void ExcluirDependentes() final;
    void desfazer();
};

} // namespace tervalis::model
