#pragma once

#include "core/iValidators.h"

#include <QStringList>

#include <utility>

namespace tervalis::core {

// Strips punctuation and symbols from a text and, on request, the accents of its letters.
class TValidCaracterEspecial final : public iValidCaracterEspecial
{
public:
    static iValidCaracterEspecialPtr New();
    QString ChangeCaracterEspecial(const QString& aValue, bool aLimt) override;

    // The 49 strings removed, in order.
    static const QStringList& RemovedStrings();
    // Accented letter and its plain replacement, in order.
    static const QList<std::pair<QString, QString>>& AccentTable();
};

} // namespace tervalis::core
