#pragma once

#include <QIcon>

namespace tervalis::views {

// Two small state images: done (a green check in a circle) and pending (an empty amber circle).
// Used for a point already filled and for a piece already back.
QIcon IconeSituacao(bool AFeito);

} // namespace tervalis::views
