/*
 * Declares the access-control facade, a final class reachable only through New. It holds one menu
 * sub-model and one action sub-model, plus the widgets and user id it passes to them.
 */
#pragma once

#include "controllers/access/iModelControleAcesso.h"

#include <QPointer>

namespace tervalis::controllers {

// enable_shared_from_this lets each method return the object itself for chaining; the object must
// already be held by a shared_ptr when any of them runs.
class TModelControleAcesso final : public iModelControleAcesso,
                                   public std::enable_shared_from_this<TModelControleAcesso>
{
public:
    static constexpr auto kClassName = "TModelControleAcesso";
    static constexpr auto kUnitName = "Tervalis.Controller.ControleAcesso";

    static iModelControleAcessoPtr New();

    iModelControleAcessoPtr ActionList(const QList<QAction*>& AValue) override;
    iModelControleAcessoPtr AplicarPermissoesActionList() override;
    iModelControleAcessoPtr AplicarPermissoesMainMenu() override;
    iModelControleAcessoPtr AplicarPermissoes() override;
    iModelControleAcessoPtr CarregarPermissoesMainMenu() override;
    iModelControleAcessoPtr CarregarPermissoesActionList() override;
    iModelControleAcessoPtr DeletarAllPermissoes() override;
    iModelControleAcessoPtr IdUsuario(const QString& AValue) override;
    iModelControleAcessoPtr MainMenu(QMenuBar* AValue) override;
    void SelecionaItemMainMenu() override;
    void SelecionaItemActionList() override;
    iModelControleAcessoPtr SalvarPermissoesMainMenu() override;
    iModelControleAcessoPtr SalvarPermissoesActionList() override;
    iModelControleAcessoPtr TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                             QItemSelectionModel* ASelecao) override;
    iModelControleAcessoPtr TreeViewActionList(TModelControleAcessoArvore* AValue,
                                               QItemSelectionModel* ASelecao) override;

    iModelControleAcessoPtr LerPermissoes() override;
    iModelControleAcessoPtr SalvarPermissoes() override;

private:
    // Private so that New is the only way to make one and shared_from_this always has an owner.
    TModelControleAcesso();

    iModelControleAcessoMenuPtr FMenu;
    iModelControleAcessoActionPtr FAction;
    // This list and the raw pointers below are neither owned nor tracked: the menu bar, trees and
    // selection models must outlive the next call that forwards them.
    QList<QAction*> FActionList;                               // not owned
    QMenuBar* FMainMenu = nullptr;                             // not owned
    TModelControleAcessoArvore* FTreeViewMainMenu = nullptr;   // not owned
    QItemSelectionModel* FSelecaoMainMenu = nullptr;           // not owned
    TModelControleAcessoArvore* FTreeViewActionList = nullptr; // not owned
    QItemSelectionModel* FSelecaoActionList = nullptr;         // not owned
    // Empty until IdUsuario is called; each forwarding call passes whatever is held at that
    // moment.
    QString FIdUsuario;
};

} // namespace tervalis::controllers
