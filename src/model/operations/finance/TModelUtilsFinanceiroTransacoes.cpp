/*
 * Records one account movement. The setters collect account, type, amount and the optional client,
 * supplier, description and operation id. GerarTrasacao validates them, then inside
 * financeiro::EmTransacao reads the account's active balance with a row lock, credits (C) or
 * debits (D) it through TModelUtilsFinanceiroUpdateValorConta on the same query, and inserts the
 * finan_transacoes row carrying the previous balance, the amount and the new balance. Failures are
 * passed to financeiro::Falhar, and SaldoAnterior and SaldoAtual change only once the insert has
 * run.
 */
#include "model/operations/finance/TModelUtilsFinanceiroTransacoes.h"

#include "core/TSessionStore.h"
#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/operations/finance/TModelUtilsFinanceiroUpdateValorConta.h"

namespace tervalis::model {

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::New()
{
    return Ptr(new TModelUtilsFinanceiroTransacoes());
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::IDCliente(const QString& aValue)
{
    FIDCliente = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::IDFornecedor(const QString& aValue)
{
    FIDFornecedor = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::IDConta(const QString& aValue)
{
    // Whitespace-only ids count as blank and are refused.
    if (aValue.trimmed().isEmpty())
        financeiro::Recusar(QStringLiteral("O campo Id da conta não pode ser vazio."), kClassName, kUnitName);
    FIDConta = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::Tipo(const QString& aValue)
{
    if (aValue.trimmed().isEmpty())
        financeiro::Recusar(QStringLiteral("O campo Tipo da transação não pode ser vazio."), kClassName,
                            kUnitName);
    FTipo = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::Descricao(const QString& aValue)
{
    FDescricao = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::Valor(core::Money aValue)
{
    // Only zero is refused here; a negative amount passes this check.
    if (aValue.isZero())
        financeiro::Recusar(QStringLiteral("O campo valor da transação não pode ser vazio."), kClassName,
                            kUnitName);
    FValor = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr
TModelUtilsFinanceiroTransacoes::QueryGravacao(config::iModelConnectionQuery::Ptr aQuery)
{
    FQueryTransacoes.Externa(std::move(aQuery));
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::IdOperacao(const QString& aValue)
{
    FIdOperacao = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroTransacoes::GerarTrasacao()
{
    try {
        // A movement must name its account, type and amount even when a setter was never called.
        if (FIDConta.trimmed().isEmpty())
            financeiro::Recusar(QStringLiteral("O campo Id da conta não pode ser vazio."), kClassName,
                                kUnitName);
        if (FTipo.trimmed().isEmpty())
            financeiro::Recusar(QStringLiteral("O campo Tipo da transação não pode ser vazio."), kClassName,
                                kUnitName);
        if (FValor.isZero())
            financeiro::Recusar(QStringLiteral("O campo valor da transação não pode ser vazio."), kClassName,
                                kUnitName);

        // The same query is handed to the balance update below, so the row lock, the balance
        // change and the insert share one connection and transaction.
        config::iModelConnectionQuery::Ptr q = FQueryTransacoes.Ptr();
        financeiro::EmTransacao(*q, [&] {
            core::Money anterior;
            bool ativa = false;
            try {
                // Status 1 limits the read to an active account, and the select locks that row
                // until the transaction ends.
                q->Params(QStringLiteral("CODIGO"), FIDConta)
                    ->Params(QStringLiteral("Status"), QStringLiteral("1"))
                    ->OpenSQL(kSQLSaldo);
                data::DataSet* ds = q->DataSet();
                ativa = !ds->IsEmpty();
                // No row means a missing or inactive account, read as a zero previous balance.
                anterior = ativa ? ds->Fields(0)->AsMoney() : core::Money();
            } catch (const std::exception& e) {
                financeiro::Falhar(QStringLiteral("Erro ao pesquisar saldo do banco. Retorno do servidor: "),
                                   e, kClassName, kUnitName);
            }

            // Money never moves on a missing or inactive account: recording it would pay an
            // instalment, or credit a transfer, with no balance behind it.
            if (!ativa && (FTipo == u"C" || FTipo == u"D"))
                financeiro::Recusar(kContaInativa, kClassName, kUnitName);
            // For a type other than C or D no balance moves and atual stays zero, so the row
            // records SALDO_ATUAL 0.
            core::Money atual;
            // Credito returns the locked balance plus the two-decimal amount; for example, 100.00
            // read and 25.50 credited gives 125.50.
            if (ativa && FTipo == u"C")
                atual = TModelUtilsFinanceiroUpdateValorConta::New()
                            ->QueryGravacao(q)
                            ->IDConta(FIDConta)
                            ->Valor(FValor)
                            ->Credito();
            else if (ativa && FTipo == u"D")
                atual = TModelUtilsFinanceiroUpdateValorConta::New()
                            ->QueryGravacao(q)
                            ->IDConta(FIDConta)
                            ->Valor(FValor)
                            ->Debito();

            // The logged-in user's id, or an empty string when the session holds none.
            const QString usuario =
                core::TSessionStore::Instance()
                    .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID)
                    .value_or(QString());
            // No client or supplier is NULL: a key refuses a code that names no row, and 0 names none.
            auto nenhum = [](const QString& aId) {
                // For example " 0 " trims to "0" and binds NULL, while "15" binds "15".
                const QString id = aId.trimmed();
                return id.isEmpty() || id == u"0" ? QVariant() : QVariant(id);
            };
            q->Params(QStringLiteral("IdCliente"), nenhum(FIDCliente))
                ->Params(QStringLiteral("IdFornecedor"), nenhum(FIDFornecedor))
                ->Params(QStringLiteral("Tipo"), FTipo)
                ->Params(QStringLiteral("Descricao"), FDescricao)
                ->Params(QStringLiteral("IdConta"), FIDConta)
                ->Params(QStringLiteral("IdUsuario"), usuario)
                ->Params(QStringLiteral("ValorAnterior"), core::TTervalisFormat::ToConvert(anterior, 2))
                ->Params(QStringLiteral("ValorTransacao"), core::TTervalisFormat::ToConvert(FValor, 2))
                ->Params(QStringLiteral("SaldoAtual"), core::TTervalisFormat::ToConvert(atual, 2));
            // A non-empty operation id selects the insert with ID_OPERACAO appended; an empty one
            // leaves that column out.
            if (FIdOperacao.isEmpty())
                q->ExecuteSQL(kSQLInsert);
            else
                q->Params(QStringLiteral("IdOperacao"), FIdOperacao)->ExecuteSQL(kSQLInsertOperacao);
            // Set only after the insert ran, so a failed movement leaves the previous balances
            // readable.
            FSaldoAnterior = anterior;
            FSaldoAtual = atual;
        });
    } catch (const std::exception& e) {
        // Any std::exception escaping the block, including one raised by the nested update, is
        // reported here with the generic transaction prefix.
        financeiro::Falhar(QStringLiteral("Erro ao gerar a transação. Retorno do servidor: "), e, kClassName,
                           kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
