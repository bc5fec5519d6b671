#pragma once

#include "views/people/TViewCadastroPessoa.h"

namespace tervalis::views {

// Engineers: name, phone, e-mail and notes.
class TViewEngenheiro final : public TViewCadastroPessoa
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewEngenheiro";
    static constexpr auto kUnitName = "Tervalis.View.Engenheiro";

    explicit TViewEngenheiro(QWidget* aParent = nullptr);
};

} // namespace tervalis::views
