/*
 * Declares the delete objects: a base that holds the code, the statement, the error prefix and the
 * write target, and four final kinds that each hand their constants to it. Objects are built only
 * through each kind's New, which gives a shared-owned object. The fluent calls return
 * shared_from_this, which needs that kind of ownership.
 */
#pragma once

#include "model/operations/proposals/TModelUtilsPropostaComum.h"
#include "model/operations/proposals/iModelUtilsProposta.h"

namespace tervalis::model {

// One DELETE keyed by a proposal's code.
class TModelUtilsPropostaExcluirBase : public iModelUtilsPropostaExcluir,
                                       public std::enable_shared_from_this<TModelUtilsPropostaExcluirBase>
{
public:
    // All three calls return this same object, so they chain. The code and any lent query stay set
    // for later Excluir calls on it.
    Ptr Proposta(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

protected:
    // AClasse and AUnidade are kept as raw pointers, so they must outlive the object. The kinds
    // pass their static constants.
    TModelUtilsPropostaExcluirBase(const char* AClasse, const char* AUnidade, QString ASQL, QString APrefixo);
    // The statements, run through the given query.
    virtual void executar(const config::iModelConnectionQuery::Ptr& AQuery);

    // Protected so that the whole-proposal override can hand the same code to its children.
    QString FCodigo = QStringLiteral("0");

private:
    const char* FClasse;
    const char* FUnidade;
    // Left empty for the whole-proposal kind, whose executar never runs it.
    QString FSQL;
    QString FPrefixo;
    // Uses a lent query if one was given. Otherwise it makes a query of its own the first time
    // Excluir needs one and keeps it for later calls.
    propostas::TEscrita FEscrita;
};

class TModelUtilsPropostaExcluirConsideracoes final : public TModelUtilsPropostaExcluirBase
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaExcluirConsideracoes";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.Excluir.Consideracoes";
    static inline const QString kSQL =
        QStringLiteral("delete from PROPOSTA_CONSIDERACAO where COD_PROPOSTA = :CODIGO");
    static inline const QString kPrefixo =
        QStringLiteral("Erro ao deletar consideração. Retorno do servidor: ");
    // The constructor is private, so New is the only way to get an object, and it is always
    // shared-owned.
    static Ptr New() { return Ptr(new TModelUtilsPropostaExcluirConsideracoes()); }

private:
    TModelUtilsPropostaExcluirConsideracoes();
};

class TModelUtilsPropostaExcluirParametros final : public TModelUtilsPropostaExcluirBase
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaExcluirParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.Excluir.Parametros";
    static inline const QString kSQL =
        QStringLiteral("delete from PROPOSTA_PARAMETRO where COD_PROPOSTA_COMERCIAL = :CODIGO");
    static inline const QString kPrefixo =
        QStringLiteral("Erro ao deletar parâmetros. Retorno do servidor: ");
    static Ptr New() { return Ptr(new TModelUtilsPropostaExcluirParametros()); }

private:
    TModelUtilsPropostaExcluirParametros();
};

class TModelUtilsPropostaExcluirPontoColeta final : public TModelUtilsPropostaExcluirBase
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaExcluirPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.Excluir.Ponto.Coleta";
    static inline const QString kSQL =
        QStringLiteral("delete from PROPOSTA_PONTO_COLETA where COD_PROPOSTA_COMERCIAL = :CODIGO");
    static inline const QString kPrefixo =
        QStringLiteral("Erro ao deletar ponto coleta. Retorno do servidor: ");
    static Ptr New() { return Ptr(new TModelUtilsPropostaExcluirPontoColeta()); }

private:
    TModelUtilsPropostaExcluirPontoColeta();
};

// Considerations, parameters, then points, in one transaction; the proposal row is deleted
// afterwards by the entity (inside the same transaction when the entity lends its query).
class TModelUtilsPropostaExcluirProposta final : public TModelUtilsPropostaExcluirBase
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaExcluirProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.Excluir.Proposta";
    static inline const QString kPrefixo = QStringLiteral("Erro ao deletar proposta. Retorno do servidor: ");
    // There is no kSQL here: the base gets an empty statement and the override below does the
    // work.
    static Ptr New() { return Ptr(new TModelUtilsPropostaExcluirProposta()); }

private:
    TModelUtilsPropostaExcluirProposta();
    void executar(const config::iModelConnectionQuery::Ptr& AQuery) override;
};

} // namespace tervalis::model
