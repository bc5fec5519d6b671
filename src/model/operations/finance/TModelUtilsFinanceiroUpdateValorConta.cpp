/*
 * Moves one account's saldo_atual by a credit or debit and returns the balance that results.
 * IDConta, Valor and optionally QueryGravacao set state first. Credito and Debito both run
 * movimentar, which inside financeiro::EmTransacao locks and reads the balance and sends the
 * update limited to status 1. It applies the value to the read balance only when the server
 * reports a changed row.
 */
#include "model/operations/finance/TModelUtilsFinanceiroUpdateValorConta.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace tervalis::model {

iModelUtilsFinanceiroUpdateValorConta::Ptr TModelUtilsFinanceiroUpdateValorConta::New()
{
    return Ptr(new TModelUtilsFinanceiroUpdateValorConta());
}

iModelUtilsFinanceiroUpdateValorConta::Ptr TModelUtilsFinanceiroUpdateValorConta::IDConta(const QString& aID)
{
    FIDConta = aID;
    return shared_from_this();
}

iModelUtilsFinanceiroUpdateValorConta::Ptr TModelUtilsFinanceiroUpdateValorConta::Valor(core::Money aValor)
{
    FValor = aValor;
    return shared_from_this();
}

iModelUtilsFinanceiroUpdateValorConta::Ptr
TModelUtilsFinanceiroUpdateValorConta::QueryGravacao(config::iModelConnectionQuery::Ptr aQuery)
{
    FQueryConta.Externa(std::move(aQuery));
    return shared_from_this();
}

core::Money TModelUtilsFinanceiroUpdateValorConta::Credito()
{
    return movimentar(true);
}

core::Money TModelUtilsFinanceiroUpdateValorConta::Debito()
{
    return movimentar(false);
}

// For example, a read balance of 100.00 and a debit of 30.00 return 70.00. On an inactive account
// the update changes no row and the read 100.00 comes back, and a missing account returns zero.
core::Money TModelUtilsFinanceiroUpdateValorConta::movimentar(bool aCredito)
{
    core::Money saldo;
    try {
        config::iModelConnectionQuery& q = *FQueryConta;
        financeiro::EmTransacao(q, [&] {
            try {
                // Unlike the update, this read has no status filter, so an inactive account's
                // balance is still read and locked.
                q.Params(QStringLiteral("CODIGO"), FIDConta)->OpenSQL(kSQLSaldo);
                data::DataSet* ds = q.DataSet();
                saldo = ds->IsEmpty() ? core::Money() : ds->Fields(0)->AsMoney();
            } catch (const std::exception& e) {
                financeiro::Falhar(
                    QStringLiteral("Erro ao selecionar saldo atual da conta. Retorno do servidor: "), e,
                    kClassName, kUnitName);
            }
            q.Params(QStringLiteral("valor"), core::TTervalisFormat::ToConvert(FValor, 2))
                ->Params(QStringLiteral("DataAlteracao"),
                         core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
                ->Params(QStringLiteral("CODIGO"), FIDConta)
                ->Params(QStringLiteral("Status"), QStringLiteral("1"))
                ->ExecuteSQL(aCredito ? kSQLCredito : kSQLDebito);
            // The row stays locked until the transaction ends, so the read balance plus this
            // movement is what the server now holds; an inactive account keeps its balance.
            if (q.RowsAffected() > 0) {
                // Rebuilt from the same two-decimal text the update was sent, so the returned
                // balance matches what the server added or subtracted.
                const core::Money valor =
                    core::Money::fromDecimalText(core::TTervalisFormat::ToConvert(FValor, 2));
                saldo = aCredito ? saldo + valor : saldo - valor;
            }
        });
    } catch (const std::exception& e) {
        financeiro::Falhar(aCredito ? QStringLiteral("Erro ao Creditar valor da conta. Retorno do servidor: ")
                                    : QStringLiteral("Erro ao Debitar valor da conta. Retorno do servidor: "),
                           e, kClassName, kUnitName);
    }
    return saldo;
}

} // namespace tervalis::model
