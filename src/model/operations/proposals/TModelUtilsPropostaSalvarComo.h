/*
 * Declares the four copy steps and the object that runs them in order. Each step is made only
 * through New, because its setters return shared_from_this. Each step carries a search statement,
 * with the source key bound to :Codigo, and an insert statement whose parameter names match the
 * Params calls in its method. Every step keeps reading and writing apart: a TConsulta reads the
 * source rows, and a TEscrita writes, using the lent query once QueryGravacao has been called.
 */
#pragma once

#include "model/codes/iCodIdentificador.h"
#include "model/operations/proposals/TModelUtilsPropostaComum.h"
#include "model/operations/proposals/iModelUtilsProposta.h"

namespace tervalis::model {

class TModelUtilsPropostaSalvarComoParametros final
    : public iModelUtilsPropostaSalvarComoParametros,
      public std::enable_shared_from_this<TModelUtilsPropostaSalvarComoParametros>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaSalvarComoParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.SalvarComo.Paramentros";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from proposta_parametro pp where pp.COD_PROPOSTA_PONTO_COLETA = :Codigo");
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO proposta_parametro SET COD_PROPOSTA_PONTO_COLETA = "
                       ":IdPontoColeta,COD_PARAMETRO             = "
                       ":IdParametro,COD_PROPOSTA_COMERCIAL    = :IdProposta,COD_IDENTIFICADOR         = "
                       ":CodIdentificador,ID_USUARIO                = :IdUsuario");

    static Ptr New() { return Ptr(new TModelUtilsPropostaSalvarComoParametros()); }
    Ptr IDNewPontoColeta(int AValue) override
    {
        FNewPonto = AValue;
        return shared_from_this();
    }
    Ptr IDPropostaComercial(int AValue) override
    {
        FProposta = AValue;
        return shared_from_this();
    }
    Ptr IDPontoColetaPesquisa(int AValue) override
    {
        FPontoPesquisa = AValue;
        return shared_from_this();
    }
    Ptr CodigoIdentificador(const QString& AValue) override
    {
        FCodigo = AValue;
        return shared_from_this();
    }
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr AddParametros() override;

private:
    TModelUtilsPropostaSalvarComoParametros() = default;
    // FNewPonto and FProposta are the new keys written into each row, and FPontoPesquisa picks the
    // source point. All three stay 0 until set.
    int FNewPonto = 0, FProposta = 0, FPontoPesquisa = 0;
    // The new point's identifier code, written unchanged on each parameter row.
    QString FCodigo;
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

class TModelUtilsPropostaSalvarComoPontoColeta final
    : public iModelUtilsPropostaSalvarComoPontoColeta,
      public std::enable_shared_from_this<TModelUtilsPropostaSalvarComoPontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaSalvarComoPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.SalvarComo.Ponto.Coleta";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from proposta_ponto_coleta ppc where ppc.cod_proposta_comercial = :Codigo");
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO proposta_ponto_coleta SET COD_PROPOSTA_COMERCIAL = :IdProposta,LOCAL_COLETA           = "
        ":LocalColeta,COD_MATRIZ             = :IdMatriz,COD_PORTARIA           = "
        ":IdPortaria,COD_IDENTIFICADOR "
        "     = :CodIdentificador,ADD_PARAMETRO          = :AddParametro,ID_FRASCO              = "
        ":IdFrasco,VLR_UNITARIO           = :Unitario,VLR_TOTAL              = :Total,ID_USUARIO             "
        "= "
        ":IdUsuario");

    static Ptr New() { return Ptr(new TModelUtilsPropostaSalvarComoPontoColeta()); }
    Ptr IDPropostaPesquisa(int AValue) override
    {
        FPesquisaId = AValue;
        return shared_from_this();
    }
    Ptr NewIDProposta(int AValue) override
    {
        FNova = AValue;
        return shared_from_this();
    }
    Ptr Progress(iProgresso::Ptr AValue) override
    {
        FProgresso = std::move(AValue);
        return shared_from_this();
    }
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr CriarPontoColeta() override;

private:
    TModelUtilsPropostaSalvarComoPontoColeta();
    // FPesquisaId is the source proposal, and FNova is the copy whose key goes on each new point.
    int FPesquisaId = 0, FNova = 0;
    // May stay null; the propostas progress helpers then do nothing.
    iProgresso::Ptr FProgresso;
    // Made in the constructor, so each step object has one generator, asked once per copied point.
    iCodIdentificador::Ptr FCodigos;
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

class TModelUtilsPropostaSalvarComoConsideracao final
    : public iModelUtilsPropostaSalvarComoConsideracao,
      public std::enable_shared_from_this<TModelUtilsPropostaSalvarComoConsideracao>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaSalvarComoConsideracao";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.SalvaComo.Consideracao";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from proposta_consideracao where Cod_Proposta = :Codigo");
    static inline const QString kSQLInsert = QStringLiteral(
        "INSERT INTO proposta_consideracao SET COD_PROPOSTA     = :IdProposta,COD_CONSIDERACAO = "
        ":IdConsideracao,CONSIDERACAO     = :Consideracao,ID_USUARIO       = :IdUsuario");

    static Ptr New() { return Ptr(new TModelUtilsPropostaSalvarComoConsideracao()); }
    Ptr IDPropostaPesquisa(int AValue) override
    {
        FPesquisaId = AValue;
        return shared_from_this();
    }
    Ptr IDNewProposta(int AValue) override
    {
        FNova = AValue;
        return shared_from_this();
    }
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr AddConsideracao() override;

private:
    TModelUtilsPropostaSalvarComoConsideracao() = default;
    // FPesquisaId picks the source proposal, and FNova is written as COD_PROPOSTA on every copied
    // row.
    int FPesquisaId = 0, FNova = 0;
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

class TModelUtilsPropostaSalvarComoAddProposta final
    : public iModelUtilsPropostaSalvarComoAddProposta,
      public std::enable_shared_from_this<TModelUtilsPropostaSalvarComoAddProposta>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaSalvarComoAddProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.SalvarComo.addProposta";
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from proposta_comercial pc where pc.codigo = :Codigo");
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO proposta_comercial SET N_PROPOSTA       = :NProposta,COD_CLIENTE      = "
                       ":IdCliente,DIST_LABORATORIO = :Distancia,MOTIVO_SOLICITA  = :Motivo,QTD_PONTO        "
                       "= :QtdPonto,OBS    "
                       "          = :Obs,\rVLOR_PROPOSTA    = :Valor,ID_USUARIO       = :IdUsuario");

    static Ptr New() { return Ptr(new TModelUtilsPropostaSalvarComoAddProposta()); }
    Ptr IDPropostaPesquisa(int AValue) override
    {
        FPesquisaId = AValue;
        return shared_from_this();
    }
    Ptr Progress(iProgresso::Ptr AValue) override
    {
        FProgresso = std::move(AValue);
        return shared_from_this();
    }
    Ptr NewNumeroProposta(const QString& AValue) override
    {
        FNumero = AValue;
        return shared_from_this();
    }
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    int CriarProposta() override;

private:
    TModelUtilsPropostaSalvarComoAddProposta() = default;
    // The source proposal's code; 0 until set.
    int FPesquisaId = 0;
    // The new number, as SalvarComo passes it, already trimmed.
    QString FNumero;
    iProgresso::Ptr FProgresso;
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

// The whole copy is one transaction on one query; each new key comes from its own insert.
class TModelUtilsPropostaSalvarComo final : public iModelUtilsPropostaSalvarComo,
                                            public std::enable_shared_from_this<TModelUtilsPropostaSalvarComo>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaSalvarComo";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.SalvarComo";

    static Ptr New() { return Ptr(new TModelUtilsPropostaSalvarComo()); }
    Ptr Progress(iProgresso::Ptr AValue) override
    {
        FProgresso = std::move(AValue);
        return shared_from_this();
    }
    Ptr IDPropostaPesquisa(int AValue) override
    {
        FPesquisaId = AValue;
        return shared_from_this();
    }
    Ptr NewNumeroProposta(const QString& AValue) override
    {
        FNumero = AValue;
        return shared_from_this();
    }
    Ptr SalvarComo() override;
    // 0 until a copy succeeds, and set back to 0 at the start of each run.
    int IDNewProposta() const override { return FNova; }

private:
    TModelUtilsPropostaSalvarComo() = default;
    iProgresso::Ptr FProgresso;
    int FPesquisaId = 0;
    int FNova = 0;
    QString FNumero;
    // This object is never lent a query, so every SalvarComo opens its own transaction, on the
    // query this keeps across runs.
    propostas::TEscrita FEscrita;
};

} // namespace tervalis::model
