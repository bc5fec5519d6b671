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
    // The client row goes in the same transaction as its links: when it cannot go (another table
    // still points at it), the links stay too.
    static inline const QString kSQLCliente =
        QStringLiteral("DELETE FROM CAD_CLIENTES WHERE CODIGO = :CODIGO");

    static Ptr New();
    Ptr IdCliente(const QString& AId) override;
    Ptr Excluir() override;

private:
    TModelUtilsClienteExcluir();
    config::iModelConnectionQuery::Ptr FQuery;
    QString FIdCliente;
};

} // namespace tervalis::model
