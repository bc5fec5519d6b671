#pragma once

// Shared helpers of the proposal and regulation integration tests: a configured client over the
// shared pooler, statements with "name=value" parameters, and a progress recorder.

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "model/operations/iProgresso.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace tervalis::testing {

inline void configurarCliente(const QTemporaryDir& ADir)
{
    PoolerOptions options;
    options.auth = FixtureAuth::Basic;
    PoolerProcess& pooler = sharedPooler(options);
    config::TModelConfiguracao::SetDirectory(ADir.path());
    testing::ConfigurarCliente(pooler, true);
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, QStringLiteral("7"));
}

inline config::iModelConnectionQuery::Ptr comParametros(const QStringList& AParams)
{
    auto q = config::TModelConnectionFactory::New()->Query();
    for (const QString& p : AParams) {
        const qsizetype at = p.indexOf(u'=');
        q->Params(p.left(at), p.mid(at + 1));
    }
    return q;
}

// Runs a statement and returns the key it produced.
inline QString exec(const QString& ASql, const QStringList& AParams = {})
{
    auto q = comParametros(AParams);
    q->ExecuteSQL(ASql);
    return QString::number(q->LastInsertId());
}

// The first column of every row.
inline QStringList coluna(const QString& ASql, const QStringList& AParams = {})
{
    auto q = comParametros(AParams);
    q->OpenSQL(ASql);
    QStringList out;
    data::DataSet* ds = q->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        out << ds->Fields(0)->AsString();
    return out;
}

inline QString escalar(const QString& ASql, const QStringList& AParams = {})
{
    const QStringList c = coluna(ASql, AParams);
    return c.isEmpty() ? QString() : c.first();
}

inline QString falhaDe(const std::function<void()>& APasso)
{
    try {
        APasso();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    }
    return {};
}

// Records every progress call as text, in order.
class ProgressoGravado final : public model::iProgresso
{
public:
    void Maximo(int V) override { chamadas << QStringLiteral("max %1").arg(V); }
    void Posicao(int V) override { chamadas << QStringLiteral("pos %1").arg(V); }
    void Passo(const QString&) override {}
    void Show() override { chamadas << QStringLiteral("show"); }
    void Hide() override { chamadas << QStringLiteral("hide"); }
    QStringList chamadas;
};

} // namespace tervalis::testing
