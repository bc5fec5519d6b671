#pragma once

#include "views/template/TBotoesTela.h"

#include <QString>

class QAction;
class QObject;
class QBoxLayout;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace tervalis::views {
class TViewTemplate;
}

namespace tervalis::views::propostas {

using views::BotaoAcao;
// The current record's field as text; empty without a record.
QString CampoAtual(TViewTemplate* aView, const QString& aCampo);
// "Show the message that a background task ended well" (like icon, OK only).
void MensagemSucesso(const QString& aTitulo, const QString& aQuestao, const QString& aCorpo);

// Makes aView the one the back-notification aChave reaches: a screen of the same kind that is
// still being closed (deleted later) may hold the key.
void AssumirVoltar(const QString& aChave, QObject* aView);
// Drops the back-notification aChave, but only when aView is the one holding it.
void LiberarVoltar(const QString& aChave, QObject* aView);

} // namespace tervalis::views::propostas
