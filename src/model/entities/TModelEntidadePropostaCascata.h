#pragma once

#include "model/entities/TModelEntidade.h"

#include <QList>

namespace tervalis::model {

// An entity whose delete removes dependent rows first. The dependents and the row itself go in
// one transaction on the entity's own connection: the delete either completes or leaves everything.
class TModelEntidadePropostaCascata : public TModelEntidade
{
public:
    Ptr Delete() override;

protected:
    using TModelEntidade::TModelEntidade;

    // One dependent deletion: a statement keyed by :CODIGO (the row's key) and the text put
    // before a failure of it.
    struct TPassoCascata
    {
        QString SQL;
        QString Prefixo;
    };
    virtual QList<TPassoCascata> Dependentes() const = 0;
    // Put before the failure of any dependent step.
    virtual QString PrefixoCascata() const { return {}; }

private:
    void ExcluirDependentes() final;
    void desfazer();
};

} // namespace tervalis::model
