#pragma once

#include <QString>

class QApplication;

namespace tervalis::views {

// The look of the program: Fusion with one style sheet for every window.
namespace TViewStyle {
QString StyleSheet();
void Apply(QApplication& AApp);
} // namespace TViewStyle

} // namespace tervalis::views
