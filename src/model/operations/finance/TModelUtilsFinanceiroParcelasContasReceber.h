#pragma once

#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

namespace tervalis::model {

// Splits a receivable into its instalments and inserts them in one transaction (the caller's when
// it gives its query). When the receivable bills a request, the request is locked, refused if it
// is billed already, and marked billed in the same transaction.
class TModelUtilsFinanceiroParcelasContasReceber final
    : public iModelUtilsFinanceiroParcelasContasReceber,
      public std::enable_shared_from_this<TModelUtilsFinanceiroParcelasContasReceber>
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroParcelasContasReceber";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Parcelas.Contas.Receber";
    static const QString kSQLInsert;
    static inline const QString kSQLSolicitacao =
        QStringLiteral("select se.NUMERO_SOLICIT, se.FINANCEIRO from solicitacao_ensaio se where se.CODIGO = "
                       ":Codigo for update");

    static Ptr New();
    Ptr DataVencimento(const QDateTime& aValue) override;
    Ptr IdCliente(const QString& aValue) override;
    Ptr Descricao(const QString& aValue) override;
    Ptr IdSolicitacao(const QString& aValue) override;
    Ptr NFSe(const QString& aValue) override;
    Ptr IdFormaPag(const QString& aValue) override;
    Ptr IdCondicaoPag(const QString& aValue) override;
    Ptr Valor(const QString& aValue) override;
    Ptr Valor(core::Money aValue) override;
    Ptr JurosMulta(const QString& aValue) override;
    Ptr JurosMulta(core::Money aValue) override;
    Ptr Observacao(const QString& aValue) override;
    Ptr GerarParcelasContasReceber(int AContadorParcelas, int ANumeroParcelas) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) override;
    const QList<TListParcelas>& Parcelas() const override { return FListParcelas; }

private:
    TModelUtilsFinanceiroParcelasContasReceber() = default;

    financeiro::TQueryGravacao FContasReceber;
    int FQTDParcelas = 0;
    QDateTime FDataVencimento;
    QString FIdCliente, FDescricao, FNFSe, FIdSolicitacao, FIdFormaPag, FIdCondicaoPag, FObservacao;
    core::Money FValor;
    core::Money FJurosMulta;
    QList<TListParcelas> FListParcelas;
};

} // namespace tervalis::model
