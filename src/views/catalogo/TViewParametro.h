/*
 * Declares the parameter catalogue screen, which is configured wholly in its constructor.
 */
#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewParametro final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewParametro(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
