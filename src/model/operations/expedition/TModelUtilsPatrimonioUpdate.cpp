/*
 * Sets the EMUSO flag of one patrimony piece and stamps DATA_ALTERACAO. It writes through its own
 * query, or through one handed in by QueryGravacao.
 */
#include "model/operations/expedition/TModelUtilsPatrimonioUpdate.h"

#include "core/TTervalisFormat.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsPatrimonioUpdate::Ptr TModelUtilsPatrimonioUpdate::New()
{
    return Ptr(new TModelUtilsPatrimonioUpdate());
}

iModelUtilsPatrimonioUpdate::Ptr
TModelUtilsPatrimonioUpdate::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // Every later Update uses this query and so runs inside the caller's open transaction.
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsPatrimonioUpdate::Ptr TModelUtilsPatrimonioUpdate::IdPatrimonio(const QString& AValue)
{
    FIdPatrimonio = AValue;
    return shared_from_this();
}

iModelUtilsPatrimonioUpdate::Ptr TModelUtilsPatrimonioUpdate::UsoPatrimonio(bool AValue)
{
    FUso = AValue;
    return shared_from_this();
}

iModelUtilsPatrimonioUpdate::Ptr TModelUtilsPatrimonioUpdate::Update()
{
    try {
        // The update does not check the piece's current EMUSO, and RowsAffected is not read, so a
        // code that matches no row ends without an error.
        FQuery->Params(QStringLiteral("EmUso"), FUso ? QStringLiteral("1") : QStringLiteral("0"))
            ->Params(QStringLiteral("DataAlteracao"),
                     core::TTervalisFormat::ToDateTime(QDateTime::currentDateTime()))
            ->Params(QStringLiteral("Codigo"), FIdPatrimonio)
            ->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
