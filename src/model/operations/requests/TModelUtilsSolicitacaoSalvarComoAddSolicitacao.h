/*
 * Declares the copier of the request row: the SQL and error texts it uses, and the state
 * CriarSolicitacao reads, which is the source code, the new number and the two queries.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

#include <QStringList>
#include <utility>

namespace tervalis::model {

// Inserts the copy of a request row: every value from the source except the number, FINANCEIRO
// ("NÃO") and DATA (the server's default).
class TModelUtilsSolicitacaoSalvarComoAddSolicitacao final
    : public iModelUtilsSolicitacaoSalvarComoAddSolicitacao,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoSalvarComoAddSolicitacao>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoSalvarComoAddSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.addSolicitacao";
    // Selects every column, so both the kColunas columns and the flag columns can be read by name.
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from solicitacao_ensaio se where se.codigo = :Codigo");
    static const QString kSQLInsert;
    // Parameter name and the source column it takes.
    static const QList<std::pair<QString, QString>> kColunas;
    static inline const QString kErroPesquisa =
        QStringLiteral("Erro ao pesquisar a solicitação. Retorno do servidor: ");
    // Handed to Passo for the insert step, while kErroPesquisa goes with the lookup step.
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar a solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IDSolicitacaoPesquisa(int AValue) override;
    Ptr Progress(iProgresso::Ptr AValue) override;
    Ptr NewNumeroSolicitacao(const QString& AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    int CriarSolicitacao() override;

private:
    TModelUtilsSolicitacaoSalvarComoAddSolicitacao() = default;
    // Reads the source row. Unlike FQuery, it is not replaced through QueryGravacao.
    solicitacao::TQueryOperacao FQueryPesquisa;
    // Runs the insert on whatever query QueryGravacao supplied.
    solicitacao::TQueryOperacao FQuery;
    iProgresso::Ptr FProgress;
    // Bound as NuSolicitacao exactly as given. It stays empty if NewNumeroSolicitacao is never
    // called.
    QString FNumero;
    // Code of the source request. It is 0 until IDSolicitacaoPesquisa sets it.
    int FIDSolicitacaoPesquisa = 0;
};

} // namespace tervalis::model
