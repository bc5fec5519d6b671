#pragma once

#include "model/operations/clients/iModelUtilsCliente.h"

namespace tervalis::model {

class TModelUtilsClienteExcluir final : public iModelUtilsClienteExcluir,
                                        public std::enable_shared_from_this<TModelUtilsClienteExcluir>
{
public:
    static constexpr auto kClassName = "TModelUtilsClienteExcluir";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Cliente.Excluir";
    static inline const QString kSQL =
        QStringLiteral("DELETE FROM cad_clientes_engenheiro WHERE ID_CLIENTE = :CODIGO");

    static Ptr New();
    Ptr IdCliente(const QString& AId) override;
    Ptr Excluir() override;

private:
    TModelUtilsClienteExcluir();
    config::iModelConnectionQuery::Ptr FQuery;
    QString FIdCliente;
    bool FRenovarQuery = false;
};

} // namespace tervalis::model
