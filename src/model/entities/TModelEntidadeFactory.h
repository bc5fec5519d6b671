/*
 * Declares the concrete factory behind IModelEntidadeFactory. It has a key-based screen lookup and
 * one accessor per detail or operation entity, each backed by its own cached pointer. The
 * constructor is private, so instances come only from New.
 */
#pragma once

#include "model/entities/IModelEntidadeFactory.h"

#include <QHash>

namespace tervalis::model {

// The screens' entities come from their registry rows; the detail and operation entities have a
// member each. Every one is made on its first request and the same one returned afterwards.
class TModelEntidadeFactory final : public IModelEntidadeFactory
{
public:
    static constexpr auto kClassName = "TModelEntidadeFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Factory";
    static Ptr New();

    IModelEntidade::Ptr Tela(const QString& aChave) override;

    IModelEntidade::Ptr ClientesEngenheiro() override;
    IModelEntidade::Ptr ContasReceberBaixar() override;
    IModelEntidade::Ptr ContasPagarBaixar() override;
    IModelEntidade::Ptr ExpedicaoPatrimonio() override;
    IModelEntidade::Ptr ExpedicaoSolicitacao() override;
    IModelEntidade::Ptr FaturamentoPontoColeta() override;
    IModelEntidade::Ptr FaturamentoSolicitacao() override;
    IModelEntidade::Ptr PortariaParams() override;
    IModelEntidade::Ptr PropostaConsideracao() override;
    IModelEntidade::Ptr PropostaPontoColeta() override;
    IModelEntidade::Ptr PropostaParametros() override;
    IModelEntidade::Ptr SolicitacaoAnalise() override;
    IModelEntidade::Ptr SolicitacaoPontoColeta() override;
    IModelEntidade::Ptr SolicitacaoParametros() override;

private:
    // Default construction leaves every pointer null and FTelas empty, which the accessors read as
    // nothing made yet.
    TModelEntidadeFactory() = default;

    // Keyed by the string passed to Tela. It holds only keys whose registry row had a maker.
    QHash<QString, IModelEntidade::Ptr> FTelas;
    IModelEntidade::Ptr FClientesEngenheiro;
    IModelEntidade::Ptr FContasReceberBaixar;
    IModelEntidade::Ptr FContasPagarBaixar;
    IModelEntidade::Ptr FExpedicaoPatrimonio;
    IModelEntidade::Ptr FExpedicaoSolicitacao;
    IModelEntidade::Ptr FFaturamentoPontoColeta;
    IModelEntidade::Ptr FFaturamentoSolicitacao;
    IModelEntidade::Ptr FPortariaParams;
    IModelEntidade::Ptr FPropostaConsideracao;
    IModelEntidade::Ptr FPropostaPontoColeta;
    IModelEntidade::Ptr FPropostaParametros;
    IModelEntidade::Ptr FSolicitacaoAnalise;
    IModelEntidade::Ptr FSolicitacaoPontoColeta;
    IModelEntidade::Ptr FSolicitacaoParametros;
};

} // namespace tervalis::model
