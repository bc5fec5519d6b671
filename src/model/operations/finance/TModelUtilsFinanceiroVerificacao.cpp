/*
 * Turns overdue instalments of one table from situation A to V, skipping the work when the day was
 * already done. The two subclasses only pass a TConfig naming the table, the Verify column, class
 * and unit names and the error prefix. Verificar works inside financeiro::EmTransacao on a fresh
 * query: it locks and reads Verify, and stops with Marcadas at -1 when the configured column
 * already holds today. Otherwise it runs the update against the reference date, records the count
 * and stores today in that column.
 */
#include "model/operations/finance/TModelUtilsFinanceiroVerificacao.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace tervalis::model {

iModelUtilsFinanceiroVerificacao::Ptr TModelUtilsFinanceiroVerificacao::DataInicial(const QString& aValue)
{
    FDataInicial = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroVerificacao::Ptr TModelUtilsFinanceiroVerificacao::DataFinal(const QString& aValue)
{
    FDataFinal = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroVerificacao::Ptr TModelUtilsFinanceiroVerificacao::Verificar()
{
    const QDate hoje = QDate::currentDate();
    // A DataFinal that reads as an invalid date, or one after today, gives today; an earlier valid
    // one is used as is.
    QDate referencia = financeiro::LerData(FDataFinal);
    if (!referencia.isValid() || referencia > hoje)
        referencia = hoje;
    FMarcadas = 0;
    // Each run opens a new query; it is kept after the run and dropped on failure.
    FLastUpdate = config::TModelConnectionFactory::New()->Query();
    try {
        config::iModelConnectionQuery& q = *FLastUpdate;
        financeiro::EmTransacao(q, [&] {
            // With Verify empty the check still runs, and the final UPDATE then changes no row.
            q.OpenSQL(QStringLiteral("select * from Verify for update"));
            data::DataSet* ds = q.DataSet();
            if (!ds->IsEmpty() && ds->FieldByName(FConfig.ColunaVerify)->AsDate() == hoje) {
                FMarcadas = -1;
                return;
            }
            // Unpaid means DATA_PAGAMENTO is NULL or a zero date (year 0); the strict < keeps an
            // instalment due on the reference day itself open.
            q.Params(QStringLiteral("Situacao"), QStringLiteral("V"))
                ->Params(QStringLiteral("DataAlteracao"),
                         core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
                ->Params(QStringLiteral("Aberto"), QStringLiteral("A"))
                ->Params(QStringLiteral("Referencia"), core::TTervalisFormat::ToDate(referencia))
                ->ExecuteSQL(
                    QStringLiteral("UPDATE ") + FConfig.Tabela +
                    QStringLiteral(" cr SET cr.SITUACAO = :Situacao,cr.DATA_ALTERACAO = :DataAlteracao "
                                   "WHERE cr.SITUACAO = :Aberto AND cr.DATA_VENCIMENTO < :Referencia AND "
                                   "(cr.DATA_PAGAMENTO IS NULL OR YEAR(cr.DATA_PAGAMENTO) = 0)"));
            // The number of rows turned overdue, read before the Verify update runs its own
            // statement.
            FMarcadas = static_cast<int>(q.RowsAffected());
            q.Params(QStringLiteral("LastUpdate"), core::TTervalisFormat::ToDate(hoje))
                ->ExecuteSQL(QStringLiteral("UPDATE Verify v set v.") + FConfig.ColunaVerify +
                             QStringLiteral(" = :LastUpdate"));
        });
    } catch (const std::exception& e) {
        FLastUpdate.reset();
        financeiro::Falhar(FConfig.Erro, e, FConfig.ClassName, FConfig.UnitName);
    }
    return shared_from_this();
}

// Each subclass only supplies its table, Verify column, names and error text; all behaviour stays
// in Verificar.
TModelUtilsFinanceiroContasPagar::TModelUtilsFinanceiroContasPagar()
    : TModelUtilsFinanceiroVerificacao(
          {kClassName, kUnitName, QStringLiteral("finan_contas_pagar"),
           QStringLiteral("LastUpdateFinanCPVencimento"),
           QStringLiteral("Erro na verificação do contas a pagar. Retorno do servidor: ")})
{
}

iModelUtilsFinanceiroContasPagar::Ptr TModelUtilsFinanceiroContasPagar::New()
{
    return Ptr(new TModelUtilsFinanceiroContasPagar());
}

TModelUtilsFinanceiroContasReceber::TModelUtilsFinanceiroContasReceber()
    : TModelUtilsFinanceiroVerificacao(
          {kClassName, kUnitName, QStringLiteral("finan_contas_receber"),
           QStringLiteral("LastUpdateFinanCRVencimento"),
           QStringLiteral("Erro na verificação do contas a receber. Retorno do servidor: ")})
{
}

iModelUtilsFinanceiroContasReceber::Ptr TModelUtilsFinanceiroContasReceber::New()
{
    return Ptr(new TModelUtilsFinanceiroContasReceber());
}

} // namespace tervalis::model
