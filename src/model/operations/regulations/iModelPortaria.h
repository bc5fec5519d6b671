#pragma once

#include "config/iModelConnection.h"
#include "model/operations/iProgresso.h"

#include <QString>

#include <memory>

namespace tervalis::model {

// Deletes the parameter list of a regulation (run before the regulation row is deleted).
class iModelPortariaExcluirParams
{
public:
    using Ptr = std::shared_ptr<iModelPortariaExcluirParams>;
    virtual ~iModelPortariaExcluirParams() = default;
    virtual Ptr Codigo(const QString& AValue) = 0;
    virtual Ptr Excluir() = 0;
    // Deletes through the given query, inside its open transaction (the regulation delete's).
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Copies the parameter list of one regulation onto another, in the source's key order.
class iModelPortariaSalvarComoParametro
{
public:
    using Ptr = std::shared_ptr<iModelPortariaSalvarComoParametro>;
    virtual ~iModelPortariaSalvarComoParametro() = default;
    virtual Ptr CopiarParametros() = 0;
    virtual Ptr Progresso(iProgresso::Ptr AValue) = 0;
    virtual Ptr OldIdPortaria(const QString& AValue) = 0;
    virtual Ptr NewIdPortaria(const QString& AValue) = 0;
    // Writes through the given query, inside its open transaction; without one the copy runs
    // in a transaction of its own.
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Copies a regulation under a new description together with its parameter list, all or nothing.
class iModelPortariaSalvarComo
{
public:
    using Ptr = std::shared_ptr<iModelPortariaSalvarComo>;
    virtual ~iModelPortariaSalvarComo() = default;
    virtual Ptr CriarPortaria() = 0;
    virtual Ptr OldIdPortaria(const QString& AValue) = 0;
    virtual Ptr Progresso(iProgresso::Ptr AValue) = 0;
    virtual Ptr Descricao(const QString& AValue) = 0;
    // Code of the regulation the last CriarPortaria made; empty when it failed.
    virtual QString NewIdPortaria() const = 0;
};

class iModelPortariaFactory
{
public:
    using Ptr = std::shared_ptr<iModelPortariaFactory>;
    virtual ~iModelPortariaFactory() = default;
    virtual iModelPortariaExcluirParams::Ptr ExcluirPortariaParams() = 0;
    virtual iModelPortariaSalvarComo::Ptr SalvarComo() = 0;
};

} // namespace tervalis::model
