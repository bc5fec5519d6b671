/*
 * Builds the supplier entity over CAD_FORNECEDOR, with a filtered open over three columns and a
 * plain open of the whole table ordered by codigo.
 */
#include "model/entities/TModelEntidadeFornecedores.h"

namespace tervalis::model {

// AND binds before OR, so each case-blind LIKE against :CONSULTA also needs STATUS to equal
// :STATUS; any wildcards must be in the value, and rows come ordered by NOME_FANTASIA.
TModelEntidadeFornecedores::TModelEntidadeFornecedores()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("CAD_FORNECEDOR"),
           QStringLiteral("SELECT cf.* \rFROM CAD_FORNECEDOR cf WHERE \rUPPER(cf.NOME_FANTASIA) like "
                          "UPPER(:CONSULTA) and cf.STATUS = :STATUS OR \rUPPER(cf.RAZAO_SOCIAL) like "
                          "UPPER(:CONSULTA) and cf.STATUS = :STATUS OR \rUPPER(cf.CNPJ) like "
                          "UPPER(:CONSULTA) and cf.STATUS = :STATUS \rORDER BY cf.NOME_FANTASIA"),
           QStringLiteral("select * from CAD_FORNECEDOR order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeFornecedores::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeFornecedores());
}

} // namespace tervalis::model
