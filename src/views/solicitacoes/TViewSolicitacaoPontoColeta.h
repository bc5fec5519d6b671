/*
 * Declares the collection-point screen, which plays three roles. It subscribes to request events
 * for the request code. It is the back target registered under kChaveVoltar for its parameters
 * page. It is also the master that creates that page through FEvents. Eventos, Tarefa and
 * IDSolicitacao expose the controller, the worker runner and the current request read-only.
 * kMensagemFill titles both the running fill and its success dialog. Progress is shown to the
 * worker through FProgresso, and the private helpers read the current row and open that point's
 * parameters.
 */
#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "controllers/events/TEventSubscribers.h"
#include "model/operations/iProgresso.h"
#include "views/template/TViewTemplate.h"

class QProgressBar;
class QPushButton;
class QToolButton;

namespace tervalis::views {

// The collection points of one request: a detail screen of the request screen and master of the
// point's parameters, which "Add Parâmetros" fills once from the point's regulation.
class TViewSolicitacaoPontoColeta final : public TViewTemplate,
                                          public controllers::iEventSubscriberSolicitacao,
                                          public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewSolicitacaoPontoColeta";
    static constexpr auto kUnitName = "Tervalis.View.Solicitacao.Ponto.Coleta";
    // Key registered with TExecuteOnClose; the parameters screen goes back through it.
    static inline const QString kChaveVoltar = QStringLiteral("SolicitacaoPontoColeta");
    static inline const QString kMensagemFill = QStringLiteral("Adicionando parâmetros atravéz da portaria");

    explicit TViewSolicitacaoPontoColeta(QWidget* aParent = nullptr);
    ~TViewSolicitacaoPontoColeta() override;

    void onResult(const controllers::iEventSolicitacaoPtr& AEvent) override;
    void EventToBack() override;
    int IDSolicitacao() const { return FIDSolicitacao; }
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

    void PesquisarMatriz();
    void PesquisarPortaria();

    QPushButton* BtnVoltarForm = nullptr;
    QToolButton* btnAddParametros = nullptr;
    // Created in the constructor and wrapped by FProgresso for the fill.
    QProgressBar* Progress = nullptr;

protected:
    void ParametrosPesquisa() override;
    void Novo() override;
    void PreencherCampos() override;
    void VoltarForm() override;
    void Adicional1() override;

private:
    QString campoAtual(const QString& ACampo) const;
    void abrirParametros();

    controllers::iControllerFormsByEventsPtr FEvents;
    model::iProgresso::Ptr FProgresso;
    // 0 until the first request event; stamped on new points.
    int FIDSolicitacao = 0;
};

} // namespace tervalis::views
