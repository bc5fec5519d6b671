/*
 * Declares the input builder behind iUtilsInputMensagem, holding title, description and the last
 * answer between calls.
 */
#pragma once

#include "views/input/iUtilsInputMensagem.h"

namespace tervalis::views {

class TUtilsInputMensagem final : public iUtilsInputMensagem,
                                  public std::enable_shared_from_this<TUtilsInputMensagem>
{
public:
    static constexpr auto kClassName = "TUtilsInputMensagem";
    static constexpr auto kUnitName = "Tervalis.Utils.InputMensagem";

    static iUtilsInputMensagemPtr New();

    iUtilsInputMensagemPtr Titulo(const QString& aTitulo) override;
    iUtilsInputMensagemPtr Descricao(const QString& aDescricao) override;
    QString GetResposta() override { return FResposta; }
    bool ShowInput() override;

private:
    // The private constructor leaves New as the only way in, so every instance is owned by a
    // shared_ptr, as shared_from_this requires.
    TUtilsInputMensagem() = default;

    QString FResposta;
    QString FTitulo;
    QString FDescricao;
};

} // namespace tervalis::views
