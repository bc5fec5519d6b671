/*
 * Runs the overdue check of receivables and payables on a background thread controller. The caller
 * first sets the date range, then calls Verificar. IniciarAposLogin uses the last 30 days up to
 * today. RegistrarNoLogin gives the login a callback that runs the same check with the dates the
 * login passes. Verificar returns at once, while the worker checks both tables and reports the
 * first failure.
 */
#include "controllers/TControllerUpdateFinanceiro.h"

#include "controllers/TControllerLogin.h"
#include "controllers/TControllerThread.h"
#include "model/TModelFactory.h"
#include "model/operations/finance/iModelUtilsFinanceiro.h"

#include <QDate>
#include <QLocale>

#include <exception>

namespace tervalis::controllers {

// Each instance owns one thread controller, which every Verificar call on it reuses.
TControllerUpdateFinanceiro::TControllerUpdateFinanceiro() : FThread(TControllerThread::New()) {}

iControllerUpdateFinanceiro::Ptr TControllerUpdateFinanceiro::New()
{
    // The constructor is private, so every instance is owned by a shared_ptr, as shared_from_this
    // in DataInicial and DataFinal needs.
    return Ptr(new TControllerUpdateFinanceiro());
}

iControllerUpdateFinanceiro::Ptr TControllerUpdateFinanceiro::IniciarAposLogin()
{
    const QDate hoje = QDate::currentDate();
    Ptr controller = New();
    // Dates are written in the locale's short format, and the range runs from 30 days before today
    // to today.
    controller->DataInicial(QLocale().toString(hoje.addDays(-30), QLocale::ShortFormat))
        ->DataFinal(QLocale().toString(hoje, QLocale::ShortFormat))
        ->Verificar();
    return controller;
}

void TControllerUpdateFinanceiro::RegistrarNoLogin()
{
    TControllerLogin::RegistrarVerificaVencimentos(
        [financeiro = New()](const QString& ADataInicial, const QString& ADataFinal) {
            financeiro->DataInicial(ADataInicial)->DataFinal(ADataFinal)->Verificar();
        });
}

iControllerUpdateFinanceiro::Ptr TControllerUpdateFinanceiro::DataInicial(const QString& AValue)
{
    FDataInicial = AValue;
    return shared_from_this();
}

iControllerUpdateFinanceiro::Ptr TControllerUpdateFinanceiro::DataFinal(const QString& AValue)
{
    FDataFinal = AValue;
    return shared_from_this();
}

void TControllerUpdateFinanceiro::Verificar()
{
    // Copied so the worker is unaffected by later DataInicial or DataFinal calls on the same
    // instance.
    const QString inicial = FDataInicial;
    const QString final_ = FDataFinal;
    FThread->Mesage(QString::fromUtf8(kMensagem))->Thread([inicial, final_] {
        const auto financeiro = model::TModelFactory::New()->Financeiro();
        // Each table is checked even when the other fails; the first failure is reported.
        std::exception_ptr falha;
        try {
            financeiro->UpdateContasReceber()->DataInicial(inicial)->DataFinal(final_)->Verificar();
        } catch (...) {
            falha = std::current_exception();
        }
        try {
            financeiro->UpdateContasPagar()->DataInicial(inicial)->DataFinal(final_)->Verificar();
        } catch (...) {
            if (!falha)
                falha = std::current_exception();
        }
        // Hands the first failure to the thread controller's task after both tables have been
        // checked.
        if (falha)
            std::rethrow_exception(falha);
    });
}

} // namespace tervalis::controllers
