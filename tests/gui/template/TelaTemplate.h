#pragma once

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <functional>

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

// Runs aAcao, which opens a modal window of type T, and answers it with aResponder. A window left
// open is closed after a few seconds, so a fault never hangs the test. True when T was answered.
template <class T>
bool NaJanela(const std::function<void()>& aAcao, const std::function<void(T*)>& aResponder)
{
    bool respondeu = false;
    QTimer t;
    int voltas = 0;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && !respondeu && d->isVisible()) {
            respondeu = true;
            aResponder(d);
        } else if (++voltas > 400 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    t.start();
    aAcao();
    t.stop();
    return respondeu;
}

} // namespace tervalis::testing
