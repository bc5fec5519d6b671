#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model::financeiro {

TBaixaParcela BaixaDaLinha(data::DataSet* aDs, const QString& aTabela)
{
    TBaixaParcela baixa;
    baixa.Tabela = aTabela;
    baixa.Codigo = Texto(aDs, QStringLiteral("CODIGO"));
    baixa.DataPagamento = aDs->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate();
    baixa.IdConta = Texto(aDs, QStringLiteral("ID_CONTA"));
    baixa.Valor = aDs->FieldByName(QStringLiteral("VALOR"))->AsMoney();
    baixa.JurosMulta = aDs->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney();
    if (const data::Field* desconto = aDs->FindField(QStringLiteral("DESCONTO")))
        baixa.Desconto = desconto->AsMoney();
    baixa.ValorTotal = aDs->FieldByName(QStringLiteral("VALORTOTAL"))->AsMoney();
    return baixa;
}

void Liquidar(data::DataSet* aDs, const TBaixaParcela& aBaixa)
{
    TModelUtilsFinanceiroBaixa::Baixar(aBaixa); // throws: the row stays in edit, nothing stored
    // Already stored by the settlement's transaction: the row is posted as it now stands on the server.
    aDs->FieldByName(QStringLiteral("SITUACAO"))->AsString(QStringLiteral("P"));
    aDs->Post();
    aDs->CommitUpdates();
}

} // namespace tervalis::model::financeiro
