#pragma once

#include "controllers/access/iModelControleAcesso.h"

#include <QStandardItemModel>

namespace tervalis::controllers {

// The nodes of a permission check tree. Views show it; the access-control models fill and toggle it
// and ask the views, through ExpandirTudo, to open every node.
class TModelControleAcessoArvore final : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit TModelControleAcessoArvore(QObject* AParent = nullptr) : QStandardItemModel(AParent) {}

    void Expandir() { Q_EMIT ExpandirTudo(); }

    // Every node, depth first, parents before their sub-nodes.
    QList<QStandardItem*> Nodes() const;
    // The node of a name (first in depth-first order), or null.
    QStandardItem* Node(const QString& ANome) const;

    static QString Nome(const QStandardItem* AItem)
    {
        return AItem->data(TArvorePermissoesRole::Nome).toString();
    }
    static int Imagem(const QStandardItem* AItem)
    {
        return AItem->data(TArvorePermissoesRole::Imagem).toInt();
    }
    static void Imagem(QStandardItem* AItem, int AValue)
    {
        AItem->setData(AValue, TArvorePermissoesRole::Imagem);
    }

Q_SIGNALS:
    void ExpandirTudo();
};

} // namespace tervalis::controllers
