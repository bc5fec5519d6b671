#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>

namespace tervalis::model {

// One settlement as the settle screens give it.
struct TBaixaParcela
{
    QString Tabela; // finan_contas_pagar / finan_contas_receber
    QString Codigo;
    QDate DataPagamento;
    QString IdConta;
    core::Money Valor;
    core::Money JurosMulta; // added to what was due; never negative
    core::Money Desconto;   // taken off what was due; never negative
    core::Money ValorTotal; // what was paid or received: the amount the account moves by
    QString IdCliente;
    QString IdFornecedor;
    QString Tipo; // "D" settles a payable, "C" a receivable
    QString Descricao;
    QString IdOperacao; // empty: a new one is chosen
};

// Marks the instalment paid, moves the account and writes the movement row in one transaction.
// An instalment already paid (or gone) is refused, so one instalment never moves money twice. The
// instalment and the movement keep the settlement's operation id: when the transaction is run
// again because the answer to its COMMIT was lost, finding its own id means it is done.
class TModelUtilsFinanceiroBaixa final
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroBaixa";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Baixa";
    TModelUtilsFinanceiroBaixa() = delete;
    static void Baixar(const TBaixaParcela& aBaixa);
};

} // namespace tervalis::model
