/*
 * Generates a payable's instalments and writes them. The setters store the header fields and
 * return the object for chaining. GerarParcelasContasPagar then reads the payment term's count,
 * splits the value, and inserts one finan_contas_pagar row per instalment inside a single
 * EmTransacao on the save query, which QueryGravacao can replace with the caller's. The values,
 * the term and the first due date must be set before generating, and Parcelas shows the list of
 * the last generation.
 */
#include "model/operations/finance/TModelUtilsFinanceiroParcelasContasPagar.h"

#include "core/TSessionStore.h"
#include "core/TTervalisFormat.h"

namespace tervalis::model {

// An INSERT ... SET whose named parameters are bound for each instalment; the tabs and carriage
// returns in it are only whitespace.
const QString TModelUtilsFinanceiroParcelasContasPagar::kSQLInsert = QStringLiteral(
    "INSERT INTO finan_contas_pagar SET DATA_LANCAMENTO    = :DataLancamento,DATA_VENCIMENTO    = "
    ":DataVencimento,TIPO_DESPESA       = :TipoDespesa,DESCRICAO          = :Descricao,NOTA_FISCAL        = "
    ":NFe,FORNECEDOR         = :Fornecedor,FORMA_PAGAMENTO    = :IdFormaPag,CONDICAO_PAGAMENTO = "
    ":IdCondicaoPag,VALOR              = :Valor,QTDPARCELAS        = :QtdParcelas,JUROSMULTA         = "
    ":JurosMulta,\rVALORTOTAL         = :ValorTotal,\rID_USUARIO\t \t\t\t  = :IdUsuario,\rOBSERVACAO         "
    "= "
    ":Observacao");

iModelUtilsFinanceiroParcelasContasPagar::Ptr TModelUtilsFinanceiroParcelasContasPagar::New()
{
    return Ptr(new TModelUtilsFinanceiroParcelasContasPagar());
}

// Each generated setter stores the text as given, with no trimming or checking, and returns this
// object.
#define TERVALIS_SETTER(Nome, Campo)                                                                         \
    iModelUtilsFinanceiroParcelasContasPagar::Ptr TModelUtilsFinanceiroParcelasContasPagar::Nome(            \
        const QString& aValue)                                                                               \
    {                                                                                                        \
        Campo = aValue;                                                                                      \
        return shared_from_this();                                                                           \
    }
TERVALIS_SETTER(TipoDespesa, FTipoDespesa)
TERVALIS_SETTER(Descricao, FDescricao)
TERVALIS_SETTER(NFe, FNFe)
TERVALIS_SETTER(Fornecedor, FFornecedor)
TERVALIS_SETTER(IdFormaPag, FIdFormaPag)
TERVALIS_SETTER(IdCondicaoPag, FIdCondicaoPag)
TERVALIS_SETTER(Observacao, FObservacao)
#undef TERVALIS_SETTER

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::DataVencimento(const QDateTime& aValue)
{
    FDataVencimento = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::Valor(const QString& aValue)
{
    // Blank text becomes zero; other text goes through Money::parse.
    FValor = financeiro::LerValor(aValue);
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::Valor(core::Money aValue)
{
    FValor = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::JurosMulta(const QString& aValue)
{
    FJurosMulta = financeiro::LerValor(aValue);
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::JurosMulta(core::Money aValue)
{
    FJurosMulta = aValue;
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::QueryGravacao(config::iModelConnectionQuery::Ptr aQuery)
{
    FContasPagar.Externa(std::move(aQuery));
    return shared_from_this();
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr
TModelUtilsFinanceiroParcelasContasPagar::GerarParcelasContasPagar()
{
    // Clearing first means that if the computation below throws, Parcelas shows an empty list
    // instead of the previous generation's.
    FListParcelas.clear();
    // Every position from 0 is generated, numbered from 1, and FQTDParcelas receives the term's
    // count.
    FListParcelas = financeiro::ParcelasDaCondicao(FIdCondicaoPag, FValor, FJurosMulta, FDataVencimento, 0, 1,
                                                   FQTDParcelas, kClassName, kUnitName);
    // The launch date, user and interest text are the same on every row, so they are worked out
    // once; the user is empty when the session holds none.
    const QString hoje = core::TTervalisFormat::ToDate(QDate::currentDate());
    const QString usuario =
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID)
            .value_or(QString());
    const QString juros = core::TTervalisFormat::ToConvert(FJurosMulta, 2);
    try {
        config::iModelConnectionQuery& q = *FContasPagar;
        financeiro::EmTransacao(q, [&] {
            // Both Valor and ValorTotal get the instalment's value, which already includes the
            // full interest. A 100.00 payable in 3 with 5.00 interest writes 38.33, 38.33 and
            // 38.34.
            for (const TListParcelas& p : std::as_const(FListParcelas)) {
                q.Params(QStringLiteral("DataLancamento"), hoje)
                    ->Params(QStringLiteral("DataVencimento"), core::TTervalisFormat::ToDate(p.DataParcela))
                    ->Params(QStringLiteral("TipoDespesa"), FTipoDespesa)
                    ->Params(QStringLiteral("Descricao"), FDescricao)
                    ->Params(QStringLiteral("NFe"), FNFe)
                    ->Params(QStringLiteral("Fornecedor"), FFornecedor)
                    ->Params(QStringLiteral("IdFormaPag"), FIdFormaPag)
                    ->Params(QStringLiteral("IdCondicaoPag"), FIdCondicaoPag)
                    ->Params(QStringLiteral("Valor"), p.ValorParcela)
                    ->Params(QStringLiteral("QtdParcelas"), p.QTDParcela)
                    ->Params(QStringLiteral("JurosMulta"), juros)
                    ->Params(QStringLiteral("ValorTotal"), p.ValorParcela)
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->Params(QStringLiteral("Observacao"), FObservacao)
                    ->ExecuteSQL(kSQLInsert);
            }
        });
    } catch (const std::exception& e) {
        // Any failure in the writes is rethrown with the save text in front of the server's
        // message.
        financeiro::Falhar(financeiro::kErroSalvar, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
