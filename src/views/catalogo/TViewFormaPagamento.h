/*
 * Declares the payment-method catalogue screen; its constructor holds all of its setup.
 */
#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewFormaPagamento final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewFormaPagamento(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
