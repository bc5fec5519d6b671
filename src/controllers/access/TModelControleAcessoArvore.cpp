/*
 * Walks the permission tree in pre-order: Nodes lists every item under the invisible root, and
 * Node searches that list by name.
 */
#include "controllers/access/TModelControleAcessoArvore.h"

namespace tervalis::controllers {

namespace {
// Appends the item before recursing into its children, so a parent always precedes its sub-nodes.
void coletar(QStandardItem* AItem, QList<QStandardItem*>& AOut)
{
    AOut.append(AItem);
    for (int i = 0; i < AItem->rowCount(); ++i)
        coletar(AItem->child(i), AOut);
}
} // namespace

QList<QStandardItem*> TModelControleAcessoArvore::Nodes() const
{
    QList<QStandardItem*> out;
    QStandardItem* raiz = invisibleRootItem();
    for (int i = 0; i < raiz->rowCount(); ++i)
        coletar(raiz->child(i), out);
    return out;
}

QStandardItem* TModelControleAcessoArvore::Node(const QString& ANome) const
{
    for (QStandardItem* item : Nodes())
        if (Nome(item) == ANome)
            return item;
    return nullptr;
}

} // namespace tervalis::controllers
