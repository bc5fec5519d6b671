/*
 * Declares the considerations catalogue screen, which is set up entirely in its constructor.
 */
#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewConsideracao final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewConsideracao(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
