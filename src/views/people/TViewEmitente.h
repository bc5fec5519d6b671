#pragma once

#include "views/people/TViewCadastroPessoa.h"

namespace tervalis::views {

// The laboratory's own company data: the existing record(s) are edited, none is added.
class TViewEmitente final : public TViewCadastroPessoa
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewEmitente";
    static constexpr auto kUnitName = "Tervalis.View.Emitente";

    explicit TViewEmitente(QWidget* aParent = nullptr);

protected:
    void ParametrosPesquisa() override;
};

} // namespace tervalis::views
