#include "model/entities/TModelEntidadePropostaCascata.h"

#include "data/DataSet.h"

namespace tervalis::model {

void TModelEntidadePropostaCascata::ExcluirDependentes()
{
    // A row the server never saw has no dependents; an empty key would match rows stored with 0.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    FQuery->StartTransaction();
    ExcluirDependentesDe(FQuery, codigo->AsString());
}

void TModelEntidadePropostaCascata::desfazer()
{
    if (!FQuery->InTransaction())
        return;
    try {
        FQuery->Rollback();
    } catch (...) {
    }
    // A refused dependent delete leaves its CODIGO remembered in this query, which the next open
    // would send along (and the server refuses unknown parameters): spend it on a no-op.
    try {
        FQuery->ExecuteSQL(QStringLiteral("DO :CODIGO"));
    } catch (...) {
    }
}

IModelEntidade::Ptr TModelEntidadePropostaCascata::Delete()
{
    try {
        TModelEntidade::Delete();
        if (FQuery->InTransaction())
            FQuery->Commit();
    } catch (...) {
        desfazer();
        throw;
    }
    return shared_from_this();
}

} // namespace tervalis::model
