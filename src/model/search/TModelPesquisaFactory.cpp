/*
 * Creates each kind of search model on its first request, from its screen definition, and caches
 * it by type. Every later request for that type gets the same instance, with its query, data set
 * and pending parameters.
 */
#include "model/search/TModelPesquisaFactory.h"

#include "model/TModelTelas.h"

namespace tervalis::model {

iModelPesquisaFactoryPtr TModelPesquisaFactory::New()
{
    return std::shared_ptr<TModelPesquisaFactory>(new TModelPesquisaFactory());
}

iModelPesquisaPtr TModelPesquisaFactory::Pesquisa(TTipoPesquisa ATipo)
{
    const int chave = static_cast<int>(ATipo);
    if (const auto feita = FPesquisas.constFind(chave); feita != FPesquisas.cend())
        return *feita;
    const TPesquisaTela* def = PesquisaTela(ATipo);
    // An unknown type, or one without a creator, gives null and is not cached.
    if (!def || !def->Criar)
        return nullptr;
    iModelPesquisaPtr pesquisa = def->Criar();
    FPesquisas.insert(chave, pesquisa);
    return pesquisa;
}

iModelPesquisaPtr PesquisaDoTipo(iModelPesquisaFactory& AFactory, TTipoPesquisa ATipo)
{
    return AFactory.Pesquisa(ATipo);
}

} // namespace tervalis::model
