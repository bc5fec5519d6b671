/*
 * Binds the user entity to the cad_usuario table. Its search matches :Consulta,
 * case-insensitively, against the login or the full name, and keeps only rows with :Status. The
 * full list takes every user in code order.
 */
#include "model/entities/TModelEntidadeUsuario.h"

namespace tervalis::model {

// AND binds before OR, so each name test is paired with its own status test. A matching name with
// another status is left out.
TModelEntidadeUsuario::TModelEntidadeUsuario()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("cad_usuario"),
                      QStringLiteral("select u.* \rfrom cad_usuario u \rwhere upper(u.usuario) like "
                                     "upper(:Consulta) AND u.STATUS = :Status or \rupper(u.nome_completo) "
                                     "like upper(:Consulta) AND u.STATUS = :Status \rorder by codigo"),
                      QStringLiteral("select u.* from cad_usuario u order by codigo"),
                      TPostForm::EditStampOnly})
{
}

IModelEntidade::Ptr TModelEntidadeUsuario::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeUsuario());
}

} // namespace tervalis::model
