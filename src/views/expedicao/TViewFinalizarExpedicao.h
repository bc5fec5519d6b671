#pragma once

#include "controllers/iController.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tervalis::views {

// The modal window that checks an expedition's pieces back in by their serial numbers and closes
// the expedition once none is still out.
class TViewFinalizarExpedicao final : public QDialog
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewFinalizarExpedicao";
    static constexpr auto kUnitName = "Tervalis.View.Finalizar.Expedicao";
    static inline const QString kContador = QStringLiteral("QTD patrimônios a retornar: ");

    explicit TViewFinalizarExpedicao(QWidget* aParent = nullptr);
    ~TViewFinalizarExpedicao() override;
    // "Cancelar Finalização", Escape and the close box: the returns read here are taken back.
    void reject() override;

    // Lists the expedition's pieces.
    void CodigoExpedicao(const QString& ACodigo);
    // What Enter in the serial edit does.
    void LerSerie();
    // What "Finalizar Expedição" does: asks, then closes the expedition and the window.
    void Finalizar();
    model::iModelExpedicaoFinalizar::Ptr Modelo() const { return FModelo; }

    QLabel* lblFuncionario = nullptr;
    QLabel* lblSolicitacao = nullptr;
    QLabel* lblDataSaida = nullptr;
    QListWidget* ListaPatrimonios = nullptr;
    QLabel* lblQtdRetornar = nullptr;
    QLineEdit* edtSerie = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QTimer* TimerFoco = nullptr;

private:
    void mostrar();

    controllers::iControllerPtr FController;
    model::iModelExpedicaoFinalizar::Ptr FModelo;
};

} // namespace tervalis::views
