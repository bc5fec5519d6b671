#pragma once

#include "model/operations/iProgresso.h"

#include <QPointer>

class QProgressBar;
class QWidget;

namespace tervalis::views {

// A screen's progress bar as the model's progress: every call is handed to the UI thread, so a
// task's worker never touches the bar, and a bar already gone is ignored.
class TProgressoBarra final : public model::iProgresso
{
public:
    static model::iProgresso::Ptr New(QProgressBar* ABarra);

    void Maximo(int AValue) override;
    void Posicao(int AValue) override;
    void Passo(const QString& AValue) override;
    void Show() override;
    void Hide() override;

private:
    explicit TProgressoBarra(QProgressBar* ABarra) : FBarra(ABarra) {}
    QPointer<QProgressBar> FBarra;
};

// A hidden progress bar made for a screen's background tasks.
QProgressBar* CriarBarraProgresso(QWidget* AParent);

} // namespace tervalis::views
