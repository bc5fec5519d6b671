/*
 * Gives menu-less QActions their per-user grants: AplicarPermissoes enables and shows only the
 * actions whose object names appear in the user's permission rows. For the editing screen it
 * builds a tree of the actions grouped by their category property and marks each leaf granted or
 * not from the stored rows. It also lets the user toggle the current leaf and collects the granted
 * names for saving. Actions are held through QPointer, so any deleted since ActionList was called
 * are skipped.
 */
#include "controllers/access/TModelControleAcessoAction.h"

#include "controllers/access/TModelControleAcessoArvore.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>

#include <optional>

namespace tervalis::controllers {

iModelControleAcessoActionPtr TModelControleAcessoAction::NewInstancy()
{
    return std::shared_ptr<TModelControleAcessoAction>(new TModelControleAcessoAction());
}

iModelControleAcessoActionPtr TModelControleAcessoAction::ActionList(const QList<QAction*>& AValue)
{
    // Each action is wrapped in a QPointer here, which is what lets the later loops notice deleted
    // ones.
    FActionList.clear();
    for (QAction* a : AValue)
        FActionList.append(a);
    return shared_from_this();
}

iModelControleAcessoActionPtr TModelControleAcessoAction::IdUsuario(const QString& AValue)
{
    FIdUsuario = AValue;
    return shared_from_this();
}

iModelControleAcessoActionPtr
TModelControleAcessoAction::TreeViewActionList(TModelControleAcessoArvore* AValue,
                                               QItemSelectionModel* ASelecao)
{
    FTreeViewActionList = AValue;
    FSelecao = ASelecao;
    return shared_from_this();
}

iModelControleAcessoActionPtr TModelControleAcessoAction::Acessos(const QStringList& AValue)
{
    FAcessosLidos.Acessos = AValue;
    FAcessosLidos.IdUsuario = FIdUsuario;
    return shared_from_this();
}

iModelControleAcessoActionPtr TModelControleAcessoAction::AplicarPermissoes()
{
    // Uses the list handed in through Acessos when Tomar yields one for this user; otherwise the
    // rows are read through FQuery.
    std::optional<QStringList> lidos = FAcessosLidos.Tomar(FIdUsuario);
    const QStringList l =
        lidos ? *lidos : model::TModelControleAcessoPermissoes::Ler(FQuery, kSqlSelect, FIdUsuario);
    // A set gives a quick lookup by object name; with no rows every action is hidden and disabled.
    const QSet<QString> acessos(l.begin(), l.end());
    for (const QPointer<QAction>& action : std::as_const(FActionList)) {
        if (!action)
            continue;
        const bool concedido = acessos.contains(action->objectName());
        action->setEnabled(concedido);
        action->setVisible(concedido);
    }
    return shared_from_this();
}

bool TModelControleAcessoAction::categoria(const QStandardItem* AItem)
{
    return AItem->data(TArvorePermissoesRole::Tag).toString() == kTagCategoria;
}

iModelControleAcessoActionPtr TModelControleAcessoAction::ConstroirArvoreActionList()
{
    if (!FTreeViewActionList)
        return shared_from_this();
    // The tree is emptied each time, so building twice does not duplicate nodes.
    FTreeViewActionList->removeRows(0, FTreeViewActionList->rowCount());
    FTempItem = nullptr;
    std::optional<QString> anterior;
    for (const QPointer<QAction>& action : std::as_const(FActionList)) {
        if (!action)
            continue;
        const QString cat = action->property(kPropriedadeCategoria).toString();
        // A category node opens only when the category differs from the previous action's, so list
        // order sets the grouping: categories A, A, B, A give three nodes A, B, A, the first with
        // two leaves. The first action always starts a group.
        if (!anterior || cat != *anterior) {
            anterior = cat;
            FTempItem = nullptr;
            // Actions without a category sit at the root.
            if (!cat.isEmpty()) {
                FTempItem = new QStandardItem(cat);
                FTempItem->setEditable(false);
                FTempItem->setData(cat, TArvorePermissoesRole::Nome);
                FTempItem->setData(imgCompleto, TArvorePermissoesRole::Imagem);
                FTempItem->setData(kTagCategoria, TArvorePermissoesRole::Tag);
                FTempItem->setData(kEstiloItem, TArvorePermissoesRole::Estilo);
                FTreeViewActionList->appendRow(FTempItem);
            }
        }
        // Ampersands mark mnemonics and are dropped for display; the node's name is the object
        // name, which is matched later against the permission rows.
        auto* item = new QStandardItem(QString(action->text()).remove(u'&'));
        item->setEditable(false);
        item->setData(action->objectName(), TArvorePermissoesRole::Nome);
        item->setData(imgNaoConcedido, TArvorePermissoesRole::Imagem);
        item->setData(kEstiloItem, TArvorePermissoesRole::Estilo);
        if (FTempItem)
            FTempItem->appendRow(item);
        else
            FTreeViewActionList->appendRow(item);
    }
    return shared_from_this();
}

iModelControleAcessoActionPtr TModelControleAcessoAction::CarregarPermissoesActionList()
{
    if (!FTreeViewActionList)
        return shared_from_this();
    const QStringList l = model::TModelControleAcessoPermissoes::Ler(FQuery, kSqlSelect, FIdUsuario);
    // With no rows every leaf keeps the not-granted image it was built with.
    if (l.isEmpty())
        return shared_from_this();
    const QSet<QString> acessos(l.begin(), l.end());
    // Category nodes keep their own image; only leaves are compared by name.
    for (QStandardItem* node : FTreeViewActionList->Nodes())
        if (!categoria(node))
            TModelControleAcessoArvore::Imagem(node, acessos.contains(TModelControleAcessoArvore::Nome(node))
                                                         ? imgConcedido
                                                         : imgNaoConcedido);
    return shared_from_this();
}

iModelControleAcessoActionPtr TModelControleAcessoAction::ExpandeArvoreActionList()
{
    if (FTreeViewActionList)
        FTreeViewActionList->Expandir();
    return shared_from_this();
}

void TModelControleAcessoAction::SelecionaItem()
{
    if (!FTreeViewActionList || !FSelecao)
        return;
    QStandardItem* item = FTreeViewActionList->itemFromIndex(FSelecao->currentIndex());
    if (!item || categoria(item))
        return;
    // Only the two grant images flip; an item with any other image is left as it is.
    const int img = TModelControleAcessoArvore::Imagem(item);
    if (img == imgConcedido)
        TModelControleAcessoArvore::Imagem(item, imgNaoConcedido);
    else if (img == imgNaoConcedido)
        TModelControleAcessoArvore::Imagem(item, imgConcedido);
}

// Read from the images, so it reflects the toggles made since the tree was loaded; empty when no
// tree is set.
QStringList TModelControleAcessoAction::Concedidos() const
{
    QStringList out;
    if (!FTreeViewActionList)
        return out;
    for (QStandardItem* node : FTreeViewActionList->Nodes())
        if (!categoria(node) && TModelControleAcessoArvore::Imagem(node) == imgConcedido)
            out.append(TModelControleAcessoArvore::Nome(node));
    return out;
}

iModelControleAcessoActionPtr TModelControleAcessoAction::SalvarPermissoes()
{
    // Adds rows through Acrescentar without removing the user's existing ones; nothing is written
    // when no tree is set.
    if (FTreeViewActionList)
        model::TModelControleAcessoPermissoes::Acrescentar(FIdUsuario, Concedidos());
    return shared_from_this();
}

} // namespace tervalis::controllers
