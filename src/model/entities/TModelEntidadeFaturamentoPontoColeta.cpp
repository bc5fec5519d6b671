/*
 * Entity for a request's sampling points as billing shows them. It is selected by :ID_SOLICITACAO,
 * ordered by collection place, and its sample value is shown as money.
 */
#include "model/entities/TModelEntidadeFaturamentoPontoColeta.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model {

TModelEntidadeFaturamentoPontoColeta::TModelEntidadeFaturamentoPontoColeta()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_ponto_coleta"),
           QStringLiteral("select S.CODIGO, S.COD_SOLICITACAO_ENSAIO, \rS.ID_AMOSTRA, \rS.VALOR_AMOSTRA, "
                          "\rS.LOCAL_COLETA \rfrom solicitacao_ponto_coleta as S \rwhere "
                          "COD_SOLICITACAO_ENSAIO = :ID_SOLICITACAO \rorder by local_coleta"),
           QStringLiteral("select * from solicitacao_ponto_coleta order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeFaturamentoPontoColeta::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeFaturamentoPontoColeta());
}

// Checked because the value column may be absent from the open in use. When present, it is
// formatted as money.
void TModelEntidadeFaturamentoPontoColeta::ConfigCampos()
{
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR_AMOSTRA"));
}

} // namespace tervalis::model
