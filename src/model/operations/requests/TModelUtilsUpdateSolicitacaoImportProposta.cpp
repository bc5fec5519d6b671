/*
 * Writes a request's PROPOSTA column together with the change time in one UPDATE. IdSolicitacao
 * and Value store the code and the value. QueryGravacao makes the statement run on the caller's
 * query. Update binds the three parameters and executes. Every setter returns the same object for
 * chaining.
 */
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoImportProposta.h"

#include "core/TTervalisFormat.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsUpdateSolicitacaoImportProposta::Ptr TModelUtilsUpdateSolicitacaoImportProposta::New()
{
    return Ptr(new TModelUtilsUpdateSolicitacaoImportProposta());
}

iModelUtilsUpdateSolicitacaoImportProposta::Ptr
TModelUtilsUpdateSolicitacaoImportProposta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // From here on FQuery runs statements through the given query, not its own.
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoImportProposta::Ptr
TModelUtilsUpdateSolicitacaoImportProposta::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoImportProposta::Ptr
TModelUtilsUpdateSolicitacaoImportProposta::Value(const QString& AValue)
{
    FValue = AValue;
    return shared_from_this();
}

iModelUtilsUpdateSolicitacaoImportProposta::Ptr TModelUtilsUpdateSolicitacaoImportProposta::Update()
{
    try {
        // The change time is passed through TTervalisFormat::ToDateTime, whereas TrocarProposta
        // binds a QDateTime directly. The code is bound as the stored string.
        FQuery->Params(QStringLiteral("Proposta"), FValue)
            ->Params(QStringLiteral("DataAlteracao"),
                     core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
            ->Params(QStringLiteral("codigo"), FIdSolicitacao)
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        // Any std::exception from binding or executing is handed to solicitacao::Falhar with kErro
        // and this class's names.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
