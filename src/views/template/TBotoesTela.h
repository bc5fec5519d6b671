#pragma once

#include "views/template/TTemplatePaginas.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

// A screen's own button for one of its actions, for the screens that place their buttons
// themselves: it shows and triggers the action and is drawn like the template's buttons
// (TViewTemplate.qss, class "acaoExtra").
inline QToolButton* BotaoAcao(QAction* aAcao, const QString& aNome, const QString& aTexto)
{
    aAcao->setText(aTexto);
    auto* b = new QToolButton;
    b->setObjectName(aNome);
    b->setDefaultAction(aAcao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("class", QStringLiteral("acaoExtra"));
    return b;
}

} // namespace tervalis::views
