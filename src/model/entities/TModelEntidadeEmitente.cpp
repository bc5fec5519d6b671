/*
 * Defines the issuer entity over cad_emitente. Its filtered SELECT matches NOME_FANTASIA,
 * RAZAO_SOCIAL or CNPJ, each against its own parameter, in codigo order. The Plain form means Post
 * stamps no user or date.
 */
#include "model/entities/TModelEntidadeEmitente.h"

namespace tervalis::model {

TModelEntidadeEmitente::TModelEntidadeEmitente()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("cad_emitente"),
           QStringLiteral("select * from cad_emitente where \rUPPER(NOME_FANTASIA) like UPPER(:FANTASIA) or "
                          "\rUPPER(RAZAO_SOCIAL) like UPPER(:RAZAO) or \rCNPJ LIKE :CNPJ \rorder by codigo"),
           QStringLiteral("select * from cad_emitente order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeEmitente::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeEmitente());
}

} // namespace tervalis::model
