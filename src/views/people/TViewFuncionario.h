#pragma once

#include "views/people/TViewCadastroPessoa.h"

namespace tervalis::views {

// Employees: a new one starts inactive; every save stamps DATA_CADASTRO.
class TViewFuncionario final : public TViewCadastroPessoa
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewFuncionario";
    static constexpr auto kUnitName = "Tervalis.View.Funcionario";

    explicit TViewFuncionario(QWidget* aParent = nullptr);

protected:
    void PreencherCampos() override;
};

} // namespace tervalis::views
