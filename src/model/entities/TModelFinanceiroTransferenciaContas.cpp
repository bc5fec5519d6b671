/*
 * Stores transfers between two accounts and reverses them, keeping the balances in step with the
 * transfer rows. Post checks the input, then runs one repeatable transaction. In it, it first
 * looks for an earlier attempt by its operation id; otherwise it makes the debit and credit
 * through MoverPar and inserts the row. Only after that transaction does Post write the result
 * into FSQl and commit it. Delete reads the stored row under lock, makes the reverse pair and
 * deletes the row in one transaction, then reloads. An edit of a stored transfer is posted only
 * when its accounts and value still match the database.
 */
#include "model/entities/TModelFinanceiroTransferenciaContas.h"

#include "core/EAvisoTervalis.h"

#include "core/TTervalisFormat.h"
#include "model/entities/TModelEntidadeFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

#include <QUuid>

namespace tervalis::model {

namespace {
// Every column comes from a bound parameter. ID_OPERACAO stores the attempt's identifier, which
// the lookup at the start of Post's transaction searches for.
const QString kSQLInsert =
    QStringLiteral("INSERT INTO finan_trans_contas SET ID_CONTA_SAI = :IdContaSai,ID_CONTA_ENTRA = "
                   ":IdContaEntra,DATA_TRANS = "
                   ":DataTrans,DESCRICAO = :Descricao,VALOR_TRANS = :ValorTrans,ID_USUARIO = :IdUsuario,"
                   "ID_OPERACAO = :IdOperacao");

// One side of a movement pair: the account and the text its statement shows.
struct Lado
{
    // Account code as text, exactly as the movement builder receives it.
    QString conta;
    QString descricao;
};

// Moves aValor out of aSai and into aEntra inside the caller's transaction: both accounts locked
// first (in code order, so crossing transfers wait instead of deadlocking), then the debit and the
// credit, each updating its balance on the server. aOperacao, when given, marks both movements so a
// retried attempt can find what it already stored.
void MoverPar(const config::iModelConnectionQuery::Ptr& q, const Lado& aSai, const Lado& aEntra,
              const core::Money& aValor, const QString& aOperacao = {})
{
    financeiro::TravarContas(*q, {aSai.conta, aEntra.conta});
    // Both movements share the caller's query, so they commit or roll back with the caller's
    // transaction. Each movement carries client and supplier "0" and the same value and operation
    // id.
    const auto mover = [&](const Lado& aLado, const QString& aTipo) {
        TModelUtilsFinanceiroFactory::New()
            ->Transacao()
            ->QueryGravacao(q)
            ->IDCliente(QStringLiteral("0"))
            ->IDFornecedor(QStringLiteral("0"))
            ->IDConta(aLado.conta)
            ->Tipo(aTipo)
            ->Descricao(aLado.descricao)
            ->Valor(aValor)
            ->IdOperacao(aOperacao)
            ->GerarTrasacao();
    };
    // 'D' and 'C' are the same type codes that the movement listing turns into DÉBITO and CRÉDITO.
    mover(aSai, QStringLiteral("D"));
    mover(aEntra, QStringLiteral("C"));
}
} // namespace

// The listing date filter uses BETWEEN, so both :DataInicial and :DataFinal are included. CONTASAI
// and CONTAENTRA are the joined account names that Post reads for the movement texts.
TModelFinanceiroTransferenciaContas::TModelFinanceiroTransferenciaContas()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("finan_trans_contas"),
           QStringLiteral("SELECT \rtc.*, \rcc.NOME_CONTA CONTASAI, \rc.NOME_CONTA CONTAENTRA \rFROM "
                          "finan_trans_contas tc \rLEFT JOIN cad_contas cc ON cc.CODIGO = tc.ID_CONTA_SAI "
                          "\rLEFT JOIN cad_contas c ON c.CODIGO = tc.ID_CONTA_ENTRA \rWHERE tc.DATA_TRANS "
                          "BETWEEN :DataInicial AND :DataFinal \rORDER BY tc.CODIGO"),
           QStringLiteral("select tc.* from finan_trans_contas tc"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelFinanceiroTransferenciaContas::New()
{
    return IModelEntidade::Ptr(new TModelFinanceiroTransferenciaContas());
}

// CONTASAI and CONTAENTRA come from the join, not from finan_trans_contas. They go through
// GravavelSeExiste, while VALOR_TRANS goes through MoedaSeExiste.
void TModelFinanceiroTransferenciaContas::ConfigCampos()
{
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("CONTASAI"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("CONTAENTRA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR_TRANS"));
}

// Three cases follow. An edit is checked against the database and posted. An insert runs the whole
// transfer. Any other state returns without doing anything.
IModelEntidade::Ptr TModelFinanceiroTransferenciaContas::Post()
{
    // Reads a column of the current FSQl row as text, for the comparisons and the parameters
    // below.
    const auto texto = [this](const char* aCampo) {
        return financeiro::Texto(FSQl, QString::fromLatin1(aCampo));
    };
    if (FSQl->state() == data::DataSet::State::Edit) {
        // The money of a stored transfer has moved already: only its description may change.
        auto q = config::TModelConnectionFactory::New()->Query();
        // A separate query reads the stored values, so the comparison is made against the database
        // and not against what FSQl loaded earlier.
        q->Params(QStringLiteral("Codigo"), texto("CODIGO"))
            ->OpenSQL(
                QStringLiteral("select ID_CONTA_SAI, ID_CONTA_ENTRA, VALOR_TRANS from finan_trans_contas "
                               "where CODIGO = :Codigo"));
        data::DataSet* salvo = q->DataSet();
        // An empty result means the row was deleted after it was loaded, which is reported with
        // kNaoEncontrada.
        if (salvo->IsEmpty())
            financeiro::Erro(kNaoEncontrada, kClassName, kUnitName);
        // Only the two account codes, compared as text, and the value, compared as Money, are
        // checked. For example, a stored VALOR_TRANS of 100.00 that was edited to 150.00 is
        // refused here, before FSQl is posted, so the row stays in Edit.
        if (salvo->FieldByName(QStringLiteral("ID_CONTA_SAI"))->AsString() != texto("ID_CONTA_SAI") ||
            salvo->FieldByName(QStringLiteral("ID_CONTA_ENTRA"))->AsString() != texto("ID_CONTA_ENTRA") ||
            salvo->FieldByName(QStringLiteral("VALOR_TRANS"))->AsMoney() !=
                FSQl->FieldByName(QStringLiteral("VALOR_TRANS"))->AsMoney())
            throw core::EAvisoTervalis(kEdicaoRecusada, QString::fromLatin1(kClassName),
                                       QString::fromLatin1(kUnitName));
        // The session user is recorded as the author of this save.
        FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
        FSQl->Post();
        return shared_from_this();
    }
    if (FSQl->state() != data::DataSet::State::Insert)
        return shared_from_this();

    // All input is copied before the transaction, so a repeated attempt uses the same values and
    // the lambda never reads FSQl.
    const QString sai = texto("ID_CONTA_SAI"), entra = texto("ID_CONTA_ENTRA"), nomeSai = texto("CONTASAI"),
                  nomeEntra = texto("CONTAENTRA"), descricao = texto("DESCRICAO");
    const core::Money valor = FSQl->FieldByName(QStringLiteral("VALOR_TRANS"))->AsMoney();
    // Codes are compared after trimming, so " 5" and "5" count as the same account. An empty
    // origin code skips this check.
    if (!sai.trimmed().isEmpty() && sai.trimmed() == entra.trimmed())
        throw core::EAvisoTervalis(kMesmaConta, QString::fromLatin1(kClassName),
                                   QString::fromLatin1(kUnitName));
    // A zero or negative value is refused before any database work.
    if (valor.isZero() || valor.isNegative())
        throw core::EAvisoTervalis(kValorInvalido, QString::fromLatin1(kClassName),
                                   QString::fromLatin1(kUnitName));
    const QDate dataCampo = FSQl->FieldByName(QStringLiteral("DATA_TRANS"))->AsDate();
    // A null or invalid date falls back to today's date.
    const QDate data = dataCampo.isValid() ? dataCampo : QDate::currentDate();
    // The value is formatted once and used in both movement texts.
    const QString mostrado = valor.toCurrencyString();
    const int usuario = IdUsuarioSessao();
    // Set inside the transaction, either from the earlier attempt's row or from the new insert.
    quint64 codigo = 0;
    // Chosen once for every attempt: a transfer stored by an attempt whose answer was lost is found
    // by it and not made again.
    const QString operacao = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // Runs where the caller runs it (the screen uses the task runner). A failure is thrown: nothing
    // moves and the row stays unposted with the user's input.
    auto q = config::TModelConnectionFactory::New()->Query();
    // Protegida lets EmTransacao run the lambda again. This is why the lambda first checks for a
    // row that a previous run already stored.
    financeiro::EmTransacao(
        *q,
        [&] {
            q->Params(QStringLiteral("IdOperacao"), operacao)
                ->OpenSQL(QStringLiteral("select tc.CODIGO from finan_trans_contas tc where tc.ID_OPERACAO = "
                                         ":IdOperacao"));
            // A row found with this operation id means an earlier run committed. Its code is
            // reused and nothing is moved a second time.
            if (!q->DataSet()->IsEmpty()) {
                codigo = static_cast<quint64>(q->DataSet()->Fields(0)->AsInteger());
                return;
            }
            // The origin's text names both accounts. The destination's text names only the origin.
            MoverPar(q,
                     {sai, QStringLiteral("Transferência entre contas. Transferido o valor ") + mostrado +
                               QStringLiteral(" da conta ") + nomeSai + QStringLiteral(", para a conta ") +
                               nomeEntra + QStringLiteral(".")},
                     {entra, QStringLiteral("Transferência entre contas. Recebido o valor ") + mostrado +
                                 QStringLiteral(" da conta ") + nomeSai + QStringLiteral(".")},
                     valor, operacao);
            // Only the insert is wrapped with the "Erro ao salvar" text. A failure inside MoverPar
            // propagates as it was thrown.
            try {
                // The value is sent with 2 decimals through ToConvert, and the date through
                // ToDate.
                q->Params(QStringLiteral("IdContaSai"), sai)
                    ->Params(QStringLiteral("IdContaEntra"), entra)
                    ->Params(QStringLiteral("DataTrans"), core::TTervalisFormat::ToDate(data))
                    ->Params(QStringLiteral("Descricao"), descricao)
                    ->Params(QStringLiteral("ValorTrans"), core::TTervalisFormat::ToConvert(valor, 2))
                    ->Params(QStringLiteral("IdUsuario"), QString::number(usuario))
                    ->Params(QStringLiteral("IdOperacao"), operacao)
                    ->ExecuteSQL(kSQLInsert);
                // The new CODIGO, which becomes the key of the FSQl row below.
                codigo = q->LastInsertId();
            } catch (const std::exception& e) {
                financeiro::Falhar(QStringLiteral("Erro ao salvar a transferência. Retorno do servidor: "), e,
                                   kClassName, kUnitName);
            }
        },
        TRepeticao::Protegida);
    // These writes happen only after the transaction has finished, so FSQl shows the stored user
    // and key.
    FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(usuario);
    FSQl->FieldByName(QString::fromLatin1(kKeyField))->AsInteger(static_cast<qint64>(codigo));
    FSQl->Post();
    FSQl->CommitUpdates(); // stored by the transfer's own transaction
    return shared_from_this();
}

// The reversal uses the stored row, not the FSQl values, so an unsaved edit on screen cannot
// change what is given back.
IModelEntidade::Ptr TModelFinanceiroTransferenciaContas::Delete()
{
    // With no current row there is nothing to reverse.
    if (FSQl->IsEmpty())
        return shared_from_this();
    // Only the key is taken from FSQl.
    const QString codigo = financeiro::Texto(FSQl, QString::fromLatin1(kKeyField));
    auto q = config::TModelConnectionFactory::New()->Query();
    financeiro::EmTransacao(*q, [&] {
        // The stored row, locked: what was moved is what is given back, once.
        q->Params(QStringLiteral("Codigo"), codigo)
            ->OpenSQL(QStringLiteral("select tc.ID_CONTA_SAI, tc.ID_CONTA_ENTRA, tc.VALOR_TRANS, "
                                     "cc.NOME_CONTA CONTASAI, c.NOME_CONTA "
                                     "CONTAENTRA from finan_trans_contas tc LEFT JOIN cad_contas cc ON "
                                     "cc.CODIGO = tc.ID_CONTA_SAI "
                                     "LEFT JOIN cad_contas c ON c.CODIGO = tc.ID_CONTA_ENTRA where tc.CODIGO "
                                     "= :Codigo for update"));
        // The dataset belongs to q. Its values are copied into locals before q is reused by
        // MoverPar.
        data::DataSet* salvo = q->DataSet();
        // No row means another session already deleted the transfer, and kNaoEncontrada is
        // reported.
        if (salvo->IsEmpty())
            financeiro::Erro(kNaoEncontrada, kClassName, kUnitName);
        const auto campo = [salvo](const char* aCampo) {
            return salvo->FieldByName(QString::fromLatin1(aCampo))->AsString();
        };
        // With the LEFT JOIN, an account without a cad_contas row gives an empty name in the
        // texts.
        const QString sai = campo("ID_CONTA_SAI"), entra = campo("ID_CONTA_ENTRA"),
                      nomeSai = campo("CONTASAI"), nomeEntra = campo("CONTAENTRA");
        const core::Money valor = salvo->FieldByName(QStringLiteral("VALOR_TRANS"))->AsMoney();
        const QString mostrado = valor.toCurrencyString();
        // The reversal: out of the destination, back into the origin.
        MoverPar(q,
                 {entra, QStringLiteral("Estorno de transferência entre contas. Devolvido o valor ") +
                             mostrado + QStringLiteral(" da conta ") + nomeEntra +
                             QStringLiteral(" para a conta ") + nomeSai + QStringLiteral(".")},
                 {sai, QStringLiteral("Estorno de transferência entre contas. Recebido de volta o valor ") +
                           mostrado + QStringLiteral(" da conta ") + nomeEntra + QStringLiteral(".")},
                 valor);
        // The delete runs in the same transaction as the reversal, so the two are kept or undone
        // together.
        q->Params(QStringLiteral("Codigo"), codigo)
            ->ExecuteSQL(QStringLiteral("delete from finan_trans_contas where CODIGO = :Codigo"));
    });
    // The row was removed directly in the database and not through FSQl, so the listing is
    // reloaded to drop it.
    Refresh();
    SetConfig();
    return shared_from_this();
}

} // namespace tervalis::model
