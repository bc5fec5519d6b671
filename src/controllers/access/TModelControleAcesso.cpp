/*
 * Fronts the access-control screen and the main window with one chained interface, passing work to
 * a menu model and an action model it makes at construction. IdUsuario, MainMenu, ActionList and
 * the two TreeView calls only store their values. Each Aplicar, Carregar, Ler or Salvar call hands
 * the stored user and widgets to the sub-model again, so the setters must run first. LerPermissoes
 * reads the user's rows once and gives the list to both sub-models, which the next
 * AplicarPermissoes can use instead of reading again.
 */
#include "controllers/access/TModelControleAcesso.h"

#include "controllers/access/TModelControleAcessoAction.h"
#include "controllers/access/TModelControleAcessoMenu.h"
#include "model/access/TModelControleAcessoPermissoes.h"

namespace tervalis::controllers {

TModelControleAcesso::TModelControleAcesso()
    : FMenu(TModelControleAcessoMenu::NewInstancy()), FAction(TModelControleAcessoAction::NewInstancy())
{
}

iModelControleAcessoPtr TModelControleAcesso::New()
{
    // Built through a shared_ptr because every chained method returns shared_from_this, which
    // needs the object to be owned by one.
    return std::shared_ptr<TModelControleAcesso>(new TModelControleAcesso());
}

iModelControleAcessoPtr TModelControleAcesso::ActionList(const QList<QAction*>& AValue)
{
    FActionList = AValue;
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::IdUsuario(const QString& AValue)
{
    FIdUsuario = AValue;
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::MainMenu(QMenuBar* AValue)
{
    FMainMenu = AValue;
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                                               QItemSelectionModel* ASelecao)
{
    FTreeViewMainMenu = AValue;
    FSelecaoMainMenu = ASelecao;
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::TreeViewActionList(TModelControleAcessoArvore* AValue,
                                                                 QItemSelectionModel* ASelecao)
{
    FTreeViewActionList = AValue;
    FSelecaoActionList = ASelecao;
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::AplicarPermissoesMainMenu()
{
    FMenu->IdUsuario(FIdUsuario)->MainMenu(FMainMenu)->AplicarPermissoes();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::AplicarPermissoes()
{
    // Menu entries first, then actions; each half reads its own rows unless LerPermissoes left it
    // a list for this user.
    return AplicarPermissoesMainMenu()->AplicarPermissoesActionList();
}

iModelControleAcessoPtr TModelControleAcesso::AplicarPermissoesActionList()
{
    FAction->IdUsuario(FIdUsuario)->ActionList(FActionList)->AplicarPermissoes();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::CarregarPermissoesMainMenu()
{
    // The tree is cleared and rebuilt from the live menu bar before it is marked, so the marks
    // match the bar's current entries.
    FMenu->IdUsuario(FIdUsuario)
        ->MainMenu(FMainMenu)
        ->TreeViewMainMenu(FTreeViewMainMenu, FSelecaoMainMenu)
        ->ConstroirArvoreMenu()
        ->CarregarPermissoesMenu()
        ->ExpandeArvoreMenu();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::CarregarPermissoesActionList()
{
    FAction->IdUsuario(FIdUsuario)
        ->ActionList(FActionList)
        ->TreeViewActionList(FTreeViewActionList, FSelecaoActionList)
        ->ConstroirArvoreActionList()
        ->CarregarPermissoesActionList()
        ->ExpandeArvoreActionList();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::DeletarAllPermissoes()
{
    // The user id goes through ExigirUsuario, with this class's names, before any row is deleted.
    model::TModelControleAcessoPermissoes::ExigirUsuario(FIdUsuario, kClassName, kUnitName);
    model::TModelControleAcessoPermissoes::Deletar(model::TModelControleAcessoPermissoes::NovaQuery(),
                                                   FIdUsuario);
    return shared_from_this();
}

void TModelControleAcesso::SelecionaItemMainMenu()
{
    FMenu->SelecionaItem();
}

void TModelControleAcesso::SelecionaItemActionList()
{
    FAction->SelecionaItem();
}

iModelControleAcessoPtr TModelControleAcesso::SalvarPermissoesMainMenu()
{
    FMenu->SalvarPermissoes();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::SalvarPermissoesActionList()
{
    FAction->SalvarPermissoes();
    return shared_from_this();
}

iModelControleAcessoPtr TModelControleAcesso::LerPermissoes()
{
    config::iModelConnectionQuery::Ptr query;
    // The query pointer starts empty. The menu model's select serves both halves, since the menu
    // and action selects read the same permission table by user.
    const QStringList acessos =
        model::TModelControleAcessoPermissoes::Ler(query, TModelControleAcessoMenu::kSqlSelect, FIdUsuario);
    FMenu->IdUsuario(FIdUsuario)->Acessos(acessos);
    FAction->IdUsuario(FIdUsuario)->Acessos(acessos);
    return shared_from_this();
}

// Replaces the user's rows with one combined list, unlike SalvarPermissoesMainMenu and
// SalvarPermissoesActionList, which each add their own list through Acrescentar.
iModelControleAcessoPtr TModelControleAcesso::SalvarPermissoes()
{
    // The actions first, then the menu entries.
    model::TModelControleAcessoPermissoes::Substituir(FIdUsuario,
                                                      FAction->IdUsuario(FIdUsuario)->Concedidos() +
                                                          FMenu->IdUsuario(FIdUsuario)->Concedidos());
    return shared_from_this();
}

} // namespace tervalis::controllers
