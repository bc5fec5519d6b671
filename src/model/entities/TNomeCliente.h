#pragma once

#include <QString>

namespace tervalis::model {

// How a client is named wherever it is listed or searched: its company name, or, for a client
// without one (a person), the client's name. SQL text built from constants only.
inline QString NomeClienteSql(const QString& aAlias = QString())
{
    const QString p = aAlias.isEmpty() ? QString() : aAlias + u'.';
    return QStringLiteral("coalesce(nullif(trim(") + p + QStringLiteral("RAZAO_SOCIAL), ''), ") + p +
           QStringLiteral("NOME_DO_CLIENTE)");
}

} // namespace tervalis::model
