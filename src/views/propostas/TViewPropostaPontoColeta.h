#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QProgressBar;
class QPushButton;
class QToolButton;

namespace tervalis::views {

// The collection points of one proposal: a detail screen of the proposal screen and the master
// of the point's parameters, which it can first fill from the point's regulation.
class TViewPropostaPontoColeta final : public TViewTemplate,
                                       public controllers::iEventSubscriberProposta,
                                       public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPropostaPontoColeta";
    static constexpr auto kUnitName = "Tervalis.View.Proposta.Ponto.Coleta";
    static inline const QString kChaveVoltar = QStringLiteral("PropostaPontoColeta");
    static inline const QString kMensagemPreencher =
        QStringLiteral("Adicionando parâmetros atravéz da portaria");

    explicit TViewPropostaPontoColeta(QWidget* aParent = nullptr);
    ~TViewPropostaPontoColeta() override;

    void onResult(const controllers::iEventPropostaPtr& AEvent) override;
    void EventToBack() override;
    const QString& IDProposta() const { return FIDProposta; }
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    // The background runner of the fill (tests wait on it).
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

    void PesquisarMatriz();
    void PesquisarPortaria();

    QPushButton* BtnVoltarForm = nullptr;
    QToolButton* btnAddParametros = nullptr;
    QProgressBar* Progress = nullptr;

protected:
    void ParametrosPesquisa() override;
    void Novo() override;
    void PreencherCampos() override;
    void VoltarForm() override;
    void Adicional1() override;

private:
    struct TPonto
    {
        int Proposta = 0;
        int Codigo = 0;
        int Portaria = 0;
        QString Identificador;
    };
    void abrirParametros(const TPonto& aPonto);
    QString FIDProposta;
    controllers::iControllerFormsByEventsPtr FEvents;
    bool FEmTarefa = false; // a copy or fill of this screen is running
};

} // namespace tervalis::views
