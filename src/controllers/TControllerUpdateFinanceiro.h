#pragma once

#include "controllers/iControllerThread.h"

#include <QString>

#include <memory>

namespace tervalis::controllers {

// The daily overdue check of payables and receivables, run in the background after login.
class iControllerUpdateFinanceiro
{
public:
    using Ptr = std::shared_ptr<iControllerUpdateFinanceiro>;
    virtual ~iControllerUpdateFinanceiro() = default;
    virtual Ptr DataInicial(const QString& AValue) = 0;
    virtual Ptr DataFinal(const QString& AValue) = 0;
    // Starts the check and returns at once.
    virtual void Verificar() = 0;
};

class TControllerUpdateFinanceiro final : public iControllerUpdateFinanceiro,
                                          public std::enable_shared_from_this<TControllerUpdateFinanceiro>
{
public:
    static constexpr auto kMensagem = "Automação do financeiro: verificação de vencimento.";
    static Ptr New();
    // The check as the login starts it: from 30 days ago up to today, in the locale's short date format.
    static Ptr IniciarAposLogin();
    // Hooks the check to every login, as the program does at start.
    static void RegistrarNoLogin();

    Ptr DataInicial(const QString& AValue) override;
    Ptr DataFinal(const QString& AValue) override;
    void Verificar() override;

private:
    TControllerUpdateFinanceiro();
    QString FDataInicial;
    QString FDataFinal;
    iControllerThreadPtr FThread;
};

} // namespace tervalis::controllers
