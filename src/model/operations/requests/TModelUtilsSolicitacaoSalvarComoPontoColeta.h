/*
 * Declares the point copier: its select and insert statements, its error texts, the code
 * generator, the parameter copier, the progress sink and the two ids AddPontoColeta needs.
 */
#pragma once

#include "model/codes/iCodIdentificador.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// Copies a request's points, each under a fresh identifier code shared by its copied parameters.
class TModelUtilsSolicitacaoSalvarComoPontoColeta final
    : public iModelUtilsSolicitacaoSalvarComoPontoColeta,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoSalvarComoPontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoSalvarComoPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Ponto.Coleta";
    // Returns every point of the source request, possibly none. Each row's CODIGO column later
    // selects that point's parameters.
    static inline const QString kSQLPesquisa = QStringLiteral(
        "select * from solicitacao_ponto_coleta spc where spc.cod_solicitacao_ensaio = :Codigo");
    // The source point's COD_IDENTIFICADOR is not copied. :CodIdentificador takes the new code
    // generated for each point.
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO solicitacao_ponto_coleta SET COD_SOLICITACAO_ENSAIO = :IdSolicitacao,LOCAL_COLETA       "
        "    "
        "= :LocalColeta,COD_MATRIZ             = :IdMatriz,COD_PORTARIA           = "
        ":IdPortaria,COD_IDENTIFICADOR "
        "     = :CodIdentificador,ADD_PARAMETRO          = :AddParametro,ID_FRASCO              = "
        ":IDFrasco,ID_AMOSTRA             = :IdAmostra,VALOR_AMOSTRA          = :ValorAmostra,COORD_LONG     "
        "    "
        "    = :Longitude,COORD_LAT              = :Latitude,ID_USUARIO             = :IdUsuario");
    static inline const QString kErroPesquisa = QStringLiteral("Erro ao pesquisar os pontos de coleta:\r");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar os pontos de coleta. Retorno do servidor: ");

    static Ptr New();
    Ptr IDSolicitacaoPesquisa(int AValue) override;
    Ptr NewIdSolicitacao(int AValue) override;
    Ptr Progress(iProgresso::Ptr AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr AddPontoColeta() override;

private:
    TModelUtilsSolicitacaoSalvarComoPontoColeta();
    // Walks the source points. Parameter lookups use a separate query held by the parameter
    // copier.
    solicitacao::TQueryOperacao FQueryPesquisa;
    // Supplied through QueryGravacao and passed on to FParametros in AddPontoColeta.
    solicitacao::TQueryOperacao FQuery;
    // Asked once per point for a fresh code.
    iCodIdentificador::Ptr FCodIdentificador;
    iModelUtilsSolicitacaoSalvarComoParametros::Ptr FParametros;
    // Sized, advanced and hidden through solicitacao::Maximo, Posicao and Esconder.
    iProgresso::Ptr FProgress;
    int FIDSolicitacaoPesquisa = 0;
    // Key of the new request, written into each point row and handed to the parameter copier.
    int FNewIdSolicitacao = 0;
};

} // namespace tervalis::model
