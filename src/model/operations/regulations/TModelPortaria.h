/*
 * Declares the regulation operations: a deleter of a regulation's parameter rows, a copier of
 * parameter rows between regulations, the regulation copy that drives the copier, and a factory
 * that keeps one of each. Each operation class has a private constructor and a static New, so
 * instances live in a shared_ptr and the setters can return shared_from_this for chaining. The SQL
 * each class runs is kept as a static string beside it.
 */
#pragma once

#include "model/operations/proposals/TModelUtilsPropostaComum.h"
#include "model/operations/regulations/iModelPortaria.h"

namespace tervalis::model {

class TModelPortariaExcluirParams final : public iModelPortariaExcluirParams,
                                          public std::enable_shared_from_this<TModelPortariaExcluirParams>
{
public:
    static constexpr auto kClassName = "TModelPortariaExcluirParams";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Excluir.Portaira";
    // Removes every Cad_PORTARIA_PARAM row of one regulation, which is bound as :CODIGO.
    static inline const QString kSQL =
        QStringLiteral("DELETE FROM Cad_PORTARIA_PARAM WHERE COD_PORTARIA = :CODIGO");

    // Uses a plain new because the constructor is private and make_shared cannot call it.
    static Ptr New() { return Ptr(new TModelPortariaExcluirParams()); }
    Ptr Codigo(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelPortariaExcluirParams() = default;
    QString FCodigo;
    propostas::TEscrita FEscrita;
};

class TModelPortariaSalvarComoParametro final
    : public iModelPortariaSalvarComoParametro,
      public std::enable_shared_from_this<TModelPortariaSalvarComoParametro>
{
public:
    static constexpr auto kClassName = "TModelPortariaSalvarComoParametro";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Portaira.Parametros";
    // The order by codigo makes the copy insert the new rows in the source's key order.
    static inline const QString kSQLPesquisa =
        QStringLiteral("select * from cad_portaria_param where cod_portaria = :Portaria order by codigo");
    // Binds one named parameter per column and is executed once for each source row.
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO Cad_PORTARIA_PARAM SET COD_PORTARIA = :IdPortaria, COD_PARAM = :IdParam, "
                       "PARAMETRO = :Parametro, ID_USUARIO = :IdUsuario, UNIDADE = :Unidade");

    static Ptr New() { return Ptr(new TModelPortariaSalvarComoParametro()); }
    Ptr CopiarParametros() override;
    Ptr Progresso(iProgresso::Ptr AValue) override;
    Ptr OldIdPortaria(const QString& AValue) override;
    Ptr NewIdPortaria(const QString& AValue) override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelPortariaSalvarComoParametro() = default;
    iProgresso::Ptr FProgresso;
    QString FOld;
    QString FNew;
    // Kept apart from FEscrita, so the source rows stay open while the inserts run on the writing
    // query.
    propostas::TConsulta FPesquisa;
    propostas::TEscrita FEscrita;
};

// The new regulation's key comes from its own insert, and the row and its parameter list are
// written in one transaction: a failure leaves no regulation behind.
class TModelPortariaSalvarComo final : public iModelPortariaSalvarComo,
                                       public std::enable_shared_from_this<TModelPortariaSalvarComo>
{
public:
    static constexpr auto kClassName = "TModelPortariaSalvarComo";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Portaira";
    // No key column is set: the database assigns the key, and CriarPortaria reads it back with
    // LastInsertId.
    static inline const QString kSQLInsert =
        QStringLiteral("INSERT INTO cad_portaria SET DESCRICAO = :Descricao, DATA_CADASTRO = :DataCadastro, "
                       "ID_USUARIO = :IdUsuario");

    static Ptr New() { return Ptr(new TModelPortariaSalvarComo()); }
    Ptr CriarPortaria() override;
    Ptr OldIdPortaria(const QString& AValue) override;
    Ptr Progresso(iProgresso::Ptr AValue) override;
    Ptr Descricao(const QString& AValue) override;
    // Holds the inserted key as text; it is assigned at the end of CriarPortaria.
    QString NewIdPortaria() const override { return FNewId; }

private:
    TModelPortariaSalvarComo() = default;
    iProgresso::Ptr FProgresso;
    QString FOld;
    QString FDescricao;
    QString FNewId;
    propostas::TEscrita FEscrita;
    // Replaced by a new copier on every CriarPortaria.
    iModelPortariaSalvarComoParametro::Ptr FParametros;
};

class TModelPortariaFactory final : public iModelPortariaFactory
{
public:
    // The constructor is public, so make_shared works here.
    static Ptr New() { return std::make_shared<TModelPortariaFactory>(); }
    iModelPortariaExcluirParams::Ptr ExcluirPortariaParams() override;
    iModelPortariaSalvarComo::Ptr SalvarComo() override;

private:
    // Both start null and are filled on the first request.
    iModelPortariaExcluirParams::Ptr FExcluir;
    iModelPortariaSalvarComo::Ptr FSalvarComo;
};

} // namespace tervalis::model
