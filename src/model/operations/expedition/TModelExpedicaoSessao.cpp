/*
 * Runs one SQL statement on the session behind a dataset and returns the number of rows it
 * changed. The session must be a config::PoolerSession. A dataset whose session is another kind,
 * or has none, raises an ExceptionTervalis before anything runs.
 */
#include "model/operations/expedition/TModelExpedicaoSessao.h"

#include "config/PoolerSession.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"

namespace tervalis::model::expedicao {

quint64 ExecutarNaSessao(data::DataSet& ADataSet, const QString& ASql, const data::ParamList& AParams)
{
    auto* sessao = dynamic_cast<config::PoolerSession*>(ADataSet.Session().get());
    if (!sessao)
        throw core::ExceptionTervalis(QStringLiteral("Conjunto de dados sem conexão com o servidor."),
                                      QStringLiteral("TModelExpedicaoSessao"),
                                      QStringLiteral("Tervalis.Model.Expedicao.Sessao"));
    return sessao->Execute(ASql, AParams).affectedRows;
}

} // namespace tervalis::model::expedicao
