/*
 * Provides the permission tree widget: a QTreeView over a TModelControleAcessoArvore that it
 * creates and parents to itself. A delegate reads each node's Imagem role value and shows it as
 * one of three 16×16 check-box pictures. The pictures are painted once and kept in a static cache.
 * The constructor connects the model's ExpandirTudo signal to expandAll, so the model can open
 * every branch.
 */
#include "views/access/TViewArvorePermissoes.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace tervalis::views {

namespace {

// Paints every picture on the same outlined white box. The image index then adds a green tick, a
// filled blue square, or nothing.
QPixmap desenhar(int AIndice)
{
    QPixmap pm(16, 16);
    // QPixmap contents are uninitialised, so a transparent fill is needed to let the row
    // background show around the box.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.2));
    p.setBrush(Qt::white);
    // The box spans 1.5 to 14.5. The 1.2-wide pen reaches 0.6 beyond that on each side, giving 0.9
    // to 15.1, so the outline stays inside the 16-pixel pixmap.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    switch (AIndice) {
    case controllers::imgConcedido: { // a tick
        p.setPen(QPen(QColor(0x1b, 0x7f, 0x3a), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{4, 8.5}, {7, 11.5}, {12, 4.5}};
        p.drawPolyline(tick, 3);
        break;
    }
    case controllers::imgCompleto: // filled
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1b, 0x5f, 0xaa));
        p.drawRect(QRectF(4, 4, 8, 8));
        break;
    default: // empty box: not granted
        break;
    }
    return pm;
}

// Shows the node's picture from its image index.
class DelegateImagem final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        const QVariant img = AIndex.data(controllers::TArvorePermissoesRole::Imagem);
        // A node with no Imagem value keeps the default decoration the base class set.
        if (img.isValid()) {
            AOption->features |= QStyleOptionViewItem::HasDecoration;
            AOption->icon = TViewArvorePermissoes::Imagem(img.toInt());
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // Every row is forced to 25 pixels whatever the font, which matches the
        // setUniformRowHeights call in the constructor.
        s.setHeight(TViewArvorePermissoes::kAlturaItem);
        return s;
    }
};

} // namespace

QIcon TViewArvorePermissoes::Imagem(int AIndice)
{
    // The array is a function-local static, so the three pictures are drawn on the first call and
    // reused after that.
    static const QIcon icones[] = {QIcon(desenhar(0)), QIcon(desenhar(1)), QIcon(desenhar(2))};
    // Any index outside 0 to 2 yields a null QIcon. For example, Imagem(3) and Imagem(-1) show no
    // picture.
    return (AIndice >= 0 && AIndice <= 2) ? icones[AIndice] : QIcon();
}

TViewArvorePermissoes::TViewArvorePermissoes(const QString& ATitulo, QWidget* AParent)
    : QTreeView(AParent), FArvore(new controllers::TModelControleAcessoArvore(this))
{
    FArvore->setHorizontalHeaderLabels({ATitulo});
    setModel(FArvore);
    setItemDelegate(new DelegateImagem(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // An empty title hides the header entirely.
    setHeaderHidden(ATitulo.isEmpty());
    header()->setStretchLastSection(true);
    connect(FArvore, &controllers::TModelControleAcessoArvore::ExpandirTudo, this, &QTreeView::expandAll);
}

} // namespace tervalis::views
