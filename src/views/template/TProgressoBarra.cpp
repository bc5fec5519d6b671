/*
 * Feeds model::iProgresso calls into a QProgressBar. Each of the five methods wraps its change in
 * a lambda, and naBarra queues that lambda on the application object's thread, so the calls reach
 * the bar in the order they were made. The bar is held by a QPointer, which lets calls arriving
 * after its destruction do nothing.
 */
#include "views/template/TProgressoBarra.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProgressBar>

namespace tervalis::views {

model::iProgresso::Ptr TProgressoBarra::New(QProgressBar* ABarra)
{
    return std::make_shared<TProgressoBarra>(ABarra);
}

TProgressoBarra::TProgressoBarra(QProgressBar* ABarra) : FBarra(ABarra) {}

template <class F> void TProgressoBarra::naBarra(F&& AFaz)
{
    // Queued to the application (UI thread) even from the UI thread, so the calls keep their order;
    // the bar is looked at only there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [b = FBarra, faz = std::forward<F>(AFaz)] {
            // Null once the bar has been destroyed before the queued call runs.
            if (b)
                faz(b.data());
        },
        Qt::QueuedConnection);
}

void TProgressoBarra::Maximo(int AValue)
{
    naBarra([AValue](QProgressBar* b) { b->setMaximum(AValue); });
}

void TProgressoBarra::Posicao(int AValue)
{
    naBarra([AValue](QProgressBar* b) { b->setValue(AValue); });
}

void TProgressoBarra::Passo(const QString& AValue)
{
    // %v and %m are QProgressBar's placeholders for the value and the maximum, so "Importando"
    // shows as "Importando: 3/10".
    naBarra([AValue](QProgressBar* b) { b->setFormat(AValue + QStringLiteral(": %v/%m")); });
}

void TProgressoBarra::Show()
{
    naBarra([](QProgressBar* b) { b->show(); });
}

void TProgressoBarra::Hide()
{
    naBarra([](QProgressBar* b) { b->hide(); });
}

// Starts hidden until Show is called, and is kept at most 14 px high.
QProgressBar* CriarBarraProgresso(QWidget* AParent)
{
    auto* barra = new QProgressBar(AParent);
    barra->setObjectName(QStringLiteral("Progress"));
    barra->setTextVisible(true);
    barra->setMaximumHeight(14);
    barra->hide();
    return barra;
}

} // namespace tervalis::views
