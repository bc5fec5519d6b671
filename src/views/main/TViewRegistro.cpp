/*
 * Registers everything the controllers can open: first the login and main-window callbacks, then
 * each screen's factory under its form key. Catalogue screens that are just a row plus fields are
 * declared by giving TViewCatalogo::Registrar a key and a configuring lambda. The remaining
 * screens register a factory that builds their own class. Areas with many screens register theirs
 * in separate functions called at the end.
 */
#include "views/main/TViewRegistro.h"

#include "controllers/TControllerForms.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/catalogo/TViewBancos.h"
#include "views/catalogo/TViewCatalogo.h"
#include "views/catalogo/TViewCondicaoPagamento.h"
#include "views/catalogo/TViewConfiguracaoGerais.h"
#include "views/catalogo/TViewContas.h"
#include "views/catalogo/TViewPatrimonio.h"
#include "views/configuracao/TViewConfiguracaoServidor.h"
#include "views/financeiro/TViewRegistroFinanceiro.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/people/TViewRegistroPessoas.h"
#include "views/propostas/TViewRegistroPropostas.h"
#include "views/solicitacoes/TViewRegistroSolicitacoes.h"
#include "views/usuarios/TViewUsuario.h"
#include "views/usuarios/TViewUsuarioPermissoes.h"

namespace tervalis::views {

namespace {

using controllers::TControllerForms;
namespace K = controllers::FormKeys;

// Each Registrar lambda configures a TViewCatalogo for its key: a title, search columns, list
// columns and edit fields bound to column names. Obrigatorio is given the field's label.
void RegistrarViewsCatalogo()
{
    TViewCatalogo::Registrar(K::AnaliseCritica, [](TViewCatalogo& v) {
        v.Titulo(u"Cadastro de Análises Críticas"_qs);
        v.Pesquisa({u"ANALISE"_qs, u"COD_INTERNO"_qs});
        v.Linhas({u"ANALISE_CRITICA"_qs, u"COD_INTERNO"_qs});
        v.Campos(
            {TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
             TCampoCadastro::Memo(u"Análise Crítica"_qs, u"ANALISE_CRITICA"_qs)
                 .Obrigatorio(u"Análise Crítica"_qs)});
    });
    TViewCatalogo::Registrar(K::Consideracao, [](TViewCatalogo& v) {
        v.Titulo(u"Cadastro de Considerações"_qs);
        v.Pesquisa({u"Consideracao"_qs, u"COD_INTERNO"_qs});
        v.Linhas({u"CONSIDERACAO"_qs, u"COD_INTERNO"_qs});
        // The text is marked as expected but a consideration may still be saved without it.
        v.Campos(
            {TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
             TCampoCadastro::Memo(u"Consideração *"_qs, u"CONSIDERACAO"_qs)});
    });
    TViewCatalogo::Registrar(K::FormaPagamento, [](TViewCatalogo& v) {
        v.Titulo(u"Cadastro de formas de pagamento"_qs);
        v.Pesquisa({u"CONSULTA"_qs}, true);
        v.Linhas({u"FORMA_PAGAMENTO"_qs, u"CODIGO"_qs});
        v.Campos({TCampoCadastro::Edit(u"Descrição da Forma de Pagamento"_qs, u"FORMA_PAGAMENTO"_qs)
                      .Obrigatorio(u"Descrição da Forma de Pagamento"_qs),
                  TCampoCadastro::Status()});
    });
    TViewCatalogo::Registrar(K::Matriz, [](TViewCatalogo& v) {
        v.Titulo(u"Cadastro de Matriz"_qs);
        v.Pesquisa({u"Descricao"_qs});
        v.Linhas({u"DESCRICAO"_qs});
        v.Campos({TCampoCadastro::Edit(u"Descrição da Matriz"_qs, u"DESCRICAO"_qs)
                      .Obrigatorio(u"Descrição da Matriz"_qs)});
    });
    TViewCatalogo::Registrar(K::Parametro, [](TViewCatalogo& v) {
        v.Titulo(u"Cadastro de Parâmetros"_qs);
        v.Pesquisa({u"PARAMETRO"_qs, u"METODOLOGIA"_qs});
        v.Linhas({u"PARAMETRO"_qs, u"METODOLOGIA"_qs, u"COD_INTERNO"_qs});
        v.Campos(
            {TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
             TCampoCadastro::Edit(u"Parâmetro"_qs, u"PARAMETRO"_qs).Obrigatorio(u"Parâmetro"_qs),
             TCampoCadastro::Edit(u"Metodologia"_qs, u"METODOLOGIA"_qs).Obrigatorio(u"Metodologia"_qs),
             TCampoCadastro::Edit(u"Unidade"_qs, u"UNIDADE"_qs),
             TCampoCadastro::Edit(u"Valor"_qs, u"CUSTO"_qs)});
        v.Disposicao({u"COD_INTERNO PARAMETRO:3"_qs, u"METODOLOGIA:2 UNIDADE CUSTO"_qs});
    });
    // These screens have classes of their own; each factory builds a new instance on every call.
    TControllerForms::RegisterForm(K::Patrimonio, [] { return new TViewPatrimonio; });
    TControllerForms::RegisterForm(K::Bancos, [] { return new TViewBancos; });
    TControllerForms::RegisterForm(K::CondicaoPagamento, [] { return new TViewCondicaoPagamento; });
    TControllerForms::RegisterForm(K::Contas, [] { return new TViewContas; });
    TControllerForms::RegisterForm(K::ConfiguracaoGerais, [] { return new TViewConfiguracaoGerais; });
}

} // namespace

void RegistrarViews()
{
    // Fills a TJanelas with four callbacks. Login and Main return the current window through its
    // QPointer, which is null when there is none, and CriarLogin and CriarMain build a new window.
    controllers::TJanelas janelas;
    janelas.Login = []() -> controllers::iViewLogin* { return TervalisViewLogin.data(); };
    janelas.CriarLogin = []() -> controllers::iViewLogin* { return new TTervalisViewLogin; };
    janelas.Main = []() -> controllers::iViewMain* { return ViewMain.data(); };
    janelas.CriarMain = []() -> controllers::iViewMain* { return new TViewMain; };
    // The callbacks are moved into the controllers; janelas is not used after this line.
    controllers::RegistrarJanelas(std::move(janelas));

    // Screens are registered here, area by area, as they are built.
    TTervalisViewLogin::RegistrarConfiguracaoServidor(
        [](QWidget* AParent) { TViewConfiguracaoServidor::ShowModalDialog(AParent); });
    controllers::TControllerForms::RegisterForm(controllers::FormKeys::ConfiguracaoServidor,
                                                [] { return new TViewConfiguracaoServidor; });

    // Catalogue, finance and settings registries. A screen that is its row plus fields is declared
    // here; the others are classes of their own.
    RegistrarViewsCatalogo();

    // Users and their permissions (a detail page of the user screen).
    controllers::TControllerForms::RegisterForm(controllers::FormKeys::Usuario,
                                                [] { return new TViewUsuario; });
    // The permissions page is a detail of the user screen, so it registers with
    // TControllerFormsByEvents under a detail key rather than with TControllerForms.
    controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::UsuarioPermissao,
                                                        [] { return new TViewUsuarioPermissoes; });
    // The remaining areas register their screens in functions of their own.
    RegistrarViewsPessoas();
    RegistrarViewsPropostas();
    RegistrarViewsSolicitacoes();
    RegistrarViewsFinanceiro();
}

} // namespace tervalis::views
