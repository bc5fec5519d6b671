/*
 * Base of the table entities: each holds a query and its dataset, opens it with a plain or a
 * filtered statement, and applies the definition's table, key and field settings in SetConfig.
 * Edits stay in the dataset's change buffer until ApplyUpdates sends them. Post first checks the
 * unique columns and stamps date and user as the definition's post form asks. Delete removes
 * dependants, deletes and applies at once, and turns a foreign-key refusal into a warning that
 * names what still refers to the row.
 */
#include "model/entities/TModelEntidade.h"

#include "config/TModelConnectionFactory.h"
#include "core/EAvisoTervalis.h"
#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/entities/TDataSource.h"
#include "model/entities/TExclusaoRecusada.h"

#include <QDateTime>

#include <utility>

namespace tervalis::model {

TModelEntidade::TModelEntidade(TEntidadeDef aDef) : FDef(std::move(aDef))
{
    // The query comes from a factory made here; FSQl is its dataset and is used by every other
    // method.
    FQuery = config::TModelConnectionFactory::New()->Query();
    FSQl = FQuery->DataSet();
}

TModelEntidade::~TModelEntidade() = default;

void TModelEntidade::raise(const QString& aMessage) const
{
    throw core::ExceptionTervalis(aMessage, QString::fromLatin1(FDef.ClassName),
                                  QString::fromLatin1(FDef.UnitName));
}

// A refusal the user can act on goes out as EAvisoTervalis, while raise reports an error.
void TModelEntidade::recusar(const QString& aMessage) const
{
    throw core::EAvisoTervalis(aMessage, QString::fromLatin1(FDef.ClassName),
                               QString::fromLatin1(FDef.UnitName));
}

int TModelEntidade::IdUsuarioSessao()
{
    const auto text = core::TSessionStore::Instance().TryGetItem(core::TSessionStore::kInstanceLogin,
                                                                 core::TSessionStore::kKeyUserNameID);
    // With no login in the session, or a value that is not a number, the user id falls back to 1;
    // " 7 " gives 7.
    if (!text)
        return 1;
    bool ok = false;
    const int id = text->trimmed().toInt(&ok);
    return ok ? id : 1;
}

IModelEntidade::Ptr TModelEntidade::Open()
{
    // Once any parameter has been given, Open runs the filtered statement instead.
    if (FParamsList)
        return OpenParams();
    FQuery->OpenSQL(FDef.PlainSQL);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::OpenParams()
{
    // If no parameter was ever given, nothing is opened.
    if (!FParamsList)
        return shared_from_this();
    // The map is used up by this run whether it succeeds or not: a failed search can be repeated
    // with new parameters, and an open with an empty map repeats the last attempt.
    const data::ParamList params = FParamsList->isEmpty() ? FUltimosParams : std::exchange(*FParamsList, {});
    FUltimosParams = params;
    FQuery->OpenSQL(FDef.FilteredSQL, params);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::DataSet(TDataSource& aDataSource)
{
    if (!aDataSource.DataSet())
        aDataSource.DataSet(FSQl);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::add(const QString& aParam, QVariant aValue)
{
    // The list exists from the first parameter on, which is what makes Open switch to the filtered
    // statement.
    if (!FParamsList)
        FParamsList.emplace();
    // A name given twice in one run raises an error rather than binding two values.
    for (const data::ParamValue& p : *FParamsList)
        if (p.name == aParam)
            raise(QStringLiteral("O parâmetro '%1' já foi informado.").arg(aParam));
    FParamsList->append(data::ParamValue{aParam, std::move(aValue)});
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Params(const QString& aParam, const QString& aValue)
{
    return add(aParam, aValue.isNull() ? QVariant() : QVariant(aValue)); // as the query reads text
}

IModelEntidade::Ptr TModelEntidade::Params(const QString& aParam, const QVariant& aValue)
{
    return add(aParam, aValue);
}

IModelEntidade::Ptr TModelEntidade::SetConfig()
{
    // Needs an open dataset, since FieldByName reads its fields; ConfigCampos runs last so each
    // entity's own field settings follow the key's.
    FSQl->UpdateTableName(FDef.Table);
    FSQl->SequenceField(QString::fromLatin1(kKeyField));
    data::Field* key = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    // The key is not demanded on insert, because SequenceField makes it the sequence-filled field.
    key->Required(false);
    key->Flags(data::ProviderFlag::InUpdate | data::ProviderFlag::InWhere | data::ProviderFlag::InKey);
    ConfigCampos();
    return shared_from_this();
}

void TModelEntidade::Gravavel(const QString& aField)
{
    FSQl->FieldByName(aField)->ReadOnly(false);
}
void TModelEntidade::NaoObrigatorio(const QString& aField)
{
    FSQl->FieldByName(aField)->Required(false);
}
void TModelEntidade::SomenteLeitura(const QString& aField)
{
    FSQl->FieldByName(aField)->ReadOnly(true);
}
void TModelEntidade::FormatoMoeda(const QString& aField)
{
    FSQl->FieldByName(aField)->DisplayFormat(QString::fromLatin1(kMoneyFormat));
}

IModelEntidade::Ptr TModelEntidade::Insert()
{
    FSQl->Append();
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Edit()
{
    FSQl->Edit();
    return shared_from_this();
}

void TModelEntidade::carimbarAlteracao()
{
    // Only edits get DATA_ALTERACAO; a new row is posted without it.
    if (FSQl->state() == data::DataSet::State::Edit)
        FSQl->FieldByName(QStringLiteral("DATA_ALTERACAO"))->AsDateTime(QDateTime::currentDateTime());
}

void TModelEntidade::carimbarUsuario()
{
    FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
}

void TModelEntidade::Unico(const QString& aField, const QString& aMensagem)
{
    FUnicos.append({aField, aMensagem});
}

void TModelEntidade::verificarUnicos()
{
    const auto estado = FSQl->state();
    if (FUnicos.isEmpty() || (estado != data::DataSet::State::Insert && estado != data::DataSet::State::Edit))
        return;
    // A new row has no code yet, so 0 stands for its own key; an edited row excludes itself and
    // may keep its value.
    const data::Field* chave = FSQl->FindField(QString::fromLatin1(kKeyField));
    const QVariant proprio = chave && !chave->IsNull() ? chave->Value() : QVariant(0);
    for (const auto& [campo, mensagem] : std::as_const(FUnicos)) {
        const data::Field* f = FSQl->FindField(campo);
        const QString valor = f && !f->IsNull() ? f->AsString().trimmed() : QString();
        // Empty values are not checked, so several rows may leave the column blank.
        if (valor.isEmpty())
            continue;
        // Table and column names are this entity's constants; the value is bound.
        auto q = config::TModelConnectionFactory::New()->Query();
        q->Params(QStringLiteral("Valor"), valor)
            ->Params(QStringLiteral("Proprio"), proprio)
            ->OpenSQL(QStringLiteral("select CODIGO from ") + FDef.Table + QStringLiteral(" where ") + campo +
                      QStringLiteral(" = :Valor and CODIGO <> :Proprio limit 1"));
        // The message's %1 receives the trimmed value that is already taken.
        if (!q->DataSet()->IsEmpty())
            recusar(mensagem.arg(valor));
    }
}

IModelEntidade::Ptr TModelEntidade::Post()
{
    // A save whose apply did not reach the server left the row posted in the change buffer; a
    // second "Salvar" sends that same change again instead of failing for want of an edit.
    if (FSQl->state() == data::DataSet::State::Browse && FSQl->UpdatesPending())
        return shared_from_this();
    // This must come before FSQl->Post, because the check runs only while the row is still in
    // insert or edit state.
    verificarUnicos();
    switch (FDef.PostForm) {
    case TPostForm::Stamped:
        carimbarAlteracao();
        carimbarUsuario();
        break;
    case TPostForm::UserOnly:
        carimbarUsuario();
        break;
    case TPostForm::EditStampOnly:
        carimbarAlteracao();
        break;
    case TPostForm::Plain:
        break;
    }
    FSQl->Post();
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Delete()
{
    // The screen has asked the user already: the model never asks.
    const data::Field* chave = FSQl->FindField(QString::fromLatin1(kKeyField));
    // The code is read before the delete moves the current row; an empty dataset gives a null
    // code.
    const QVariant codigo = chave && !FSQl->IsEmpty() ? chave->Value() : QVariant();
    try {
        // Dependants go first, and the delete is applied at once rather than waiting for a later
        // save.
        ExcluirDependentes();
        FSQl->Delete();
        ApplyUpdates();
    } catch (const core::ExceptionTervalis& e) {
        // Rows elsewhere still name this one: it stays, and the user reads what holds it.
        if (!TExclusaoRecusada::Recusada(e.message()))
            throw;
        // Drops the buffered delete so the row stays in the dataset.
        if (FSQl->UpdatesPending())
            FSQl->CancelUpdates();
        const QString mensagem = TExclusaoRecusada::Mensagem(FDef.Table, codigo);
        // With no sentence to offer, the server's own error goes out unchanged.
        if (mensagem.isEmpty())
            throw;
        recusar(mensagem);
    }
    // Reached only when the delete went through; the field settings are applied again to the
    // refreshed dataset.
    Refresh();
    SetConfig();
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Cancel()
{
    FSQl->Cancel();
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::ApplyUpdates()
{
    // Nothing is buffered, so there is no round trip.
    if (FSQl->MassiveCount() == 0)
        return shared_from_this();
    try {
        FSQl->ApplyUpdates();
    } catch (const core::EGravacaoIncerta&) {
        throw; // its own message says what the user should do
    } catch (const std::exception& e) {
        // Any other failure becomes an ExceptionTervalis whose text starts "Erro ao salvar o
        // registro:", followed by the original message on a new line.
        raise(QStringLiteral("Erro ao salvar o registro:") + QChar(u'\r') + QString::fromUtf8(e.what()));
    }
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Refresh()
{
    FSQl->Refresh();
    return shared_from_this();
}

} // namespace tervalis::model
