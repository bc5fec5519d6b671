#pragma once

#include "data/DataSession.h"

#include <QString>
#include <QVariant>

namespace tervalis::reports {

// How a dataset value is written into a report: as the laboratory reads it, in pt_BR.
namespace values {

// Suffix of the currency form of a money field: {{VALOR}} is "1.234,50", {{VALOR_R$}} "R$ 1.234,50".
inline const QString kCurrencySuffix = QStringLiteral("_R$");

// Plain text of a value: dates dd/MM/yyyy, date-times dd/MM/yyyy HH:mm, times HH:mm, money
// "1.234,50", other decimals with pt_BR separators, integers plain, flags "Sim"/"Não", null empty.
QString Format(data::FieldType AType, const QVariant& AValue, int ADecimals = 0);
// "R$ 1.234,50" for money and decimal fields; empty for null.
QString FormatCurrency(data::FieldType AType, const QVariant& AValue);
// Text made safe for HTML; line breaks become <br/> so that multi-line notes keep their lines.
QString EscapeHtml(const QString& AText);

} // namespace values
} // namespace tervalis::reports
