#pragma once

#include "controllers/access/TModelControleAcessoArvore.h"

#include <QIcon>
#include <QTreeView>

namespace tervalis::views {

// A permission check tree: the nodes the access-control models fill, shown with the three
// pictures (granted, not granted, complete/category). Hand Arvore() and selectionModel() to
// TreeViewMainMenu / TreeViewActionList, and call SelecionaItem* on doubleClicked.
class TViewArvorePermissoes final : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int kAlturaItem = 25;

    explicit TViewArvorePermissoes(const QString& ATitulo = QString(), QWidget* AParent = nullptr);

    controllers::TModelControleAcessoArvore* Arvore() const { return FArvore; }
    // The picture of an image index (0 granted, 1 not granted, 2 complete/category).
    static QIcon Imagem(int AIndice);

private:
    controllers::TModelControleAcessoArvore* FArvore;
};

} // namespace tervalis::views
