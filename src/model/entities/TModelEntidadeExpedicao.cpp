/*
 * Manages outgoing shipments in EXPEDICAO_SAIDA, along with the collection flag of the request
 * each shipment names. Every branch of the filtered SELECT requires :status and matches :Consulta
 * against the request number, the employee name or the client display name. Edit records the row's
 * COD_SOLICITACAO. Post compares it with the new value and queues request codes to enter or leave
 * collection in FColetaPendente. ApplyUpdates then sends the buffered rows and those flag writes
 * together inside EmTransacao. Calls must come in the order Edit, Post, ApplyUpdates for the old
 * request to be known. ExcluirDependentes hands the shipment and its request to the delete helper
 * before the row goes.
 */
#include "model/entities/TModelEntidadeExpedicao.h"

#include "data/DataSet.h"
#include "model/entities/TNomeCliente.h"
#include "model/operations/TOperacaoTransacao.h"
#include "model/operations/expedition/TModelExpedicaoSessao.h"
#include "model/operations/expedition/TModelUtilsExcluirExpedicao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/TModelUtilsSolicitacaoStatusColeta.h"

#include <QDateTime>

namespace tervalis::model {

namespace {
const QString kSolicitacao = QStringLiteral("COD_SOLICITACAO");

// Returns the trimmed request code of the current row, or an empty string when the column is
// absent (for example after a plain open) or null. Callers therefore treat "no request" and a
// blank code alike.
QString valorSolicitacao(data::DataSet* ADataSet)
{
    const data::Field* f = ADataSet->FindField(kSolicitacao);
    return (!f || f->IsNull()) ? QString() : f->AsString().trimmed();
}
} // namespace

TModelEntidadeExpedicao::TModelEntidadeExpedicao()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("EXPEDICAO_SAIDA"),
           QStringLiteral("select \res.*, \rf.nome NOME_FUNCIONARIO, \r") +
               NomeClienteSql(QStringLiteral("cc")) +
               QStringLiteral(
                   " as RAZAO_SOCIAL \rfrom EXPEDICAO_SAIDA es \rLEFT "
                   "join "
                   "cad_funcionarios f on f.codigo = es.funcionario \rLEFT JOIN CAD_CLIENTES cc ON cc.CODIGO "
                   "= "
                   "es.COD_CLIENTE WHERE \rupper(es.numero_solicitacao) like upper(:Consulta) and es.status "
                   "= "
                   ":status "
                   "OR \rupper(f.NOME) like upper(:Consulta) and es.status = :status OR \rupper(") +
               NomeClienteSql(QStringLiteral("cc")) +
               QStringLiteral(") like upper(:Consulta) and es.status = :status \rORDER BY es.DATASAIDA"),
           QStringLiteral("select * from EXPEDICAO_SAIDA order by codigo"), TPostForm::EditStampOnly})
{
}

IModelEntidade::Ptr TModelEntidadeExpedicao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeExpedicao());
}

void TModelEntidadeExpedicao::ConfigCampos()
{
    // Joined columns, so the screen can show an employee or client just chosen; the plain open has
    // none of them.
    for (const auto* nome : {"NOME_FUNCIONARIO", "RAZAO_SOCIAL"}) {
        const QString campo = QString::fromLatin1(nome);
        if (FSQl->FindField(campo)) {
            Gravavel(campo);
            NaoObrigatorio(campo);
        }
    }
}

// The request code is captured once the base Edit returns, before the user changes anything, so
// Post can see what the row left behind.
IModelEntidade::Ptr TModelEntidadeExpedicao::Edit()
{
    TModelEntidade::Edit();
    FSolicitacaoAnterior = valorSolicitacao(FSQl);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidadeExpedicao::Post()
{
    // Request tracking applies only to inserts and edits; any other state goes to the base Post
    // unchanged.
    const auto estado = FSQl->state();
    if (estado != data::DataSet::State::Insert && estado != data::DataSet::State::Edit)
        return TModelEntidade::Post();
    const QString nova = valorSolicitacao(FSQl);
    // Edited without Edit(): the request as read from the server is the one left behind.
    QString anterior = FSolicitacaoAnterior.value_or(QString());
    if (estado == data::DataSet::State::Edit && !FSolicitacaoAnterior) {
        // Example: the server holds "12" and the row now holds "15". The old value gives anterior
        // "12", so request 12 is queued to leave collection and 15 to enter it.
        const QVariant lido = FSQl->CurrentOldValue(FSQl->FieldByName(kSolicitacao)->Index());
        anterior = lido.isNull() ? QString() : lido.toString().trimmed();
    }
    // EditStampOnly stamps only DATA_ALTERACAO, so the user goes into this table's USUARIO column
    // here, before the base Post.
    FSQl->FieldByName(QStringLiteral("USUARIO"))->AsInteger(IdUsuarioSessao());
    // This check runs before the base Post adds the current row, so only entries from rows no
    // longer buffered are dropped.
    if (FSQl->MassiveCount() == 0)
        FColetaPendente.clear(); // what an earlier, discarded log wanted
    TModelEntidade::Post();
    // Reset so that a later edit made without Edit() falls back to the server's old value instead
    // of this stale code.
    FSolicitacaoAnterior.reset();
    // Written at ApplyUpdates, in the row's transaction: a refused or abandoned row flips nothing.
    const auto marcar = [this](const QString& ASolicitacao, bool AEmColeta) {
        if (!ASolicitacao.isEmpty())
            FColetaPendente.append({ASolicitacao, AEmColeta});
    };
    // An insert marks its request as entering collection. An edit marks entries only when the code
    // changed: the old one leaves and the new one enters. marcar skips empty codes, so inserting
    // with no request queues nothing.
    if (estado == data::DataSet::State::Insert) {
        marcar(nova, true);
    } else if (nova != anterior) {
        marcar(anterior, false);
        marcar(nova, true);
    }
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidadeExpedicao::ApplyUpdates()
{
    // With an empty buffer nothing is sent, and flag changes queued for discarded rows are dropped
    // with it.
    if (FSQl->MassiveCount() == 0) {
        FColetaPendente.clear();
        return shared_from_this();
    }
    // With no flag changes, the base apply runs on its own without the extra transaction block.
    if (FColetaPendente.isEmpty())
        return TModelEntidade::ApplyUpdates();
    // The base apply and every flag write run inside the one lambda given to EmTransacao, so a
    // throw from any of them leaves the block.
    EmTransacao(*FQuery, [this] {
        TModelEntidade::ApplyUpdates();
        // Each queued pair sets EmColeta to 1 or 0 on the request with that code and stamps the
        // current time. QString::toInt gives 0 for a code that is not a number.
        for (const auto& [codigo, emColeta] : std::as_const(FColetaPendente)) {
            try {
                expedicao::ExecutarNaSessao(
                    *FSQl, expedicao::kSQLColeta,
                    {{QStringLiteral("EmColeta"), QVariant(emColeta ? 1 : 0)},
                     {QStringLiteral("DataAlteracao"), QVariant(QDateTime::currentDateTime())},
                     {QStringLiteral("Codigo"), QVariant(codigo.toInt())}});
            } catch (const std::exception& e) {
                // The error message is the status helper's prefix followed by the text TextoDoErro
                // extracts from the caught exception.
                raise(TModelUtilsSolicitacaoStatusColeta::kErro + solicitacao::TextoDoErro(e));
            }
        }
    });
    // Not reached when EmTransacao throws, so in that case the queued flags remain for another
    // apply.
    FColetaPendente.clear();
    return shared_from_this();
}

void TModelEntidadeExpedicao::ExcluirDependentes()
{
    // A row the server never saw has nothing to free; an empty code would match nothing anyway.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    // The delete helper is created on the first delete of a stored row and reused afterwards.
    if (!FExcluir)
        FExcluir = TModelUtilsExcluirExpedicao::New();
    // The helper receives the shipment code and the row's trimmed request code, which is empty
    // when the row names no request.
    FExcluir->CodigoExpedicao(codigo->AsString())->CodigoSolicitacao(valorSolicitacao(FSQl))->Excluir();
}

} // namespace tervalis::model
