#pragma once

#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

namespace tervalis::model {

// Changes the balance on the server (saldo_atual = saldo_atual ± value) with the account row locked
// for the rest of the transaction, so concurrent movements from several clients never lose one.
// Only an active account (STATUS 1) is changed.
class TModelUtilsFinanceiroUpdateValorConta final
    : public iModelUtilsFinanceiroUpdateValorConta,
      public std::enable_shared_from_this<TModelUtilsFinanceiroUpdateValorConta>
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroUpdateValorConta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Update.Conta";
    static inline const QString kSQLSaldo =
        QStringLiteral("select cc.saldo_atual from cad_contas cc where cc.codigo = :CODIGO for update");
    static inline const QString kSQLCredito = QStringLiteral(
        "update CAD_CONTAS c set c.saldo_atual = c.saldo_atual + cast(:valor as decimal(18,4)),"
        "c.DATA_ALTERACAO = :DataAlteracao where c.codigo = :CODIGO and c.status = :Status");
    static inline const QString kSQLDebito = QStringLiteral(
        "update CAD_CONTAS c set c.saldo_atual = c.saldo_atual - cast(:valor as decimal(18,4)),"
        "c.DATA_ALTERACAO = :DataAlteracao where c.codigo = :CODIGO and c.status = :Status");

    static Ptr New();
    Ptr IDConta(const QString& aID) override;
    Ptr Valor(core::Money aValor) override;
    core::Money Credito() override;
    core::Money Debito() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) override;

private:
    TModelUtilsFinanceiroUpdateValorConta() = default;
    core::Money movimentar(bool aCredito);

    financeiro::TQueryGravacao FQueryConta;
    QString FIDConta;
    core::Money FValor;
};

} // namespace tervalis::model
