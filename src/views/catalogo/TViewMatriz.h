/*
 * Declares the Matriz catalogue screen; its constructor does all of the setup.
 */
#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewMatriz final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewMatriz(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
