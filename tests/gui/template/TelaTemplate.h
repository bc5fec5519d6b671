#pragma once

#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "views/template/TViewTemplate.h"

namespace tervalis::testing {

// A control or action of a registry screen, found by its objectName (the template keeps them to
// itself); a missing one ends the test run, since every later step would be meaningless.
template <class T> T* Ctl(const QObject* aTela, const char* aNome)
{
    T* achado = aTela->findChild<T*>(QString::fromLatin1(aNome));
    // In a tab the content lives in the tab page, no longer under the form.
    if (auto* tela = qobject_cast<const views::TViewTemplate*>(aTela); !achado && tela && tela->Fundo())
        achado = tela->Fundo()->objectName() == QLatin1String(aNome)
                     ? qobject_cast<T*>(tela->Fundo())
                     : tela->Fundo()->findChild<T*>(QString::fromLatin1(aNome));
    if (!achado)
        qFatal("control %s not found", aNome);
    return achado;
}

} // namespace tervalis::testing
