/*
 * Declares the opener of one master's detail screens: the DetailKeys names and captions, an
 * interface with one open and one remove call per screen, and TControllerFormsByEvents. That class
 * maps each named call onto getView or removeView with its key. Makers are registered statically
 * and shared by all openers, while the open forms, the event publishers and the set of open keys
 * belong to each opener. Instances exist only in a shared_ptr (private constructor, New), so the
 * chained calls can return shared_from_this().
 */
#pragma once

#include "controllers/events/TControllerEventForms.h"
#include "controllers/iControllerGerenciadorForm.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

class QTabWidget;

namespace tervalis::controllers {

// The detail screens' keys.
namespace DetailKeys {
// Each value is used both as the maker registry key and as the lookup key for the page caption.
inline const QString ClienteEngenheiro = QStringLiteral("ClienteEngenheiro");
inline const QString ExpedicaoPatrimonio = QStringLiteral("ExpedicaoPatrimonio");
inline const QString Portaria = QStringLiteral("Portaria");
inline const QString PropostaConsideracao = QStringLiteral("PropostaConsideracao");
inline const QString PropostaParametros = QStringLiteral("PropostaParametros");
inline const QString PropostaPontoColeta = QStringLiteral("PropostaPontoColeta");
inline const QString SolicitacaoAnalise = QStringLiteral("SolicitacaoAnalise");
inline const QString SolicitacaoParametros = QStringLiteral("SolicitacaoParametros");
inline const QString SolicitacaoPontoColeta = QStringLiteral("SolicitacaoPontoColeta");
inline const QString UsuarioPermissao = QStringLiteral("UsuarioPermissao");

// Every key above, ten in all.
QStringList All();
// The page text of a detail screen's key.
QString Caption(const QString& AKey);
} // namespace DetailKeys

class iControllerFormsByEvents;
using iControllerFormsByEventsPtr = std::shared_ptr<iControllerFormsByEvents>;

// Opens and closes the detail screens of one master as pages of the master's TabControlMain.
class iControllerFormsByEvents
{
public:
    virtual ~iControllerFormsByEvents() = default;
    // Each GetView opens the screen under its key; it does nothing when no maker is registered for
    // that key.
    virtual iControllerFormsByEventsPtr GetViewUsuario() = 0;
    virtual iControllerFormsByEventsPtr GetViewSolicitacaoAnalise() = 0;
    virtual iControllerFormsByEventsPtr GetViewSolicitacaoPontoColeta() = 0;
    virtual iControllerFormsByEventsPtr GetViewSolicitacaoParametros() = 0;
    virtual iControllerFormsByEventsPtr GetViewPropostaConsideracao() = 0;
    virtual iControllerFormsByEventsPtr GetViewPropostaPontoColeta() = 0;
    virtual iControllerFormsByEventsPtr GetViewPropostaParametros() = 0;
    virtual iControllerFormsByEventsPtr GetViewExpedicao() = 0;
    virtual iControllerFormsByEventsPtr GetViewCliente() = 0;
    virtual iControllerFormsByEventsPtr GetViewPortaria() = 0;
    // This master's publishers, made on the first call and then kept.
    virtual iControllerEventFormsPtr GetEvent() = 0;
    // Each RemoveView unsubscribes the form from the bus, removes it from the manager and forgets
    // its key, even when the form was never opened.
    virtual iControllerFormsByEventsPtr RemoveViewUsuario() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewSolicitacaoAnalise() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewSolicitacaoPontoColeta() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewSolicitacaoParametros() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewPropostaConsideracao() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewPropostaPontoColeta() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewPropostaParametros() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewExpedicao() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewCliente() = 0;
    virtual iControllerFormsByEventsPtr RemoveViewPortaria() = 0;
};

class TControllerFormsByEvents final : public iControllerFormsByEvents,
                                       public std::enable_shared_from_this<TControllerFormsByEvents>
{
public:
    // AContainerParent is the master's TabControlMain.
    static iControllerFormsByEventsPtr New(QTabWidget* AContainerParent);
    // The master's details go with it: when the opener is released, and when the master's
    // container is destroyed first (its main-window tab closed, log-off).
    ~TControllerFormsByEvents() override;

    // Detail screens are built with their areas: each registers how its form is made under its
    // key. Opening a key nobody registered does nothing.
    static void RegisterForm(const QString& aKey, TFormClass aClass);
    // Removes only the maker; forms already open under the key stay open.
    static void UnregisterForm(const QString& aKey);
    static bool IsRegistered(const QString& aKey);

    // The named calls do not always match the key names: Usuario opens UsuarioPermissao, Expedicao
    // opens ExpedicaoPatrimonio and Cliente opens ClienteEngenheiro.
    iControllerFormsByEventsPtr GetViewUsuario() override { return getView(DetailKeys::UsuarioPermissao); }
    iControllerFormsByEventsPtr GetViewSolicitacaoAnalise() override
    {
        return getView(DetailKeys::SolicitacaoAnalise);
    }
    iControllerFormsByEventsPtr GetViewSolicitacaoPontoColeta() override
    {
        return getView(DetailKeys::SolicitacaoPontoColeta);
    }
    iControllerFormsByEventsPtr GetViewSolicitacaoParametros() override
    {
        return getView(DetailKeys::SolicitacaoParametros);
    }
    iControllerFormsByEventsPtr GetViewPropostaConsideracao() override
    {
        return getView(DetailKeys::PropostaConsideracao);
    }
    iControllerFormsByEventsPtr GetViewPropostaPontoColeta() override
    {
        return getView(DetailKeys::PropostaPontoColeta);
    }
    iControllerFormsByEventsPtr GetViewPropostaParametros() override
    {
        return getView(DetailKeys::PropostaParametros);
    }
    iControllerFormsByEventsPtr GetViewExpedicao() override
    {
        return getView(DetailKeys::ExpedicaoPatrimonio);
    }
    iControllerFormsByEventsPtr GetViewCliente() override { return getView(DetailKeys::ClienteEngenheiro); }
    iControllerFormsByEventsPtr GetViewPortaria() override { return getView(DetailKeys::Portaria); }
    iControllerEventFormsPtr GetEvent() override;
    iControllerFormsByEventsPtr RemoveViewUsuario() override
    {
        return removeView(DetailKeys::UsuarioPermissao);
    }
    iControllerFormsByEventsPtr RemoveViewSolicitacaoAnalise() override
    {
        return removeView(DetailKeys::SolicitacaoAnalise);
    }
    iControllerFormsByEventsPtr RemoveViewSolicitacaoPontoColeta() override
    {
        return removeView(DetailKeys::SolicitacaoPontoColeta);
    }
    iControllerFormsByEventsPtr RemoveViewSolicitacaoParametros() override
    {
        return removeView(DetailKeys::SolicitacaoParametros);
    }
    iControllerFormsByEventsPtr RemoveViewPropostaConsideracao() override
    {
        return removeView(DetailKeys::PropostaConsideracao);
    }
    iControllerFormsByEventsPtr RemoveViewPropostaPontoColeta() override
    {
        return removeView(DetailKeys::PropostaPontoColeta);
    }
    iControllerFormsByEventsPtr RemoveViewPropostaParametros() override
    {
        return removeView(DetailKeys::PropostaParametros);
    }
    iControllerFormsByEventsPtr RemoveViewExpedicao() override
    {
        return removeView(DetailKeys::ExpedicaoPatrimonio);
    }
    iControllerFormsByEventsPtr RemoveViewCliente() override
    {
        return removeView(DetailKeys::ClienteEngenheiro);
    }
    iControllerFormsByEventsPtr RemoveViewPortaria() override { return removeView(DetailKeys::Portaria); }

    // The open detail form under a key, or null.
    QWidget* GetForm(const QString& aKey) const;
    // Opens the detail screen of any registered key (what the named getters do for theirs).
    iControllerFormsByEventsPtr Abrir(const QString& aKey) { return getView(aKey); }

private:
    explicit TControllerFormsByEvents(QTabWidget* AContainerParent);
    // Looks up the maker, adds the form under its caption and records the key.
    iControllerFormsByEventsPtr getView(const QString& aKey);
    iControllerFormsByEventsPtr removeView(const QString& aKey);
    // Shared by removeView and the destructor; it does not return the opener, so the destructor
    // can call it.
    void closeView(const QString& aKey);

    // Holds the open forms by key; GetForm and every close go through it.
    iControllerGerenciadorFormPtr _GerenciadorForms;
    // Null until GetEvent is first called.
    iControllerEventFormsPtr FEventForms;
    // A QPointer, so it turns null on its own when the tab widget is destroyed.
    QPointer<QTabWidget> FContainerParent;
    // Keys opened through this opener; shared with the container's destruction handler.
    std::shared_ptr<QSet<QString>> FAbertos;
};

} // namespace tervalis::controllers
