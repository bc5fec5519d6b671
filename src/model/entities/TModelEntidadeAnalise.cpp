/*
 * Defines the analysis entity over CAD_ANALISE. Its filtered SELECT returns rows whose
 * ANALISE_CRITICA matches :ANALISE case-insensitively or whose COD_INTERNO matches :COD_INTERNO,
 * in codigo order, and Post uses the Stamped form.
 */
#include "model/entities/TModelEntidadeAnalise.h"

namespace tervalis::model {

TModelEntidadeAnalise::TModelEntidadeAnalise()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("CAD_ANALISE"),
                      QStringLiteral("select * from CAD_ANALISE where \rUPPER(ANALISE_CRITICA) like "
                                     "UPPER(:ANALISE) or\rCOD_INTERNO LIKE :COD_INTERNO \rorder by codigo"),
                      QStringLiteral("select * from CAD_ANALISE order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeAnalise::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeAnalise());
}

} // namespace tervalis::model
