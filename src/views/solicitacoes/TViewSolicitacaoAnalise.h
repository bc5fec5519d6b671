/*
 * Declares the critical-analysis detail screen. It subscribes to request events and keeps the
 * request code from the last one. That code filters its search and is stamped on new rows.
 * IDSolicitacao exposes the code read-only, and the back button returns to the request screen.
 */
#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;

namespace tervalis::views {

// The critical analyses recorded for one request: a detail screen of the request screen.
class TViewSolicitacaoAnalise final : public TViewTemplate, public controllers::iEventSubscriberSolicitacao
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewSolicitacaoAnalise";
    static constexpr auto kUnitName = "Tervalis.View.Solicitacao.Analise";

    explicit TViewSolicitacaoAnalise(QWidget* aParent = nullptr);
    ~TViewSolicitacaoAnalise() override;

    void onResult(const controllers::iEventSolicitacaoPtr& AEvent) override;
    int IDSolicitacao() const { return FIDSolicitacao; }
    void PesquisarAnalise();

    // Built by BotaoVoltarForm in the constructor; null before that.
    QPushButton* BtnVoltarForm = nullptr;

protected:
    void ParametrosPesquisa() override;
    void PreencherCampos() override;
    void VoltarForm() override;

private:
    // 0 until the first request event; only onResult changes it.
    int FIDSolicitacao = 0;
};

} // namespace tervalis::views
