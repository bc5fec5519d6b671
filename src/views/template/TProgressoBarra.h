#pragma once

#include "model/operations/iProgresso.h"

#include <QPointer>

class QProgressBar;
class QWidget;

namespace tervalis::views {

// The model's progress shown in a screen's progress bar. Every call is queued to the bar's thread
// (the UI thread), so a worker never touches the widget; calls after the bar is gone are dropped.
class TProgressoBarra final : public model::iProgresso
{
public:
    static model::iProgresso::Ptr New(QProgressBar* ABarra);
    explicit TProgressoBarra(QProgressBar* ABarra);

    void Maximo(int AValue) override;
    void Posicao(int AValue) override;
    void Passo(const QString& AValue) override;
    void Show() override;
    void Hide() override;

private:
    template <class F> void naBarra(F&& AFaz);
    QPointer<QProgressBar> FBarra;
};

// A hidden progress bar for a screen's background tasks.
QProgressBar* CriarBarraProgresso(QWidget* AParent);

} // namespace tervalis::views
