#pragma once

#include "config/TModelConnectionFactory.h"
#include "config/iModelConnection.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "model/operations/clients/TModelUtilsClienteErro.h"
#include "model/operations/iProgresso.h"

#include <QString>

#include <exception>

namespace tervalis::model::propostas {

// The failure of a step as the application exception: the step's prefix, then the inner text.
[[noreturn]] inline void Falhar(const QString& APrefixo, const std::exception& AErro, const char* AClasse,
                                const char* AUnidade)
{
    core::Envolver(AErro, APrefixo + clientes::TextoDoErro(AErro), QString::fromLatin1(AClasse),
                   QString::fromLatin1(AUnidade));
}

// A query for reads, made when first needed.
class TConsulta
{
public:
    config::iModelConnectionQuery::Ptr Q()
    {
        if (!FQuery)
            FQuery = config::TModelConnectionFactory::New()->Query();
        return FQuery;
    }

private:
    config::iModelConnectionQuery::Ptr FQuery;
};

// Where a multi-statement operation writes: into the caller's query, and so inside the caller's
// transaction, or into a query of its own inside a transaction of its own. Either way the work
// is all or nothing; the caller's query is the caller's to roll back.
class TEscrita
{
public:
    void Emprestada(config::iModelConnectionQuery::Ptr AQuery) { FEmprestada = std::move(AQuery); }

    template <class F> void Executar(F&& AWork)
    {
        if (FEmprestada) {
            AWork(FEmprestada);
            return;
        }
        config::iModelConnectionQuery::Ptr query = FPropria.Q();
        query->StartTransaction();
        try {
            AWork(query);
            query->Commit();
        } catch (...) {
            try {
                query->Rollback();
            } catch (...) {
            }
            throw;
        }
    }

private:
    config::iModelConnectionQuery::Ptr FEmprestada;
    TConsulta FPropria;
};

// Progress calls that do nothing when the caller gave no progress object.
inline void Maximo(const iProgresso::Ptr& P, int V)
{
    if (P)
        P->Maximo(V);
}
inline void Posicao(const iProgresso::Ptr& P, int V)
{
    if (P)
        P->Posicao(V);
}
inline void Passo(const iProgresso::Ptr& P, const QString& V)
{
    if (P)
        P->Passo(V);
}
inline void Mostrar(const iProgresso::Ptr& P)
{
    if (P)
        P->Show();
}
inline void Esconder(const iProgresso::Ptr& P)
{
    if (P)
        P->Hide();
}

} // namespace tervalis::model::propostas
