/*
 * Builds and posts the events a master screen sends to its detail screens. Each publisher keeps
 * the last values its chained setters stored; on Notify it takes a payload of its kind from its
 * own event factory, copies those values in and posts it on core::EventBus::Default().
 * TControllerEventForms hands out one publisher per kind, made on first request and then reused,
 * so a value set in one call is still there for a later Notify. The setters return
 * shared_from_this(), which is why every publisher is built through New into a shared_ptr.
 */
#include "controllers/events/TControllerEventForms.h"

#include "controllers/events/TEventSubscribers.h"
#include "core/EventBus.h"

namespace tervalis::controllers {

// Each publisher owns a factory of its own. Until a setter runs, Notify posts the defaults: 0 for
// the code and an empty name.
TControllerEventCliente::TControllerEventCliente() : FEventFactory(TEventFactory::New()) {}

iControllerEventClientePtr TControllerEventCliente::New()
{
    // The constructor is private, so std::make_shared cannot reach it; wrapping new here puts the
    // object in a shared_ptr. shared_from_this() in the setters needs that, and calling one on an
    // object not held by a shared_ptr throws std::bad_weak_ptr.
    return std::shared_ptr<TControllerEventCliente>(new TControllerEventCliente());
}

iControllerEventClientePtr TControllerEventCliente::CodigoCliente(int AValue)
{
    // Only stores the code; nothing is sent until NotifyCliente. The value stays for every later
    // notification until it is set again.
    FCodigo = AValue;
    return shared_from_this();
}

iControllerEventClientePtr TControllerEventCliente::NomeCliente(const QString& AValue)
{
    FNome = AValue;
    return shared_from_this();
}

iControllerEventClientePtr TControllerEventCliente::NotifyCliente()
{
    iEventClientePtr event = FEventFactory->EventCliente();
    // Both fields are copied before the post, so subscribers read this publisher's current code
    // and name when they handle the event.
    event->CodigoCliente(FCodigo)->NomeCliente(FNome);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

TControllerEventExpedicao::TControllerEventExpedicao() : FEventFactory(TEventFactory::New()) {}

iControllerEventExpedicaoPtr TControllerEventExpedicao::New()
{
    return std::shared_ptr<TControllerEventExpedicao>(new TControllerEventExpedicao());
}

iControllerEventExpedicaoPtr TControllerEventExpedicao::CodigoExpedicao(int AValue)
{
    FCodigo = AValue;
    return shared_from_this();
}

iControllerEventExpedicaoPtr TControllerEventExpedicao::NotifyExpedicao()
{
    // Same order as the client publisher: fill the payload, then post. Only the code travels.
    iEventExpedicaoPtr event = FEventFactory->EventExpedicao();
    event->CodigoExpedicao(FCodigo);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

TControllerEventPortaria::TControllerEventPortaria() : FEventFactory(TEventFactory::New()) {}

iControllerEventPortariaPtr TControllerEventPortaria::New()
{
    return std::shared_ptr<TControllerEventPortaria>(new TControllerEventPortaria());
}

iControllerEventPortariaPtr TControllerEventPortaria::CodigoPortaria(int AValue)
{
    FCodigo = AValue;
    return shared_from_this();
}

iControllerEventPortariaPtr TControllerEventPortaria::NotifyPortaria()
{
    // Only the code travels; if CodigoPortaria was never called, it is 0.
    iEventPortariaPtr event = FEventFactory->EventPortaria();
    event->CodigoPortaria(FCodigo);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

TControllerEventProposta::TControllerEventProposta() : FEventFactory(TEventFactory::New()) {}

iControllerEventPropostaPtr TControllerEventProposta::New()
{
    return std::shared_ptr<TControllerEventProposta>(new TControllerEventProposta());
}

iControllerEventPropostaPtr TControllerEventProposta::CodigoProposta(int AValue)
{
    FIdProposta = AValue;
    return shared_from_this();
}

iControllerEventPropostaPtr TControllerEventProposta::CodigoPropostaPontoColeta(int AValue)
{
    FIdPontoColeta = AValue;
    return shared_from_this();
}

iControllerEventPropostaPtr TControllerEventProposta::CodigoIdentificador(const QString& AValue)
{
    FCodIdentificador = AValue;
    return shared_from_this();
}

iControllerEventPropostaPtr TControllerEventProposta::NotifyProposta()
{
    // The three values are copied one by one before posting. A field never set goes out as 0 or as
    // an empty string.
    iEventPropostaPtr event = FEventFactory->EventProposta();
    event->CodigoProposta(FIdProposta);
    event->CodigoPropostaPontoColeta(FIdPontoColeta);
    event->CodigoIdentificador(FCodIdentificador);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

TControllerEventSolicitacao::TControllerEventSolicitacao() : FEventFactory(TEventFactory::New()) {}

iControllerEventSolicitacaoPtr TControllerEventSolicitacao::New()
{
    return std::shared_ptr<TControllerEventSolicitacao>(new TControllerEventSolicitacao());
}

iControllerEventSolicitacaoPtr TControllerEventSolicitacao::CodigoSolicitacao(int AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iControllerEventSolicitacaoPtr TControllerEventSolicitacao::CodigoSolicitacaoPontoColeta(int AValue)
{
    FCodigoPontoColeta = AValue;
    return shared_from_this();
}

iControllerEventSolicitacaoPtr TControllerEventSolicitacao::CodigoIdentificador(const QString& AValue)
{
    FCodIdentificador = AValue;
    return shared_from_this();
}

iControllerEventSolicitacaoPtr TControllerEventSolicitacao::NotifySolicitacao()
{
    // Same as the proposal publisher: both codes and the identifier are copied, then the payload
    // is posted.
    iEventSolicitacaoPtr event = FEventFactory->EventSolicitacao();
    event->CodigoSolicitacao(FIdSolicitacao);
    event->CodigoSolicitacaoPontoColeta(FCodigoPontoColeta);
    event->CodigoIdentificador(FCodIdentificador);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

TControllerEventUsuarios::TControllerEventUsuarios() : FEventFactory(TEventFactory::New()) {}

iControllerEventUsuariosPtr TControllerEventUsuarios::New()
{
    return std::shared_ptr<TControllerEventUsuarios>(new TControllerEventUsuarios());
}

// Unlike the other kinds, the user's code is a string, so it defaults to empty rather than 0.
iControllerEventUsuariosPtr TControllerEventUsuarios::CodigoUsuario(const QString& AValue)
{
    FCodigo = AValue;
    return shared_from_this();
}

iControllerEventUsuariosPtr TControllerEventUsuarios::NotifyUsuario()
{
    iEventUsuarioPtr event = FEventFactory->EventUsuario();
    event->CodigoUsuario(FCodigo);
    core::EventBus::Default().Post(event);
    return shared_from_this();
}

iControllerEventFormsPtr TControllerEventForms::New()
{
    return std::shared_ptr<TControllerEventForms>(new TControllerEventForms());
}

iControllerEventUsuariosPtr TControllerEventForms::EventUsuario()
{
    // Made on first request and kept, so every caller of this master gets the same publisher and
    // sees the values it holds. The other five getters follow the same pattern.
    if (!FEventUsuario)
        FEventUsuario = TControllerEventUsuarios::New();
    return FEventUsuario;
}

iControllerEventSolicitacaoPtr TControllerEventForms::EventSolicitacao()
{
    if (!FEventSolicitacao)
        FEventSolicitacao = TControllerEventSolicitacao::New();
    return FEventSolicitacao;
}

iControllerEventPropostaPtr TControllerEventForms::EventProposta()
{
    if (!FEventProposta)
        FEventProposta = TControllerEventProposta::New();
    return FEventProposta;
}

iControllerEventExpedicaoPtr TControllerEventForms::EventExpedicao()
{
    if (!FEventExpedicao)
        FEventExpedicao = TControllerEventExpedicao::New();
    return FEventExpedicao;
}

iControllerEventClientePtr TControllerEventForms::EventCliente()
{
    if (!FEventCliente)
        FEventCliente = TControllerEventCliente::New();
    return FEventCliente;
}

iControllerEventPortariaPtr TControllerEventForms::EventPortaria()
{
    if (!FEventPortaria)
        FEventPortaria = TControllerEventPortaria::New();
    return FEventPortaria;
}

} // namespace tervalis::controllers
