/*
 * Sets an expedition's STATUS through this object's own query and stamps the return date, the user
 * and the change date. Finishing uses a statement that matches only while no piece is out; if it
 * affects zero rows, that becomes a warning.
 */
#include "model/operations/expedition/TModelUtilsExpedicaoStatus.h"

#include "core/EAvisoTervalis.h"
#include "core/TTervalisFormat.h"
#include "model/entities/TModelEntidade.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsExpedicaoStatus::Ptr TModelUtilsExpedicaoStatus::New()
{
    return Ptr(new TModelUtilsExpedicaoStatus());
}

iModelUtilsExpedicaoStatus::Ptr TModelUtilsExpedicaoStatus::CodigoExpedicao(const QString& AValue)
{
    FCodigoExpedicao = AValue;
    return shared_from_this();
}

iModelUtilsExpedicaoStatus::Ptr TModelUtilsExpedicaoStatus::Status(bool AValue)
{
    FStatus = AValue;
    return shared_from_this();
}

iModelUtilsExpedicaoStatus::Ptr TModelUtilsExpedicaoStatus::Update()
{
    try {
        // One timestamp serves both DtRetorno and DataAlteracao, so the two hold the same value.
        const QString agora = core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime());
        FQuery->Params(QStringLiteral("Status"), FStatus ? QStringLiteral("1") : QStringLiteral("0"))
            ->Params(QStringLiteral("DtRetorno"), agora)
            ->Params(QStringLiteral("UsuRetorno"), QString::number(TModelEntidade::IdUsuarioSessao()))
            ->Params(QStringLiteral("DataAlteracao"), agora)
            ->Params(QStringLiteral("Codigo"), FCodigoExpedicao)
            ->ExecuteSQL(FStatus ? kSQL : kSQLFinalizar);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    // Only finishing is checked here: reopening a code that matches no row ends without an error.
    if (!FStatus && FQuery->RowsAffected() == 0)
        throw core::EAvisoTervalis(kErroPecasFora, QString::fromLatin1(kClassName),
                                   QString::fromLatin1(kUnitName));
    return shared_from_this();
}

} // namespace tervalis::model
