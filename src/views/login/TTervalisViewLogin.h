#pragma once

#include "controllers/TControllerJanelas.h"
#include "controllers/iController.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tervalis::views {

// The first window: configuration check, update notice, user name and password.
class TTervalisViewLogin final : public QWidget, public controllers::iViewLogin
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TTervalisViewLogin";
    static constexpr auto kUnitName = "Tervalis.View.Login";
    static inline const QString kCaption = QStringLiteral("Login");
    static inline const QString kSemConexao =
        QStringLiteral("Sistema sem conexão com o servidor. Verifique as configurações!");
    static inline const QString kUpdateTexto =
        QStringLiteral("Existe um atualização para o sistema. Versão disponível: ");
    static inline const QString kPreencher = QStringLiteral("Usuário e Senha precisa ser preenchido!");

    // Opens the server settings screen modally and returns when it has closed.
    using TAbrirConfiguracao = std::function<void(QWidget* AParent)>;
    static void RegistrarConfiguracaoServidor(TAbrirConfiguracao AAbrir);

    explicit TTervalisViewLogin(QWidget* AParent = nullptr);
    ~TTervalisViewLogin() override;

    QWidget* Janela() override { return this; }
    void IsUpdate(bool AIsUpdate, const QString& AVersion) override;

    // Shows the login button when the settings file is complete, the notice otherwise.
    void VerificaConfiguracao();
    // "Entrar" and Enter in the password field.
    void Logar();
    void imgConfiguracaoClick();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    controllers::iControllerPtr FController;
    QWidget* FScaledLayoutContainer = nullptr;
    QLineEdit* FEdtUsuario = nullptr;
    QLineEdit* FEdtSenha = nullptr;
    QWidget* FLyBtnLogin = nullptr;
    QPushButton* FRecbtnLogin = nullptr;
    QFrame* FLyInfoConfig = nullptr;
    QLabel* FTxtInformacao = nullptr;
    QFrame* FLyInfoUpdate = nullptr;
    QLabel* FTxtUpdateInfo = nullptr;
    QLabel* FTxtVersao = nullptr;
};

// The login window while it exists; cleared when it closes.
extern QPointer<TTervalisViewLogin> TervalisViewLogin;

} // namespace tervalis::views
