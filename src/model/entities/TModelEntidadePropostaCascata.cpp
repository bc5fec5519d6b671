#include "model/entities/TModelEntidadePropostaCascata.h"

#include "config/PoolerSession.h"
#include "data/DataSet.h"
#include "model/operations/clients/TModelUtilsClienteErro.h"

namespace tervalis::model {

void TModelEntidadePropostaCascata::ExcluirDependentes()
{
    // A row the server never saw has no dependents; an empty key would match rows stored with 0.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    // The statements go straight to the dataset's own session: a statement through the entity's
    // query would close the dataset whose row is about to be deleted.
    auto* sessao = dynamic_cast<config::PoolerSession*>(FSQl->Session().get());
    if (!sessao)
        raise(QStringLiteral("Conexão do registro indisponível para a exclusão."));
    const data::ParamList params{data::ParamValue{QStringLiteral("CODIGO"), codigo->AsString()}};
    FQuery->StartTransaction();
    for (const TPassoCascata& passo : Dependentes()) {
        try {
            sessao->Execute(passo.SQL, params);
        } catch (const std::exception& e) {
            raise(PrefixoCascata() + passo.Prefixo + clientes::TextoDoErro(e));
        }
    }
}

void TModelEntidadePropostaCascata::desfazer()
{
    if (!FQuery->InTransaction())
        return;
    try {
        FQuery->Rollback();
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
