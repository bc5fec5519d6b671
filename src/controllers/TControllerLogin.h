#pragma once

#include "controllers/access/iModelControleAcesso.h"
#include "controllers/iControllerLogin.h"
#include "controllers/iControllerThread.h"
#include "model/access/IModelLogin.h"

#include <functional>

namespace tervalis::controllers {

// Starts the daily overdue check of receivables and payables for a period given as date texts.
using TVerificaVencimentos = std::function<void(const QString& ADataInicial, const QString& ADataFinal)>;

class TControllerLogin final : public iControllerLogin, public std::enable_shared_from_this<TControllerLogin>
{
public:
    static constexpr auto kClassName = "TControllerLogin";
    static constexpr auto kUnitName = "Tervalis.Controller.Login";
    static inline const QString kTarefaLogin = QStringLiteral("Login");
    static inline const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

    static iControllerLoginPtr New();

    // The finance area registers its overdue check here; until it does, a login starts none.
    static void RegistrarVerificaVencimentos(TVerificaVencimentos AVerifica);

    iControllerLoginPtr Usuario(const QString& AUsuario) override;
    iControllerLoginPtr Senha(const QString& ASenha) override;
    bool GetUpdate() override;
    QString GetVersionUpdate() override;
    void GetUpdateAsync(QObject* aJanela,
                        std::function<void(bool aUpdate, const QString& aVersion)> aResposta) override;
    QString GetVersion() override;
    void UpdateNow() override;
    void Login() override;
    void LogOff() override;

private:
    TControllerLogin();
    // Runs the overdue check of the last 30 days when the finance area has registered one.
    void iniciarVerificacaoFinanceiro();

    iControllerThreadPtr FThread;
    model::IModelLoginPtr FModelLogin;
    iModelControleAcessoPtr FControleAcesso;
    QString FUsuario;
    QString FSenha;
    TVerificaVencimentos FUpdateFinanceiro;
};

} // namespace tervalis::controllers
