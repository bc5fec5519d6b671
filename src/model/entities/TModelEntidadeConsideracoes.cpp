/*
 * Defines the considerations entity over CAD_CONSIDERACOES. Its filtered SELECT returns rows whose
 * consideracao matches :Consideracao case-insensitively or whose cod_interno matches :COD_INTERNO,
 * in codigo order, and Post uses the Stamped form.
 */
#include "model/entities/TModelEntidadeConsideracoes.h"

namespace tervalis::model {

TModelEntidadeConsideracoes::TModelEntidadeConsideracoes()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("CAD_CONSIDERACOES"),
           QStringLiteral("select * \rfrom CAD_CONSIDERACOES cd \rwhere UPPER(cd.consideracao) like "
                          "upper(:Consideracao) or \rcd.cod_interno like :COD_INTERNO\rorder by codigo"),
           QStringLiteral("select * from CAD_CONSIDERACOES order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeConsideracoes::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeConsideracoes());
}

} // namespace tervalis::model
