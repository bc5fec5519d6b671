#pragma once

#include "config/iModelConnection.h"

#include <QString>

#include <memory>

namespace tervalis::model {

// Deletes a client with its engineer links, both in one transaction.
class iModelUtilsClienteExcluir
{
public:
    using Ptr = std::shared_ptr<iModelUtilsClienteExcluir>;
    virtual ~iModelUtilsClienteExcluir() = default;
    virtual Ptr IdCliente(const QString& AId) = 0;
    virtual Ptr Excluir() = 0;
};

// Copies the engineer links of one client onto another.
class iModelUtilsClienteEngenheiro
{
public:
    using Ptr = std::shared_ptr<iModelUtilsClienteEngenheiro>;
    virtual ~iModelUtilsClienteEngenheiro() = default;
    virtual Ptr IdClientePesquisa(const QString& AId) = 0;
    virtual Ptr IdNewCliente(const QString& AId) = 0;
    virtual Ptr SalvarComo() = 0;
    // Writes through the given query and so inside its open transaction (a client copy's);
    // without one the links are written by the copier's own query in a transaction of its own.
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Copies a client into a new client, engineer links included.
class iModelUtilsClienteSalvarComo
{
public:
    using Ptr = std::shared_ptr<iModelUtilsClienteSalvarComo>;
    virtual ~iModelUtilsClienteSalvarComo() = default;
    virtual Ptr IdClientePesquisa(const QString& AId) = 0;
    virtual Ptr SalvarComo() = 0;
    // Code of the client the last SalvarComo made; empty when it copied nothing.
    virtual QString IdNewCliente() const = 0;
};

class iModelUtilsClienteFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsClienteFactory>;
    virtual ~iModelUtilsClienteFactory() = default;
    virtual iModelUtilsClienteSalvarComo::Ptr SalvarComo() = 0;
    virtual iModelUtilsClienteExcluir::Ptr Excluir() = 0;
};

} // namespace tervalis::model
