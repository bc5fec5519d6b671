#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

// The general settings: the one record whose CODIGO is 1, opened from the list and edited.
class TViewConfiguracaoGerais final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewConfiguracaoGerais(QWidget* aParent = nullptr);

protected:
    void ParametrosPesquisa() override;
    void Salvar() override;
};

} // namespace tervalis::views
