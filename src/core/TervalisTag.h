#pragma once

#include <QString>

class QWidget;

namespace tervalis::core {

// The tag of an entry control lives in one dynamic property across the project; tag 2 marks a
// required field, whose tooltip (the hint) names the field as the user knows it.
inline constexpr const char* kTagProperty = "tag";
inline constexpr int kTagRequired = 2;

int Tag(const QWidget* aWidget);
void SetTag(QWidget* aWidget, int aTag);
bool IsRequired(const QWidget* aWidget);
// Marks aWidget required with aHint as its tooltip.
void SetRequired(QWidget* aWidget, const QString& aHint);

} // namespace tervalis::core
