#pragma once

#include "config/iModelConnection.h"
#include "model/operations/iProgresso.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

#include <QString>

#include <memory>

namespace tervalis::model {

// Deletions. Each runs through its own query, or, once given one by QueryGravacao, through that
// query and so inside the caller's open transaction. IdSolicitacao takes the code to delete by
// (a point's code where the deletion is by point).

class iModelUtilsSolicitacaoExcluirAnalise
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoExcluirAnalise>;
    virtual ~iModelUtilsSolicitacaoExcluirAnalise() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    virtual Ptr Excluir() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

class iModelUtilsSolicitacaoExcluirParametros
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoExcluirParametros>;
    virtual ~iModelUtilsSolicitacaoExcluirParametros() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    // By point.
    virtual Ptr Excluir() = 0;
    // By request.
    virtual Ptr ExcluirIdSolicitacao() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

class iModelUtilsSolicitacaoExcluirPontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoExcluirPontoColeta>;
    virtual ~iModelUtilsSolicitacaoExcluirPontoColeta() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    // Every point of the request.
    virtual Ptr Excluir() = 0;
    // One point (the code given is the point's): its parameter rows and the point row, in one
    // transaction.
    virtual Ptr ExcluirPonto() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

class iModelUtilsSolicitacaoExcluirSolicitacao
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoExcluirSolicitacao>;
    virtual ~iModelUtilsSolicitacaoExcluirSolicitacao() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    // Analyses, points and parameter rows of the request, in one transaction.
    virtual Ptr Excluir() = 0;
    // The same and the request row itself, in one transaction.
    virtual Ptr ExcluirComSolicitacao() = 0;
    // Parameter rows and points only (the request and its analyses stay), in one transaction:
    // what a change of the request's proposal needs.
    virtual Ptr Esvaziar() = 0;
};

// Copy of a request: the steps.
class iModelUtilsSolicitacaoSalvarComoAddSolicitacao
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoSalvarComoAddSolicitacao>;
    virtual ~iModelUtilsSolicitacaoSalvarComoAddSolicitacao() = default;
    virtual Ptr IDSolicitacaoPesquisa(int AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr NewNumeroSolicitacao(const QString& AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    // The new request's code; 0 when the source does not exist.
    virtual int CriarSolicitacao() = 0;
};

class iModelUtilsSolicitacaoSalvarComoAnalise
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoSalvarComoAnalise>;
    virtual ~iModelUtilsSolicitacaoSalvarComoAnalise() = default;
    virtual Ptr IDSolicitacaoPesquisa(int AValue) = 0;
    virtual Ptr IDNewSolicitacao(int AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr AddAnalise() = 0;
};

class iModelUtilsSolicitacaoSalvarComoParametros
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoSalvarComoParametros>;
    virtual ~iModelUtilsSolicitacaoSalvarComoParametros() = default;
    virtual Ptr IDPontoColetaPesquisa(int AValue) = 0;
    virtual Ptr IDNewSolicitacao(int AValue) = 0;
    virtual Ptr IDNewPontoColeta(int AValue) = 0;
    virtual Ptr IDNewCodIdentificador(const QString& AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr AddParametros() = 0;
};

class iModelUtilsSolicitacaoSalvarComoPontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoSalvarComoPontoColeta>;
    virtual ~iModelUtilsSolicitacaoSalvarComoPontoColeta() = default;
    virtual Ptr IDSolicitacaoPesquisa(int AValue) = 0;
    virtual Ptr NewIdSolicitacao(int AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr AddPontoColeta() = 0;
};

// Copy of a whole request under a new number, in one transaction.
class iModelUtilsSolicitacaoSalvarComo
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoSalvarComo>;
    virtual ~iModelUtilsSolicitacaoSalvarComo() = default;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr IDSolicitacaoPesquisa(int AValue) = 0;
    virtual Ptr NewNumeroSolicitacao(const QString& AValue) = 0;
    virtual Ptr SalvarComo() = 0;
    // Code of the request the last SalvarComo made; 0 when it copied nothing.
    virtual int IdNewSolicitacao() const = 0;
};

// Import of a proposal's points and parameters into a request.
class iModelUtilsSolicitacaoImportPropostaParametros
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoImportPropostaParametros>;
    virtual ~iModelUtilsSolicitacaoImportPropostaParametros() = default;
    virtual Ptr CodIdentificador(const QString& AValue) = 0;
    virtual Ptr IDPontoColetaPesquisa(int AValue) = 0;
    virtual Ptr IDNewPontoColeta(int AValue) = 0;
    virtual Ptr IDSoliticatacao(int AValue) = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
    virtual Ptr ImportPropostaParametros() = 0;
};

class iModelUtilsSolicitacaoImportPropostaPontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoImportPropostaPontoColeta>;
    virtual ~iModelUtilsSolicitacaoImportPropostaPontoColeta() = default;
    virtual Ptr IDPropostaPesquisa(int AValue) = 0;
    virtual Ptr IDSoliticatacao(int AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr ImportPropostaPontoColeta() = 0;
};

// Fill of a request point with its regulation's parameters.
class iModelUtilsSolicitacaoAddParametrosPortaria
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoAddParametrosPortaria>;
    virtual ~iModelUtilsSolicitacaoAddParametrosPortaria() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    virtual Ptr IdPontoColeta(const QString& AValue) = 0;
    virtual Ptr CodIdentificador(const QString& AValue) = 0;
    virtual Ptr IdPortaria(const QString& AValue) = 0;
    virtual Ptr Progress(iProgresso::Ptr AValue) = 0;
    virtual Ptr AddParametros() = 0;
};

// Each member is made on its first request and the same one returned afterwards.
class iModelUtilsSolicitacaoFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoFactory>;
    virtual ~iModelUtilsSolicitacaoFactory() = default;
    virtual iModelUtilsSolicitacaoAddParametrosPortaria::Ptr AddParametrosPortaria() = 0;
    virtual iModelUtilsSolicitacaoExcluirAnalise::Ptr ExcluirAnalise() = 0;
    virtual iModelUtilsSolicitacaoExcluirParametros::Ptr ExcluirParametros() = 0;
    virtual iModelUtilsSolicitacaoExcluirPontoColeta::Ptr ExcluirPontoColeta() = 0;
    virtual iModelUtilsSolicitacaoExcluirSolicitacao::Ptr ExcluirSolicitacao() = 0;
    virtual iModelUtilsSolicitacaoSalvarComo::Ptr SalvarComo() = 0;
    virtual iModelUtilsUpdateSolicitacaoFactory::Ptr UpdateSolicitacao() = 0;
    virtual iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr ImportProposta() = 0;
};

} // namespace tervalis::model
