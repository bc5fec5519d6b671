/*
 * Declares the factory that keeps one search model per search type, keyed by the type's integer
 * value.
 */
#pragma once

#include "model/search/iModelPesquisa.h"

#include <QHash>

namespace tervalis::model {

class TModelPesquisaFactory final : public iModelPesquisaFactory
{
public:
    static iModelPesquisaFactoryPtr New();

    iModelPesquisaPtr Pesquisa(TTipoPesquisa ATipo) override;

private:
    TModelPesquisaFactory() = default;

    QHash<int, iModelPesquisaPtr> FPesquisas;
};

} // namespace tervalis::model
