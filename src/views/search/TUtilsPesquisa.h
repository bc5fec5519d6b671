#pragma once

#include "model/search/iModelPesquisa.h"
#include "views/search/TExecuteInterface.h"

class QWidget;

namespace tervalis::views {

using model::TParamStatus;
using model::TTipoPesquisa;

class iUtilsPesquisa;
using iUtilsPesquisaPtr = std::shared_ptr<iUtilsPesquisa>;

// Collects a caller's search settings and shows the search dialog.
class iUtilsPesquisa
{
public:
    virtual ~iUtilsPesquisa() = default;
    // Parent code (the client of the engineers search); sent as "Codigo" only without status filter.
    virtual iUtilsPesquisaPtr IdPesquisa(const QString& AId) = 0;
    virtual iUtilsPesquisaPtr TipoPesquisa(TTipoPesquisa aTipo) = 0;
    virtual iUtilsPesquisaPtr ExecuteOnCloseInt(TExecuteOnCloseInt AInterface) = 0;
    virtual iUtilsPesquisaPtr InterfaceInstace(iExecuteInterfacePtr AInterface) = 0;
    virtual iUtilsPesquisaPtr TituloPesquisa(const QString& aTitulo) = 0;
    // sAtivo filters by STATUS "1" (aValue) or "0"; sInativo does not filter by status.
    virtual iUtilsPesquisaPtr ParamStatus(TParamStatus aStatus, bool aValue) = 0;
    // Shows the dialog modally over the active window; returns when it is closed.
    virtual void Pesquisar() = 0;

    // One call for a lookup control: kind and callback, then the dialog over AParent. A holder is
    // made when none was given. The other settings keep what was chained before.
    virtual void Execute(QWidget* AParent, TTipoPesquisa aTipo, TExecuteOnCloseInt ACallback) = 0;
    // The search models the dialog uses; by default each dialog makes its own factory.
    virtual iUtilsPesquisaPtr FactoryPesquisa(model::iModelPesquisaFactoryPtr AFactory) = 0;
};

class TUtilsPesquisa final : public iUtilsPesquisa, public std::enable_shared_from_this<TUtilsPesquisa>
{
public:
    static iUtilsPesquisaPtr New();

    iUtilsPesquisaPtr IdPesquisa(const QString& AId) override;
    iUtilsPesquisaPtr TipoPesquisa(TTipoPesquisa aTipo) override;
    iUtilsPesquisaPtr ExecuteOnCloseInt(TExecuteOnCloseInt AInterface) override;
    iUtilsPesquisaPtr InterfaceInstace(iExecuteInterfacePtr AInterface) override;
    iUtilsPesquisaPtr TituloPesquisa(const QString& aTitulo) override;
    iUtilsPesquisaPtr ParamStatus(TParamStatus aStatus, bool aValue) override;
    void Pesquisar() override;
    void Execute(QWidget* AParent, TTipoPesquisa aTipo, TExecuteOnCloseInt ACallback) override;
    iUtilsPesquisaPtr FactoryPesquisa(model::iModelPesquisaFactoryPtr AFactory) override;

private:
    TUtilsPesquisa() = default;
    void mostrar(QWidget* AParent);

    TTipoPesquisa FTipo = TTipoPesquisa::PAnalise;
    TParamStatus FStatus = TParamStatus::sAtivo;
    QString FParamStatus;
    iExecuteInterfacePtr FInterfaceInstace;
    TExecuteOnCloseInt FExecuteInterface;
    QString FTitulo;
    QString FIdPesquisa;
    model::iModelPesquisaFactoryPtr FFactoryPesquisa;
};

} // namespace tervalis::views
