/*
 * Entity for the item rows of an expedition exit, each row holding one patrimony piece, and it
 * keeps that piece's in-use flag in step with the row. Edit records which piece the row held. Post
 * compares the old and new piece and the VOLTOU flag, then queues take or free changes in
 * FUsoPendente. ApplyUpdates runs the queued changes and then the base apply inside one
 * transaction on FQuery. ExcluirDependentes frees the piece and deletes the row in its own
 * transaction on a new query. Whenever MassiveCount is zero, the queue is dropped.
 */
#include "model/entities/TModelEntidadeExpedicaoPatrimonio.h"

#include "config/TModelConnectionFactory.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "model/operations/TOperacaoTransacao.h"
#include "model/operations/expedition/TModelExpedicaoSessao.h"
#include "model/operations/expedition/TModelUtilsPatrimonioUpdate.h"

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include <QDateTime>

namespace tervalis::model {

namespace {
const QString kPatrimonio = QStringLiteral("PATRIMONIO");
const QString kVoltou = QStringLiteral("VOLTOU");

// A null value and a blank-padded value both end up as plain text. A null gives an empty string,
// which the queueing lambda in Post skips, so a row without a piece never queues a change.
QString textoDe(const QVariant& AValue)
{
    return AValue.isNull() ? QString() : AValue.toString().trimmed();
}
} // namespace

// The screen select adds joined descriptive columns and filters by :Consulta on EXPEDICAO_SAIDA
// and by a :Serie pattern. The plain select returns only the table's own columns, so ConfigCampos
// has to check for each joined column before using it.
TModelEntidadeExpedicaoPatrimonio::TModelEntidadeExpedicaoPatrimonio()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("expedicao_patrimonio"),
           QStringLiteral(
               "select \rep.*, \rp.objeto, \rp.serie, \rp.Categoria, \rp.COD_INTERNO, \res.datasaida, "
               "\rf.nome "
               "NOME_FUNCIONARIO, \rse.numero_solicit NUMERO_SOLICITACAO\rfrom expedicao_patrimonio ep "
               "\rleft join "
               "cad_patrimonio p on p.codigo = ep.patrimonio \rleft join expedicao_saida es on es.codigo = "
               "ep.expedicao_saida \rleft join cad_funcionarios f on f.codigo = es.funcionario \rleft join "
               "solicitacao_ensaio se on se.codigo = es.cod_solicitacao where \rep.EXPEDICAO_SAIDA = "
               ":Consulta and "
               "p.SERIE like :Serie \rorder by ep.codigo"),
           QStringLiteral("select * from expedicao_patrimonio order by codigo"), TPostForm::EditStampOnly})
{
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeExpedicaoPatrimonio());
}

void TModelEntidadeExpedicaoPatrimonio::ConfigCampos()
{
    // Joined columns, so the screen can show a piece just chosen; the plain open has none of them.
    for (const auto* nome : {"objeto", "serie", "COD_INTERNO", "Categoria", "datasaida", "NOME_FUNCIONARIO",
                             "NUMERO_SOLICITACAO"}) {
        const QString campo = QString::fromLatin1(nome);
        // Each joined column that is found is passed through Gravavel and NaoObrigatorio, so
        // posting a row that carries these display values, or leaves them empty, goes through the
        // base checks.
        if (FSQl->FindField(campo)) {
            Gravavel(campo);
            NaoObrigatorio(campo);
        }
    }
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::Edit()
{
    TModelEntidade::Edit();
    // The base Edit runs first, so the value is read before the user can change it. Post and
    // ExcluirDependentes then use it as the piece the row held on the server.
    FPatrimonioAnterior = textoDe(FSQl->FieldByName(kPatrimonio)->Value());
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::Post()
{
    const auto estado = FSQl->state();
    // Outside insert or edit there is no old and new piece to compare, so the base Post handles it
    // unchanged and nothing is queued.
    if (estado != data::DataSet::State::Insert && estado != data::DataSet::State::Edit)
        return TModelEntidade::Post();
    const QString novo = textoDe(FSQl->FieldByName(kPatrimonio)->Value());
    QString anterior = FPatrimonioAnterior.value_or(QString());
    // If the row went into edit without this class's Edit, FPatrimonioAnterior is empty. In that
    // case the previous piece is read from the dataset's old value for the field.
    if (estado == data::DataSet::State::Edit && !FPatrimonioAnterior)
        anterior = textoDe(FSQl->CurrentOldValue(FSQl->FieldByName(kPatrimonio)->Index()));
    const data::Field* voltou = FSQl->FieldByName(kVoltou);
    const bool voltaAgora = !voltou->IsNull() && voltou->AsBoolean();
    // An inserted row has no old value, so jaVoltara is false on insert and only the insert branch
    // below applies.
    const QVariant voltouAntes =
        estado == data::DataSet::State::Edit ? FSQl->CurrentOldValue(voltou->Index()) : QVariant();
    const bool jaVoltara = !voltouAntes.isNull() && voltouAntes.toBool();
    const QString item = textoDe(FSQl->FieldByName(QString::fromLatin1(kKeyField))->Value());
    if (FSQl->MassiveCount() == 0)
        FUsoPendente.clear(); // what an earlier, discarded log wanted
    // The base Post runs before anything is queued. If it throws, nothing is queued and
    // FPatrimonioAnterior keeps the piece for the next try.
    TModelEntidade::Post();
    FPatrimonioAnterior.reset();
    // Written at ApplyUpdates, in the row's transaction: a refused or abandoned row flips nothing.
    const auto uso = [this, &item](bool ATomar, const QString& APeca) {
        if (!APeca.isEmpty())
            FUsoPendente.append({ATomar, APeca, item});
    };
    // Trace: inserting piece 12 queues take 12. Editing 12 to 15 queues free 12 then take 15, or
    // only take 15 if the row had already come back, since 12 is free then. Both return branches
    // below require an unchanged piece, so they never add to what the change branch queued.
    if (estado == data::DataSet::State::Insert) {
        uso(true, novo);
    } else if (novo != anterior) {
        if (!jaVoltara)
            uso(false, anterior);
        uso(true, novo);
    }
    // The piece's return registered: it is free again.
    if (estado == data::DataSet::State::Edit && voltaAgora && !jaVoltara && novo == anterior)
        uso(false, novo);
    // A registered return taken back: the piece is out again (refused if it went out elsewhere).
    if (estado == data::DataSet::State::Edit && !voltaAgora && jaVoltara && novo == anterior)
        uso(true, novo);
    return shared_from_this();
}

// Both statements run through the dataset's session with the current time and the piece code as an
// integer. QString::toInt gives 0 for text that is not a number.
void TModelEntidadeExpedicaoPatrimonio::aplicarUso(data::DataSet& ADataSet, const TUsoPendente& AUso)
{
    const data::ParamList params{{QStringLiteral("DataAlteracao"), QVariant(QDateTime::currentDateTime())},
                                 {QStringLiteral("Codigo"), QVariant(AUso.Peca.toInt())}};
    if (AUso.Tomar) {
        // Taking must change a row. A count of zero is raised as the kErroEmUso warning, which
        // stops the whole apply.
        if (expedicao::ExecutarNaSessao(ADataSet, expedicao::kSQLTomarPatrimonio, params) == 0)
            throw core::EAvisoTervalis(expedicao::kErroEmUso, QString::fromLatin1(kClassName),
                                       QString::fromLatin1(kUnitName));
        return;
    }
    data::ParamList liberar = params;
    // Freeing also passes the item code, null for a row without one, and its affected-row count is
    // not checked.
    liberar.append({QStringLiteral("Item"), AUso.Item.isEmpty() ? QVariant() : QVariant(AUso.Item.toInt())});
    expedicao::ExecutarNaSessao(ADataSet, expedicao::kSQLLiberarPatrimonio, liberar);
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::ApplyUpdates()
{
    // No pending row changes means nothing to send, so any queued flags are stale and are dropped.
    if (FSQl->MassiveCount() == 0) {
        FUsoPendente.clear();
        return shared_from_this();
    }
    if (FUsoPendente.isEmpty())
        return TModelEntidade::ApplyUpdates();
    // Flag writes come first and the base apply last, all inside the same EmTransacao call.
    // FUsoPendente is cleared only after EmTransacao returns, so if it throws the queue stays for
    // another ApplyUpdates.
    EmTransacao(*FQuery, [this] {
        for (const TUsoPendente& uso : std::as_const(FUsoPendente)) {
            try {
                aplicarUso(*FSQl, uso);
            } catch (const core::EAvisoTervalis&) {
                throw;
            } catch (const core::ExceptionTervalis& e) {
                raise(TModelUtilsPatrimonioUpdate::kErro + e.AMessage());
            } catch (const std::exception& e) {
                raise(TModelUtilsPatrimonioUpdate::kErro + solicitacao::TextoDoErro(e));
            }
        }
        TModelEntidade::ApplyUpdates();
    });
    FUsoPendente.clear();
    return shared_from_this();
}

void TModelEntidadeExpedicaoPatrimonio::ExcluirDependentes()
{
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert)
        return; // a row being typed in has not taken its piece yet
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    const data::Field* patrimonio = FSQl->FieldByName(kPatrimonio);
    // While being edited, the piece the row holds is the one it had before the edit.
    const QString peca = FSQl->state() == data::DataSet::State::Edit && FPatrimonioAnterior
                             ? *FPatrimonioAnterior
                             : textoDe(patrimonio->Value());
    // A piece that came back is free already, and may be out on another expedition by now.
    const QVariant voltouLido = FSQl->CurrentOldValue(FSQl->FieldByName(kVoltou)->Index());
    // Read from the old value, so a VOLTOU change typed but not yet stored does not decide whether
    // the piece gets freed.
    const bool voltou = !voltouLido.isNull() && voltouLido.toBool();
    if (codigo->IsNull()) {
        // Posted but never sent: nothing was taken on the server.
        FUsoPendente.clear();
        return;
    }
    // Here the key is not null, so the row exists on the server under this code.
    const QString item = codigo->AsString();
    try {
        // A new query from the connection factory, not FQuery, so this transaction is separate
        // from any pending ApplyUpdates.
        const auto query = config::TModelConnectionFactory::New()->Query();
        solicitacao::EmTransacao(*query, [&] {
            // The piece is freed only if the row has one and it has not come back, then the row is
            // deleted, both in the same EmTransacao call.
            if (!peca.isEmpty() && !voltou)
                query->Params(QStringLiteral("DataAlteracao"), QVariant(QDateTime::currentDateTime()))
                    ->Params(QStringLiteral("Codigo"), QVariant(peca.toInt()))
                    ->Params(QStringLiteral("Item"), QVariant(item.toInt()))
                    ->ExecuteSQL(expedicao::kSQLLiberarPatrimonio);
            query->Params(QString::fromLatin1(kKeyField), item)
                ->ExecuteSQL(QStringLiteral("DELETE FROM expedicao_patrimonio WHERE CODIGO = :CODIGO"));
        });
    } catch (const std::exception& e) {
        // Any std::exception from the transaction is passed to raise with the text TextoDoErro
        // gives for it.
        raise(solicitacao::TextoDoErro(e));
    }
}

} // namespace tervalis::model
