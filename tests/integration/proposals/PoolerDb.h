#pragma once

// Shared helpers of the proposal and regulation integration tests: a configured client over the
// shared pooler (statements: fixtures/LeituraSql.h), and a progress recorder.

#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/TSessionStore.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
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
