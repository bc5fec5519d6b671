#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views::solicitacao {

// A toolbar button that shows and triggers its action.
inline QToolButton* BotaoAcao(QAction* AAcao, const QString& ANome, const QString& ATexto)
{
    AAcao->setText(ATexto);
    auto* b = new QToolButton;
    b->setObjectName(ANome);
    b->setDefaultAction(AAcao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The "Voltar" button of a detail screen, first in the list page's bar.
inline QPushButton* BotaoVoltarForm(QAction* AAcao, QWidget* ABarraDe)
{
    AAcao->setText(QStringLiteral("Voltar"));
    auto* b = new QPushButton(QStringLiteral("Voltar"));
    b->setObjectName(QStringLiteral("BtnVoltarForm"));
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QPushButton::clicked, AAcao, &QAction::trigger);
    QObject::connect(AAcao, &QAction::changed, b, [b, AAcao] { b->setEnabled(AAcao->isEnabled()); });
    if (auto* barra = qobject_cast<QBoxLayout*>(ABarraDe->parentWidget()->layout()))
        barra->insertWidget(0, b);
    return b;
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
