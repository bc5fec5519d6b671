/*
 * The tag is stored as a dynamic property, so a widget that was never tagged, or a null one, reads
 * 0 and is not required. The setters expect a non-null widget.
 */
#include "core/TervalisTag.h"

#include <QVariant>
#include <QWidget>

namespace tervalis::core {

int Tag(const QWidget* aWidget)
{
    return aWidget ? aWidget->property(kTagProperty).toInt() : 0;
}

void SetTag(QWidget* aWidget, int aTag)
{
    aWidget->setProperty(kTagProperty, aTag);
}

bool IsRequired(const QWidget* aWidget)
{
    return Tag(aWidget) == kTagRequired;
}

void SetRequired(QWidget* aWidget, const QString& aHint)
{
    SetTag(aWidget, kTagRequired);
    aWidget->setToolTip(aHint);
}

} // namespace tervalis::core
