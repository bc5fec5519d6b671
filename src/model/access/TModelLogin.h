#pragma once

#include "model/access/IModelLogin.h"

namespace tervalis::config {
class iModelConnectionQuery;
}

namespace tervalis::model {

class TModelLogin final : public IModelLogin, public std::enable_shared_from_this<TModelLogin>
{
public:
    static constexpr auto kClassName = "TModelLogin";
    static constexpr auto kUnitName = "Tervalis.Model.Login";
    static inline const QString kTitulo = QStringLiteral("Login");
    static inline const QString kInvalido = QStringLiteral("Usuário ou senha INVÁLIDOS. Tente novamente!");
    static inline const QString kSelect =
        // Only active users are candidates: an inactive one gets the same answer as a wrong password.
        QStringLiteral("select * from cad_usuario where Upper(USUARIO) = Upper(:USUARIO) and STATUS = 1 "
                       "order by CODIGO");
    static inline const QString kUpdateSenha =
        QStringLiteral("update cad_usuario set SENHA = :SENHA where CODIGO = :CODIGO");

    // Binds the session store to its file.
    static IModelLoginPtr New();
    ~TModelLogin() override;

    // The stored form of a user's password: an argon2id PHC string (libsodium, interactive limits).
    static QString HashSenha(const QString& ASenha);
    // Whether ASenha matches the stored value: a PHC hash, or the old scrambled form.
    static bool VerificaSenha(const QString& ASenha, const QString& AArmazenada);
    static bool IsHash(const QString& AArmazenada);
    // The user's own password change: the current password must match what is stored (checked
    // again in the update, so two changes at once cannot both pass); the new one, not empty and
    // different, is stored as an argon2id hash. Throws ExceptionTervalis with the reason.
    static void MudarSenha(int ACodigoUsuario, const QString& AAtual, const QString& ANova);

    bool Logar() override;
    IModelLoginPtr Usuario(const QString& AUsuario) override;
    IModelLoginPtr Senha(const QString& ASenha) override;

private:
    TModelLogin();

    QString FGetNomeUsuario;
    qint32 FIDUsuario = 0;
    std::shared_ptr<config::iModelConnectionQuery> FQuery;
    QString FUsuario;
    QString FSenha;
};

} // namespace tervalis::model
