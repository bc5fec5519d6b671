/*
 * Builds the entity over Cad_parametros, keeping COD_INTERNO unique and giving CUSTO the money
 * format.
 */
#include "model/entities/TModelEntidadeParametros.h"

namespace tervalis::model {

// A row is listed when parametro matches :PARAMETRO or metodologia matches :METODOLOGIA, both
// case-blind, so either value alone can find it; results are ordered by parametro.
TModelEntidadeParametros::TModelEntidadeParametros()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("Cad_parametros"),
           QStringLiteral(
               "select \rp.* \rfrom Cad_parametros p \rwhere upper(p.parametro) like upper(:PARAMETRO) or "
               "\rupper(p.metodologia) like upper(:METODOLOGIA) \rorder by p.parametro"),
           QStringLiteral("select * from Cad_parametros  order by codigo"), TPostForm::Stamped})
{
    Unico(QStringLiteral("COD_INTERNO"), kCodigoRepetido);
}

IModelEntidade::Ptr TModelEntidadeParametros::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeParametros());
}

void TModelEntidadeParametros::ConfigCampos()
{
    FormatoMoeda(QStringLiteral("CUSTO"));
}

} // namespace tervalis::model
