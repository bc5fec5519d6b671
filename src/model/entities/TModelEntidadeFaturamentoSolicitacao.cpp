/*
 * Entity listing the requests not yet billed (FINANCEIRO = 'NÃO') within a date range. The
 * :consulta text is matched against the client name without regard to case, against the CNPJ, or
 * against the request number without regard to case.
 */
#include "model/entities/TModelEntidadeFaturamentoSolicitacao.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model {

// Each OR branch repeats the date range and the billing flag, because AND binds before OR. The
// left join keeps requests without a client, but their name and CNPJ are null, so only the number
// branch can match them.
TModelEntidadeFaturamentoSolicitacao::TModelEntidadeFaturamentoSolicitacao()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_ensaio"),
           QStringLiteral(
               "SELECT \rse.CODIGO, \rcc.RAZAO_SOCIAL, \rcc.CNPJ, \rse.NUMERO_SOLICIT, \rse.QTD_AMOSTRA, "
               "\rse.VALOR_TOTAL, \rse.FORMA_PAGAMENTO, \rse.FINANCEIRO, \rse.DATA, \rse.SOLICIT_CLIENTE "
               "\rFROM "
               "SOLICITACAO_ENSAIO se \rLEFT JOIN CAD_CLIENTES cc ON se.SOLICIT_CLIENTE = cc.CODIGO \rWHERE "
               "upper(cc.RAZAO_SOCIAL) LIKE upper(:consulta) and se.DATA BETWEEN :DataInicial AND :DataFinal "
               "and "
               "se.FINANCEIRO = 'NÃO' OR \rcc.CNPJ LIKE :consulta and se.DATA BETWEEN :DataInicial AND "
               ":DataFinal "
               "and se.FINANCEIRO = 'NÃO' OR \rupper(se.NUMERO_SOLICIT) LIKE upper(:consulta) and se.DATA "
               "BETWEEN "
               ":DataInicial AND :DataFinal and se.FINANCEIRO = 'NÃO' \rORDER BY se.DATA, se.NUMERO_SOLICIT"),
           QStringLiteral("select * from solicitacao_ensaio order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeFaturamentoSolicitacao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeFaturamentoSolicitacao());
}

void TModelEntidadeFaturamentoSolicitacao::ConfigCampos()
{
    // The client columns are made read only when present, so the joined name and CNPJ cannot be
    // edited through this entity. VALOR_TOTAL is shown as money.
    financeiro::SomenteLeituraSeExiste(FSQl, QStringLiteral("Razao_Social"));
    financeiro::SomenteLeituraSeExiste(FSQl, QStringLiteral("CNPJ"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR_TOTAL"));
}

} // namespace tervalis::model
