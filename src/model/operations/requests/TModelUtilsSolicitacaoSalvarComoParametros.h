/*
 * Declares the parameter copier: its statements, its error texts, the ids and code AddParametros
 * reads, and the two queries.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoSalvarComoParametros final
    : public iModelUtilsSolicitacaoSalvarComoParametros,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoSalvarComoParametros>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoSalvarComoParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Parametros";
    // Keyed by COD_SOLICITACAO_PONTO_COLETA, the point's code, not by the request.
    static inline const QString kSQLPesquisa = QStringLiteral(
        "select * from solicitacao_parametro sp where sp.COD_SOLICITACAO_PONTO_COLETA = :Codigo");
    // COD_SOLICITACAO_ENSAIO is written alongside the point, so each copied parameter row refers
    // to both the new request and the new point.
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = :IdPonto, "
        "COD_SOLICITACAO_ENSAIO   "
        "    = :IdSolicitacao, COD_PARAMETRO                = :IdParametro, COD_IDENTIFICADOR            = "
        ":CodIdentificador,ID_USUARIO                   = :IdUsuario");
    static inline const QString kErroPesquisa =
        QStringLiteral("Erro ao pesquisar os parâmetros. Retorno do servidor: ");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar os parâmetros. Retorno do servidor: ");

    static Ptr New();
    Ptr IDPontoColetaPesquisa(int AValue) override;
    Ptr IDNewSolicitacao(int AValue) override;
    Ptr IDNewPontoColeta(int AValue) override;
    Ptr IDNewCodIdentificador(const QString& AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr AddParametros() override;

private:
    TModelUtilsSolicitacaoSalvarComoParametros() = default;
    // Holds the source rows being walked. QueryGravacao never replaces it.
    solicitacao::TQueryOperacao FQueryPesquisa;
    solicitacao::TQueryOperacao FQuery;
    // Written verbatim into COD_IDENTIFICADOR. The point copier passes the same code it gave the
    // point.
    QString FCodIdentificador;
    // Code of the source point whose parameters are read.
    int FIDPontoColetaPesquisa = 0;
    int FIDNewSolicitacao = 0;
    // Key of the new point, taken from the point insert's LastInsertId.
    int FIDNewPontoColeta = 0;
};

} // namespace tervalis::model
