#pragma once

#include "model/operations/clients/iModelUtilsCliente.h"

namespace tervalis::model {

// The copy is one transaction: the client row and its engineer links are written by one query
// inside StartTransaction/Commit, and the new client's key is the one its own insert produced.
class TModelUtilsClienteSalvarComo final : public iModelUtilsClienteSalvarComo,
                                           public std::enable_shared_from_this<TModelUtilsClienteSalvarComo>
{
public:
    static constexpr auto kClassName = "TModelUtilsClienteSalvarComo";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Cliente.SalvarComo";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from cad_clientes where Codigo = :Codigo");
    static const QString kSQLInsert;
    // Source columns in the order of the insert's parameters.
    static const QStringList kColunas;

    static Ptr New();
    Ptr IdClientePesquisa(const QString& AId) override;
    Ptr SalvarComo() override;
    QString IdNewCliente() const override { return FIdNewCliente; }

private:
    TModelUtilsClienteSalvarComo();
    void criarQueries();

    config::iModelConnectionQuery::Ptr FQueryPesquisa;
    config::iModelConnectionQuery::Ptr FQueryCliente;
    iModelUtilsClienteEngenheiro::Ptr FEngenheiroCliente;
    QString FIdClientePesquisa;
    QString FIdNewCliente;
    bool FRenovarQueries = false;
};

} // namespace tervalis::model
