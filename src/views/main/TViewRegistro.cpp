#include "views/main/TViewRegistro.h"

#include "controllers/TControllerForms.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/configuracao/TViewConfiguracaoServidor.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/usuarios/TViewUsuario.h"
#include "views/usuarios/TViewUsuarioPermissoes.h"

namespace tervalis::views {

void RegistrarViews()
{
    controllers::TJanelas janelas;
    janelas.Login = []() -> controllers::iViewLogin* { return TervalisViewLogin.data(); };
    janelas.CriarLogin = []() -> controllers::iViewLogin* { return new TTervalisViewLogin; };
    janelas.Main = []() -> controllers::iViewMain* { return ViewMain.data(); };
    janelas.CriarMain = []() -> controllers::iViewMain* { return new TViewMain; };
    controllers::RegistrarJanelas(std::move(janelas));

    // Screens are registered here, area by area, as they are built.
    TTervalisViewLogin::RegistrarConfiguracaoServidor(
        [](QWidget* AParent) { TViewConfiguracaoServidor::ShowModalDialog(AParent); });
    controllers::TControllerForms::RegisterForm(controllers::FormKeys::ConfiguracaoServidor,
                                                [] { return new TViewConfiguracaoServidor; });

    // Users and their permissions (a detail page of the user screen).
    controllers::TControllerForms::RegisterForm(controllers::FormKeys::Usuario, [] { return new TViewUsuario; });
    controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::UsuarioPermissao,
                                                        [] { return new TViewUsuarioPermissoes; });
}

} // namespace tervalis::views
