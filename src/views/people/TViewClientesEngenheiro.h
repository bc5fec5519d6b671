#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;
class QToolButton;

namespace tervalis::views {

// The engineers linked to one client: a detail screen of the client screen, filled by the client event.
class TViewClientesEngenheiro final : public TViewTemplate, public controllers::iEventSubscriberCliente
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewClientesEngenheiro";
    static constexpr auto kUnitName = "Tervalis.View.Clientes.Engenheiro";
    static inline const QString kTitulo = QStringLiteral("Cadastro de Clientes - Engenheiro");

    explicit TViewClientesEngenheiro(QWidget* aParent = nullptr);
    ~TViewClientesEngenheiro() override;

    void onResult(const controllers::iEventClientePtr& AEvent) override;
    const QString& Codigo() const { return FCodigo; }

    // Opens the engineer search (the "Buscar Engenheiro" button).
    void BuscarEngenheiro();

    QPushButton* BtnVoltarForm = nullptr;
    QToolButton* recEngenheiro = nullptr;

protected:
    void ParametrosPesquisa() override;
    void PreencherCampos() override;
    void VoltarForm() override;

private:
    QString FCodigo;
};

} // namespace tervalis::views
