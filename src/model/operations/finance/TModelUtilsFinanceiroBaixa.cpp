/*
 * Settles one installment by writing the payment into the table the request names and recording
 * the matching financial transaction. Both writes go through one query inside one transaction. An
 * operation ID tags the installment row, so a retry whose first answer was lost is recognized and
 * ends without a second record. Negative interest or discount is refused before any query is made.
 */
#include "model/operations/finance/TModelUtilsFinanceiroBaixa.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

#include <QUuid>

namespace tervalis::model {

void TModelUtilsFinanceiroBaixa::Baixar(const TBaixaParcela& aBaixa)
{
    // A discount typed as negative interest would hide it from both columns.
    if (aBaixa.JurosMulta < core::Money())
        financeiro::Recusar(
            QStringLiteral("Juros/Multa não pode ser negativo. Um desconto vai no campo Desconto."),
            kClassName, kUnitName);
    if (aBaixa.Desconto < core::Money())
        financeiro::Recusar(QStringLiteral("O desconto não pode ser negativo."), kClassName, kUnitName);
    // A fresh query for this settlement; the transaction builder writes through it too, so both
    // writes share one transaction.
    auto q = config::TModelConnectionFactory::New()->Query();
    // A caller that resends with the same IdOperacao lets its retry be recognized. An empty ID
    // gets a new UUID on each call, so repeating such a call is refused as not open.
    const QString operacao =
        aBaixa.IdOperacao.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : aBaixa.IdOperacao;
    // The setters check account, type and amount before anything is written.
    auto transacao = TModelUtilsFinanceiroFactory::New()
                         ->Transacao()
                         ->QueryGravacao(q)
                         ->IDCliente(aBaixa.IdCliente)
                         ->IDFornecedor(aBaixa.IdFornecedor)
                         ->IDConta(aBaixa.IdConta)
                         ->Tipo(aBaixa.Tipo)
                         ->Descricao(aBaixa.Descricao)
                         ->Valor(aBaixa.ValorTotal)
                         ->IdOperacao(operacao);
    financeiro::EmTransacao(
        *q,
        [&] {
            try {
                // A missing payment date means today, and money values go through ToConvert with 2
                // decimals. The WHERE clause matches only an installment whose SITUACAO is not
                // 'P', and a null SITUACAO counts as open.
                q->Params(QStringLiteral("DataPagamento"),
                          core::TTervalisFormat::ToDate(
                              aBaixa.DataPagamento.isValid() ? aBaixa.DataPagamento : QDate::currentDate()))
                    ->Params(QStringLiteral("IdConta"), aBaixa.IdConta)
                    ->Params(QStringLiteral("Valor"), core::TTervalisFormat::ToConvert(aBaixa.Valor, 2))
                    ->Params(QStringLiteral("JurosMulta"),
                             core::TTervalisFormat::ToConvert(aBaixa.JurosMulta, 2))
                    ->Params(QStringLiteral("Desconto"), core::TTervalisFormat::ToConvert(aBaixa.Desconto, 2))
                    ->Params(QStringLiteral("ValorTotal"),
                             core::TTervalisFormat::ToConvert(aBaixa.ValorTotal, 2))
                    ->Params(QStringLiteral("Situacao"), QStringLiteral("P"))
                    ->Params(QStringLiteral("Codigo"), aBaixa.Codigo)
                    ->Params(QStringLiteral("Pago"), QStringLiteral("P"))
                    ->Params(QStringLiteral("IdOperacao"), operacao)
                    ->ExecuteSQL(
                        QStringLiteral("UPDATE ") + aBaixa.Tabela +
                        QStringLiteral(
                            " p SET p.DATA_PAGAMENTO = :DataPagamento,p.ID_CONTA = :IdConta,p.VALOR = "
                            ":Valor,p.JUROSMULTA = :JurosMulta,p.DESCONTO = :Desconto,p.VALORTOTAL = "
                            ":ValorTotal,p.SITUACAO = "
                            ":Situacao,p.ID_OPERACAO = :IdOperacao WHERE p.CODIGO = :Codigo AND "
                            "COALESCE(p.SITUACAO, '') <> "
                            ":Pago"));
            } catch (const std::exception& e) {
                financeiro::Falhar(QStringLiteral("Erro ao baixar a parcela. Retorno do servidor: "), e,
                                   kClassName, kUnitName);
            }
            // Zero rows means the installment was paid already or no longer exists. The select
            // looks for the row by code together with this operation's ID. A match makes the
            // lambda return before GerarTrasacao, so no second transaction is recorded.
            if (q->RowsAffected() == 0) {
                // Paid by this very settlement in an attempt whose answer was lost: done, nothing to repeat.
                q->Params(QStringLiteral("Codigo"), aBaixa.Codigo)
                    ->Params(QStringLiteral("IdOperacao"), operacao)
                    ->OpenSQL(QStringLiteral("select p.CODIGO from ") + aBaixa.Tabela +
                              QStringLiteral(" p where p.CODIGO = :Codigo and p.ID_OPERACAO = :IdOperacao"));
                if (!q->DataSet()->IsEmpty())
                    return;
                // Paid by some other operation, or deleted, so the settlement is refused.
                financeiro::Recusar(
                    QStringLiteral("A parcela não está em aberto: já foi baixada ou foi excluída."),
                    kClassName, kUnitName);
            }
            // Runs only after this call's update changed the row, inside the same transaction, so
            // the installment and its record are saved together.
            transacao->GerarTrasacao();
        },
        TRepeticao::Protegida);
}

} // namespace tervalis::model
