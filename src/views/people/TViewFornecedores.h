#pragma once

#include "views/people/TViewCadastroPessoa.h"

namespace tervalis::views {

// Suppliers: company, address and the status box.
class TViewFornecedores final : public TViewCadastroPessoa
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewFornecedores";
    static constexpr auto kUnitName = "Tervalis.View.Fornecedores";

    explicit TViewFornecedores(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
