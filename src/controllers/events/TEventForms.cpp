/*
 * Builds the event payloads and the factory that hands them out. Each payload is made only through
 * its static New, which wraps the private constructor in a shared_ptr. Each setter stores its
 * value and returns the same object, so a master can chain calls such as
 * TEventProposta::New()->CodigoProposta(7)->CodigoIdentificador(AId). TEventFactory makes one
 * payload per kind on first request and keeps it, so every caller of a factory's getter works on
 * one shared object and a value set by one caller is read by the next.
 */
#include "controllers/events/TEventForms.h"

namespace tervalis::controllers {

iEventClientePtr TEventCliente::New()
{
    // make_shared cannot reach the private constructor, so the object is built with new and
    // adopted here. Being owned by a shared_ptr from the start is what lets the setters call
    // shared_from_this.
    return std::shared_ptr<TEventCliente>(new TEventCliente());
}

iEventClientePtr TEventCliente::CodigoCliente(int AValue)
{
    FCodigoCliente = AValue;
    // Returns this same object, not a copy, so chained setters all write into the one payload.
    return shared_from_this();
}

iEventClientePtr TEventCliente::NomeCliente(const QString& AValue)
{
    FNomeCliente = AValue;
    return shared_from_this();
}

iEventExpedicaoPtr TEventExpedicao::New()
{
    return std::shared_ptr<TEventExpedicao>(new TEventExpedicao());
}

iEventExpedicaoPtr TEventExpedicao::CodigoExpedicao(int AValue)
{
    FCodigoExpedicao = AValue;
    return shared_from_this();
}

iEventPortariaPtr TEventPortaria::New()
{
    return std::shared_ptr<TEventPortaria>(new TEventPortaria());
}

iEventPortariaPtr TEventPortaria::CodigoPortaria(int AValue)
{
    FCodigoPortaria = AValue;
    return shared_from_this();
}

iEventPropostaPtr TEventProposta::New()
{
    return std::shared_ptr<TEventProposta>(new TEventProposta());
}

iEventPropostaPtr TEventProposta::CodigoProposta(int AValue)
{
    FCodigoProposta = AValue;
    return shared_from_this();
}

iEventPropostaPtr TEventProposta::CodigoPropostaPontoColeta(int AValue)
{
    FCodigoPropostaPontoColeta = AValue;
    return shared_from_this();
}

iEventPropostaPtr TEventProposta::CodigoIdentificador(const QString& AValue)
{
    FCodigoIdentificador = AValue;
    return shared_from_this();
}

iEventSolicitacaoPtr TEventSolicitacao::New()
{
    return std::shared_ptr<TEventSolicitacao>(new TEventSolicitacao());
}

iEventSolicitacaoPtr TEventSolicitacao::CodigoSolicitacao(int AValue)
{
    FCodigoSolicitacao = AValue;
    return shared_from_this();
}

iEventSolicitacaoPtr TEventSolicitacao::CodigoSolicitacaoPontoColeta(int AValue)
{
    FCodigoSolicitacaoPontoColeta = AValue;
    return shared_from_this();
}

iEventSolicitacaoPtr TEventSolicitacao::CodigoIdentificador(const QString& AValue)
{
    FCodigoIdentificador = AValue;
    return shared_from_this();
}

iEventUsuarioPtr TEventUsuario::New()
{
    return std::shared_ptr<TEventUsuario>(new TEventUsuario());
}

// The user code is text, unlike the integer codes of the other kinds.
iEventUsuarioPtr TEventUsuario::CodigoUsuario(const QString& AValue)
{
    FCodigoUsuario = AValue;
    return shared_from_this();
}

iEventFactoryPtr TEventFactory::New()
{
    return std::shared_ptr<TEventFactory>(new TEventFactory());
}

iEventPropostaPtr TEventFactory::EventProposta()
{
    // Example: the first EventProposta call finds the field null and makes a payload. A second
    // call returns that same pointer, still holding whatever CodigoProposta was set on it through
    // the first.
    if (!FEventProposta)
        FEventProposta = TEventProposta::New();
    return FEventProposta;
}

iEventSolicitacaoPtr TEventFactory::EventSolicitacao()
{
    if (!FEventSolicitacao)
        FEventSolicitacao = TEventSolicitacao::New();
    return FEventSolicitacao;
}

iEventPortariaPtr TEventFactory::EventPortaria()
{
    if (!FEventPortaria)
        FEventPortaria = TEventPortaria::New();
    return FEventPortaria;
}

iEventExpedicaoPtr TEventFactory::EventExpedicao()
{
    if (!FEventExpedicao)
        FEventExpedicao = TEventExpedicao::New();
    return FEventExpedicao;
}

iEventClientePtr TEventFactory::EventCliente()
{
    if (!FEventCliente)
        FEventCliente = TEventCliente::New();
    return FEventCliente;
}

iEventUsuarioPtr TEventFactory::EventUsuario()
{
    if (!FEventUsuario)
        FEventUsuario = TEventUsuario::New();
    return FEventUsuario;
}

} // namespace tervalis::controllers
