/*
 * Builds the employee entity over Cad_funcionarios, whose filtered open needs both :NOME and
 * :STATUS and whose plain open lists the table by codigo.
 */
#include "model/entities/TModelEntidadeFuncionario.h"

namespace tervalis::model {

// Name matching is case-blind, with UPPER on both sides.
TModelEntidadeFuncionario::TModelEntidadeFuncionario()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("Cad_funcionarios"),
                      QStringLiteral("select * from Cad_funcionarios \rwhere UPPER(NOME) LIKE UPPER(:NOME) "
                                     "and STATUS = :STATUS \rorder by codigo"),
                      QStringLiteral("select * from Cad_funcionarios order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeFuncionario::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeFuncionario());
}

} // namespace tervalis::model
