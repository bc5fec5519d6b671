/*
 * Draws each list row as a rounded card, with an optional icon on the left and one text line per
 * entry of FLinhas. Textos resolves each line in one of two ways: a plain field name, or a pattern
 * whose {FIELD} parts are replaced. valor reads field text from the DataSetModel column that
 * matches the field's role. Icone looks up one field's raw value in FIcones. sizeHint and paint
 * share fonteLinha and the spacing constants, so the measured height follows the drawn text. Under
 * any other model, every field reads as empty.
 */
#include "views/template/TLinkListViewPadrao.h"

#include "data/DataSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace tervalis::views {

namespace {
// Inner margin of the card, in pixels.
constexpr int kMargem = 12;
// Side of the square the icon is drawn in.
constexpr int kIcone = 28;
// Vertical gap between two text lines.
constexpr int kEspaco = 3;

QFont fonteLinha(const QFont& aBase, int aLinha)
{
    QFont f = aBase;
    if (aLinha == 0) {
        f.setPointSizeF(aBase.pointSizeF() + 1);
        f.setWeight(QFont::DemiBold);
    } else {
        f.setPointSizeF(std::max(7.0, aBase.pointSizeF() - 1));
    }
    return f;
}
} // namespace

TLinkListViewPadrao::TLinkListViewPadrao(QObject* aParent) : QStyledItemDelegate(aParent) {}

void TLinkListViewPadrao::IconePorValor(const QString& aCampo, const QHash<QString, QIcon>& aIcones,
                                        const QIcon& aPadrao)
{
    FCampoIcone = aCampo;
    FIcones = aIcones;
    FIconePadrao = aPadrao;
}

// Maps the field to its role and then to a column (role minus FirstFieldRole) of the same row.
// Returns empty text when the model is not a DataSetModel or the field is unknown (negative role).
QString TLinkListViewPadrao::valor(const QModelIndex& aIndex, const QString& aCampo) const
{
    const auto* model = qobject_cast<const data::DataSetModel*>(aIndex.model());
    if (!model)
        return {};
    const int role = model->RoleOf(aCampo);
    if (role < 0)
        return {};
    // The column's display text carries the field's display format (money, dates).
    return model->index(aIndex.row(), role - data::DataSetModel::FirstFieldRole)
        .data(Qt::DisplayRole)
        .toString();
}

QStringList TLinkListViewPadrao::Textos(const QModelIndex& aIndex) const
{
    // Compiled once for every call. Only names made of letters, digits and underscores match, so
    // other braces stay as literal text.
    static const QRegularExpression campo(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QStringList out;
    for (const QString& linha : FLinhas) {
        // A line with no brace is taken whole as a field name, e.g. "DESCRICAO".
        if (!linha.contains(u'{')) {
            out << valor(aIndex, linha);
            continue;
        }
        QString texto;
        qsizetype desde = 0;
        // Copies the text between matches and appends each field's value. Example: "Código:
        // {CODIGO}" with CODIGO showing 42 gives "Código: " + "42"; desde then moves past the
        // closing brace, and the empty rest is appended after the loop.
        for (auto it = campo.globalMatch(linha); it.hasNext();) {
            const auto m = it.next();
            texto += linha.mid(desde, m.capturedStart() - desde) + valor(aIndex, m.captured(1));
            desde = m.capturedEnd();
        }
        out << texto + linha.mid(desde);
    }
    return out;
}

QIcon TLinkListViewPadrao::Icone(const QModelIndex& aIndex) const
{
    // With no icon field set, the result is a null icon, and paint then starts the text where the
    // icon would be.
    if (FCampoIcone.isEmpty())
        return {};
    const auto* model = qobject_cast<const data::DataSetModel*>(aIndex.model());
    const int role = model ? model->RoleOf(FCampoIcone) : -1;
    // Unlike valor, this reads the role's raw data, not the formatted display text. Values not in
    // FIcones fall back to FIconePadrao.
    const QString v = role < 0 ? QString() : aIndex.data(role).toString();
    return FIcones.value(v, FIconePadrao);
}

QSize TLinkListViewPadrao::sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex&) const
{
    // Adds both margins, each line's font height, and kEspaco between lines. At least one line is
    // counted even when FLinhas is empty, and the result is never below the icon plus margins.
    // Example: 24 + 17 + (15 + 3) + (15 + 3) = 77 for three lines.
    int altura = 2 * kMargem;
    for (int i = 0; i < std::max<qsizetype>(1, FLinhas.size()); ++i)
        altura += QFontMetrics(fonteLinha(aOption.font, i)).height() + (i ? kEspaco : 0);
    return {200, std::max(altura, kIcone + 2 * kMargem)};
}

void TLinkListViewPadrao::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                const QModelIndex& aIndex) const
{
    // The painter state is saved and restored, so the font, pen and antialiasing set here do not
    // leak into other items.
    aPainter->save();
    aPainter->setRenderHint(QPainter::Antialiasing);
    // Inset by 6 px horizontally and 3 px vertically, which leaves a gap between neighbouring
    // cards.
    const QRectF cartao = QRectF(aOption.rect).adjusted(6, 3, -6, -3);
    const bool selecionado = aOption.state & QStyle::State_Selected;
    const bool sobre = aOption.state & QStyle::State_MouseOver;
    QPainterPath caminho;
    caminho.addRoundedRect(cartao, 10, 10);
    // Selected, hovered and plain cards each get their own fill. Hover only arrives when the view
    // tracks the mouse.
    aPainter->fillPath(caminho, selecionado ? QColor(0xcc, 0xfb, 0xf1)
                                            : (sobre ? QColor(0xf8, 0xfa, 0xfc) : QColor(Qt::white)));
    aPainter->setPen(QPen(selecionado ? QColor(0x14, 0xb8, 0xa6) : QColor(0xe2, 0xe8, 0xf0), 1));
    aPainter->drawPath(caminho);
    // A selected card also gets a 4 px bar along its left edge, 8 px short of the top and bottom.
    if (selecionado) {
        QPainterPath barra;
        barra.addRoundedRect(QRectF(cartao.left(), cartao.top() + 8, 4, cartao.height() - 16), 2, 2);
        aPainter->fillPath(barra, QColor(0x0f, 0x76, 0x6e));
    }

    // Starts 4 px past the margin, so the selection bar never touches the icon or the text.
    int x = int(cartao.left()) + kMargem + 4;
    const QIcon icone = Icone(aIndex);
    if (!icone.isNull()) {
        const QRect alvo(x, int(cartao.center().y()) - kIcone / 2, kIcone, kIcone);
        icone.paint(aPainter, alvo);
        x += kIcone + kMargem;
    }
    const QStringList textos = Textos(aIndex);
    // Lines are stacked from just above the top margin, each one advancing by its own font height
    // plus kEspaco.
    int y = int(cartao.top()) + kMargem - 3;
    // The width left after the icon. elidedText cuts longer values with an ellipsis instead of
    // letting them overflow the card.
    const int largura = int(cartao.right()) - kMargem - x;
    for (int i = 0; i < textos.size(); ++i) {
        const QFont f = fonteLinha(aOption.font, i);
        const QFontMetrics fm(f);
        aPainter->setFont(f);
        aPainter->setPen(i == 0 ? QColor(0x0f, 0x17, 0x2a) : QColor(0x64, 0x74, 0x8b));
        aPainter->drawText(QRect(x, y, largura, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           fm.elidedText(textos.at(i), Qt::ElideRight, largura));
        y += fm.height() + kEspaco;
    }
    aPainter->restore();
}

} // namespace tervalis::views
