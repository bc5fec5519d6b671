/*
 * Gives the main menu's entries their per-user grants and edits them in a tree. AplicarPermissoes
 * enables and shows each entry of the bar and of the window's pop-up menus whose name is among the
 * user's rows. ConstroirArvoreMenu mirrors the bar into the tree and gives each node an index into
 * FListaRecordsMenu. The records, not the images, hold the Selected flag that Concedidos saves.
 * Marking and toggling keep parents in step with their children through recalcular, so a parent is
 * selected whenever any sub-entry is.
 */
#include "controllers/access/TModelControleAcessoMenu.h"

#include "controllers/access/TModelControleAcessoArvore.h"
#include "controllers/access/TModelControleAcessoWidgets.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>

#include <functional>

namespace tervalis::controllers {

namespace {
QString semAtalho(QString AText)
{
    return AText.remove(u'&');
}
} // namespace

iModelControleAcessoMenuPtr TModelControleAcessoMenu::NewInstancy()
{
    return std::shared_ptr<TModelControleAcessoMenu>(new TModelControleAcessoMenu());
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::IdUsuario(const QString& AValue)
{
    FIdUsuario = AValue;
    return shared_from_this();
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::MainMenu(QMenuBar* AValue)
{
    FMainMenu = AValue;
    // Kept beside the raw pointer so that mainMenu can tell when the bar has been destroyed.
    FMainMenuVivo = ObjetoMenuBar(AValue);
    return shared_from_this();
}

QMenuBar* TModelControleAcessoMenu::mainMenu() const
{
    // Null once the bar is gone; the entry functions return an empty list on null, so their
    // callers then do nothing.
    return FMainMenuVivo ? FMainMenu : nullptr;
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::TreeViewMainMenu(TModelControleAcessoArvore* AValue,
                                                                       QItemSelectionModel* ASelecao)
{
    FTreeViewMainMenu = AValue;
    FSelecao = ASelecao;
    return shared_from_this();
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::Acessos(const QStringList& AValue)
{
    FAcessosLidos.Acessos = AValue;
    FAcessosLidos.IdUsuario = FIdUsuario;
    return shared_from_this();
}

QStringList TModelControleAcessoMenu::lerAcessos()
{
    return model::TModelControleAcessoPermissoes::Ler(FQuery, kSqlSelect, FIdUsuario);
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::AplicarPermissoes()
{
    // Uses the list from Acessos when Tomar yields one for this user, else reads the rows.
    std::optional<QStringList> lidos = FAcessosLidos.Tomar(FIdUsuario);
    const QSet<QString> acessos = [&] {
        const QStringList l = lidos ? *lidos : lerAcessos();
        return QSet<QString>(l.begin(), l.end());
    }();
    // Without any row every entry is hidden, which is the same rule: no entry has a row.
    for (const TMenuEntry& e : EntradasMenuJanela(mainMenu())) {
        // The name is the action's object name or, when that is empty, its sub-menu's.
        const bool concedido = acessos.contains(e.Name);
        e.Action->setEnabled(concedido);
        e.Action->setVisible(concedido);
    }
    return shared_from_this();
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::ConstroirArvoreMenu()
{
    if (!FTreeViewMainMenu)
        return shared_from_this();
    // The nodes and their records are rebuilt together so that each node's index stays valid.
    FTreeViewMainMenu->removeRows(0, FTreeViewMainMenu->rowCount());
    FListaRecordsMenu.clear();

    std::function<void(const QList<TMenuEntry>&, QStandardItem*)> construir =
        [&](const QList<TMenuEntry>& AEntradas, QStandardItem* APai) {
            for (const TMenuEntry& e : AEntradas) {
                auto* item = new QStandardItem(semAtalho(e.Text));
                item->setEditable(false);
                item->setData(e.Name, TArvorePermissoesRole::Nome);
                item->setData(imgNaoConcedido, TArvorePermissoesRole::Imagem);
                item->setData(kEstiloItem, TArvorePermissoesRole::Estilo);
                // The index is the record's position. Records are appended in the same pre-order
                // that Nodes lists, so nodes[i] maps to record i.
                item->setData(static_cast<int>(FListaRecordsMenu.size()), TArvorePermissoesRole::Indice);
                FListaRecordsMenu.append(TTreeMenu{false, e.SubMenu, e.Name});
                APai->appendRow(item);
                // Recursing after the parent is appended keeps the records in pre-order.
                construir(e.Children, item);
            }
        };
    construir(EntradasMenuBar(mainMenu()), FTreeViewMainMenu->invisibleRootItem());
    FTreeViewMainMenu->Expandir();
    return shared_from_this();
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::ExpandeArvoreMenu()
{
    if (FTreeViewMainMenu)
        FTreeViewMainMenu->Expandir();
    return shared_from_this();
}

TTreeMenu* TModelControleAcessoMenu::record(const QStandardItem* AItem)
{
    const int i = AItem->data(TArvorePermissoesRole::Indice).toInt();
    // Null for any index outside the record list.
    return (i >= 0 && i < FListaRecordsMenu.size()) ? &FListaRecordsMenu[i] : nullptr;
}

bool TModelControleAcessoMenu::temSubEntradas(const QStandardItem* AItem)
{
    return AItem->rowCount() > 0;
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::CarregarPermissoesMenu()
{
    if (!FTreeViewMainMenu)
        return shared_from_this();
    const QStringList l = lerAcessos();
    if (l.isEmpty())
        return shared_from_this();
    const QSet<QString> acessos(l.begin(), l.end());
    // Every node is marked from its own record: two entries with the same text (the "&Financeiro"
    // menu and the "Financeiro" sub-menu) keep their own grants.
    const QList<QStandardItem*> nodes = FTreeViewMainMenu->Nodes();
    // Every record is marked from its own name before any parent is recomputed.
    for (QStandardItem* node : nodes)
        if (TTreeMenu* r = record(node))
            definir(node, acessos.contains(r->MenuName));
    // Walking the pre-order list backwards reaches every child before its parent, so each parent
    // is recomputed from final child flags. For example, Financeiro with sub-entries X granted and
    // Y not ends up Selected with the granted image, even when it has no row of its own.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i)
        if (temSubEntradas(nodes[i]))
            recalcular(nodes[i]);
    return shared_from_this();
}

void TModelControleAcessoMenu::definir(QStandardItem* AItem, bool ASelected)
{
    if (TTreeMenu* r = record(AItem))
        r->Selected = ASelected;
    TModelControleAcessoArvore::Imagem(AItem, ASelected ? imgConcedido : imgNaoConcedido);
}

void TModelControleAcessoMenu::recalcular(QStandardItem* AItem)
{
    int marcados = 0;
    for (int i = 0; i < AItem->rowCount(); ++i)
        if (const TTreeMenu* r = record(AItem->child(i)); r && r->Selected)
            ++marcados;
    TTreeMenu* r = record(AItem);
    if (!r)
        return;
    // All children selected gives the full image. None selected gives not granted, overriding the
    // parent's own row. Every caller passes only nodes that have sub-entries.
    if (marcados == AItem->rowCount()) {
        r->Selected = true;
        TModelControleAcessoArvore::Imagem(AItem, imgCompleto);
    } else if (marcados == 0) {
        r->Selected = false;
        TModelControleAcessoArvore::Imagem(AItem, imgNaoConcedido);
    } else {
        // A parent with some sub-entries granted is itself granted, so that it shows.
        r->Selected = true;
        TModelControleAcessoArvore::Imagem(AItem, imgConcedido);
    }
}

void TModelControleAcessoMenu::recalcularAncestrais(QStandardItem* AItem)
{
    // Climbs to the top, since one leaf's change can change the state of every ancestor.
    for (QStandardItem* pai = AItem->parent(); pai; pai = pai->parent())
        recalcular(pai);
}

void TModelControleAcessoMenu::definirDescendentes(QStandardItem* AItem, bool ASelected)
{
    // Only leaves are set directly; each parent is recomputed from its children on the way back
    // up.
    if (!temSubEntradas(AItem)) {
        definir(AItem, ASelected);
        return;
    }
    for (int i = 0; i < AItem->rowCount(); ++i)
        definirDescendentes(AItem->child(i), ASelected);
    recalcular(AItem);
}

void TModelControleAcessoMenu::SelecionaItem()
{
    if (!FTreeViewMainMenu || !FSelecao)
        return;
    QStandardItem* item = FTreeViewMainMenu->itemFromIndex(FSelecao->currentIndex());
    if (!item)
        return;
    const TTreeMenu* r = record(item);
    if (!r)
        return;
    // The new state is the opposite of the record's flag, so clicking a partly granted parent,
    // which is Selected, clears all of its sub-entries.
    const bool novo = !r->Selected;
    if (temSubEntradas(item))
        definirDescendentes(item, novo);
    else
        definir(item, novo);
    recalcularAncestrais(item);
}

QStringList TModelControleAcessoMenu::Concedidos() const
{
    QStringList out;
    if (!FTreeViewMainMenu)
        return out;
    // Taken from the record flags, so parents shown with the full image are saved too; empty when
    // no tree is set.
    for (const TTreeMenu& r : FListaRecordsMenu)
        if (r.Selected)
            out.append(r.MenuName);
    return out;
}

iModelControleAcessoMenuPtr TModelControleAcessoMenu::SalvarPermissoes()
{
    // Adds rows through Acrescentar and keeps the existing ones; nothing is written without a
    // tree.
    if (FTreeViewMainMenu)
        model::TModelControleAcessoPermissoes::Acrescentar(FIdUsuario, Concedidos());
    return shared_from_this();
}

} // namespace tervalis::controllers
