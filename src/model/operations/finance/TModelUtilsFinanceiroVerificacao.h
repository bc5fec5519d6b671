#pragma once

#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

namespace tervalis::model {

// The daily overdue check of one instalment table: every open, unpaid instalment due before the
// reference day (today, or DataFinal when it is earlier) becomes overdue, and the day is recorded
// in Verify in the same transaction, under Verify's row lock, so the check runs once a day whichever
// client logs in first and a failed check is tried again at the next login. The window's start is
// not a limit: an instalment nobody checked for weeks is still overdue.
class TModelUtilsFinanceiroVerificacao : public iModelUtilsFinanceiroVerificacao,
                                         public std::enable_shared_from_this<TModelUtilsFinanceiroVerificacao>
{
public:
    struct TConfig
    {
        const char* ClassName;
        const char* UnitName;
        QString Tabela;       // finan_contas_pagar / finan_contas_receber
        QString ColunaVerify; // LastUpdateFinanCPVencimento / LastUpdateFinanCRVencimento
        QString Erro;
    };

    Ptr Verificar() override;
    Ptr DataInicial(const QString& aValue) override;
    Ptr DataFinal(const QString& aValue) override;
    int Marcadas() const override { return FMarcadas; }

protected:
    explicit TModelUtilsFinanceiroVerificacao(TConfig aConfig) : FConfig(std::move(aConfig)) {}

private:
    TConfig FConfig;
    config::iModelConnectionQuery::Ptr FLastUpdate;
    QString FDataInicial;
    QString FDataFinal;
    int FMarcadas = 0;
};

class TModelUtilsFinanceiroContasPagar final : public TModelUtilsFinanceiroVerificacao
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroContasPagar";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.ContasPagar";
    static Ptr New();

private:
    TModelUtilsFinanceiroContasPagar();
};

class TModelUtilsFinanceiroContasReceber final : public TModelUtilsFinanceiroVerificacao
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroContasReceber";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.ContasReceber";
    static Ptr New();

private:
    TModelUtilsFinanceiroContasReceber();
};

} // namespace tervalis::model
