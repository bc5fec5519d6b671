#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/template/TViewTemplate.h"

class QProgressBar;
class QToolButton;

namespace tervalis::views {

// Commercial proposals: master of the considerations and collection-point screens, copy of a
// proposal in the background, the five printed forms of a proposal.
class TViewPropostaComercial final : public TViewTemplate, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPropostaComercial";
    static constexpr auto kUnitName = "Tervalis.View.Proposta.Comercial";
    static inline const QString kChaveVoltar = QStringLiteral("PropostaComercial");
    static inline const QString kMensagemCopia = QStringLiteral("Salvar Como - Proposta Comercial");

    explicit TViewPropostaComercial(QWidget* aParent = nullptr);
    ~TViewPropostaComercial() override;

    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    // The background runner of the copy (tests wait on it).
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

    QAction* acImprimirProposta = nullptr;
    QAction* acImprimirValorParametro = nullptr;
    QAction* acImprimirValorPonto = nullptr;
    QAction* acImprimirValorFinal = nullptr;
    QAction* acImprimirAssinatura = nullptr;
    QProgressBar* Progress = nullptr;

protected:
    void Search() override;
    void ParametrosPesquisa() override;
    void Novo() override;
    // An empty value is offered the sum of the proposal's points (still typed over at will).
    void Editar() override;
    void Adicional1() override;
    void Adicional2() override;
    void Adicional3() override;

private:
    void imprimir(reports::iModelRelatorio::Ptr (reports::iRelatoriosProposta::*aRelatorio)());
    void acertarImpressao();
    controllers::iControllerFormsByEventsPtr FEvents;
    bool FEmTarefa = false; // a copy or fill of this screen is running
};

} // namespace tervalis::views
