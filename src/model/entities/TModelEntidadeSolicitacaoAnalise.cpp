/*
 * Builds the entity over solicitacao_analise, whose filtered open lists the rows of the request in
 * :CODIGO and whose plain open lists the whole table by codigo.
 */
#include "model/entities/TModelEntidadeSolicitacaoAnalise.h"

namespace tervalis::model {

TModelEntidadeSolicitacaoAnalise::TModelEntidadeSolicitacaoAnalise()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_analise"),
           QStringLiteral("select \rsa.* \rfrom solicitacao_analise sa \rWHERE sa.COD_SOLICITACAO = "
                          ":CODIGO \rorder by sa.Cod_Solicitacao"),
           QStringLiteral("select * from solicitacao_analise order by codigo"), TPostForm::UserOnly})
{
}

IModelEntidade::Ptr TModelEntidadeSolicitacaoAnalise::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeSolicitacaoAnalise());
}

} // namespace tervalis::model
