#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewCondicaoPagamento final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewCondicaoPagamento(QWidget* aParent = nullptr);
    // Opens the search of active payment methods; the pick becomes the term's method.
    void PesquisarFormaPagamento();
};

} // namespace tervalis::views
