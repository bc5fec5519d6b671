/*
 * Builder for one typed answer: Titulo and Descricao store text and return the same object for
 * chaining, and ShowInput opens a modal TViewInput with them and keeps what was typed for
 * GetResposta.
 */
#include "views/input/TUtilsInputMensagem.h"

#include "views/input/TViewInput.h"

#include <QApplication>

namespace tervalis::views {

iUtilsInputMensagemPtr TUtilsInputMensagem::New()
{
    return std::shared_ptr<TUtilsInputMensagem>(new TUtilsInputMensagem());
}

iUtilsInputMensagemPtr TUtilsInputMensagem::Titulo(const QString& aTitulo)
{
    FTitulo = aTitulo;
    return shared_from_this();
}

iUtilsInputMensagemPtr TUtilsInputMensagem::Descricao(const QString& aDescricao)
{
    FDescricao = aDescricao;
    return shared_from_this();
}

bool TUtilsInputMensagem::ShowInput()
{
    // Centred over the window the user is working in.
    QWidget* principal = QApplication::activeWindow();
    TViewInput view(principal);
    view.Titulo(FTitulo);
    view.Descricao(FDescricao);
    const bool ok = view.exec() == QDialog::Accepted;
    // The answer is kept even when the dialog was cancelled.
    FResposta = view.Resposta();
    return ok;
}

} // namespace tervalis::views
