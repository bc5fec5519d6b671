#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

#include <QVariant>

namespace tervalis::model {

// Moves a saved request to another proposal: its parameter rows and points go, and the new proposal
// is recorded with PROPOSTA "N" (to be imported), all in one transaction. A failure leaves the
// old points and the old proposal in place.
class iModelUtilsSolicitacaoTrocarProposta
{
public:
    using Ptr = std::shared_ptr<iModelUtilsSolicitacaoTrocarProposta>;
    virtual ~iModelUtilsSolicitacaoTrocarProposta() = default;
    virtual Ptr IdSolicitacao(int AValue) = 0;
    // The proposal's code (null for none) and its number as shown.
    virtual Ptr Proposta(const QVariant& ACodigo, const QString& ANumero) = 0;
    virtual Ptr Trocar() = 0;
};

class TModelUtilsSolicitacaoTrocarProposta final
    : public iModelUtilsSolicitacaoTrocarProposta,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoTrocarProposta>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoTrocarProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Trocar.Proposta";
    static inline const QString kSQLTrava =
        QStringLiteral("SELECT CODIGO FROM solicitacao_ensaio WHERE CODIGO = :Codigo FOR UPDATE");
    static inline const QString kSQLUpdate = QStringLiteral(
        "update solicitacao_ensaio pc set pc.COD_PROPOSTA_COMERCIAL = :IdProposta, pc.PROP_COMERCIAL = "
        ":PropComercial, pc.COPIARPROPOSTA = 1, pc.PROPOSTA = 'N', pc.DATA_ALTERACAO = :DataAlteracao, "
        "pc.ID_USUARIO = :IdUsuario where pc.codigo = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao mudar a proposta da solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(int AValue) override;
    Ptr Proposta(const QVariant& ACodigo, const QString& ANumero) override;
    Ptr Trocar() override;

private:
    TModelUtilsSolicitacaoTrocarProposta();

    solicitacao::TQueryOperacao FQuery;
    iModelUtilsSolicitacaoExcluirParametros::Ptr FParametros;
    iModelUtilsSolicitacaoExcluirPontoColeta::Ptr FPontos;
    int FIdSolicitacao = 0;
    QVariant FIdProposta;
    QString FNumero;
};

} // namespace tervalis::model
