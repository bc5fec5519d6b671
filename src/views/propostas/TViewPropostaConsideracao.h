#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;

namespace tervalis::views {

// The considerations printed with one proposal: a detail screen of the proposal screen.
class TViewPropostaConsideracao final : public TViewTemplate, public controllers::iEventSubscriberProposta
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPropostaConsideracao";
    static constexpr auto kUnitName = "Tervalis.View.Proposta.Consideracao";

    explicit TViewPropostaConsideracao(QWidget* aParent = nullptr);
    ~TViewPropostaConsideracao() override;

    void onResult(const controllers::iEventPropostaPtr& AEvent) override;
    const QString& IDProposta() const { return FIDProposta; }
    // Opens the consideration search and writes the pick into the record.
    void PesquisarConsideracao();

    QPushButton* BtnVoltarForm = nullptr;

protected:
    void ParametrosPesquisa() override;
    void PreencherCampos() override;
    void VoltarForm() override;

private:
    QString FIDProposta;
};

} // namespace tervalis::views
