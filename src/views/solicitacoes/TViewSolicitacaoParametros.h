/*
 * Declares the parameters detail screen, a subscriber to request events. It keeps the request,
 * point and identifier codes from the last event. Those codes feed its search filter and are
 * written into every saved row. Read-only accessors expose them, and the back button returns to
 * the collection-point screen.
 */
#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;

namespace tervalis::views {

// The parameters of one request collection point: a detail screen of the points screen.
class TViewSolicitacaoParametros final : public TViewTemplate, public controllers::iEventSubscriberSolicitacao
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewSolicitacaoParametros";
    static constexpr auto kUnitName = "Tervalis.View.Solicitacao.Parametros";

    explicit TViewSolicitacaoParametros(QWidget* aParent = nullptr);
    ~TViewSolicitacaoParametros() override;

    void onResult(const controllers::iEventSolicitacaoPtr& AEvent) override;
    int IDSolicitacao() const { return FIDSolicitacao; }
    int IDPontoColeta() const { return FIDPontoColeta; }
    const QString& CodIdentificador() const { return FCodIdentificador; }
    void PesquisarParametro();

    QPushButton* BtnVoltarForm = nullptr;

protected:
    void ParametrosPesquisa() override;
    void Salvar() override;
    void VoltarForm() override;

private:
    int FIDSolicitacao = 0;
    // Point code used as the search filter; 0 until the first event.
    int FIDPontoColeta = 0;
    // Empty until an event supplies it; saved into COD_IDENTIFICADOR on each save.
    QString FCodIdentificador;
};

} // namespace tervalis::views
