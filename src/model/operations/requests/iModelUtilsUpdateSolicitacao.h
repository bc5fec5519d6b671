#pragma once

#include "config/iModelConnection.h"

#include <QString>

#include <memory>

namespace tervalis::model {

// Every update runs one statement through its own query, or, once given a query by
// QueryGravacao, through that one and so inside the caller's open transaction.

// Marks a request's proposal as imported (PROPOSTA) and stamps DATA_ALTERACAO.
class iModelUtilsUpdateSolicitacaoImportProposta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsUpdateSolicitacaoImportProposta>;
    virtual ~iModelUtilsUpdateSolicitacaoImportProposta() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    virtual Ptr Value(const QString& AValue) = 0;
    virtual Ptr Update() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Out for sampling (EM_COLETA "1"/"0"); stamps DATA_ALTERACAO.
class iModelUtilsSolicitacaoStatusColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoStatusColeta>;
    virtual ~iModelUtilsSolicitacaoStatusColeta() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    virtual Ptr EmColeta(bool AValue) = 0;
    virtual Ptr Update() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// ADD_PARAMETRO of one request collection point; DATA_ALTERACAO stays as it is.
class iModelUtilsUpdateSolicitacaoStatusPontoColeta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsUpdateSolicitacaoStatusPontoColeta>;
    virtual ~iModelUtilsUpdateSolicitacaoStatusPontoColeta() = default;
    virtual Ptr IDPontoColeta(int AValue) = 0;
    virtual Ptr UpdateValue(const QString& AValue) = 0;
    virtual Ptr UpdatePontoColeta() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Receivables generated for the request (FINANCEIRO); stamps DATA_ALTERACAO.
class iModelUtilsSolicitacaoStatusFinanceiro
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoStatusFinanceiro>;
    virtual ~iModelUtilsSolicitacaoStatusFinanceiro() = default;
    virtual Ptr IdSolicitacao(const QString& AValue) = 0;
    virtual Ptr Status(const QString& AValue) = 0;
    virtual Ptr Update() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Each member is made on its first request and the same one returned afterwards.
class iModelUtilsUpdateSolicitacaoFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsUpdateSolicitacaoFactory>;
    virtual ~iModelUtilsUpdateSolicitacaoFactory() = default;
    virtual iModelUtilsUpdateSolicitacaoImportProposta::Ptr ImportProposta() = 0;
    virtual iModelUtilsSolicitacaoStatusColeta::Ptr StatusColetaSolicitacao() = 0;
    virtual iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr StatusPontoColeta() = 0;
    virtual iModelUtilsSolicitacaoStatusFinanceiro::Ptr StatusFinanceiro() = 0;
};

} // namespace tervalis::model
