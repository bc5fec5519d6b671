/*
 * Adapts a QProgressBar to the model's progress interface. Each method passes its bar change to
 * naTela, which invokes it on the bar's thread: directly when called there, queued from a worker.
 */
#include "views/solicitacoes/TProgressoBarra.h"

#include <QMetaObject>
#include <QProgressBar>

namespace tervalis::views {

namespace {
template <class F> void naTela(const QPointer<QProgressBar>& ABarra, F&& AWork)
{
    // A bar that is already destroyed drops the call.
    if (!ABarra)
        return;
    QMetaObject::invokeMethod(
        ABarra.data(),
        [b = ABarra, w = std::forward<F>(AWork)] {
            if (b)
                w(b.data());
        },
        Qt::AutoConnection);
}
} // namespace

model::iProgresso::Ptr TProgressoBarra::New(QProgressBar* ABarra)
{
    return model::iProgresso::Ptr(new TProgressoBarra(ABarra));
}

void TProgressoBarra::Maximo(int AValue)
{
    naTela(FBarra, [AValue](QProgressBar* b) { b->setMaximum(AValue); });
}

void TProgressoBarra::Posicao(int AValue)
{
    naTela(FBarra, [AValue](QProgressBar* b) { b->setValue(AValue); });
}

void TProgressoBarra::Passo(const QString& AValue)
{
    // Shows the step text followed by Qt's percentage placeholder. For example, step "X" at 40 of
    // 100 reads "X 40%".
    naTela(FBarra, [AValue](QProgressBar* b) { b->setFormat(AValue + QStringLiteral(" %p%")); });
}

void TProgressoBarra::Show()
{
    naTela(FBarra, [](QProgressBar* b) { b->show(); });
}

void TProgressoBarra::Hide()
{
    naTela(FBarra, [](QProgressBar* b) { b->hide(); });
}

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
