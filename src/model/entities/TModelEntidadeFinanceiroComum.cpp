#include "model/entities/TModelEntidadeFinanceiroComum.h"

#include "core/THDMessageDlg.h"
#include "model/operations/finance/TModelUtilsFinanceiroTarefa.h"

namespace tervalis::model::financeiro {

void MensagemParcelasGeradas(const QString& aCorpo)
{
    core::THDMessageDlg::New()
        ->MsgTitle(QStringLiteral("Sistema"))
        ->MsgQuestion(QStringLiteral("Geração de parcelas"))
        ->MsgBody(aCorpo)
        ->MsgIcon(core::TMsgIcon::Like)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

TBaixaParcela BaixaDaLinha(data::DataSet* aDs, const QString& aTabela)
{
    TBaixaParcela baixa;
    baixa.Tabela = aTabela;
    baixa.Codigo = Texto(aDs, QStringLiteral("CODIGO"));
    baixa.DataPagamento = aDs->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate();
    baixa.IdConta = Texto(aDs, QStringLiteral("ID_CONTA"));
    baixa.Valor = aDs->FieldByName(QStringLiteral("VALOR"))->AsMoney();
    baixa.JurosMulta = aDs->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney();
    baixa.ValorTotal = aDs->FieldByName(QStringLiteral("VALORTOTAL"))->AsMoney();
    return baixa;
}

void Liquidar(data::DataSet* aDs, const TBaixaParcela& aBaixa, const QString& aTitulo)
{
    if (!TModelUtilsFinanceiroTarefa::Executar(aTitulo, [aBaixa] { TModelUtilsFinanceiroBaixa::Baixar(aBaixa); }))
        return;
    // Already stored by the settlement's transaction: the row is posted as it now stands on the server.
    aDs->FieldByName(QStringLiteral("SITUACAO"))->AsString(QStringLiteral("P"));
    aDs->Post();
    aDs->CommitUpdates();
}

} // namespace tervalis::model::financeiro
