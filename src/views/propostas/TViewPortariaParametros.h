#pragma once

#include "controllers/events/TEventSubscribers.h"
#include "views/template/TViewTemplate.h"

class QPushButton;
class QToolButton;

namespace tervalis::views {

// The parameter list of one regulation: a detail screen of the regulation screen.
class TViewPortariaParametros final : public TViewTemplate, public controllers::iEventSubscriberPortaria
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPortariaParametros";
    static constexpr auto kUnitName = "Tervalis.View.Portaria.Parametros";

    explicit TViewPortariaParametros(QWidget* aParent = nullptr);
    ~TViewPortariaParametros() override;

    void onResult(const controllers::iEventPortariaPtr& AEvent) override;
    const QString& Codigo() const { return FCodigo; }
    // The parameter search: fills code, name and unit; both texts stay editable.
    void PesquisarParametro();

    QPushButton* BtnVoltarForm = nullptr;
    QToolButton* btnPesquisaParametro = nullptr;

protected:
    void ParametrosPesquisa() override;
    void PreencherCampos() override;
    void VoltarForm() override;

private:
    QString FCodigo;
};

} // namespace tervalis::views
