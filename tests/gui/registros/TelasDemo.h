#pragma once

#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "views/main/TViewRegistro.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace tervalis::testing {

// The screens over the demo database as the main window opens them: the client configured for
// the shared demo pooler, logged in as user 1, and the tab manager that opens each screen.
struct TelasDemo
{
    QTemporaryDir Pasta;
    QTabWidget* Abas = nullptr;
    controllers::iControllerFormsPtr Forms;

    bool Abrir()
    {
        if (!Pasta.isValid())
            return false;
        PoolerOptions options;
        options.auth = FixtureAuth::Basic;
        options.demoData = true;
        PrepararCliente(Pasta.path(), sharedPooler(options), QStringLiteral("1"));
        views::RegistrarViews();
        Abas = new QTabWidget;
        Forms = controllers::TControllerForms::New(Abas, nullptr);
        return true;
    }
    void Fechar()
    {
        Forms.reset();
        delete Abas;
        Abas = nullptr;
        config::TModelConfiguracao::SetDirectory(QString());
    }
};

} // namespace tervalis::testing
