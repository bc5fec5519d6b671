#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

// Banks are found by name or by their exact COMPE code.
class TViewBancos final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewBancos(QWidget* aParent = nullptr);

protected:
    void ParametrosPesquisa() override;
};

} // namespace tervalis::views
