/*
 * Declares the publishers a master uses to tell its detail screens about its current record. For
 * each kind (client, dispatch, gate, proposal, request, user) there is one interface and one final
 * class. Each concrete class derives from std::enable_shared_from_this and has a private
 * constructor and a static New, so it only ever lives in a shared_ptr and its setters can return
 * that pointer for chaining. Each keeps its own event factory and the last values set.
 * TControllerEventForms owns at most one publisher of each kind.
 */
#pragma once

#include "controllers/events/TEventForms.h"

namespace tervalis::controllers {

// Publishers: each keeps the values of the master's current record and posts them, in the payload
// of its kind, on the global bus. Delivery is synchronous: the subscribed detail screens have
// handled the event when Notify returns.

class iControllerEventCliente;
using iControllerEventClientePtr = std::shared_ptr<iControllerEventCliente>;

// A chained interface: each setter returns the publisher, so a caller can write
// CodigoCliente(c)->NomeCliente(n)->NotifyCliente().
class iControllerEventCliente
{
public:
    virtual ~iControllerEventCliente() = default;
    virtual iControllerEventClientePtr CodigoCliente(int AValue) = 0;
    virtual iControllerEventClientePtr NomeCliente(const QString& AValue) = 0;
    virtual iControllerEventClientePtr NotifyCliente() = 0;
};

// Marked final; the enable_shared_from_this base is what lets the setters return the owning
// shared_ptr.
class TControllerEventCliente final : public iControllerEventCliente,
                                      public std::enable_shared_from_this<TControllerEventCliente>
{
public:
    static iControllerEventClientePtr New();

    iControllerEventClientePtr CodigoCliente(int AValue) override;
    iControllerEventClientePtr NomeCliente(const QString& AValue) override;
    iControllerEventClientePtr NotifyCliente() override;

private:
    // Private, so New is the only way to build one and every instance is held by a shared_ptr.
    TControllerEventCliente();
    // Used on each Notify to get the payload that is then filled and posted.
    iEventFactoryPtr FEventFactory;
    // Posted as-is when CodigoCliente was never called.
    int FCodigo = 0;
    QString FNome;
};

class iControllerEventExpedicao;
using iControllerEventExpedicaoPtr = std::shared_ptr<iControllerEventExpedicao>;

// Carries a single integer code.
class iControllerEventExpedicao
{
public:
    virtual ~iControllerEventExpedicao() = default;
    virtual iControllerEventExpedicaoPtr CodigoExpedicao(int AValue) = 0;
    virtual iControllerEventExpedicaoPtr NotifyExpedicao() = 0;
};

// Same shape as the client publisher, without a name.
class TControllerEventExpedicao final : public iControllerEventExpedicao,
                                        public std::enable_shared_from_this<TControllerEventExpedicao>
{
public:
    static iControllerEventExpedicaoPtr New();

    iControllerEventExpedicaoPtr CodigoExpedicao(int AValue) override;
    iControllerEventExpedicaoPtr NotifyExpedicao() override;

private:
    TControllerEventExpedicao();
    iEventFactoryPtr FEventFactory;
    int FCodigo = 0;
};

class iControllerEventPortaria;
using iControllerEventPortariaPtr = std::shared_ptr<iControllerEventPortaria>;

// Carries a single integer code.
class iControllerEventPortaria
{
public:
    virtual ~iControllerEventPortaria() = default;
    virtual iControllerEventPortariaPtr CodigoPortaria(int AValue) = 0;
    virtual iControllerEventPortariaPtr NotifyPortaria() = 0;
};

class TControllerEventPortaria final : public iControllerEventPortaria,
                                       public std::enable_shared_from_this<TControllerEventPortaria>
{
public:
    static iControllerEventPortariaPtr New();

    iControllerEventPortariaPtr CodigoPortaria(int AValue) override;
    iControllerEventPortariaPtr NotifyPortaria() override;

private:
    TControllerEventPortaria();
    iEventFactoryPtr FEventFactory;
    int FCodigo = 0;
};

class iControllerEventProposta;
using iControllerEventPropostaPtr = std::shared_ptr<iControllerEventProposta>;

// Carries three values; none of them is required before NotifyProposta, and any left unset is
// posted with its default.
class iControllerEventProposta
{
public:
    virtual ~iControllerEventProposta() = default;
    virtual iControllerEventPropostaPtr CodigoProposta(int AValue) = 0;
    virtual iControllerEventPropostaPtr CodigoPropostaPontoColeta(int AValue) = 0;
    virtual iControllerEventPropostaPtr CodigoIdentificador(const QString& AValue) = 0;
    virtual iControllerEventPropostaPtr NotifyProposta() = 0;
};

// Stores the proposal id, the collection-point id and the identifier until the next notification.
class TControllerEventProposta final : public iControllerEventProposta,
                                       public std::enable_shared_from_this<TControllerEventProposta>
{
public:
    static iControllerEventPropostaPtr New();

    iControllerEventPropostaPtr CodigoProposta(int AValue) override;
    iControllerEventPropostaPtr CodigoPropostaPontoColeta(int AValue) override;
    iControllerEventPropostaPtr CodigoIdentificador(const QString& AValue) override;
    iControllerEventPropostaPtr NotifyProposta() override;

private:
    TControllerEventProposta();
    iEventFactoryPtr FEventFactory;
    // These three keep their last values across notifications; nothing resets them after a post.
    int FIdProposta = 0;
    int FIdPontoColeta = 0;
    QString FCodIdentificador;
};

class iControllerEventSolicitacao;
using iControllerEventSolicitacaoPtr = std::shared_ptr<iControllerEventSolicitacao>;

// Same three values as the proposal publisher, for a request.
class iControllerEventSolicitacao
{
public:
    virtual ~iControllerEventSolicitacao() = default;
    virtual iControllerEventSolicitacaoPtr CodigoSolicitacao(int AValue) = 0;
    virtual iControllerEventSolicitacaoPtr CodigoSolicitacaoPontoColeta(int AValue) = 0;
    virtual iControllerEventSolicitacaoPtr CodigoIdentificador(const QString& AValue) = 0;
    virtual iControllerEventSolicitacaoPtr NotifySolicitacao() = 0;
};

class TControllerEventSolicitacao final : public iControllerEventSolicitacao,
                                          public std::enable_shared_from_this<TControllerEventSolicitacao>
{
public:
    static iControllerEventSolicitacaoPtr New();

    iControllerEventSolicitacaoPtr CodigoSolicitacao(int AValue) override;
    iControllerEventSolicitacaoPtr CodigoSolicitacaoPontoColeta(int AValue) override;
    iControllerEventSolicitacaoPtr CodigoIdentificador(const QString& AValue) override;
    iControllerEventSolicitacaoPtr NotifySolicitacao() override;

private:
    TControllerEventSolicitacao();
    iEventFactoryPtr FEventFactory;
    int FIdSolicitacao = 0;
    // Copied into the payload's collection-point code on notify.
    int FCodigoPontoColeta = 0;
    QString FCodIdentificador;
};

class iControllerEventUsuarios;
using iControllerEventUsuariosPtr = std::shared_ptr<iControllerEventUsuarios>;

// The only publisher whose code is a string.
class iControllerEventUsuarios
{
public:
    virtual ~iControllerEventUsuarios() = default;
    virtual iControllerEventUsuariosPtr CodigoUsuario(const QString& AValue) = 0;
    virtual iControllerEventUsuariosPtr NotifyUsuario() = 0;
};

class TControllerEventUsuarios final : public iControllerEventUsuarios,
                                       public std::enable_shared_from_this<TControllerEventUsuarios>
{
public:
    static iControllerEventUsuariosPtr New();

    iControllerEventUsuariosPtr CodigoUsuario(const QString& AValue) override;
    iControllerEventUsuariosPtr NotifyUsuario() override;

private:
    TControllerEventUsuarios();
    iEventFactoryPtr FEventFactory;
    // Empty until CodigoUsuario is called.
    QString FCodigo;
};

class iControllerEventForms;
using iControllerEventFormsPtr = std::shared_ptr<iControllerEventForms>;

// The publishers of one master: each made on its first request and kept.
class iControllerEventForms
{
public:
    virtual ~iControllerEventForms() = default;
    virtual iControllerEventUsuariosPtr EventUsuario() = 0;
    virtual iControllerEventSolicitacaoPtr EventSolicitacao() = 0;
    virtual iControllerEventPropostaPtr EventProposta() = 0;
    virtual iControllerEventExpedicaoPtr EventExpedicao() = 0;
    virtual iControllerEventClientePtr EventCliente() = 0;
    virtual iControllerEventPortariaPtr EventPortaria() = 0;
};

// Unlike the publishers, it does not derive from enable_shared_from_this, since its getters return
// publishers and never itself.
class TControllerEventForms final : public iControllerEventForms
{
public:
    static iControllerEventFormsPtr New();

    iControllerEventUsuariosPtr EventUsuario() override;
    iControllerEventSolicitacaoPtr EventSolicitacao() override;
    iControllerEventPropostaPtr EventProposta() override;
    iControllerEventExpedicaoPtr EventExpedicao() override;
    iControllerEventClientePtr EventCliente() override;
    iControllerEventPortariaPtr EventPortaria() override;

private:
    // All six members start null; each is filled by its getter's first call.
    TControllerEventForms() = default;
    // One member per kind. Once made, a publisher lives as long as this object, so its stored
    // values survive from one getter call to the next.
    iControllerEventUsuariosPtr FEventUsuario;
    iControllerEventSolicitacaoPtr FEventSolicitacao;
    iControllerEventPropostaPtr FEventProposta;
    iControllerEventExpedicaoPtr FEventExpedicao;
    iControllerEventClientePtr FEventCliente;
    iControllerEventPortariaPtr FEventPortaria;
};

} // namespace tervalis::controllers
