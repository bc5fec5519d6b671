/*
 * Hands out entity instances and caches each one. Tela looks up the key in FTelas, then in the
 * screen registry through model::Tela. Every other accessor builds its entity with that class's
 * New on the first call. Each accessor returns the same pointer on later calls, so all callers
 * share one entity, including its open dataset and anything it has queued.
 */
#include "model/entities/TModelEntidadeFactory.h"

#include "model/entities/TModelEntidadeClienteEngenheiro.h"
#include "model/entities/TModelEntidadeContasPagar.h"
#include "model/entities/TModelEntidadeContasPagarBaixar.h"
#include "model/entities/TModelEntidadeContasReceber.h"
#include "model/entities/TModelEntidadeContasReceberBaixar.h"
#include "model/entities/TModelEntidadeExpedicao.h"
#include "model/entities/TModelEntidadeExpedicaoPatrimonio.h"
#include "model/entities/TModelEntidadeExpedicaoSolicitacao.h"
#include "model/entities/TModelEntidadeFaturamento.h"
#include "model/entities/TModelEntidadeFaturamentoPontoColeta.h"
#include "model/entities/TModelEntidadeFaturamentoSolicitacao.h"
#include "model/entities/TModelEntidadePortaria.h"
#include "model/entities/TModelEntidadeProposta.h"
#include "model/entities/TModelEntidadeSolicitacao.h"
#include "model/entities/TModelEntidadeSolicitacaoAnalise.h"
#include "model/entities/TModelEntidadeSolicitacaoParametros.h"
#include "model/entities/TModelEntidadeSolicitacaoPontoColeta.h"

namespace tervalis::model {

IModelEntidadeFactory::Ptr TModelEntidadeFactory::New()
{
    // Each call makes a new factory with empty caches. Entities are therefore shared only among
    // callers that use the same factory.
    return Ptr(new TModelEntidadeFactory());
}

IModelEntidade::Ptr TModelEntidadeFactory::Tela(const QString& aChave)
{
    // A hit returns the stored entity without consulting the registry.
    if (const auto feito = FTelas.constFind(aChave); feito != FTelas.cend())
        return *feito;
    const TTela* tela = model::Tela(aChave);
    // An unknown key, or a registry row without an Entidade maker, returns null and caches
    // nothing, so a later call looks the key up again.
    if (!tela || !tela->Entidade)
        return nullptr;
    // The maker runs once per key. Whatever it returns is stored, null included, and later calls
    // return that.
    IModelEntidade::Ptr entidade = tela->Entidade();
    FTelas.insert(aChave, entidade);
    return entidade;
}

IModelEntidade::Ptr TModelEntidadeFactory::ClientesEngenheiro()
{
    // Every accessor below follows this shape: a null member means not yet made, and the first
    // call fills it.
    if (!FClientesEngenheiro)
        FClientesEngenheiro = TModelEntidadeClienteEngenheiro::New();
    return FClientesEngenheiro;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasReceberBaixar()
{
    if (!FContasReceberBaixar)
        FContasReceberBaixar = TModelEntidadeContasReceberBaixar::New();
    return FContasReceberBaixar;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasPagarBaixar()
{
    if (!FContasPagarBaixar)
        FContasPagarBaixar = TModelEntidadeContasPagarBaixar::New();
    return FContasPagarBaixar;
}

IModelEntidade::Ptr TModelEntidadeFactory::ExpedicaoPatrimonio()
{
    if (!FExpedicaoPatrimonio)
        FExpedicaoPatrimonio = TModelEntidadeExpedicaoPatrimonio::New();
    return FExpedicaoPatrimonio;
}

IModelEntidade::Ptr TModelEntidadeFactory::ExpedicaoSolicitacao()
{
    if (!FExpedicaoSolicitacao)
        FExpedicaoSolicitacao = TModelEntidadeExpedicaoSolicitacao::New();
    return FExpedicaoSolicitacao;
}

IModelEntidade::Ptr TModelEntidadeFactory::FaturamentoPontoColeta()
{
    if (!FFaturamentoPontoColeta)
        FFaturamentoPontoColeta = TModelEntidadeFaturamentoPontoColeta::New();
    return FFaturamentoPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::FaturamentoSolicitacao()
{
    if (!FFaturamentoSolicitacao)
        FFaturamentoSolicitacao = TModelEntidadeFaturamentoSolicitacao::New();
    return FFaturamentoSolicitacao;
}

IModelEntidade::Ptr TModelEntidadeFactory::PortariaParams()
{
    // The class comes from the TModelEntidadePortaria.h header.
    if (!FPortariaParams)
        FPortariaParams = TModelEntidadePortariaParams::New();
    return FPortariaParams;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaConsideracao()
{
    // This and the two accessors below build classes from the TModelEntidadeProposta.h header.
    if (!FPropostaConsideracao)
        FPropostaConsideracao = TModelEntidadePropostaConsideracao::New();
    return FPropostaConsideracao;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaPontoColeta()
{
    if (!FPropostaPontoColeta)
        FPropostaPontoColeta = TModelEntidadePropostaPontoColeta::New();
    return FPropostaPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaParametros()
{
    if (!FPropostaParametros)
        FPropostaParametros = TModelEntidadePropostaParametros::New();
    return FPropostaParametros;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoAnalise()
{
    if (!FSolicitacaoAnalise)
        FSolicitacaoAnalise = TModelEntidadeSolicitacaoAnalise::New();
    return FSolicitacaoAnalise;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoPontoColeta()
{
    if (!FSolicitacaoPontoColeta)
        FSolicitacaoPontoColeta = TModelEntidadeSolicitacaoPontoColeta::New();
    return FSolicitacaoPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoParametros()
{
    if (!FSolicitacaoParametros)
        FSolicitacaoParametros = TModelEntidadeSolicitacaoParametros::New();
    return FSolicitacaoParametros;
}

} // namespace tervalis::model
