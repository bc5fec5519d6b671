#pragma once

#include "views/catalogo/TViewCatalogo.h"

namespace tervalis::views {

class TViewContas final : public TViewCatalogo
{
    Q_OBJECT
public:
    explicit TViewContas(QWidget* aParent = nullptr);
    void PesquisarBancos();
    // Caption of the bank box, the bank group shown and required exactly when it is ticked.
    void ContaBancariaChange();

protected:
    void Editar() override;
    void Salvar() override;
    void Cancelar() override;

private:
    void saldos(bool aHabilitar);
    QList<QWidget*> FGrupoBanco;
};

} // namespace tervalis::views
