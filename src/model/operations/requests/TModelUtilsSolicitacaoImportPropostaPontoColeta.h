/*
 * Declares the proposal-point import and the SQL it runs: a search for the proposal's points, a
 * row lock on the request, and one insert per point. The setters store the proposal id, the
 * request id and an optional progress object. The import binds whatever ids are stored, which are
 * zero when unset.
 */
#pragma once

#include "model/codes/iCodIdentificador.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// Adds a proposal's points and their parameters to a request and marks the request imported,
// all in one transaction, once: refused when the request's PROPOSTA is no longer "N". A proposal
// without points leaves the request untouched.
class TModelUtilsSolicitacaoImportPropostaPontoColeta final
    : public iModelUtilsSolicitacaoImportPropostaPontoColeta,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoImportPropostaPontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoImportPropostaPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Import.Proposta.Ponto.Coleta";
    // :Codigo is bound to the id from IDPropostaPesquisa; each row found becomes one request
    // point.
    static inline const QString kSQLPesquisa =
        QStringLiteral("SELECT * FROM proposta_ponto_coleta ppc WHERE ppc.COD_PROPOSTA_COMERCIAL = :Codigo");
    // Every value except the request, the identifier code and the user is copied from the proposal
    // point row, with VLR_TOTAL going to VALOR_AMOSTRA.
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO solicitacao_ponto_coleta SET COD_SOLICITACAO_ENSAIO = :IdSolicitacao,LOCAL_COLETA       "
        "    "
        "= :LocalColeta, COD_MATRIZ             = :IdMatriz, COD_PORTARIA           = :IdPortaria, "
        "COD_IDENTIFICADOR      = :CodIdentificador, ADD_PARAMETRO          = :AddParametro, ID_FRASCO       "
        " "
        "      = :IDFrasco, VALOR_AMOSTRA          = :ValorAmostra, ID_USUARIO             = :IdUsuario");
    static inline const QString kErroPesquisa =
        QStringLiteral("Erro ao pesquisar os pontos de coleta. Retorno do servidor: ");
    // FOR UPDATE keeps the request row locked until the transaction ends, so a second import waits
    // and then reads the value left by the first.
    static inline const QString kSQLTrava =
        QStringLiteral("SELECT PROPOSTA FROM solicitacao_ensaio WHERE CODIGO = :Codigo FOR UPDATE");
    static inline const QString kErroJaImportada =
        QStringLiteral("A proposta já foi importada para esta solicitação.");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar os pontos de coleta. Retorno do servidor: ");

    static Ptr New();
    Ptr IDPropostaPesquisa(int AValue) override;
    Ptr IDSoliticatacao(int AValue) override;
    Ptr Progress(iProgresso::Ptr AValue) override;
    Ptr ImportPropostaPontoColeta() override;

private:
    TModelUtilsSolicitacaoImportPropostaPontoColeta();
    void importar(data::DataSet& APontos);

    solicitacao::TQueryOperacao FQueryPesquisa;
    solicitacao::TQueryOperacao FQuery;
    iCodIdentificador::Ptr FCodIdentificador;
    iModelUtilsSolicitacaoImportPropostaParametros::Ptr FParametros;
    iModelUtilsUpdateSolicitacaoImportProposta::Ptr FMarcar;
    // Optional; the progress helpers skip every call while this pointer is null.
    iProgresso::Ptr FProgress;
    int FIDProposta = 0;
    int FIDSolicitacao = 0;
};

} // namespace tervalis::model
