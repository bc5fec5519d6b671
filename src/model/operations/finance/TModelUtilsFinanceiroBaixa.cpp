#include "model/operations/finance/TModelUtilsFinanceiroBaixa.h"

#include "core/TTervalisFormat.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

namespace tervalis::model {

void TModelUtilsFinanceiroBaixa::Baixar(const TBaixaParcela& aBaixa)
{
    auto q = config::TModelConnectionFactory::New()->Query();
    // The setters check account, type and amount before anything is written.
    auto transacao = TModelUtilsFinanceiroFactory::New()
                         ->Transacao()
                         ->QueryGravacao(q)
                         ->IDCliente(aBaixa.IdCliente)
                         ->IDFornecedor(aBaixa.IdFornecedor)
                         ->IDConta(aBaixa.IdConta)
                         ->Tipo(aBaixa.Tipo)
                         ->Descricao(aBaixa.Descricao)
                         ->Valor(aBaixa.ValorTotal);
    financeiro::EmTransacao(*q, [&] {
        try {
            q->Params(QStringLiteral("DataPagamento"),
                      core::TTervalisFormat::ToDate(aBaixa.DataPagamento.isValid() ? aBaixa.DataPagamento
                                                                                   : QDate::currentDate()))
                ->Params(QStringLiteral("IdConta"), aBaixa.IdConta)
                ->Params(QStringLiteral("Valor"), core::TTervalisFormat::ToConvert(aBaixa.Valor, 2))
                ->Params(QStringLiteral("JurosMulta"), core::TTervalisFormat::ToConvert(aBaixa.JurosMulta, 2))
                ->Params(QStringLiteral("ValorTotal"), core::TTervalisFormat::ToConvert(aBaixa.ValorTotal, 2))
                ->Params(QStringLiteral("Situacao"), QStringLiteral("P"))
                ->Params(QStringLiteral("Codigo"), aBaixa.Codigo)
                ->Params(QStringLiteral("Pago"), QStringLiteral("P"))
                ->ExecuteSQL(QStringLiteral("UPDATE ") + aBaixa.Tabela +
                             QStringLiteral(
                                 " p SET p.DATA_PAGAMENTO = :DataPagamento,p.ID_CONTA = :IdConta,p.VALOR = "
                                 ":Valor,p.JUROSMULTA = :JurosMulta,p.VALORTOTAL = :ValorTotal,p.SITUACAO = "
                                 ":Situacao WHERE p.CODIGO = :Codigo AND COALESCE(p.SITUACAO, '') <> :Pago"));
        } catch (const std::exception& e) {
            financeiro::Falhar(QStringLiteral("Erro ao baixar a parcela. Retorno do servidor: "), e,
                               kClassName, kUnitName);
        }
        if (q->RowsAffected() == 0)
            financeiro::Erro(QStringLiteral("A parcela não está em aberto: já foi baixada ou foi excluída."),
                             kClassName, kUnitName);
        transacao->GerarTrasacao();
    });
}

} // namespace tervalis::model
