#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewPatrimonio final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewPatrimonio(QWidget* aParent = nullptr);
    // Opens the search of active employees; the pick becomes the responsible person.
    void PesquisarResponsavel();

protected:
    void Novo() override;
};

} // namespace tervalis::views
