/*
 * Declares the operation that sets PROPOSTA on one request. It holds the statement text, the error
 * prefix and the two bound values. A TQueryOperacao runs the statement, on its own query or on one
 * from QueryGravacao.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

class TModelUtilsUpdateSolicitacaoImportProposta final
    : public iModelUtilsUpdateSolicitacaoImportProposta,
      public std::enable_shared_from_this<TModelUtilsUpdateSolicitacaoImportProposta>
{
public:
    static constexpr auto kClassName = "TModelUtilsUpdateSolicitacaoImportProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Update.Solicitacao.Import.Proposta";
    // The parameter names here (Proposta, DataAlteracao, codigo) must match the Params calls in
    // Update exactly. The extra spaces inside the text do not matter to the SQL.
    static inline const QString kSQL =
        QStringLiteral("update solicitacao_ensaio pc set pc.PROPOSTA           = :Proposta,pc.DATA_ALTERACAO "
                       "    = :DataAlteracao where pc.codigo       = :codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Value(const QString& AValue) override;
    Ptr Update() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    // Private; instances come only from New, which wraps them in a shared_ptr so that
    // shared_from_this works.
    TModelUtilsUpdateSolicitacaoImportProposta() = default;
    solicitacao::TQueryOperacao FQuery;
    // Empty until IdSolicitacao is called.
    QString FIdSolicitacao{};
    // Empty until Value is called.
    QString FValue{};
};

} // namespace tervalis::model
