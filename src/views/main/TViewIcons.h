#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tervalis::views {

// The program's line icons, drawn from small SVG outlines in the given colour.
namespace TViewIcons {
QIcon Icon(const QString& AName, const QColor& AColor = QColor(0x37, 0x41, 0x51), int ASize = 48);
QPixmap Pixmap(const QString& AName, const QColor& AColor, int ASize);
} // namespace TViewIcons

} // namespace tervalis::views
