#pragma once

#include <QString>

#include <memory>

namespace tervalis::views {

class iUtilsInputMensagem;
using iUtilsInputMensagemPtr = std::shared_ptr<iUtilsInputMensagem>;

// A small prompt asking for one line of text (e.g. the description of a copy).
class iUtilsInputMensagem
{
public:
    virtual ~iUtilsInputMensagem() = default;
    virtual iUtilsInputMensagemPtr Titulo(const QString& aTitulo) = 0;
    virtual iUtilsInputMensagemPtr Descricao(const QString& aDescricao) = 0;
    // The text typed in the last accepted prompt, as typed.
    virtual QString GetResposta() = 0;
    // Modal; true when the user confirmed a text that is not blank.
    virtual bool ShowInput() = 0;
};

} // namespace tervalis::views
