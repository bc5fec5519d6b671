/*
 * Declares a chained operation that copies a regulation's parameter rows into
 * solicitacao_parametro for one request point. Each setter stores one value and returns the
 * object's own pointer, so calls chain before AddParametros runs the work. New is the only way to
 * build one, since the constructor is private.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// Adds every parameter of a regulation to one request point and marks the point filled, in one
// transaction, once: refused when the point's ADD_PARAMETRO is no longer "N".
class TModelUtilsSolicitacaoAddParametrosPortaria final
    : public iModelUtilsSolicitacaoAddParametrosPortaria,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoAddParametrosPortaria>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoAddParametrosPortaria";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.AddParametros.Portaria";
    // Returns one row per parameter of the regulation bound to :Codigo; each row is meant to
    // become one insert through kSQLInsert.
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from cad_portaria_param pp where pp.cod_portaria = :Codigo");
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = :IdPontoColeta, "
        "COD_SOLICITACAO_ENSAIO       = :IdSolicitacao, COD_PARAMETRO                = :IdParametro, "
        "COD_IDENTIFICADOR            = :CodIdentificador,ID_USUARIO                   = :IdUsuario");
    static inline const QString kErroPesquisa = QStringLiteral("Erro ao pesquisar a portaria\r");
    // FOR UPDATE keeps the point's row locked until the transaction ends, so two concurrent runs
    // read ADD_PARAMETRO one after the other instead of both seeing "N".
    static inline const QString kSQLTrava = QStringLiteral(
        "SELECT ADD_PARAMETRO FROM solicitacao_ponto_coleta WHERE CODIGO = :Codigo FOR UPDATE");
    static inline const QString kErroJaAdicionados =
        QStringLiteral("Os parâmetros da portaria já foram adicionados a este ponto de coleta.");
    static inline const QString kErroInsert =
        QStringLiteral("Erro ao adicionar parâmetros. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr IdPontoColeta(const QString& AValue) override;
    Ptr CodIdentificador(const QString& AValue) override;
    Ptr IdPortaria(const QString& AValue) override;
    Ptr Progress(iProgresso::Ptr AValue) override;
    Ptr AddParametros() override;

private:
    TModelUtilsSolicitacaoAddParametrosPortaria();
    // A separate query object from FQuery, so the rows being read and the inserts sit on different
    // objects.
    solicitacao::TQueryOperacao FQueryPesquisa;
    solicitacao::TQueryOperacao FQuery;
    iModelUtilsUpdateSolicitacaoStatusPontoColeta::Ptr FStatusPonto;
    iProgresso::Ptr FProgress;
    QString FIdSolicitacao;
    QString FIdPontoColeta;
    QString FCodIdentificador;
    QString FIdPortaria;
};

} // namespace tervalis::model
