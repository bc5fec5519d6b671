/*
 * Declares the payable generator's chained setters, its one generate call and the read-back of the
 * instalments it produced.
 */
#pragma once

#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

namespace tervalis::model {

// Splits a payable into its instalments and inserts them, all or none, in one transaction.
class TModelUtilsFinanceiroParcelasContasPagar final
    : public iModelUtilsFinanceiroParcelasContasPagar,
      public std::enable_shared_from_this<TModelUtilsFinanceiroParcelasContasPagar>
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroParcelasContasPagar";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Parcelas.Contas.Pagar";
    static const QString kSQLInsert;

    // The constructor is private, so objects come only from New.
    static Ptr New();
    Ptr DataVencimento(const QDateTime& aValue) override;
    Ptr TipoDespesa(const QString& aValue) override;
    Ptr Descricao(const QString& aValue) override;
    Ptr NFe(const QString& aValue) override;
    Ptr Fornecedor(const QString& aValue) override;
    Ptr IdFormaPag(const QString& aValue) override;
    Ptr IdCondicaoPag(const QString& aValue) override;
    // The text overloads read blank as zero; the Money overloads take the value as is.
    Ptr Valor(const QString& aValue) override;
    Ptr Valor(core::Money aValue) override;
    Ptr JurosMulta(const QString& aValue) override;
    Ptr JurosMulta(core::Money aValue) override;
    Ptr Observacao(const QString& aValue) override;
    Ptr GerarParcelasContasPagar() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) override;
    // Returns a reference to the internal list, which each generation replaces.
    const QList<TListParcelas>& Parcelas() const override { return FListParcelas; }

private:
    TModelUtilsFinanceiroParcelasContasPagar() = default;

    // The query that the inserts and their transaction run on.
    financeiro::TQueryGravacao FContasPagar;
    // Set from the payment term when generating; it is the total in every n/total label.
    int FQTDParcelas = 0;
    QDateTime FDataVencimento;
    QString FTipoDespesa, FDescricao, FNFe, FFornecedor, FIdFormaPag, FIdCondicaoPag, FObservacao;
    core::Money FValor;
    core::Money FJurosMulta;
    QList<TListParcelas> FListParcelas;
};

} // namespace tervalis::model
