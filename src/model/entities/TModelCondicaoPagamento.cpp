/*
 * Defines the payment-condition entity: a filtered and a plain query over CAD_CONDICAO_PAGAMENTO,
 * with stamped saves. The filtered query adds the payment form's name through a left join.
 */
#include "model/entities/TModelCondicaoPagamento.h"

namespace tervalis::model {

// The filtered query needs :CONSULTA (a LIKE pattern) and :Status to be given before it opens.
TModelCondicaoPagamento::TModelCondicaoPagamento()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("CAD_CONDICAO_PAGAMENTO"),
                      QStringLiteral("select cp.*, \rfp.forma_pagamento desc_Pagamento \rfrom "
                                     "CAD_CONDICAO_PAGAMENTO cp \rleft join cad_forma_pagamento fp on "
                                     "fp.codigo = cp.forma_pagamento \rwhere UPPER(cp.CONDICAO_PAGAMENTO) "
                                     "like UPPER(:CONSULTA) AND cp.STATUS = :Status \rorder by codigo"),
                      QStringLiteral("select * from CAD_CONDICAO_PAGAMENTO order by codigo"),
                      TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelCondicaoPagamento::New()
{
    return IModelEntidade::Ptr(new TModelCondicaoPagamento());
}

void TModelCondicaoPagamento::ConfigCampos()
{
    // desc_Pagamento exists only through the join, so a row is not refused for lacking it.
    NaoObrigatorio(QStringLiteral("desc_Pagamento"));
}

} // namespace tervalis::model
