/*
 * Binds account movements in finan_transacoes to the entity base. The listing shows one account's
 * movements between two dates, with the client, supplier and account names joined in. Type 'C'
 * becomes CRÉDITO with ICONE 1, and 'D' becomes DÉBITO with ICONE 2. Any other type leaves both
 * columns null. Rows are ordered by moment, and by code when two moments are equal.
 */
#include "model/entities/TModelFinanceiroTransacoes.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model {

// REALIZADA_EM is a moment: the range ends before the day after the last date, so the movements of
// the whole last day are listed.
TModelFinanceiroTransacoes::TModelFinanceiroTransacoes()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("finan_transacoes"),
           QStringLiteral(
               "select \rft.*, \rcc.nome_do_cliente cliente, \rcf.fornecedor, \rc.nome_conta, "
               "\rc.saldo_atual, "
               "\rcase\rwhen ft.tipo = 'C' THEN 'CRÉDITO' \rwhen ft.tipo = 'D' THEN 'DÉBITO' \rEND "
               "DESC_TIPO, "
               "\rcase \rwhen ft.tipo = 'C' then 1 \rwhen ft.tipo = 'D' then 2 \rend ICONE \rfrom "
               "finan_transacoes ft "
               "\rleft join cad_clientes cc on cc.codigo = ft.id_cliente \rleft join cad_fornecedor cf on "
               "cf.codigo "
               "= ft.id_fornecedor \rleft join cad_contas c on c.codigo = ft.id_conta \rwhere "
               "ft.realizada_em >= :DataInicial and ft.realizada_em < DATE_ADD(:Datafinal, INTERVAL 1 DAY) "
               "and ft.ID_CONTA = :idConta \rorder by ft.realizada_em, ft.codigo"),
           QStringLiteral("select ft.* from finan_transacoes ft"), TPostForm::Plain})
{
}

// The constructor is private, so this is the only way to get an instance, and it is already typed
// as the shared entity interface.
IModelEntidade::Ptr TModelFinanceiroTransacoes::New()
{
    return IModelEntidade::Ptr(new TModelFinanceiroTransacoes());
}

// The three amount columns are handed to financeiro::MoedaSeExiste one by one, by name, on FSQl.
void TModelFinanceiroTransacoes::ConfigCampos()
{
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("SALDO_ANTERIOR"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR_TRANSACAO"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("SALDO_ATUAL"));
}

} // namespace tervalis::model
