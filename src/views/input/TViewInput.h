#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tervalis::views {

// The form of the input prompt: title, description, one text box, confirm and cancel.
class TViewInput final : public QDialog
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewInput";
    static constexpr auto kUnitName = "Tervalis.View.Input";
    static inline const QString kCaption = QStringLiteral("Input");
    static inline const QString kBranco = QStringLiteral("Preencha uma descrição por favor!");

    explicit TViewInput(QWidget* aParent = nullptr);

    void Titulo(const QString& aTitulo) { FTitulo = aTitulo; }
    void Descricao(const QString& aDescricao) { FDescricao = aDescricao; }
    // The confirmed text as typed; empty after cancel.
    const QString& Resposta() const { return FResposta; }

    // Confirm: a blank text is refused with a message and the prompt stays open.
    void btnOKClick();
    void btnCancelarClick();

    QWidget* RecTitulo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblDescricao = nullptr;
    QLineEdit* edtInput = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QString FTitulo;
    QString FDescricao;
    QString FResposta;
    QPoint FArrasto;
    bool FArrastando = false;
};

} // namespace tervalis::views
