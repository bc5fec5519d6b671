/*
 * Defines the engineer entity over cad_engenheiro. Its filtered SELECT matches NOME against
 * :CONSULTA case-insensitively, in codigo order, and Post uses the Stamped form.
 */
#include "model/entities/TModelEntidadeEngenheiro.h"

namespace tervalis::model {

TModelEntidadeEngenheiro::TModelEntidadeEngenheiro()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("cad_engenheiro"),
           QStringLiteral(
               "select * from cad_engenheiro where UPPER(NOME) like UPPER(:CONSULTA) order by codigo"),
           QStringLiteral("select * from cad_engenheiro order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeEngenheiro::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeEngenheiro());
}

} // namespace tervalis::model
