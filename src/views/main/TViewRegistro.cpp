#include "views/main/TViewRegistro.h"

#include "controllers/TControllerForms.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/catalogo/TViewAnalise.h"
#include "views/catalogo/TViewBancos.h"
#include "views/catalogo/TViewCondicaoPagamento.h"
#include "views/catalogo/TViewConfiguracaoGerais.h"
#include "views/catalogo/TViewConsideracao.h"
#include "views/catalogo/TViewContas.h"
#include "views/catalogo/TViewFormaPagamento.h"
#include "views/catalogo/TViewMatriz.h"
#include "views/catalogo/TViewParametro.h"
#include "views/catalogo/TViewPatrimonio.h"
#include "views/configuracao/TViewConfiguracaoServidor.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/financeiro/TViewRegistroFinanceiro.h"
#include "views/main/TViewMain.h"
#include "views/people/TViewRegistroPessoas.h"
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

    { // Catalogue, finance and settings registries.
    using controllers::TControllerForms;
    namespace K = controllers::FormKeys;
    TControllerForms::RegisterForm(K::AnaliseCritica, [] { return new TViewAnalise; });
    TControllerForms::RegisterForm(K::Consideracao, [] { return new TViewConsideracao; });
    TControllerForms::RegisterForm(K::Matriz, [] { return new TViewMatriz; });
    TControllerForms::RegisterForm(K::Parametro, [] { return new TViewParametro; });
    TControllerForms::RegisterForm(K::Patrimonio, [] { return new TViewPatrimonio; });
    TControllerForms::RegisterForm(K::Bancos, [] { return new TViewBancos; });
    TControllerForms::RegisterForm(K::FormaPagamento, [] { return new TViewFormaPagamento; });
    TControllerForms::RegisterForm(K::CondicaoPagamento, [] { return new TViewCondicaoPagamento; });
    TControllerForms::RegisterForm(K::Contas, [] { return new TViewContas; });
    TControllerForms::RegisterForm(K::ConfiguracaoGerais, [] { return new TViewConfiguracaoGerais; });
    }

    // Users and their permissions (a detail page of the user screen).
    controllers::TControllerForms::RegisterForm(controllers::FormKeys::Usuario, [] { return new TViewUsuario; });
    controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::UsuarioPermissao,
                                                        [] { return new TViewUsuarioPermissoes; });
    RegistrarViewsPessoas();
    RegistrarViewsFinanceiro();
}

} // namespace tervalis::views
