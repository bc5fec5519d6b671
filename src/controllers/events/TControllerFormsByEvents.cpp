/*
 * Opens and closes one master's detail screens as pages of its tab widget. Screen makers sit in a
 * process-wide registry keyed by the DetailKeys names. getView wraps the maker so the new form
 * gets its caption as window title, hands it to a TControllerGerenciadorFormEvent, and records the
 * key in FAbertos once a form exists. Closing a key takes the form off TEventSubscribers first,
 * then out of the manager. FAbertos is shared with a handler on the container's destroyed signal,
 * so the details close even when the tab widget goes before this opener.
 */
#include "controllers/events/TControllerFormsByEvents.h"

#include "controllers/TControllerGerenciadorFormEvent.h"
#include "controllers/events/TEventSubscribers.h"

#include <QHash>
#include <QTabWidget>
#include <QWidget>

namespace tervalis::controllers {

namespace {
// A function-local static, so the map exists before any static registration call reaches it. It is
// shared by every opener.
QHash<QString, TFormClass>& registry()
{
    static QHash<QString, TFormClass> forms;
    return forms;
}

// Unsubscribed at once, freed later: the request may come from inside the screen's own handler.
void closeDetail(QWidget* AForm)
{
    // GetForm returns null for a key with no open form, so callers may pass its result straight
    // in.
    if (!AForm)
        return;
    TEventSubscribers::Default().UnregisterForEvents(AForm);
    AForm->deleteLater();
}
} // namespace

QStringList DetailKeys::All()
{
    // The ten keys, in alphabetical order.
    return {ClienteEngenheiro,      ExpedicaoPatrimonio, Portaria,           PropostaConsideracao,
            PropostaParametros,     PropostaPontoColeta, SolicitacaoAnalise, SolicitacaoParametros,
            SolicitacaoPontoColeta, UsuarioPermissao};
}

QString DetailKeys::Caption(const QString& AKey)
{
    static const QHash<QString, QString> captions = {
        {ClienteEngenheiro, QStringLiteral("Cad Engenheiro")},
        {ExpedicaoPatrimonio, QStringLiteral("Saída de Patrimônio")},
        {Portaria, QStringLiteral("Parâmetros")},
        {PropostaConsideracao, QStringLiteral("Considerações")},
        {PropostaParametros, QStringLiteral("Proposta Comercial - Parametros")},
        {PropostaPontoColeta, QStringLiteral("Proposta Comercial - Ponto Coleta")},
        {SolicitacaoAnalise, QStringLiteral("Análise Crítica")},
        {SolicitacaoParametros, QStringLiteral("Solicitação - Parâmetros")},
        {SolicitacaoPontoColeta, QStringLiteral("Solicitação Ponto de Coleta")},
        {UsuarioPermissao, QStringLiteral("Permissões de Usurário")},
    };
    // An unknown key yields an empty QString, so its form gets an empty title.
    return captions.value(AKey);
}

TControllerFormsByEvents::TControllerFormsByEvents(QTabWidget* AContainerParent)
    : _GerenciadorForms(TControllerGerenciadorFormEvent::New(AContainerParent)),
      FContainerParent(AContainerParent), FAbertos(std::make_shared<QSet<QString>>())
{
    // Without a container, no destroyed handler is connected; the manager was still made with the
    // null pointer.
    if (!AContainerParent)
        return;
    // The master's page can go before the master's form releases this opener (its main-window
    // tab closed, log-off): its detail forms, whose pages went with it, go too.
    std::weak_ptr<iControllerGerenciadorForm> gerenciador = _GerenciadorForms;
    // Weak pointers keep the lambda from holding the manager or the key set alive. Once the opener
    // is gone, lock fails and the handler does nothing.
    std::weak_ptr<QSet<QString>> abertos = FAbertos;
    QObject::connect(AContainerParent, &QObject::destroyed, [gerenciador, abertos] {
        const auto g = gerenciador.lock();
        const auto keys = abertos.lock();
        if (!g || !keys)
            return;
        for (const QString& key : std::as_const(*keys))
            closeDetail(g->GetForm(key));
    });
}

TControllerFormsByEvents::~TControllerFormsByEvents()
{
    // values() returns a copy, so closeView can remove keys from FAbertos during the loop without
    // breaking it.
    for (const QString& key : FAbertos->values())
        closeView(key);
}

iControllerFormsByEventsPtr TControllerFormsByEvents::New(QTabWidget* AContainerParent)
{
    return std::shared_ptr<TControllerFormsByEvents>(new TControllerFormsByEvents(AContainerParent));
}

void TControllerFormsByEvents::RegisterForm(const QString& aKey, TFormClass aClass)
{
    registry().insert(aKey, std::move(aClass));
}

void TControllerFormsByEvents::UnregisterForm(const QString& aKey)
{
    registry().remove(aKey);
}

bool TControllerFormsByEvents::IsRegistered(const QString& aKey)
{
    return registry().contains(aKey);
}

QWidget* TControllerFormsByEvents::GetForm(const QString& aKey) const
{
    return _GerenciadorForms->GetForm(aKey);
}

iControllerFormsByEventsPtr TControllerFormsByEvents::getView(const QString& aKey)
{
    const TFormClass make = registry().value(aKey);
    // A key with no registered maker gives a default value that tests false, so the call returns
    // without opening anything.
    if (!make)
        return shared_from_this();
    const QString caption = DetailKeys::Caption(aKey);
    _GerenciadorForms->AddForm(aKey, [make, caption]() -> QWidget* {
        QWidget* form = make();
        // The title is set only when the maker returns a form; a null result leaves nothing to
        // record.
        if (form)
            form->setWindowTitle(caption);
        return form;
    });
    // The key is recorded only if the manager holds a form afterwards, so the destruction paths
    // close only keys that really opened.
    if (_GerenciadorForms->GetForm(aKey))
        FAbertos->insert(aKey);
    return shared_from_this();
}

void TControllerFormsByEvents::closeView(const QString& aKey)
{
    // Unsubscribing first means no bus event reaches the form while the manager tears it down.
    if (QWidget* form = _GerenciadorForms->GetForm(aKey))
        TEventSubscribers::Default().UnregisterForEvents(form);
    _GerenciadorForms->RemoveForm(aKey);
    FAbertos->remove(aKey);
}

iControllerFormsByEventsPtr TControllerFormsByEvents::removeView(const QString& aKey)
{
    closeView(aKey);
    return shared_from_this();
}

iControllerEventFormsPtr TControllerFormsByEvents::GetEvent()
{
    // Made on first request; all detail screens of this master are reached through this same set
    // of publishers.
    if (!FEventForms)
        FEventForms = TControllerEventForms::New();
    return FEventForms;
}

} // namespace tervalis::controllers
