/*
 * A process-wide store of string maps grouped by instance name, kept as JSON in one file.
 * LoadDatabase binds the path and fills memory. SetItem and Clear change only memory until
 * SaveToFile writes the whole store. One mutex guards the maps and the path.
 */
#include "core/TSessionStore.h"

#include "core/ExceptionTervalis.h"
#include "core/TervalisPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSaveFile>

namespace tervalis::core {

TSessionStore& TSessionStore::Instance()
{
    static TSessionStore store;
    return store;
}

void TSessionStore::LoadDatabase(const QString& aPath)
{
    QMutexLocker lock(&FMutex);
    // The bound path is kept even when loading fails, so later saves go to it.
    FPath = aPath.isEmpty() ? SessionFilePath() : aPath;
    // Cleared first, so a reload replaces earlier contents instead of merging with them.
    FInstances.clear();

    QFile file(FPath);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error == QJsonParseError::NoError && doc.isObject()) {
            const QJsonObject root = doc.object();
            for (auto it = root.begin(); it != root.end(); ++it) {
                // A non-object value becomes an empty map, and a non-string item becomes an empty
                // string.
                const QJsonObject items = it.value().toObject();
                auto& map = FInstances[it.key()];
                for (auto item = items.begin(); item != items.end(); ++item)
                    map.insert(item.key(), item.value().toString());
            }
            // A valid file is loaded and left untouched on disk.
            return;
        }
    }
    // Reached for a missing, unreadable, malformed or non-object file: the empty store is written
    // over it, and a failed write raises.
    if (!writeFile())
        throw ExceptionTervalis(QStringLiteral("Erro ao gravar o arquivo de sessão: ") + FPath,
                                QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

void TSessionStore::SaveToFile()
{
    QMutexLocker lock(&FMutex);
    if (!writeFile())
        throw ExceptionTervalis(QStringLiteral("Erro ao gravar o arquivo de sessão: ") + FPath,
                                QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

QString TSessionStore::Path() const
{
    QMutexLocker lock(&FMutex);
    return FPath;
}

// Callers hold FMutex. With no bound path nothing is written and false is returned, so SaveToFile
// before LoadDatabase raises.
bool TSessionStore::writeFile() const
{
    if (FPath.isEmpty())
        return false;
    QJsonObject root;
    for (auto it = FInstances.begin(); it != FInstances.end(); ++it) {
        QJsonObject items;
        for (auto item = it.value().begin(); item != it.value().end(); ++item)
            items.insert(item.key(), item.value());
        root.insert(it.key(), items);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return file.commit();
}

void TSessionStore::SetItem(const QString& aInstance, const QString& aKey, const QString& aValue)
{
    QMutexLocker lock(&FMutex);
    // Creates the instance map on first use; an existing key is overwritten.
    FInstances[aInstance].insert(aKey, aValue);
}

QString TSessionStore::GetItem(const QString& aInstance, const QString& aKey) const
{
    // GetItem takes no lock itself, because TryGetItem locks and QMutex is not recursive.
    if (auto value = TryGetItem(aInstance, aKey))
        return *value;
    throw ExceptionTervalis(QStringLiteral("Chave \"") + aKey +
                                QStringLiteral("\" não encontrada na sessão \"") + aInstance +
                                QStringLiteral("\"."),
                            QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

std::optional<QString> TSessionStore::TryGetItem(const QString& aInstance, const QString& aKey) const
{
    QMutexLocker lock(&FMutex);
    const auto inst = FInstances.constFind(aInstance);
    if (inst == FInstances.constEnd())
        return std::nullopt;
    const auto item = inst->constFind(aKey);
    if (item == inst->constEnd())
        return std::nullopt;
    // A key present with an empty value returns an empty string, not nullopt.
    return *item;
}

void TSessionStore::Clear()
{
    QMutexLocker lock(&FMutex);
    FInstances.clear();
}

} // namespace tervalis::core
