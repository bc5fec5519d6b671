#pragma once

#include <QJsonObject>
#include <QString>

namespace tervalis::model::lookups_detail {

inline constexpr auto kMensagemErro = "Ocorreu um erro na chamada do serviço externo! Retorno do servidor: ";

// Text of a JSON member whatever its kind (numbers come unquoted from some answers; null is empty).
inline QString texto(const QJsonObject& aObject, const char* aMember)
{
    const QJsonValue value = aObject.value(QLatin1String(aMember));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

} // namespace tervalis::model::lookups_detail
