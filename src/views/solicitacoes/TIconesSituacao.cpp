/*
 * Paints a 48-pixel square icon on a transparent pixmap. The icon is a ring in the state's colour,
 * and when done it is filled and topped with a white check stroke.
 */
#include "views/solicitacoes/TIconesSituacao.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tervalis::views {

QIcon IconeSituacao(bool AFeito)
{
    constexpr int kLado = 48;
    QPixmap pix(kLado, kLado);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = AFeito ? QColor(0x0f, 0x76, 0x6e) : QColor(0xd9, 0x77, 0x06);
    p.setPen(QPen(cor, 4));
    p.setBrush(AFeito ? cor : Qt::transparent);
    // The 4-pixel inset keeps the 4-wide pen inside the square: the ellipse spans 4 to 44, and
    // half the pen reaches 2 to 46.
    p.drawEllipse(QRectF(4, 4, kLado - 8, kLado - 8));
    if (AFeito) {
        QPainterPath marca;
        marca.moveTo(14, 25);
        marca.lineTo(21, 32);
        marca.lineTo(34, 17);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(marca);
    }
    return QIcon(pix);
}

} // namespace tervalis::views
