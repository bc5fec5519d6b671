#pragma once

#include "core/Money.h"

#include <QString>

namespace tervalis::model {

// A proposal's value is typed (it may differ from its points on purpose); this reads it beside the
// sum of its collection points' totals, so the screens can offer the sum and warn about a
// difference before a proposal goes out.
struct TValorProposta
{
    bool Existe = false;  // the proposal was found
    bool Vazio = true;    // no value typed (null or zero)
    core::Money Digitado; // VLOR_PROPOSTA
    core::Money SomaPontos;

    // The warning before printing or exporting; empty when the typed value equals the points' sum.
    QString Aviso() const;
    // What a request that takes this proposal carries as its total: the typed value, else the sum.
    core::Money ValorParaSolicitacao() const { return Vazio ? SomaPontos : Digitado; }
};

class TModelPropostaValor final
{
public:
    static constexpr auto kClassName = "TModelPropostaValor";
    static constexpr auto kUnitName = "Tervalis.Model.Proposta.Valor";

    // Reads one proposal's typed value and its points' sum (two bound-parameter reads).
    static TValorProposta Ler(int aCodigoProposta);
};

} // namespace tervalis::model
