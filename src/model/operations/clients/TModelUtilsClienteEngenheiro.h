/*
 * Declares the engineer-link copier used by the client "save as". It keeps the source and target
 * client ids and owns two queries, one to read and one to write. An optional external query lets
 * the copy join a transaction the caller runs. Instances exist only behind shared pointers through
 * New, so the chaining setters can return shared_from_this.
 */
#pragma once

#include "model/operations/clients/iModelUtilsCliente.h"

namespace tervalis::model {

class TModelUtilsClienteEngenheiro final : public iModelUtilsClienteEngenheiro,
                                           public std::enable_shared_from_this<TModelUtilsClienteEngenheiro>
{
public:
    static constexpr auto kClassName = "TModelUtilsClienteEngenheiro";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Cliente.Engenheiro";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from cad_clientes_engenheiro where ID_CLIENTE = :Codigo");
    // The parameters named here are exactly the ones copiar sets on each row, all four per insert.
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE      = :ID_CLIENTE,ID_ENGENHEIRO   = "
        ":ID_ENGENHEIRO,NOME_ENGENHEIRO = :NOME_ENGENHEIRO, ID_USUARIO \t\t = :ID_USUARIO");

    static Ptr New();
    Ptr IdClientePesquisa(const QString& AId) override;
    Ptr IdNewCliente(const QString& AId) override;
    Ptr SalvarComo() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsClienteEngenheiro();
    void copiar(config::iModelConnectionQuery& AGravacao);

    config::iModelConnectionQuery::Ptr FQueryPesquisa;
    config::iModelConnectionQuery::Ptr FQueryEngenheiro;
    // Empty unless QueryGravacao was called; when present it wins over FQueryEngenheiro.
    config::iModelConnectionQuery::Ptr FQueryExterna;
    QString FIdClientePesquisa;
    QString FIdNewCliente;
    // Set by a failed SalvarComo and consumed by the next one, which then builds new queries
    // before running.
    bool FRenovarQueries = false;
};

} // namespace tervalis::model
