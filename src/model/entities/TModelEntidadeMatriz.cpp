/*
 * Builds the entity over cad_matriz, whose filtered open matches descricao case-blind against
 * :Descricao with no status test, and whose plain open lists the table by codigo.
 */
#include "model/entities/TModelEntidadeMatriz.h"

namespace tervalis::model {

TModelEntidadeMatriz::TModelEntidadeMatriz()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("cad_matriz"),
                      QStringLiteral("select * from cad_matriz cm where UPPER(cm.descricao) like "
                                     "upper(:Descricao) order by codigo"),
                      QStringLiteral("select * from cad_matriz  order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeMatriz::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeMatriz());
}

} // namespace tervalis::model
