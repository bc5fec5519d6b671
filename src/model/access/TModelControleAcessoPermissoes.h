#pragma once

#include "config/iModelConnection.h"

#include <QStringList>

#include <optional>

namespace tervalis::model {

// Which permissions a user has: reading and writing the rows of cad_usuarios_permissoes. The
// screens' side (menus, actions, check trees) lives with the controllers.
class TModelControleAcessoPermissoes final
{
public:
    static constexpr auto kClassName = "TModelControleAcessoPermissoes";
    static constexpr auto kUnitName = "Tervalis.Model.ControleAcesso.Permissoes";

    static inline const QString kSqlInsert = QStringLiteral(
        "INSERT INTO cad_usuarios_permissoes SET ID_USUARIO = :ID_USUARIO, ACESSO     = :ACESSO");
    static inline const QString kSqlDelete =
        QStringLiteral("delete from CAD_USUARIOS_PERMISSOES where ID_USUARIO = :USUARIO");

    static config::iModelConnectionQuery::Ptr NovaQuery();

    // The ACESSO values of the user's rows, in key order. AQuery is made when null, and dropped when
    // the statement fails so that the next call starts with a clean query.
    static QStringList Ler(config::iModelConnectionQuery::Ptr& AQuery, const QString& ASql,
                           const QString& AIdUsuario);
    static void Inserir(const config::iModelConnectionQuery::Ptr& AQuery, const QString& AIdUsuario,
                        const QString& AAcesso);
    static void Deletar(const config::iModelConnectionQuery::Ptr& AQuery, const QString& AIdUsuario);
    // Adds a row per name, in order.
    static void Acrescentar(const QString& AIdUsuario, const QStringList& AAcessos);
    // The user's rows become exactly AAcessos, in one transaction: a failure part-way leaves the
    // stored rows as they were.
    static void Substituir(const QString& AIdUsuario, const QStringList& AAcessos);
    // Writes need a real user code: an empty or malformed one would write rows nobody owns.
    static void ExigirUsuario(const QString& AIdUsuario, const char* AClassName, const char* AUnitName);
    // Whose permissions these are, as the editor names them: "login - full name" (empty when the
    // user is not found).
    static QString Identificacao(const QString& AIdUsuario);
};

// Rows read ahead for one user, used once by the next apply for the same user.
struct TAcessosLidos
{
    std::optional<QStringList> Acessos;
    QString IdUsuario;

    std::optional<QStringList> Tomar(const QString& AIdUsuario)
    {
        std::optional<QStringList> out;
        if (Acessos && IdUsuario == AIdUsuario)
            out = Acessos;
        Acessos.reset();
        return out;
    }
};

} // namespace tervalis::model
