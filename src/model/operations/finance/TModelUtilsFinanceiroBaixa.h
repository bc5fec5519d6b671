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
    core::Money JurosMulta;
    core::Money ValorTotal;
    QString IdCliente;
    QString IdFornecedor;
    QString Tipo; // "D" settles a payable, "C" a receivable
    QString Descricao;
};

// Marks the instalment paid, moves the account and writes the movement row in one transaction.
// An instalment already paid (or gone) is refused, so one instalment never moves money twice.
class TModelUtilsFinanceiroBaixa final
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroBaixa";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Baixa";
    TModelUtilsFinanceiroBaixa() = delete;
    static void Baixar(const TBaixaParcela& aBaixa);
};

} // namespace tervalis::model
