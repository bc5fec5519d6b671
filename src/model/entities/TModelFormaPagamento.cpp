#include "model/entities/TModelFormaPagamento.h"

namespace tervalis::model {

TModelFormaPagamento::TModelFormaPagamento()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("CAD_FORMA_PAGAMENTO"),
                      QStringLiteral("select * from CAD_FORMA_PAGAMENTO where \rUPPER(FORMA_PAGAMENTO) like "
                                     "UPPER(:CONSULTA) AND STATUS = :Status \rorder by codigo"),
                      QStringLiteral("select * from CAD_FORMA_PAGAMENTO order by codigo"),
                      TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelFormaPagamento::New()
{
    return IModelEntidade::Ptr(new TModelFormaPagamento());
}

} // namespace tervalis::model
