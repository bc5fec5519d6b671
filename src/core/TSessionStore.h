#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace tervalis::core {

// The session store: named instances of string maps, bound to a JSON file beside the executable
// ("<exe>.lc4"). The program uses the instance "Login" with "UserNameID" and "UserName".
class TSessionStore final
{
public:
    static constexpr auto kClassName = "TSessionStore";
    static constexpr auto kUnitName = "Tervalis.Core.SessionStore";
    static inline const QString kInstanceLogin = QStringLiteral("Login");
    static inline const QString kKeyUserNameID = QStringLiteral("UserNameID");
    static inline const QString kKeyUserName = QStringLiteral("UserName");

    // The process's store.
    static TSessionStore& Instance();

    TSessionStore() = default;

    // Binds the store to aPath (the ".lc4" beside the executable when empty): loads the file when it
    // exists, otherwise writes an empty store to it. A file that is not a valid store is replaced by
    // an empty one: nothing depends on its content across runs.
    void LoadDatabase(const QString& aPath = QString());
    // Writes the whole store to the bound file.
    void SaveToFile();
    QString Path() const;

    void SetItem(const QString& aInstance, const QString& aKey, const QString& aValue);
    // Reading a key that was never written raises ExceptionTervalis.
    QString GetItem(const QString& aInstance, const QString& aKey) const;
    std::optional<QString> TryGetItem(const QString& aInstance, const QString& aKey) const;
    void Clear();

private:
    bool writeFile() const;

    mutable QMutex FMutex;
    QHash<QString, QHash<QString, QString>> FInstances;
    QString FPath;
};

} // namespace tervalis::core
