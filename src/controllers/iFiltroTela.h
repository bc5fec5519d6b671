#pragma once

#include "controllers/iControllerForms.h"

#include <QDate>
#include <QString>
#include <QWidget>

namespace tervalis::controllers {

// What a screen opened from elsewhere (a dashboard tile) is asked to show. Empty members leave
// the screen's own default.
struct TFiltroTela
{
    QString Situacao; // an item of the screen's status filter, as the user reads it ("VENCIDO")
    QDate DataInicial;
    QDate DataFinal;
    QString Pesquisa; // the search box's text
};

// A screen that takes a filter from its opener; it searches again with it.
class iFiltroTela
{
public:
    virtual ~iFiltroTela() = default;
    virtual void Filtrar(const TFiltroTela& aFiltro) = 0;
};

// Opens the screen of aKey (or brings it to the front) and hands it aFiltro when it takes
// filters. False when the screen did not open or takes none.
inline bool AbrirComFiltro(iControllerForms& aForms, const QString& aKey, const TFiltroTela& aFiltro)
{
    aForms.Abrir(aKey);
    auto* tela = dynamic_cast<iFiltroTela*>(aForms.GetForm(aKey));
    if (!tela)
        return false;
    tela->Filtrar(aFiltro);
    return true;
}

} // namespace tervalis::controllers
