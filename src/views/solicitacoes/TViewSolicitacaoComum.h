#pragma once

#include "views/template/TBotoesTela.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views::solicitacao {

using views::BotaoAcao;

// The "Voltar" button of a detail screen, first in the list page's bar (the bar of ABarraDe).
inline QPushButton* BotaoVoltarForm(QAction* AAcao, QWidget* ABarraDe)
{
    return views::BotaoVoltarForm(AAcao, qobject_cast<QBoxLayout*>(ABarraDe->parentWidget()->layout()));
}

// Puts buttons into the list page's bar, before the template's print button.
inline void InserirNaBarra(QWidget* AAntesDe, const QList<QWidget*>& ABotoes)
{
    if (auto* barra = qobject_cast<QBoxLayout*>(AAntesDe->parentWidget()->layout())) {
        const int antes = barra->indexOf(AAntesDe);
        for (int i = static_cast<int>(ABotoes.size()) - 1; i >= 0; --i)
            barra->insertWidget(antes, ABotoes[i]);
    }
}

} // namespace tervalis::views::solicitacao
