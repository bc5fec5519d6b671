/*
 * Declares the parameter-copy step used by the proposal import. The ids are set as integers and
 * turned into text when bound, and the writing query comes from the caller.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// Copies one proposal point's parameter rows under a new request point.
class TModelUtilsSolicitacaoImportPropostaParametros final
    : public iModelUtilsSolicitacaoImportPropostaParametros,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoImportPropostaParametros>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoImportPropostaParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Import.Proposta.Parametros";
    // :Codigo is the proposal point set through IDPontoColetaPesquisa.
    static inline const QString kSQLPesquisa =
        QStringLiteral("SELECT * FROM proposta_parametro pp WHERE pp.COD_PROPOSTA_PONTO_COLETA = :Codigo");
    // COD_SOLICITACAO_ENSAIO is bound from :IdProposta, which carries the request id set through
    // IDSoliticatacao.
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = "
        ":IdPontoColeta,COD_SOLICITACAO_ENSAIO    = :IdProposta,COD_PARAMETRO             = "
        ":IdParametro,COD_IDENTIFICADOR         = :CodIdentificador,ID_USUARIO                = :IdUsuario");
    static inline const QString kErroPesquisa =
        QStringLiteral("Erro ao pesquisar os parâmetros. Retorno do servidor: ");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar os parâmetros. Retorno do servidor: ");

    static Ptr New();
    Ptr CodIdentificador(const QString& AValue) override;
    Ptr IDPontoColetaPesquisa(int AValue) override;
    Ptr IDNewPontoColeta(int AValue) override;
    Ptr IDSoliticatacao(int AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr ImportPropostaParametros() override;

private:
    TModelUtilsSolicitacaoImportPropostaParametros() = default;
    // Holds the source rows while FQuery runs the inserts; the two are separate objects.
    solicitacao::TQueryOperacao FQueryPesquisa;
    solicitacao::TQueryOperacao FQuery;
    // Every copied row gets the same code; the point import passes the code it gave the new point.
    QString FCodIdentificador;
    // Zero until set. The import binds whatever is stored, so each id must be set before
    // ImportPropostaParametros runs.
    int FIDPontoColetaPesquisa = 0;
    int FIDNewPontoColeta = 0;
    int FIDSolicitacao = 0;
};

} // namespace tervalis::model
