/*
 * Declares the payload kinds a master posts to its detail screens, and a factory for them. Each
 * kind is an interface with getter and setter overloads of the same name. The const overload
 * without arguments reads a field, and the one with an argument writes it and returns the
 * payload's shared pointer, so calls chain. Each concrete class has a private constructor and a
 * static New, and derives from enable_shared_from_this so its setters can return the owning
 * pointer.
 */
#pragma once

#include <QString>

#include <memory>

namespace tervalis::controllers {

// The payloads a master posts to its detail screens, one distinct type per kind: a subscriber of
// one kind never receives another.

class iEventCliente;
using iEventClientePtr = std::shared_ptr<iEventCliente>;

// The setters return iEventClientePtr, declared above through a forward declaration, so a caller
// holding only the interface can keep chaining.
class iEventCliente
{
public:
    virtual ~iEventCliente() = default;
    virtual int CodigoCliente() const = 0;
    virtual iEventClientePtr CodigoCliente(int AValue) = 0;
    // The client's name, for the detail screens to say whose data they show.
    virtual QString NomeCliente() const = 0;
    virtual iEventClientePtr NomeCliente(const QString& AValue) = 0;
};

// enable_shared_from_this is given the concrete type, so shared_from_this yields
// shared_ptr<TEventCliente>, which converts to iEventClientePtr on return.
class TEventCliente final : public iEventCliente, public std::enable_shared_from_this<TEventCliente>
{
public:
    static iEventClientePtr New();

    int CodigoCliente() const override { return FCodigoCliente; }
    iEventClientePtr CodigoCliente(int AValue) override;
    QString NomeCliente() const override { return FNomeCliente; }
    iEventClientePtr NomeCliente(const QString& AValue) override;

private:
    // Private so that New is the only way to build one. A TEventCliente not owned by a shared_ptr
    // would make shared_from_this in the setters throw std::bad_weak_ptr.
    TEventCliente() = default;
    // Stays 0 until set, so a screen receiving a payload whose code was never set reads 0.
    int FCodigoCliente = 0;
    // Empty until NomeCliente(QString) is called.
    QString FNomeCliente;
};

class iEventExpedicao;
using iEventExpedicaoPtr = std::shared_ptr<iEventExpedicao>;

class iEventExpedicao
{
public:
    virtual ~iEventExpedicao() = default;
    virtual int CodigoExpedicao() const = 0;
    virtual iEventExpedicaoPtr CodigoExpedicao(int AValue) = 0;
};

// Same shape as TEventCliente, with a single integer code.
class TEventExpedicao final : public iEventExpedicao, public std::enable_shared_from_this<TEventExpedicao>
{
public:
    static iEventExpedicaoPtr New();

    int CodigoExpedicao() const override { return FCodigoExpedicao; }
    iEventExpedicaoPtr CodigoExpedicao(int AValue) override;

private:
    TEventExpedicao() = default;
    int FCodigoExpedicao = 0;
};

class iEventPortaria;
using iEventPortariaPtr = std::shared_ptr<iEventPortaria>;

class iEventPortaria
{
public:
    virtual ~iEventPortaria() = default;
    virtual int CodigoPortaria() const = 0;
    virtual iEventPortariaPtr CodigoPortaria(int AValue) = 0;
};

class TEventPortaria final : public iEventPortaria, public std::enable_shared_from_this<TEventPortaria>
{
public:
    static iEventPortariaPtr New();

    int CodigoPortaria() const override { return FCodigoPortaria; }
    iEventPortariaPtr CodigoPortaria(int AValue) override;

private:
    TEventPortaria() = default;
    int FCodigoPortaria = 0;
};

class iEventProposta;
using iEventPropostaPtr = std::shared_ptr<iEventProposta>;

class iEventProposta
{
public:
    virtual ~iEventProposta() = default;
    virtual int CodigoProposta() const = 0;
    // A second integer code, set and read independently of CodigoProposta; both start at 0.
    virtual int CodigoPropostaPontoColeta() const = 0;
    // Text code, empty until set.
    virtual QString CodigoIdentificador() const = 0;
    virtual iEventPropostaPtr CodigoProposta(int AValue) = 0;
    virtual iEventPropostaPtr CodigoPropostaPontoColeta(int AValue) = 0;
    virtual iEventPropostaPtr CodigoIdentificador(const QString& AValue) = 0;
};

class TEventProposta final : public iEventProposta, public std::enable_shared_from_this<TEventProposta>
{
public:
    static iEventPropostaPtr New();

    int CodigoProposta() const override { return FCodigoProposta; }
    int CodigoPropostaPontoColeta() const override { return FCodigoPropostaPontoColeta; }
    QString CodigoIdentificador() const override { return FCodigoIdentificador; }
    iEventPropostaPtr CodigoProposta(int AValue) override;
    iEventPropostaPtr CodigoPropostaPontoColeta(int AValue) override;
    iEventPropostaPtr CodigoIdentificador(const QString& AValue) override;

private:
    TEventProposta() = default;
    int FCodigoProposta = 0;
    int FCodigoPropostaPontoColeta = 0;
    QString FCodigoIdentificador;
};

class iEventSolicitacao;
using iEventSolicitacaoPtr = std::shared_ptr<iEventSolicitacao>;

// Mirrors iEventProposta field for field but is a distinct type, so a subscriber of proposals
// never receives it.
class iEventSolicitacao
{
public:
    virtual ~iEventSolicitacao() = default;
    virtual int CodigoSolicitacao() const = 0;
    virtual int CodigoSolicitacaoPontoColeta() const = 0;
    virtual QString CodigoIdentificador() const = 0;
    virtual iEventSolicitacaoPtr CodigoSolicitacao(int AValue) = 0;
    virtual iEventSolicitacaoPtr CodigoSolicitacaoPontoColeta(int AValue) = 0;
    virtual iEventSolicitacaoPtr CodigoIdentificador(const QString& AValue) = 0;
};

class TEventSolicitacao final : public iEventSolicitacao,
                                public std::enable_shared_from_this<TEventSolicitacao>
{
public:
    static iEventSolicitacaoPtr New();

    int CodigoSolicitacao() const override { return FCodigoSolicitacao; }
    int CodigoSolicitacaoPontoColeta() const override { return FCodigoSolicitacaoPontoColeta; }
    QString CodigoIdentificador() const override { return FCodigoIdentificador; }
    iEventSolicitacaoPtr CodigoSolicitacao(int AValue) override;
    iEventSolicitacaoPtr CodigoSolicitacaoPontoColeta(int AValue) override;
    iEventSolicitacaoPtr CodigoIdentificador(const QString& AValue) override;

private:
    TEventSolicitacao() = default;
    int FCodigoSolicitacao = 0;
    int FCodigoSolicitacaoPontoColeta = 0;
    QString FCodigoIdentificador;
};

class iEventUsuario;
using iEventUsuarioPtr = std::shared_ptr<iEventUsuario>;

class iEventUsuario
{
public:
    virtual ~iEventUsuario() = default;
    // Unlike the other kinds, the user code is a QString, empty until set.
    virtual QString CodigoUsuario() const = 0;
    virtual iEventUsuarioPtr CodigoUsuario(const QString& AValue) = 0;
};

class TEventUsuario final : public iEventUsuario, public std::enable_shared_from_this<TEventUsuario>
{
public:
    static iEventUsuarioPtr New();

    QString CodigoUsuario() const override { return FCodigoUsuario; }
    iEventUsuarioPtr CodigoUsuario(const QString& AValue) override;

private:
    TEventUsuario() = default;
    QString FCodigoUsuario;
};

class iEventFactory;
using iEventFactoryPtr = std::shared_ptr<iEventFactory>;

// One payload object per kind: made on the first request and the same one returned afterwards.
class iEventFactory
{
public:
    virtual ~iEventFactory() = default;
    virtual iEventPropostaPtr EventProposta() = 0;
    virtual iEventSolicitacaoPtr EventSolicitacao() = 0;
    virtual iEventPortariaPtr EventPortaria() = 0;
    virtual iEventExpedicaoPtr EventExpedicao() = 0;
    virtual iEventClientePtr EventCliente() = 0;
    virtual iEventUsuarioPtr EventUsuario() = 0;
};

// Each field is null until its getter first runs. From then on the factory owns that payload and
// shares it with every caller.
class TEventFactory final : public iEventFactory
{
public:
    // Same pattern as the payloads: private constructor, instances only through New.
    static iEventFactoryPtr New();

    iEventPropostaPtr EventProposta() override;
    iEventSolicitacaoPtr EventSolicitacao() override;
    iEventPortariaPtr EventPortaria() override;
    iEventExpedicaoPtr EventExpedicao() override;
    iEventClientePtr EventCliente() override;
    iEventUsuarioPtr EventUsuario() override;

private:
    TEventFactory() = default;
    // Shared with every caller of EventProposta, so the payload lives while the factory or any
    // caller still holds it.
    iEventPropostaPtr FEventProposta;
    iEventSolicitacaoPtr FEventSolicitacao;
    iEventPortariaPtr FEventPortaria;
    iEventExpedicaoPtr FEventExpedicao;
    iEventClientePtr FEventCliente;
    iEventUsuarioPtr FEventUsuario;
};

} // namespace tervalis::controllers
