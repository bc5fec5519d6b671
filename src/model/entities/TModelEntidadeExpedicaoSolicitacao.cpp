/*
 * Read-side entity for one solicitacao_ensaio row as the expedition screen shows it, selected by
 * code through :Consulta and joined with its client's name.
 */
#include "model/entities/TModelEntidadeExpedicaoSolicitacao.h"

namespace tervalis::model {

// The inner join needs a matching client, so a request without one is not returned.
// TPostForm::Plain and the plain select are passed to the base.
TModelEntidadeExpedicaoSolicitacao::TModelEntidadeExpedicaoSolicitacao()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_ensaio"),
           QStringLiteral("select \rse.codigo, \rse.data, \rse.solicit_cliente, \rse.numero_solicit, "
                          "\rc.Razao_Social, \rse.qtd_amostra, \rse.prazo_coleta \rfrom solicitacao_ensaio "
                          "se \rjoin cad_clientes c on c.codigo = se.solicit_cliente where\rse.CODIGO = "
                          ":Consulta "),
           QStringLiteral("select * from solicitacao_ensaio order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeExpedicaoSolicitacao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeExpedicaoSolicitacao());
}

} // namespace tervalis::model
