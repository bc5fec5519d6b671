#pragma once

#include "views/template/TBotoesTela.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views::solicitacao {

using views::BotaoAcao;

} // namespace tervalis::views::solicitacao
