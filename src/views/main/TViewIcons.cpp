/*
 * Turns a name into an icon. A static table maps each name to the inner SVG elements of a 24 by 24
 * outline. Pixmap wraps those elements in an svg root with the requested stroke colour, renders it
 * through QSvgRenderer into a square transparent pixmap, and Icon wraps that pixmap in a QIcon. No
 * file or resource is read: every icon comes from the table.
 */
#include "views/main/TViewIcons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tervalis::views {

namespace {

// Built once, on the first call, as a function-local static, and shared by every later call. Names
// are matched exactly, so a misspelt or unknown name finds nothing.
const QHash<QString, QString>& outlines()
{
    static const QHash<QString, QString> shapes = {
        {QStringLiteral("menu"),
         QStringLiteral("<line x1='3' y1='6' x2='21' y2='6'/><line x1='3' y1='12' x2='21' y2='12'/>"
                        "<line x1='3' y1='18' x2='21' y2='18'/>")},
        {QStringLiteral("close"),
         QStringLiteral("<line x1='18' y1='6' x2='6' y2='18'/><line x1='6' y1='6' x2='18' y2='18'/>")},
        {QStringLiteral("settings"),
         QStringLiteral(
             "<circle cx='12' cy='12' r='3'/><path d='M12 2v3M12 19v3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M2 12h3"
             "M19 12h3M4.9 19.1L7 17M17 7l2.1-2.1'/>")},
        {QStringLiteral("logout"),
         QStringLiteral("<path d='M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4'/>"
                        "<polyline points='16 17 21 12 16 7'/><line x1='21' y1='12' x2='9' y2='12'/>")},
        {QStringLiteral("power"),
         QStringLiteral("<path d='M18.36 6.64a9 9 0 1 1-12.73 0'/><line x1='12' y1='2' x2='12' y2='12'/>")},
        {QStringLiteral("proposta"),
         QStringLiteral("<path d='M14 2H6a2 2 0 0 0-2 2v16a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V8z'/><polyline "
                        "points='14 2 14 8 20 8'/>"
                        "<line x1='16' y1='13' x2='8' y2='13'/><line x1='16' y1='17' x2='8' y2='17'/>")},
        {QStringLiteral("solicitacao"),
         QStringLiteral(
             "<path d='M16 4h2a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2h2'/>"
             "<rect x='8' y='2' width='8' height='4' rx='1'/><polyline points='9 14 11 16 15 12'/>")},
        {QStringLiteral("expedicao"),
         QStringLiteral(
             "<rect x='1' y='3' width='15' height='13'/><polygon points='16 8 20 8 23 11 23 16 16 16 16 8'/>"
             "<circle cx='5.5' cy='18.5' r='2.5'/><circle cx='18.5' cy='18.5' r='2.5'/>")},
        {QStringLiteral("faturamento"),
         QStringLiteral("<line x1='12' y1='1' x2='12' y2='23'/>"
                        "<path d='M17 5H9.5a3.5 3.5 0 0 0 0 7h5a3.5 3.5 0 0 1 0 7H6'/>")},
        {QStringLiteral("receber"),
         QStringLiteral("<circle cx='12' cy='12' r='10'/><polyline points='8 12 12 16 16 12'/>"
                        "<line x1='12' y1='8' x2='12' y2='16'/>")},
        {QStringLiteral("pagar"),
         QStringLiteral("<circle cx='12' cy='12' r='10'/><polyline points='16 12 12 8 8 12'/>"
                        "<line x1='12' y1='16' x2='12' y2='8'/>")},
        {QStringLiteral("download"),
         QStringLiteral("<path d='M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4'/>"
                        "<polyline points='7 10 12 15 17 10'/><line x1='12' y1='15' x2='12' y2='3'/>")},
        {QStringLiteral("user"),
         QStringLiteral(
             "<path d='M20 21v-2a4 4 0 0 0-4-4H8a4 4 0 0 0-4 4v2'/><circle cx='12' cy='7' r='4'/>")},
        {QStringLiteral("eye"),
         QStringLiteral(
             "<path d='M1 12s4-8 11-8 11 8 11 8-4 8-11 8-11-8-11-8z'/><circle cx='12' cy='12' r='3'/>")},
        {QStringLiteral("lock"),
         QStringLiteral(
             "<rect x='3' y='11' width='18' height='11' rx='2'/><path d='M7 11V7a5 5 0 0 1 10 0v4'/>")},
        {QStringLiteral("alert"),
         QStringLiteral("<circle cx='12' cy='12' r='10'/><line x1='12' y1='8' x2='12' y2='12'/>"
                        "<line x1='12' y1='16' x2='12.01' y2='16'/>")},
        {QStringLiteral("leaf"),
         QStringLiteral(
             "<path d='M11 20A7 7 0 0 1 9.8 6.1C15.5 5 17 4.48 19 2c1 2 2 4.18 2 8 0 5.5-4.78 10-10 10Z'/>"
             "<path d='M2 21c0-3 1.85-5.36 5.08-6'/>")},
    };
    return shapes;
}

} // namespace

// The outline's 24 by 24 viewBox is scaled to the whole ASize by ASize pixmap, so lines keep their
// proportion. With ASize 48, one unit is 2 pixels and the stroke width of 2 draws 4 pixels wide.
// An unknown AName puts an empty string inside the svg element, which yields a fully transparent
// pixmap rather than an error.
QPixmap TViewIcons::Pixmap(const QString& AName, const QColor& AColor, int ASize)
{
    // QColor::name() gives the #rrggbb form, so any alpha in AColor is dropped and the strokes are
    // always opaque. Both placeholders are filled in one arg call, so text in the outline can't be
    // taken for a placeholder.
    const QString svg =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' "
                       "stroke='%1' stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>%2</svg>")
            .arg(AColor.name(), outlines().value(AName));
    QSvgRenderer renderer(svg.toUtf8());
    QPixmap pixmap(ASize, ASize);
    // A new QPixmap's contents are undefined; filling it transparent first leaves only the strokes
    // visible around the icon.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Without antialiasing, the diagonal and curved strokes would show stepped edges at small
    // sizes.
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

// The QIcon gets a single pixmap drawn at ASize; any other size asked of the icon comes from that
// one image, not from redrawing the outline.
QIcon TViewIcons::Icon(const QString& AName, const QColor& AColor, int ASize)
{
    return QIcon(Pixmap(AName, AColor, ASize));
}

} // namespace tervalis::views
