#pragma once

#include "model/codes/iCodIdentificador.h"
#include "model/entities/TModelEntidadePropostaCascata.h"

namespace tervalis::model {

// A proposal; deleting it removes its considerations, parameters and collection points first.
class TModelEntidadeProposta final : public TModelEntidadePropostaCascata
{
public:
    static constexpr auto kClassName = "TModelEntidadeProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Proposta";
    static inline const QString kNumeroRepetido =
        QStringLiteral("Já existe uma proposta com o número %1. Informe outro número.");
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeProposta();
    void ConfigCampos() override;
    QList<TPassoCascata> Dependentes() const override;
    QString PrefixoCascata() const override;
};

// A collection point of a proposal. It keeps its identifier code when edited; a code is made
// when the point is inserted or has none. Deleting it removes its own parameter rows first.
class TModelEntidadePropostaPontoColeta final : public TModelEntidadePropostaCascata
{
public:
    static constexpr auto kClassName = "TModelEntidadePropostaPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Proposta.Ponto.Coleta";
    static inline const QString kSQLExcluirParametros =
        QStringLiteral("delete from proposta_parametro where COD_PROPOSTA_PONTO_COLETA = :CODIGO");
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadePropostaPontoColeta();
    void ConfigCampos() override;
    QList<TPassoCascata> Dependentes() const override;

    iCodIdentificador::Ptr FCodigos;
};

class TModelEntidadePropostaParametros final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadePropostaParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Proposta.Parametros";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadePropostaParametros();
    void ConfigCampos() override;
};

class TModelEntidadePropostaConsideracao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadePropostaConsideracao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Proposta.Consideracao";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadePropostaConsideracao();
    void ConfigCampos() override;
};

} // namespace tervalis::model
