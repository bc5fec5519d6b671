/*
 * Declares the menu permission model, built only through NewInstancy. It holds the editing tree,
 * its selection, the menu bar and one TTreeMenu record per tree node, which carries that node's
 * grant flag.
 */
#pragma once

#include "controllers/access/iModelControleAcesso.h"
#include "model/access/TModelControleAcessoPermissoes.h"

#include <QPointer>

class QStandardItem;

namespace tervalis::controllers {

class TModelControleAcessoMenu final : public iModelControleAcessoMenu,
                                       public std::enable_shared_from_this<TModelControleAcessoMenu>
{
public:
    static constexpr auto kClassName = "TModelControleAcessoMenu";
    static constexpr auto kUnitName = "Tervalis.Controller.ControleAcesso.Menu";
    // The same rows as the action model's select: one user's permissions, ordered by codigo.
    static inline const QString kSqlSelect =
        QStringLiteral("select * from CAD_USUARIOS_PERMISSOES where ID_USUARIO = :USUARIO order by codigo");

    static iModelControleAcessoMenuPtr NewInstancy();

    iModelControleAcessoMenuPtr AplicarPermissoes() override;
    iModelControleAcessoMenuPtr CarregarPermissoesMenu() override;
    iModelControleAcessoMenuPtr ConstroirArvoreMenu() override;
    iModelControleAcessoMenuPtr ExpandeArvoreMenu() override;
    iModelControleAcessoMenuPtr IdUsuario(const QString& AValue) override;
    iModelControleAcessoMenuPtr MainMenu(QMenuBar* AValue) override;
    iModelControleAcessoMenuPtr SalvarPermissoes() override;
    void SelecionaItem() override;
    iModelControleAcessoMenuPtr TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                                 QItemSelectionModel* ASelecao) override;

    // Returns a copy, so callers cannot change the flags that the tree edits use.
    QList<TTreeMenu> Records() const override { return FListaRecordsMenu; }
    iModelControleAcessoMenuPtr Acessos(const QStringList& AValue) override;
    QStringList Concedidos() const override;

private:
    TModelControleAcessoMenu() = default;
    QStringList lerAcessos();
    QMenuBar* mainMenu() const;
    // Finds a node's record through the node's Indice role.
    TTreeMenu* record(const QStandardItem* AItem);
    // True for a node with sub-entries; such a node's state follows its children.
    static bool temSubEntradas(const QStandardItem* AItem);
    void definir(QStandardItem* AItem, bool ASelected);
    void recalcular(QStandardItem* AItem);
    void recalcularAncestrais(QStandardItem* AItem);
    void definirDescendentes(QStandardItem* AItem, bool ASelected);

    config::iModelConnectionQuery::Ptr FQuery; // reads the permissions (made on first need)
    QString FIdUsuario;
    QPointer<TModelControleAcessoArvore> FTreeViewMainMenu; // not owned
    QPointer<QItemSelectionModel> FSelecao;                 // not owned
    // Read only through mainMenu, which checks FMainMenuVivo first.
    QMenuBar* FMainMenu = nullptr;                          // not owned
    QPointer<QObject> FMainMenuVivo;                        // the same, to notice its destruction
    // Cleared and refilled by ConstroirArvoreMenu; each position is the node's place in pre-order.
    QList<TTreeMenu> FListaRecordsMenu;                     // indexed by the node's global index
    model::TAcessosLidos FAcessosLidos;
};

} // namespace tervalis::controllers
