#include "model/entities/TModelEntidade.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "model/entities/TDataSource.h"

#include <QDateTime>

namespace tervalis::model {

TModelEntidade::TModelEntidade(TEntidadeDef aDef) : FDef(std::move(aDef))
{
    FQuery = config::TModelConnectionFactory::New()->Query();
    FSQl = FQuery->DataSet();
}

TModelEntidade::~TModelEntidade() = default;

void TModelEntidade::raise(const QString& aMessage) const
{
    throw core::ExceptionTervalis(aMessage, QString::fromLatin1(FDef.ClassName),
                                  QString::fromLatin1(FDef.UnitName));
}

int TModelEntidade::IdUsuarioSessao()
{
    const auto text = core::TSessionStore::Instance().TryGetItem(core::TSessionStore::kInstanceLogin,
                                                                 core::TSessionStore::kKeyUserNameID);
    if (!text)
        return 1;
    bool ok = false;
    const int id = text->trimmed().toInt(&ok);
    return ok ? id : 1;
}

IModelEntidade::Ptr TModelEntidade::Open()
{
    if (FParamsList)
        return OpenParams();
    FQuery->OpenSQL(FDef.PlainSQL);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::OpenParams()
{
    if (!FParamsList)
        return shared_from_this();
    const QList<QPair<QString, QString>> pares = FParamsList->isEmpty() ? FUltimosParams : *FParamsList;
    for (const auto& [name, value] : pares) {
        const auto entregue = FEntregues.constFind(name);
        if (entregue != FEntregues.cend() && *entregue == value)
            continue;
        FQuery->Params(name, value);
        FEntregues.insert(name, value);
    }
    FQuery->OpenSQL(FDef.FilteredSQL); // on failure the map stays, as the query keeps its copy
    FUltimosParams = pares;
    FParamsList->clear();
    FEntregues.clear();
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::DataSet(TDataSource& aDataSource)
{
    if (!aDataSource.DataSet())
        aDataSource.DataSet(FSQl);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Params(const QString& aParam, const QString& aValue)
{
    if (!FParamsList)
        FParamsList.emplace();
    for (const auto& p : *FParamsList)
        if (p.first == aParam)
            raise(QStringLiteral("O parâmetro '%1' já foi informado.").arg(aParam));
    FParamsList->append({aParam, aValue});
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::SetConfig()
{
    FSQl->UpdateTableName(FDef.Table);
    FSQl->SequenceField(QString::fromLatin1(kKeyField));
    data::Field* key = FSQl->FieldByName(QString::fromLatin1(kKeyField));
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
    if (FSQl->state() == data::DataSet::State::Edit)
        FSQl->FieldByName(QStringLiteral("DATA_ALTERACAO"))->AsDateTime(QDateTime::currentDateTime());
}

void TModelEntidade::carimbarUsuario()
{
    FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
}

IModelEntidade::Ptr TModelEntidade::Post()
{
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
    const bool confirmed =
        core::THDMessageDlg::New()
            ->MsgTitle(QStringLiteral("Banco de dados"))
            ->MsgQuestion(QStringLiteral("Deseja realmente excluir este registro?"))
            ->MsgBody(
                QStringLiteral("Caso confirme, o registro será excluído permanentemente do banco de dados."))
            ->MsgIcon(core::TMsgIcon::Question)
            ->MsgType(core::TMsgType::Question)
            ->DisplayQuestion();
    if (!confirmed)
        return shared_from_this();
    ExcluirDependentes();
    FSQl->Delete();
    ApplyUpdates();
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
    if (FSQl->MassiveCount() == 0)
        return shared_from_this();
    QString error;
    if (!FSQl->ApplyUpdates(error))
        raise(QStringLiteral("Erro ao salvar o registro:") + QChar(u'\r') + error);
    return shared_from_this();
}

IModelEntidade::Ptr TModelEntidade::Refresh()
{
    FSQl->Refresh();
    return shared_from_this();
}

} // namespace tervalis::model
