/*
 * Declares the collection-point parameters screen: a template screen that is also a proposal event
 * subscriber. It has getters for the three values the last event stored and the search hook for a
 * parameter.
 */
#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;

namespace tervalis::views {

// The parameters analysed at one collection point: a detail screen of the points screen.
class TViewPropostaParametros final : public TViewTemplate, public controllers::iEventSubscriberProposta
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPropostaParametros";
    static constexpr auto kUnitName = "Tervalis.View.Proposta.Parametros";

    explicit TViewPropostaParametros(QWidget* aParent = nullptr);
    ~TViewPropostaParametros() override;

    // Stores the proposal, point and identifier from the event and reloads the list for that
    // point.
    void onResult(const controllers::iEventPropostaPtr& AEvent) override;
    const QString& IDProposta() const { return FIDProposta; }
    const QString& IDPontoColeta() const { return FIDPontoColeta; }
    const QString& CodIdentificador() const { return FCodIdentificador; }
    void PesquisarParametro();

    // Set in the constructor from BotaoVoltarForm; it is null until then.
    QPushButton* BtnVoltarForm = nullptr;

protected:
    void ParametrosPesquisa() override;
    void PreencherCampos() override;
    void VoltarForm() override;

private:
    QString FIDProposta;
    QString FIDPontoColeta;
    QString FCodIdentificador;
};

} // namespace tervalis::views
