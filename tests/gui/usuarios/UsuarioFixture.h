#pragma once

// Settings of the client pointed at the shared test pooler, a stand-in main window with the real
// menu shapes, and small SQL helpers for the user tests.

#include "../access/MenuPrincipalTeste.h"
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerJanelas.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"

#include <QStringList>

namespace tervalis::testing {

inline config::iModelConnectionQuery::Ptr consulta()
{
    return config::TModelConnectionFactory::New()->Query();
}

inline void conectar(const QString& ADiretorio)
{
    core::SetBaseDirectory(ADiretorio);
    PoolerOptions options;
    options.auth = FixtureAuth::Basic;
    PoolerProcess& pooler = sharedPooler(options);
    config::TModelConfiguracao::SetDirectory(ADiretorio);
    testing::ConfigurarCliente(pooler);
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));
}

// The main window as the permission screen sees it.
class MainTeste final : public controllers::iViewMain
{
public:
    MenuPrincipalTeste menus;
    QWidget* Janela() override { return &menus.janela; }
    void IsUpdate(bool, const QString&) override {}
    QMenuBar* MainMenu() override { return menus.MainMenu; }
    QList<QAction*> ActionListMenu() override { return menus.ActionListMenu; }
    void PintarFundo(bool) override {}
};

} // namespace tervalis::testing
