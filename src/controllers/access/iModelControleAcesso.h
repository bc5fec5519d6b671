#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <memory>

class QAction;
class QItemSelectionModel;
class QMenuBar;

namespace tervalis::controllers {

class TModelControleAcessoArvore;

// What a node of a permission check tree carries. A check tree is a QStandardItemModel whose
// items hold these roles; the view that shows it draws the picture of TImagemArvore.
namespace TArvorePermissoesRole {
inline constexpr int Nome = Qt::UserRole + 1;   // component name of the menu entry or action
inline constexpr int Imagem = Qt::UserRole + 2; // TImagemArvore
inline constexpr int Tag = Qt::UserRole + 3;    // "Category" on the category nodes of the action tree
inline constexpr int Estilo = Qt::UserRole + 4; // "TreeViewItemCustom"
inline constexpr int Indice = Qt::UserRole + 5; // global index of a menu node (its record)
} // namespace TArvorePermissoesRole

// The three pictures of a check tree.
enum TImagemArvore : int {
    imgConcedido = 0, // granted (menu parent: some sub-entries granted)
    imgNaoConcedido = 1,
    imgCompleto = 2, // action tree: category; menu tree: every sub-entry granted
};

inline const QString kTagCategoria = QStringLiteral("Category");
inline const QString kEstiloItem = QStringLiteral("TreeViewItemCustom");
// Dynamic property of a QAction naming its category in the action tree.
inline constexpr char kPropriedadeCategoria[] = "Category";

// One record per node of the menu check tree, in the tree's global order.
struct TTreeMenu
{
    bool Selected = false;
    bool SubMenuItem = false;
    QString MenuName;
};

class iModelControleAcessoMenu;
class iModelControleAcessoAction;
class iModelControleAcesso;
using iModelControleAcessoMenuPtr = std::shared_ptr<iModelControleAcessoMenu>;
using iModelControleAcessoActionPtr = std::shared_ptr<iModelControleAcessoAction>;
using iModelControleAcessoPtr = std::shared_ptr<iModelControleAcesso>;

// Permissions of the main window's menu bar: applying them, and the menu check tree.
// Widgets and trees are not owned; applying and tree work run on the UI thread.
class iModelControleAcessoMenu
{
public:
    virtual ~iModelControleAcessoMenu() = default;
    virtual iModelControleAcessoMenuPtr AplicarPermissoes() = 0;
    virtual iModelControleAcessoMenuPtr CarregarPermissoesMenu() = 0;
    virtual iModelControleAcessoMenuPtr ConstroirArvoreMenu() = 0;
    virtual iModelControleAcessoMenuPtr ExpandeArvoreMenu() = 0;
    virtual iModelControleAcessoMenuPtr IdUsuario(const QString& AValue) = 0;
    virtual iModelControleAcessoMenuPtr MainMenu(QMenuBar* AValue) = 0;
    virtual iModelControleAcessoMenuPtr SalvarPermissoes() = 0;
    virtual void SelecionaItem() = 0;
    // The tree's nodes and the selection whose current node SelecionaItem toggles.
    virtual iModelControleAcessoMenuPtr TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                                         QItemSelectionModel* ASelecao = nullptr) = 0;

    // The records, in the tree's global order (for screens and tests).
    virtual QList<TTreeMenu> Records() const = 0;
    // Rows read beforehand (LerPermissoes of the facade) instead of asking the server again.
    virtual iModelControleAcessoMenuPtr Acessos(const QStringList& AValue) = 0;
    // The names the tree grants, in its order (what SalvarPermissoes writes).
    virtual QStringList Concedidos() const = 0;
};

// Permissions of the main window's action list: applying them, and the action check tree.
class iModelControleAcessoAction
{
public:
    virtual ~iModelControleAcessoAction() = default;
    virtual iModelControleAcessoActionPtr ActionList(const QList<QAction*>& AValue) = 0;
    virtual iModelControleAcessoActionPtr AplicarPermissoes() = 0;
    virtual iModelControleAcessoActionPtr ConstroirArvoreActionList() = 0;
    virtual iModelControleAcessoActionPtr CarregarPermissoesActionList() = 0;
    virtual iModelControleAcessoActionPtr ExpandeArvoreActionList() = 0;
    virtual iModelControleAcessoActionPtr IdUsuario(const QString& AValue) = 0;
    virtual void SelecionaItem() = 0;
    virtual iModelControleAcessoActionPtr SalvarPermissoes() = 0;
    virtual iModelControleAcessoActionPtr TreeViewActionList(TModelControleAcessoArvore* AValue,
                                                             QItemSelectionModel* ASelecao = nullptr) = 0;

    virtual iModelControleAcessoActionPtr Acessos(const QStringList& AValue) = 0;
    // The names the tree grants, in its order (what SalvarPermissoes writes).
    virtual QStringList Concedidos() const = 0;
};

// The access-control facade the login flow and the permission screen use. It walks the main
// window's menus and actions; which permissions a user has is read and written by the model
// (model::TModelControleAcessoPermissoes).
class iModelControleAcesso
{
public:
    virtual ~iModelControleAcesso() = default;
    virtual iModelControleAcessoPtr ActionList(const QList<QAction*>& AValue) = 0;
    virtual iModelControleAcessoPtr AplicarPermissoesActionList() = 0;
    virtual iModelControleAcessoPtr AplicarPermissoesMainMenu() = 0;
    // The main menu's, then the action list's (UI thread).
    virtual iModelControleAcessoPtr AplicarPermissoes() = 0;
    virtual iModelControleAcessoPtr CarregarPermissoesMainMenu() = 0;
    virtual iModelControleAcessoPtr CarregarPermissoesActionList() = 0;
    virtual iModelControleAcessoPtr DeletarAllPermissoes() = 0;
    virtual iModelControleAcessoPtr IdUsuario(const QString& AValue) = 0;
    virtual iModelControleAcessoPtr MainMenu(QMenuBar* AValue) = 0;
    virtual void SelecionaItemMainMenu() = 0;
    virtual void SelecionaItemActionList() = 0;
    virtual iModelControleAcessoPtr SalvarPermissoesMainMenu() = 0;
    virtual iModelControleAcessoPtr SalvarPermissoesActionList() = 0;
    virtual iModelControleAcessoPtr TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                                     QItemSelectionModel* ASelecao = nullptr) = 0;
    virtual iModelControleAcessoPtr TreeViewActionList(TModelControleAcessoArvore* AValue,
                                                       QItemSelectionModel* ASelecao = nullptr) = 0;

    // Reads the user's rows without touching any widget (safe on a worker thread); the next
    // AplicarPermissoes* for the same user use them instead of asking the server again.
    virtual iModelControleAcessoPtr LerPermissoes() = 0;
    // Deletes every row of the user and inserts the granted actions, then the granted menu
    // entries, all in one transaction: a failure part-way leaves the stored rows as they were.
    virtual iModelControleAcessoPtr SalvarPermissoes() = 0;
};

} // namespace tervalis::controllers
