/*
 * Builder for one search dialog. The setters only store settings and return the builder. Pesquisar
 * and Execute build a new TViewPesquisa, pass every stored setting to it, and run it modally. The
 * settings stay in the builder afterwards, so a second call shows a dialog with the same settings
 * unless they are chained again.
 */
#include "views/search/TUtilsPesquisa.h"

#include "views/search/TViewPesquisa.h"

#include <QApplication>

#include <memory>

namespace tervalis::views {

iUtilsPesquisaPtr TUtilsPesquisa::New()
{
    // The constructor is private, so the shared_ptr is built from new instead of make_shared.
    return std::shared_ptr<TUtilsPesquisa>(new TUtilsPesquisa());
}

iUtilsPesquisaPtr TUtilsPesquisa::IdPesquisa(const QString& AId)
{
    FIdPesquisa = AId;
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::TipoPesquisa(TTipoPesquisa aTipo)
{
    FTipo = aTipo;
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::ExecuteOnCloseInt(TExecuteOnCloseInt AInterface)
{
    FExecuteInterface = std::move(AInterface);
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::InterfaceInstace(iExecuteInterfacePtr AInterface)
{
    FInterfaceInstace = std::move(AInterface);
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::TituloPesquisa(const QString& aTitulo)
{
    FTitulo = aTitulo;
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::ParamStatus(TParamStatus aStatus, bool aValue)
{
    FStatus = aStatus;
    // The flag becomes the STATUS text, e.g. true → "1", false → "0".
    FParamStatus = aValue ? QStringLiteral("1") : QStringLiteral("0");
    return shared_from_this();
}

iUtilsPesquisaPtr TUtilsPesquisa::FactoryPesquisa(model::iModelPesquisaFactoryPtr AFactory)
{
    FFactoryPesquisa = std::move(AFactory);
    return shared_from_this();
}

void TUtilsPesquisa::Pesquisar()
{
    // With no active window the dialog opens without a parent.
    mostrar(QApplication::activeWindow());
}

void TUtilsPesquisa::Execute(QWidget* AParent, TTipoPesquisa aTipo, TExecuteOnCloseInt ACallback)
{
    // Only the kind and the callback are replaced. The title, status, id and factory keep earlier
    // values.
    FTipo = aTipo;
    FExecuteInterface = std::move(ACallback);
    mostrar(AParent);
}

void TUtilsPesquisa::mostrar(QWidget* AParent)
{
    // A callback without a holder would have nowhere to receive the row.
    if (FExecuteInterface && !FInterfaceInstace)
        FInterfaceInstace = TExecuteInterface::New();
    // The dialog lives for this one search; a parent only places it over the caller's window.
    auto view = std::make_unique<TViewPesquisa>(AParent ? AParent->window() : nullptr);
    // The factory is set before the kind because the dialog's TipoPesquisa builds its search from
    // the factory it holds at that moment. A null factory leaves the dialog's own.
    view->FactoryPesquisa(FFactoryPesquisa);
    view->TipoPesquisa(FTipo);
    view->Titulo(FTitulo);
    view->ParamStatus(FStatus, FParamStatus);
    view->ExecuteOnCloseInt(FExecuteInterface);
    view->InterfaceInstace(FInterfaceInstace);
    view->IdPesquisa(FIdPesquisa);
    // Blocks until the dialog closes. The unique_ptr then deletes the dialog.
    view->exec();
}

} // namespace tervalis::views
