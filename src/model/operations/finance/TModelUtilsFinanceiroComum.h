#pragma once

#include "config/TModelConnectionFactory.h"
#include "config/iModelConnection.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "model/operations/TOperacaoTransacao.h"
#include "model/operations/finance/iModelUtilsFinanceiro.h"

#include <QDate>
#include <QString>

#include <exception>

namespace tervalis::model::financeiro {

// The text of a failure without the class and unit names the application exception packs in.
inline QString TextoDoErro(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

[[noreturn]] inline void Erro(const QString& aMensagem, const char* aClasse, const char* aUnidade)
{
    throw core::ExceptionTervalis(aMensagem, QString::fromLatin1(aClasse), QString::fromLatin1(aUnidade));
}

// A rule the user's input breaks (a negative discount, an instalment already paid): a warning.
[[noreturn]] inline void Recusar(const QString& aMensagem, const char* aClasse, const char* aUnidade)
{
    throw core::EAvisoTervalis(aMensagem, QString::fromLatin1(aClasse), QString::fromLatin1(aUnidade));
}

[[noreturn]] inline void Falhar(const QString& aPrefixo, const std::exception& e, const char* aClasse,
                                const char* aUnidade)
{
    core::Envolver(e, aPrefixo + TextoDoErro(e), QString::fromLatin1(aClasse), QString::fromLatin1(aUnidade));
}

using model::EmTransacao;
using TQueryGravacao = model::TQueryOperacao;

// Splits aTotal into aQuantidade instalments one calendar month apart. The share is the total over
// the count rounded to ten-thousandths (halves to even) and cut to cents; the cents the cut loses go
// to the last instalment, so the instalments add up to the total. The whole interest is added to
// every instalment. Positions run from aInicio to aQuantidade - 1, numbered from aPrimeiroNumero.
QList<TListParcelas> CalcularParcelas(core::Money aTotal, core::Money aJuros, int aQuantidade,
                                      const QDateTime& aPrimeiroVencimento, int aInicio = 0,
                                      int aPrimeiroNumero = 1);

// A date as the screens send it (the locale's short format) or as yyyy-mm-dd; invalid when neither.
QDate LerData(const QString& aTexto);

// MAX_PARCELA of a payment term; 0 when the term is missing or has no count.
int QuantidadeParcelas(const QString& aCondicao);

// The instalments of one generation with the generators' failure texts: the term's count is looked
// up, and a term without a count is a computation failure (no instalment may be written for it).
QList<TListParcelas> ParcelasDaCondicao(const QString& aCondicao, core::Money aTotal, core::Money aJuros,
                                        const QDateTime& aPrimeiroVencimento, int aInicio,
                                        int aPrimeiroNumero, int& aQuantidade, const char* aClasse,
                                        const char* aUnidade);

// Locks the accounts' rows in ascending code order inside the caller's transaction. Every operation
// that moves two accounts takes them this way, so two of them moving the same pair in opposite
// directions wait for each other instead of deadlocking.
void TravarContas(config::iModelConnectionQuery& AQuery, const QStringList& AContas);

// The interest text of a generator: blank counts as zero.
core::Money LerValor(const QString& aTexto);

inline const QString kErroCalcular = QStringLiteral("Erro ao calcular as parcelas. Retorno do servidor: ");
inline const QString kErroSalvar = QStringLiteral("Erro ao salvar as parcelas. Retorno do servidor: ");

} // namespace tervalis::model::financeiro
