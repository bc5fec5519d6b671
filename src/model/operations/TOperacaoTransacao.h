#pragma once

#include "config/TModelConnectionFactory.h"
#include "config/iModelConnection.h"
#include "core/EAbortTervalis.h"
#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"

#include <QRandomGenerator>
#include <QUuid>

#include <chrono>
#include <thread>
#include <utility>

namespace tervalis::model {

// How an operation may be run again after its transaction failed on the way. Every run of one
// operation carries the same idempotency key on its COMMIT, so the pooler commits at most one of
// them (a repeat after a lost COMMIT answer is rolled back there); what a rolled-back repeat read
// or made is still no result, so only an operation that finds its earlier result runs again then.
enum class TRepeticao {
    // Only when the pooler says nothing was stored (a deadlock or a cluster's certification
    // conflict, a database node or a pooler lost before COMMIT).
    SeDesfeita,
    // Also when the answer to COMMIT was lost: the work itself finds out, from what it stored,
    // that it is done already (an operation id, a status it sets) and does not apply it twice.
    Protegida
};

inline constexpr int kTentativasTransacao = 5;

// Runs AWork inside a transaction of AQuery. When the caller has one open already the work joins it
// and the caller commits or rolls back (and decides about running it again); otherwise this starts,
// commits or rolls back its own, so the work either completes or leaves nothing behind. A
// transaction the pooler undid is run again from the start, up to kTentativasTransacao times with
// a growing, jittered pause; then its failure goes on to the caller. AWork must therefore read what
// it needs inside the transaction and keep no effect of an earlier attempt. When the user stops
// waiting for the COMMIT, core::EGravacaoIncerta says the outcome is not known.
template <class F>
void EmTransacao(config::iModelConnectionQuery& AQuery, F&& AWork, TRepeticao AModo = TRepeticao::SeDesfeita)
{
    if (AQuery.InTransaction()) {
        AWork();
        return;
    }
    using Falha = config::iModelConnectionQuery::TFalhaTransacao;
    // One key for the operation, kept by every run of it.
    struct Chave
    {
        config::iModelConnectionQuery& q;
        Chave(config::iModelConnectionQuery& AQuery) : q(AQuery)
        {
            q.ChaveCommit(QUuid::createUuid().toString(QUuid::WithoutBraces));
        }
        ~Chave() { q.ChaveCommit(QString()); }
    } chave{AQuery};
    for (int tentativa = 1;; ++tentativa) {
        try {
            AQuery.StartTransaction();
            AWork();
            AQuery.Commit();
            return;
        } catch (const core::EAbortTervalis&) {
            try {
                if (AQuery.InTransaction())
                    AQuery.Rollback();
            } catch (...) {
            }
            // The user stopped waiting for the COMMIT: it may have been stored.
            if (AQuery.UltimaFalha() == Falha::Incerta)
                throw core::EGravacaoIncerta(AModo == TRepeticao::Protegida
                                                 ? core::EGravacaoIncerta::kMensagem
                                                 : core::EGravacaoIncerta::kMensagemConferir);
            throw;
        } catch (...) {
            try {
                if (AQuery.InTransaction())
                    AQuery.Rollback();
            } catch (...) {
            }
            const Falha falha = AQuery.UltimaFalha();
            const bool repetir =
                falha == Falha::Desfeita || (falha == Falha::Incerta && AModo == TRepeticao::Protegida);
            if (!repetir || tentativa >= kTentativasTransacao)
                throw;
        }
        // 50, 100, 200, 400 ms plus up to as much again at random: two clients that collided on
        // the same rows do not collide again in step.
        const int base = 50 << (tentativa - 1);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(base + static_cast<int>(QRandomGenerator::global()->bounded(base))));
    }
}

// The query an operation writes or reads through: its own, made when first needed, or the
// caller's, given to run inside the caller's transaction.
class TQueryOperacao
{
public:
    config::iModelConnectionQuery& operator*() { return *Ptr(); }
    config::iModelConnectionQuery* operator->() { return Ptr().get(); }
    const config::iModelConnectionQuery::Ptr& Ptr()
    {
        if (FExterna)
            return FExterna;
        if (!FPropria)
            FPropria = config::TModelConnectionFactory::New()->Query();
        return FPropria;
    }
    void Externa(config::iModelConnectionQuery::Ptr AQuery) { FExterna = std::move(AQuery); }
    bool TemExterna() const { return static_cast<bool>(FExterna); }

private:
    config::iModelConnectionQuery::Ptr FPropria;
    config::iModelConnectionQuery::Ptr FExterna;
};

} // namespace tervalis::model
