#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;

namespace tervalis::views {

// The patrimony pieces taken on one expedition: a detail screen of the expedition screen.
class TViewSaidaPatrimonio final : public TViewTemplate, public controllers::iEventSubscriberExpedicao
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewSaidaPatrimonio";
    static constexpr auto kUnitName = "Tervalis.View.Saida.Patrimonio";

    explicit TViewSaidaPatrimonio(QWidget* aParent = nullptr);
    ~TViewSaidaPatrimonio() override;

    void onResult(const controllers::iEventExpedicaoPtr& AEvent) override;
    int CodigoExpedicao() const { return FCodigoExpedicao; }
    // The patrimony search, restricted to pieces not in use.
    void PesquisarPatrimonio();

    QPushButton* BtnVoltarForm = nullptr;

protected:
    void ParametrosPesquisa() override;
    void Novo() override;
    void Salvar() override;
    void VoltarForm() override;

private:
    int FCodigoExpedicao = 0;
};

} // namespace tervalis::views
