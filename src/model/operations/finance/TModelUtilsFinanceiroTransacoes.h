#pragma once

#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

namespace tervalis::model {

// One account movement. The balance before is read with the account row locked, the balance is
// changed on the server and the finan_transacoes row written, all in one transaction (the caller's
// when it gives its query), so the row always records what the account went through.
class TModelUtilsFinanceiroTransacoes final
    : public iModelUtilsFinanceiroTransacoes,
      public std::enable_shared_from_this<TModelUtilsFinanceiroTransacoes>
{
public:
    static constexpr auto kClassName = "TModelUtilsFinanceiroTransacoes";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Financeiro.Transacoes";
    static inline const QString kSQLSaldo =
        QStringLiteral("select cc.saldo_atual from cad_contas cc where cc.codigo = :CODIGO and cc.status = "
                       ":Status for update");
    static inline const QString kContaInativa =
        QStringLiteral("A conta informada não existe ou está inativa. Nenhum valor foi movimentado.");
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO finan_transacoes SET ID_CLIENTE      = :IdCliente,ID_FORNECEDOR   = "
                       ":IdFornecedor,TIPO            "
                       "= :Tipo,DESCRICAO       = :Descricao,ID_CONTA        = :IdConta,ID_USUARIO      = "
                       ":IdUsuario,SALDO_ANTERIOR  "
                       "= :ValorAnterior,VALOR_TRANSACAO = :ValorTransacao,SALDO_ATUAL     = :SaldoAtual");
    static inline const QString kSQLInsertOperacao =
        kSQLInsert + QStringLiteral(",ID_OPERACAO = :IdOperacao");

    static Ptr New();
    Ptr IDCliente(const QString& aValue) override;
    Ptr IDFornecedor(const QString& aValue) override;
    Ptr IDConta(const QString& aValue) override;
    Ptr Tipo(const QString& aValue) override;
    Ptr Descricao(const QString& aValue) override;
    Ptr Valor(core::Money aValue) override;
    Ptr GerarTrasacao() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) override;
    Ptr IdOperacao(const QString& aValue) override;
    core::Money SaldoAnterior() const override { return FSaldoAnterior; }
    core::Money SaldoAtual() const override { return FSaldoAtual; }

private:
    TModelUtilsFinanceiroTransacoes() = default;

    financeiro::TQueryGravacao FQueryTransacoes;
    QString FIDCliente;
    QString FIDFornecedor;
    QString FIDConta;
    QString FTipo;
    QString FDescricao;
    QString FIdOperacao;
    core::Money FValor;
    core::Money FSaldoAnterior;
    core::Money FSaldoAtual;
};

} // namespace tervalis::model
