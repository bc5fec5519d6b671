#pragma once

#include "config/iModelConnection.h"
#include "model/operations/iProgresso.h"

#include <QString>

#include <memory>

namespace tervalis::model {

// Deletion of one kind of row of a proposal (or, for the proposal deletion, of everything under
// it). An empty code becomes "0", which matches nothing.
class iModelUtilsPropostaExcluir
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaExcluir>;
    virtual ~iModelUtilsPropostaExcluir() = default;
    virtual Ptr Proposta(const QString& AValue) = 0;
    virtual Ptr Excluir() = 0;
    // Deletes through the given query, inside its open transaction; without one the deletion
    // runs in a transaction of its own.
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};
using iModelUtilsPropostaExcluirConsideracoes = iModelUtilsPropostaExcluir;
using iModelUtilsPropostaExcluirParametros = iModelUtilsPropostaExcluir;
using iModelUtilsPropostaExcluirPontoColeta = iModelUtilsPropostaExcluir;
using iModelUtilsPropostaExcluirProposta = iModelUtilsPropostaExcluir;

// Step objects of the proposal copy. Each writes through the query given with QueryGravacao
// (the copy's transaction) or, without one, in a transaction of its own.
class iModelUtilsPropostaSalvarComoParametros
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaSalvarComoParametros>;
    virtual ~iModelUtilsPropostaSalvarComoParametros() = default;
    virtual Ptr IDNewPontoColeta(int AValue) = 0;
    virtual Ptr IDPropostaComercial(int AValue) = 0;
    virtual Ptr IDPontoColetaPesquisa(int AValue) = 0;
    virtual Ptr CodigoIdentificador(const QString& AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr AddParametros() = 0;
};

class iModelUtilsPropostaSalvarComoPontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaSalvarComoPontoColeta>;
    virtual ~iModelUtilsPropostaSalvarComoPontoColeta() = default;
    virtual Ptr IDPropostaPesquisa(int AValue) = 0;
    virtual Ptr NewIDProposta(int AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr CriarPontoColeta() = 0;
};

class iModelUtilsPropostaSalvarComoConsideracao
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaSalvarComoConsideracao>;
    virtual ~iModelUtilsPropostaSalvarComoConsideracao() = default;
    virtual Ptr IDPropostaPesquisa(int AValue) = 0;
    virtual Ptr IDNewProposta(int AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr AddConsideracao() = 0;
};

class iModelUtilsPropostaSalvarComoAddProposta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaSalvarComoAddProposta>;
    virtual ~iModelUtilsPropostaSalvarComoAddProposta() = default;
    virtual Ptr IDPropostaPesquisa(int AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr NewNumeroProposta(const QString& AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    // The new proposal's code; 0 when the source does not exist.
    virtual int CriarProposta() = 0;
};

// Copy of a proposal with its points, their parameters and its considerations, all or nothing.
class iModelUtilsPropostaSalvarComo
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaSalvarComo>;
    virtual ~iModelUtilsPropostaSalvarComo() = default;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr IDPropostaPesquisa(int AValue) = 0;
    virtual Ptr NewNumeroProposta(const QString& AValue) = 0;
    virtual Ptr SalvarComo() = 0;
    // Code of the proposal the last SalvarComo made; 0 when it made none.
    virtual int IDNewProposta() const = 0;
};

// Marks a collection point as filled ("S") or not.
class iModelUtilsPropostaUpdatePontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaUpdatePontoColeta>;
    virtual ~iModelUtilsPropostaUpdatePontoColeta() = default;
    virtual Ptr IDPontoColeta(int AValue) = 0;
    virtual Ptr UpdateValue(const QString& AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr UpdatePontoColeta() = 0;
};

// Sets a proposal's distance to the laboratory.
class iModelUtilsPropostaUpdateProposta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaUpdateProposta>;
    virtual ~iModelUtilsPropostaUpdateProposta() = default;
    virtual Ptr IDProposta(int AValue) = 0;
    virtual Ptr UpdateValue(const QString& AValue) = 0;
    virtual Ptr UpdateProposta() = 0;
};

class iModelUtilsPropostaUpdatePropostaFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaUpdatePropostaFactory>;
    virtual ~iModelUtilsPropostaUpdatePropostaFactory() = default;
    virtual iModelUtilsPropostaUpdatePontoColeta::Ptr UpdatePontoColeta() = 0;
    virtual iModelUtilsPropostaUpdateProposta::Ptr UpdateProposta() = 0;
};

// Fills a collection point with every parameter of a regulation and marks it filled, all or nothing.
// A point is filled once: when its ADD_PARAMETRO is no longer "N" in the database at the time of
// the fill (another station, or a stale screen), nothing is added.
class iModelUtilsPropostaAddParametrosPortaria
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaAddParametrosPortaria>;
    virtual ~iModelUtilsPropostaAddParametrosPortaria() = default;
    virtual Ptr IDProposta(int AValue) = 0;
    virtual Ptr IDPontoColeta(int AValue) = 0;
    virtual Ptr IDPesquisaPortaria(int AValue) = 0;
    virtual Ptr CodIdentificador(const QString& AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr addParametrosPortaria() = 0;
    // Whether the last addParametrosPortaria filled the point (false: it was filled already).
    virtual bool Preencheu() const = 0;
};

class iModelUtilsPropostaFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPropostaFactory>;
    virtual ~iModelUtilsPropostaFactory() = default;
    virtual iModelUtilsPropostaAddParametrosPortaria::Ptr addParametrosPortaria() = 0;
    virtual iModelUtilsPropostaExcluirProposta::Ptr ExcluirProposta() = 0;
    virtual iModelUtilsPropostaExcluirPontoColeta::Ptr ExcluirPontoColeta() = 0;
    virtual iModelUtilsPropostaExcluirParametros::Ptr ExcluirParametros() = 0;
    virtual iModelUtilsPropostaExcluirConsideracoes::Ptr ExcluirConsideracao() = 0;
    virtual iModelUtilsPropostaSalvarComo::Ptr SalvarComo() = 0;
    virtual iModelUtilsPropostaUpdatePropostaFactory::Ptr UpdateProposta() = 0;
};

} // namespace tervalis::model
