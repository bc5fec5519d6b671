#pragma once

#include "controllers/iControllerThread.h"
#include "controllers/iFiltroTela.h"
#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QWidget;

namespace tervalis::data {
class DataSet;
}

namespace tervalis::views {
struct TTemplatePaginas;
}

namespace tervalis::views::financeiro {

// An amount as the finance screens show it: "R$ 1.234,56".
QString Moeda(core::Money aValor);

// First and last day of the current month, the finance screens' opening range.
QDate PrimeiroDiaDoMes();
QDate UltimoDiaDoMes();

// Runs aTrabalho through the task runner and waits for it. True only when it went through; a
// failure has been shown and logged by the runner by then.
bool Executar(const controllers::iControllerThreadPtr& aRunner, const QString& aRotulo,
              std::function<void()> aTrabalho);

// The values of the current row, to be given to a row of another dataset of the same entity. The
// background tasks work on an entity of their own, never on the one the screen's controls show.
QVariantMap Valores(data::DataSet* aDs);
// Writes aValores into the current row of aDs (fields it has and may write; the key is left alone).
void Aplicar(data::DataSet* aDs, const QVariantMap& aValores);

// Puts a filter handed by an opener into the list page's controls without searching (the
// screen searches once afterwards): the status item by its text, the date range, the search text.
void FiltrarPaginas(TTemplatePaginas& aPaginas, const controllers::TFiltroTela& aFiltro);

// The "Sistema" message the screens show after a generation went through.
void MensagemSucesso(const QString& aPergunta, const QString& aTexto);

} // namespace tervalis::views::financeiro
