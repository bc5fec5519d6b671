#pragma once

#include "config/iModelConnection.h"
#include "core/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace tervalis::model {

// One computed instalment.
struct TListParcelas
{
    QDateTime DataParcela;
    QString ValorParcela; // decimal text with a point, at most two decimals
    QString QTDParcela;   // "2/3"
};

// Moves an account's balance on the server. Given a caller's query, it works inside the caller's
// transaction; otherwise it runs its own.
class iModelUtilsFinanceiroUpdateValorConta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroUpdateValorConta>;
    virtual ~iModelUtilsFinanceiroUpdateValorConta() = default;
    virtual Ptr IDConta(const QString& aID) = 0;
    virtual Ptr Valor(core::Money aValor) = 0;
    virtual core::Money Credito() = 0;
    virtual core::Money Debito() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) = 0;
};

// One account movement: the balance change and its finan_transacoes row.
class iModelUtilsFinanceiroTransacoes
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroTransacoes>;
    virtual ~iModelUtilsFinanceiroTransacoes() = default;
    virtual Ptr IDCliente(const QString& aValue) = 0;
    virtual Ptr IDFornecedor(const QString& aValue) = 0;
    virtual Ptr IDConta(const QString& aValue) = 0;
    virtual Ptr Tipo(const QString& aValue) = 0;
    virtual Ptr Descricao(const QString& aValue) = 0;
    virtual Ptr Valor(core::Money aValue) = 0;
    virtual Ptr GerarTrasacao() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) = 0;
    // The operation (settlement, transfer) the movement belongs to, stored with its row.
    virtual Ptr IdOperacao(const QString& aValue) = 0;
    // Balances of the last movement, as recorded in its row.
    virtual core::Money SaldoAnterior() const = 0;
    virtual core::Money SaldoAtual() const = 0;
};

// The daily overdue check of one instalment table.
class iModelUtilsFinanceiroVerificacao
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroVerificacao>;
    virtual ~iModelUtilsFinanceiroVerificacao() = default;
    virtual Ptr Verificar() = 0;
    virtual Ptr DataInicial(const QString& aValue) = 0;
    virtual Ptr DataFinal(const QString& aValue) = 0;
    // Rows the last run marked overdue; -1 when the day had already been checked.
    virtual int Marcadas() const = 0;
};
using iModelUtilsFinanceiroContasPagar = iModelUtilsFinanceiroVerificacao;
using iModelUtilsFinanceiroContasReceber = iModelUtilsFinanceiroVerificacao;

class iModelUtilsFinanceiroParcelasContasPagar
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroParcelasContasPagar>;
    virtual ~iModelUtilsFinanceiroParcelasContasPagar() = default;
    virtual Ptr DataVencimento(const QDateTime& aValue) = 0;
    virtual Ptr TipoDespesa(const QString& aValue) = 0;
    virtual Ptr Descricao(const QString& aValue) = 0;
    virtual Ptr NFe(const QString& aValue) = 0;
    virtual Ptr Fornecedor(const QString& aValue) = 0;
    virtual Ptr IdFormaPag(const QString& aValue) = 0;
    virtual Ptr IdCondicaoPag(const QString& aValue) = 0;
    // Text in the pt_BR number format; the Money form takes an amount read from a field.
    virtual Ptr Valor(const QString& aValue) = 0;
    virtual Ptr Valor(core::Money aValue) = 0;
    virtual Ptr JurosMulta(const QString& aValue) = 0;
    virtual Ptr JurosMulta(core::Money aValue) = 0;
    virtual Ptr Observacao(const QString& aValue) = 0;
    virtual Ptr GerarParcelasContasPagar() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) = 0;
    virtual const QList<TListParcelas>& Parcelas() const = 0;
};

class iModelUtilsFinanceiroParcelasContasReceber
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroParcelasContasReceber>;
    virtual ~iModelUtilsFinanceiroParcelasContasReceber() = default;
    virtual Ptr DataVencimento(const QDateTime& aValue) = 0;
    virtual Ptr IdCliente(const QString& aValue) = 0;
    virtual Ptr Descricao(const QString& aValue) = 0;
    virtual Ptr IdSolicitacao(const QString& aValue) = 0;
    virtual Ptr NFSe(const QString& aValue) = 0;
    virtual Ptr IdFormaPag(const QString& aValue) = 0;
    virtual Ptr IdCondicaoPag(const QString& aValue) = 0;
    virtual Ptr Valor(const QString& aValue) = 0;
    virtual Ptr Valor(core::Money aValue) = 0;
    virtual Ptr JurosMulta(const QString& aValue) = 0;
    virtual Ptr JurosMulta(core::Money aValue) = 0;
    virtual Ptr Observacao(const QString& aValue) = 0;
    virtual Ptr GerarParcelasContasReceber(int AContadorParcelas, int ANumeroParcelas) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr aQuery) = 0;
    virtual const QList<TListParcelas>& Parcelas() const = 0;
};

class iModelUtilsFinanceiroParcelasFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroParcelasFactory>;
    virtual ~iModelUtilsFinanceiroParcelasFactory() = default;
    virtual iModelUtilsFinanceiroParcelasContasPagar::Ptr ParcelasContasPagar() = 0;
    virtual iModelUtilsFinanceiroParcelasContasReceber::Ptr ParcelasContasReceber() = 0;
};

class iModelUtilsFinanceiroFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsFinanceiroFactory>;
    virtual ~iModelUtilsFinanceiroFactory() = default;
    virtual iModelUtilsFinanceiroTransacoes::Ptr Transacao() = 0;
    virtual iModelUtilsFinanceiroUpdateValorConta::Ptr UpdateValorConta() = 0;
    virtual iModelUtilsFinanceiroContasPagar::Ptr UpdateContasPagar() = 0;
    virtual iModelUtilsFinanceiroContasReceber::Ptr UpdateContasReceber() = 0;
    virtual iModelUtilsFinanceiroParcelasFactory::Ptr GerarParcelas() = 0;
};

} // namespace tervalis::model
