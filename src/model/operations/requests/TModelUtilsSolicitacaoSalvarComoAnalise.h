/*
 * Declares the analysis copier: its select and insert statements, its error texts and the two ids
 * AddAnalise needs.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoSalvarComoAnalise final
    : public iModelUtilsSolicitacaoSalvarComoAnalise,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoSalvarComoAnalise>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoSalvarComoAnalise";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Analise";
    // Filters on cod_solicitacao, so it returns all analyses of the source request, possibly none.
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from solicitacao_analise sa where sa.cod_solicitacao = :Codigo");
    // Only these four columns are written. Other columns of the source row are not copied.
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO solicitacao_analise SET COD_SOLICITACAO = :IdSolicitacao, COD_ANALISE    "
                       " = :CodAnalise, "
                       "ANALISE_CRITICA = :AnaliseCritica,ID_USUARIO      = :IdUsuario");
    static inline const QString kErroPesquisa =
        QStringLiteral("Erro ao pesquisar as análises. Retorno do servidor: ");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar as análises. Retorno do servidor: ");

    static Ptr New();
    Ptr IDSolicitacaoPesquisa(int AValue) override;
    Ptr IDNewSolicitacao(int AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr AddAnalise() override;

private:
    TModelUtilsSolicitacaoSalvarComoAnalise() = default;
    // Holds the source rows while the loop walks them. Inserts go through FQuery instead.
    solicitacao::TQueryOperacao FQueryPesquisa;
    solicitacao::TQueryOperacao FQuery;
    // Code of the source request whose analyses are read.
    int FIDSolicitacaoPesquisa = 0;
    // Key of the new request, written into COD_SOLICITACAO of every copied row.
    int FIDNewSolicitacao = 0;
};

} // namespace tervalis::model
