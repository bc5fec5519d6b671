/*
 * Declares the critical-analysis catalogue screen, whose setup lives entirely in its constructor.
 */
#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewAnalise final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewAnalise(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
