/*
 * Defines the client-engineer link entity over cad_clientes_engenheiro. Its two conditions are
 * joined by AND, unlike the OR searches of most entities here: a row must match the engineer name
 * pattern in :CONSULTA and also belong to the client given in :IDCliente.
 */
#include "model/entities/TModelEntidadeClienteEngenheiro.h"

namespace tervalis::model {

TModelEntidadeClienteEngenheiro::TModelEntidadeClienteEngenheiro()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("cad_clientes_engenheiro"),
                      QStringLiteral("select * from cad_clientes_engenheiro where UPPER(NOME_ENGENHEIRO) "
                                     "like UPPER(:CONSULTA) and ID_CLIENTE = :IDCliente order by codigo"),
                      QStringLiteral("select * from cad_clientes_engenheiro order by codigo"),
                      TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeClienteEngenheiro::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeClienteEngenheiro());
}

} // namespace tervalis::model
