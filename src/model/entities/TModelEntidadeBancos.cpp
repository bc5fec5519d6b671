/*
 * Defines the bank entity over cad_bancos. Its filtered SELECT returns a row when codCOMPE equals
 * :COMPE or when the bank name matches :Consulta case-insensitively, and both SELECTs sort by bank
 * name.
 */
#include "model/entities/TModelEntidadeBancos.h"

namespace tervalis::model {

TModelEntidadeBancos::TModelEntidadeBancos()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("cad_bancos"),
                      QStringLiteral("SELECT * FROM cad_bancos cb \rWHERE cb.codCOMPE = :COMPE OR "
                                     "\rupper(cb.banco) LIKE UPPER(:Consulta) \rORDER BY cb.banco"),
                      QStringLiteral("SELECT * FROM cad_bancos cb ORDER BY cb.banco"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeBancos::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeBancos());
}

} // namespace tervalis::model
