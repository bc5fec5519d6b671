/*
 * Declares the concrete proposal operations and the two factories that hand them out. Each
 * operation is a builder: its setters store a value and return the same object, so callers chain
 * them and finish with the action call (UpdatePontoColeta, UpdateProposta or
 * addParametrosPortaria). Every builder has a private constructor and a static New that wraps it
 * in a shared_ptr, because the setters return shared_from_this. The point update and the parameter
 * fill use a TEscrita for their writes, which can be given an outside query. After a fill,
 * Preencheu tells the caller whether rows went in.
 */
#pragma once

#include "model/operations/proposals/TModelUtilsPropostaComum.h"
#include "model/operations/proposals/iModelUtilsProposta.h"

namespace tervalis::model {

// Sets add_parametro, the filled mark, on one proposta_ponto_coleta row and stamps its change
// date. Set the point and the value before calling UpdatePontoColeta.
class TModelUtilsPropostaUpdatePontoColeta final
    : public iModelUtilsPropostaUpdatePontoColeta,
      public std::enable_shared_from_this<TModelUtilsPropostaUpdatePontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaUpdatePontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.UpdatePontoColeta";
    // The where clause matches a single point by its key; :AddParametro, :DataAlteracao and
    // :codigo must all be bound before it runs.
    static inline const QString kSQL = QStringLiteral("update proposta_ponto_coleta set add_parametro  = "
                                                      ":AddParametro,DATA_ALTERACAO = :DataAlteracao where "
                                                      "codigo   = :codigo");

    // The constructor is private, so every instance is owned by a shared_ptr. make_shared cannot
    // reach a private constructor, hence the plain new. The setters' shared_from_this would throw
    // std::bad_weak_ptr on an object not owned this way.
    static Ptr New() { return Ptr(new TModelUtilsPropostaUpdatePontoColeta()); }
    Ptr IDPontoColeta(int AValue) override
    {
        FPonto = AValue;
        return shared_from_this();
    }
    Ptr UpdateValue(const QString& AValue) override
    {
        FValor = AValue;
        return shared_from_this();
    }
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;
    Ptr UpdatePontoColeta() override;

private:
    TModelUtilsPropostaUpdatePontoColeta() = default;
    // Starts at 0, so an update run without IDPontoColeta targets codigo 0.
    int FPonto = 0;
    QString FValor;
    propostas::TEscrita FEscrita;
};

// Sets dist_laboratorio on one proposta_comercial row and stamps its change date; the value
// arrives as text through UpdateValue.
class TModelUtilsPropostaUpdateProposta final
    : public iModelUtilsPropostaUpdateProposta,
      public std::enable_shared_from_this<TModelUtilsPropostaUpdateProposta>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaUpdateProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.UpdateProposta";
    static inline const QString kSQL = QStringLiteral("update proposta_comercial set dist_laboratorio = "
                                                      ":Value,DATA_ALTERACAO   = :DataAlteracao where codigo "
                                                      "    = :codigo");

    static Ptr New() { return Ptr(new TModelUtilsPropostaUpdateProposta()); }
    Ptr IDProposta(int AValue) override
    {
        FProposta = AValue;
        return shared_from_this();
    }
    Ptr UpdateValue(const QString& AValue) override
    {
        FValor = AValue;
        return shared_from_this();
    }
    Ptr UpdateProposta() override;

private:
    TModelUtilsPropostaUpdateProposta() = default;
    int FProposta = 0;
    QString FValor;
    propostas::TConsulta FQuery;
};

// Hands out the two single-row update builders; TPropostaFactory::UpdateProposta returns this
// factory rather than an update itself.
class TModelUtilsPropostaUpdatePropostaFactory final : public iModelUtilsPropostaUpdatePropostaFactory
{
public:
    // The constructor is public here, so make_shared works; these factories never call
    // shared_from_this.
    static Ptr New() { return std::make_shared<TModelUtilsPropostaUpdatePropostaFactory>(); }
    iModelUtilsPropostaUpdatePontoColeta::Ptr UpdatePontoColeta() override;
    iModelUtilsPropostaUpdateProposta::Ptr UpdateProposta() override;

private:
    iModelUtilsPropostaUpdatePontoColeta::Ptr FPonto;
    iModelUtilsPropostaUpdateProposta::Ptr FProposta;
};

// The inserts and the mark "S" on the point go in one transaction, which first locks the point's
// row and re-reads its mark, so two fills of one point never both add.
class TModelUtilsPropostaAddParametrosPortaria final
    : public iModelUtilsPropostaAddParametrosPortaria,
      public std::enable_shared_from_this<TModelUtilsPropostaAddParametrosPortaria>
{
public:
    static constexpr auto kClassName = "TModelUtilsPropostaAddParametrosPortaria";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Proposta.addParametros.Portaria";
    // Lists every parameter row of the regulation set with IDPesquisaPortaria; these rows are the
    // source for the kSQLInsert rows.
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from cad_portaria_param pp where pp.cod_portaria = :Codigo");
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO proposta_parametro SET COD_PROPOSTA_PONTO_COLETA = "
                       ":IdPontoColeta,COD_PROPOSTA_COMERCIAL    = "
                       ":IdProposta,COD_PARAMETRO             = :IdParametro,COD_IDENTIFICADOR         = "
                       ":CodIdentificador,ID_USUARIO                = :IdUsuario");
    // A second fill of the same point blocks on this select until the first transaction commits or
    // rolls back. It then reads the mark the first fill left.
    static inline const QString kSQLTravaPonto =
        QStringLiteral("select ADD_PARAMETRO from proposta_ponto_coleta where CODIGO = :Codigo for update");

    static Ptr New() { return Ptr(new TModelUtilsPropostaAddParametrosPortaria()); }
    Ptr IDProposta(int AValue) override
    {
        FProposta = AValue;
        return shared_from_this();
    }
    Ptr IDPontoColeta(int AValue) override
    {
        FPonto = AValue;
        return shared_from_this();
    }
    Ptr IDPesquisaPortaria(int AValue) override
    {
        FPortaria = AValue;
        return shared_from_this();
    }
    Ptr CodIdentificador(const QString& AValue) override
    {
        FCodigo = AValue;
        return shared_from_this();
    }
    Ptr Progress(iProgresso::Ptr AValue) override
    {
        FProgresso = std::move(AValue);
        return shared_from_this();
    }
    Ptr addParametrosPortaria() override;
    // Returns the flag kept by the last addParametrosPortaria. The flag starts false, so asking
    // before any fill also gives false.
    bool Preencheu() const override { return FPreencheu; }

private:
    TModelUtilsPropostaAddParametrosPortaria() = default;
    int FProposta = 0, FPonto = 0, FPortaria = 0;
    bool FPreencheu = false;
    QString FCodigo;
    iProgresso::Ptr FProgresso;
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

// Entry point for proposal operations: one method per operation, each returning that operation's
// builder, with one member per product.
class TPropostaFactory final : public iModelUtilsPropostaFactory
{
public:
    static Ptr New() { return std::make_shared<TPropostaFactory>(); }
    iModelUtilsPropostaAddParametrosPortaria::Ptr addParametrosPortaria() override;
    iModelUtilsPropostaExcluirProposta::Ptr ExcluirProposta() override;
    iModelUtilsPropostaExcluirPontoColeta::Ptr ExcluirPontoColeta() override;
    iModelUtilsPropostaExcluirParametros::Ptr ExcluirParametros() override;
    iModelUtilsPropostaExcluirConsideracoes::Ptr ExcluirConsideracao() override;
    iModelUtilsPropostaSalvarComo::Ptr SalvarComo() override;
    iModelUtilsPropostaUpdatePropostaFactory::Ptr UpdateProposta() override;

private:
    iModelUtilsPropostaAddParametrosPortaria::Ptr FAdd;
    iModelUtilsPropostaExcluirProposta::Ptr FExcluirProposta;
    iModelUtilsPropostaExcluirPontoColeta::Ptr FExcluirPonto;
    iModelUtilsPropostaExcluirParametros::Ptr FExcluirParametros;
    iModelUtilsPropostaExcluirConsideracoes::Ptr FExcluirConsideracao;
    iModelUtilsPropostaSalvarComo::Ptr FSalvarComo;
    iModelUtilsPropostaUpdatePropostaFactory::Ptr FUpdate;
};

} // namespace tervalis::model
