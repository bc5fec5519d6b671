/*
 * Generates a receivable's instalments and writes them, like the payable generator but with the
 * caller choosing the first position and first number, and with request billing. When generation
 * starts at position 0 and names a request, the request row is locked and checked, the instalments
 * are inserted, and the request is marked billed, all on the same query inside one EmTransacao. A
 * request found billed throws TJaFaturada inside the transaction body. It is caught after the
 * transaction and turned into a warning, while other failures get the save failure text.
 */
#include "model/operations/finance/TModelUtilsFinanceiroParcelasContasReceber.h"

#include "core/TSessionStore.h"
#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/operations/requests/TSolicitacaoFactory.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

// Named parameters are bound for each instalment. The generator always gives Situacao the value A,
// and the tabs and carriage returns are only whitespace.
const QString TModelUtilsFinanceiroParcelasContasReceber::kSQLInsert = QStringLiteral(
    "INSERT INTO finan_contas_receber SET DATA_LANCAMENTO\t  = :DtLancamento,DATA_VENCIMENTO\t  = "
    ":DtVencimento,CLIENTE\t \t\t\t    = :IdCliente,DESCRICAO\t \t\t    = :Descricao,NUMERO_NFSE\t \t\t  = "
    ":NuNFSE,SOLICITACAO\t \t\t  = :IdSolicitacao,FORMA_PAGAMENTO\t  = :IdFormaPagamento,CONDICAO_PAGAMENTO "
    "= "
    ":IdCondicaoPag,VALOR \t \t\t\t      = :ValorPar,QTDPARCELAS\t \t\t  = :QtdParcelas,JUROSMULTA\t \t\t    "
    "= "
    ":JurosMulta,VALORTOTAL\t \t\t    = :ValorTotal,SITUACAO\t \t\t\t    = :Situacao,ID_USUARIO\t \t\t\t  = "
    ":IdUsuario,OBSERVACAO\t\t\t    = :Obs");

namespace {

// A second billing of one request: refused with its own text, not as a save failure.
struct TJaFaturada
{
    // The request's NUMERO_SOLICIT, shown in the refusal text.
    QString Numero;
};

} // namespace

iModelUtilsFinanceiroParcelasContasReceber::Ptr TModelUtilsFinanceiroParcelasContasReceber::New()
{
    return Ptr(new TModelUtilsFinanceiroParcelasContasReceber());
}

#define TERVALIS_SETTER(Nome, Campo)                                                                         \
    iModelUtilsFinanceiroParcelasContasReceber::Ptr TModelUtilsFinanceiroParcelasContasReceber::Nome(        \
        const QString& aValue)                                                                               \
    {                                                                                                        \
        Campo = aValue;                                                                                      \
        return shared_from_this();                                                                           \
    }
TERVALIS_SETTER(IdCliente, FIdCliente)
TERVALIS_SETTER(Descricao, FDescricao)
TERVALIS_SETTER(IdSolicitacao, FIdSolicitacao)
TERVALIS_SETTER(NFSe, FNFSe)
TERVALIS_SETTER(IdFormaPag, FIdFormaPag)
TERVALIS_SETTER(IdCondicaoPag, FIdCondicaoPag)
TERVALIS_SETTER(Observacao, FObservacao)
#undef TERVALIS_SETTER

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::DataVencimento(const QDateTime& aValue)
{
    FDataVencimento = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::Valor(const QString& aValue)
{
    FValor = financeiro::LerValor(aValue);
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::Valor(core::Money aValue)
{
    FValor = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::JurosMulta(const QString& aValue)
{
    FJurosMulta = financeiro::LerValor(aValue);
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::JurosMulta(core::Money aValue)
{
    FJurosMulta = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::QueryGravacao(config::iModelConnectionQuery::Ptr aQuery)
{
    FContasReceber.Externa(std::move(aQuery));
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr
TModelUtilsFinanceiroParcelasContasReceber::GerarParcelasContasReceber(int AContadorParcelas,
                                                                       int ANumeroParcelas)
{
    FListParcelas.clear();
    // AContadorParcelas skips earlier positions and ANumeroParcelas numbers the first one written.
    // With 4 instalments, the values 2 and 3 write positions 2 and 3, labelled 3/4 and 4/4.
    FListParcelas = financeiro::ParcelasDaCondicao(FIdCondicaoPag, FValor, FJurosMulta, FDataVencimento,
                                                   AContadorParcelas, ANumeroParcelas, FQTDParcelas,
                                                   kClassName, kUnitName);
    // Only a generation from the first position bills the request, so a later partial one neither
    // checks nor marks it; a blank request id never bills.
    const bool faturar = AContadorParcelas == 0 && !FIdSolicitacao.trimmed().isEmpty();
    const QString hoje = core::TTervalisFormat::ToDate(QDate::currentDate());
    const QString usuario =
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID)
            .value_or(QString());
    const QString juros = core::TTervalisFormat::ToConvert(FJurosMulta, 2);
    // The stored description starts with Referente: and a carriage return.
    const QString descricao = QStringLiteral("Referente: \r") + FDescricao;
    try {
        // The shared pointer is kept because the request updater below takes it, which puts the
        // mark on the same query and transaction as the inserts.
        config::iModelConnectionQuery::Ptr q = FContasReceber.Ptr();
        financeiro::EmTransacao(*q, [&] {
            if (faturar) {
                // The request row stays locked until commit: a second billing waits here and then
                // finds it billed.
                q->Params(QStringLiteral("Codigo"), FIdSolicitacao)->OpenSQL(kSQLSolicitacao);
                data::DataSet* ds = q->DataSet();
                // A missing request row is not refused; any FINANCEIRO value other than NÃO counts
                // as billed.
                if (!ds->IsEmpty() && ds->FieldByName(QStringLiteral("FINANCEIRO"))->AsString() != u"NÃO")
                    throw TJaFaturada{ds->FieldByName(QStringLiteral("NUMERO_SOLICIT"))->AsString()};
            }
            for (const TListParcelas& p : std::as_const(FListParcelas)) {
                // Each row gets its instalment's due date, its value with the interest included,
                // and its n/total label; Valor and ValorTotal get the same value.
                q->Params(QStringLiteral("DtLancamento"), hoje)
                    ->Params(QStringLiteral("DtVencimento"), core::TTervalisFormat::ToDate(p.DataParcela))
                    ->Params(QStringLiteral("IdCliente"), FIdCliente)
                    ->Params(QStringLiteral("Descricao"), descricao)
                    ->Params(QStringLiteral("NuNFSE"), FNFSe)
                    ->Params(QStringLiteral("IdSolicitacao"), FIdSolicitacao)
                    ->Params(QStringLiteral("IdFormaPagamento"), FIdFormaPag)
                    ->Params(QStringLiteral("IdCondicaoPag"), FIdCondicaoPag)
                    ->Params(QStringLiteral("ValorPar"), p.ValorParcela)
                    ->Params(QStringLiteral("QtdParcelas"), p.QTDParcela)
                    ->Params(QStringLiteral("JurosMulta"), juros)
                    ->Params(QStringLiteral("ValorTotal"), p.ValorParcela)
                    ->Params(QStringLiteral("Situacao"), QStringLiteral("A"))
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->Params(QStringLiteral("Obs"), FObservacao)
                    ->ExecuteSQL(kSQLInsert);
            }
            // The request is marked SIM only after every insert has run, on the same query and
            // inside the same transaction.
            if (faturar)
                TSolicitacaoFactory::New()
                    ->UpdateSolicitacao()
                    ->StatusFinanceiro()
                    ->QueryGravacao(q)
                    ->IdSolicitacao(FIdSolicitacao)
                    ->Status(QStringLiteral("SIM"))
                    ->Update();
        });
    } catch (const TJaFaturada& f) {
        // The computed list is dropped so that Parcelas shows nothing for a refused billing.
        FListParcelas.clear();
        financeiro::Recusar(
            QStringLiteral("A solicitação nº %1 já foi faturada; nenhuma parcela foi gerada.").arg(f.Numero),
            kClassName, kUnitName);
    } catch (const std::exception& e) {
        // Other failures, including ones from the request update, carry the save text.
        financeiro::Falhar(financeiro::kErroSalvar, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
