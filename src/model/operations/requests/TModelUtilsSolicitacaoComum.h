#pragma once

#include "config/TModelConnectionFactory.h"
#include "config/iModelConnection.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "data/Field.h"
#include "model/operations/TOperacaoTransacao.h"
#include "model/operations/iProgresso.h"

#include <QString>

#include <exception>

namespace tervalis::model::solicitacao {

// The text of a failure without the class and unit names the application exception packs in.
inline QString TextoDoErro(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

[[noreturn]] inline void Falhar(const QString& APrefixo, const std::exception& e, const char* AClasse,
                                const char* AUnidade)
{
    core::Envolver(e, APrefixo + TextoDoErro(e), QString::fromLatin1(AClasse), QString::fromLatin1(AUnidade));
}

// Runs one step of an operation; a failure comes out as the application exception with the
// step's prefix before the underlying text.
template <class F> auto Passo(const QString& APrefixo, const char* AClasse, const char* AUnidade, F&& AWork)
{
    try {
        return AWork();
    } catch (const std::exception& e) {
        Falhar(APrefixo, e, AClasse, AUnidade);
    }
}

inline QString Booleano(const data::Field* AField)
{
    return AField->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
}

using model::EmTransacao;
using model::TQueryOperacao;

// Progress calls are optional: an operation given no progress object reports nothing.
inline void Maximo(const iProgresso::Ptr& P, int AValue)
{
    if (P) {
        P->Maximo(AValue);
        P->Posicao(0);
        P->Show();
    }
}
inline void Posicao(const iProgresso::Ptr& P, int AValue)
{
    if (P)
        P->Posicao(AValue);
}
inline void Esconder(const iProgresso::Ptr& P)
{
    if (P)
        P->Hide();
}

} // namespace tervalis::model::solicitacao
