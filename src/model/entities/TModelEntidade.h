#pragma once

#include "config/iModelConnection.h"
#include "model/entities/IModelEntidade.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tervalis::model {

// How an entity's Post stamps the row before it goes into the change buffer.
enum class TPostForm {
    Stamped,       // DATA_ALTERACAO when editing, then ID_USUARIO
    UserOnly,      // ID_USUARIO
    EditStampOnly, // DATA_ALTERACAO when editing
    Plain          // nothing
};

// What tells one entity from another: its update table, its two SELECTs and its Post form.
struct TEntidadeDef
{
    const char* ClassName;
    const char* UnitName;
    QString Table;
    QString FilteredSQL; // run while a parameter map exists
    QString PlainSQL;
    TPostForm PostForm = TPostForm::Stamped;
};

// The behaviour every entity shares. Subclasses give their definition, and may add column settings
// (ConfigCampos) and a cascade run after the delete was confirmed (ExcluirDependentes).
class TModelEntidade : public IModelEntidade, public std::enable_shared_from_this<TModelEntidade>
{
public:
    static constexpr auto kKeyField = "CODIGO";
    static constexpr auto kMoneyFormat = "###,###,##0.00";

    ~TModelEntidade() override;

    Ptr Open() override;
    Ptr OpenParams() override;
    Ptr DataSet(TDataSource& aDataSource) override;
    data::DataSet* DataSet() override { return FSQl; }
    Ptr Params(const QString& aParam, const QString& aValue) override;
    Ptr Params(const QString& aParam, const QVariant& aValue) override;
    Ptr SetConfig() override;
    bool VerificaParams() override { return FParamsList.has_value(); }
    Ptr Insert() override;
    Ptr Edit() override;
    Ptr Post() override;
    Ptr Delete() override;
    Ptr Cancel() override;
    Ptr ApplyUpdates() override;
    Ptr Refresh() override;

    const TEntidadeDef& Definicao() const { return FDef; }

    // The logged-in user's code from the session store; 1 when it is missing or not a number.
    static int IdUsuarioSessao();

protected:
    explicit TModelEntidade(TEntidadeDef aDef);

    // Entity-specific column settings, applied after the common ones.
    virtual void ConfigCampos() {}
    // Runs before the row is deleted (the screen asked the user first).
    virtual void ExcluirDependentes() {}

    [[noreturn]] void raise(const QString& aMessage) const;
    // A rule the user's request breaks (a repeated number, a delete other rows refuse): a warning.
    [[noreturn]] void recusar(const QString& aMessage) const;

    // Column setting helpers.
    void Gravavel(const QString& aField);
    void NaoObrigatorio(const QString& aField);
    void SomenteLeitura(const QString& aField);
    void FormatoMoeda(const QString& aField);
    // A column whose non-empty value names one row only: Post refuses a value another row of the
    // table holds, with aMensagem ("%1" is the value). The table's unique key stays the guard
    // against two stations saving at once.
    void Unico(const QString& aField, const QString& aMensagem);

    config::iModelConnectionQuery::Ptr FQuery;
    data::DataSet* FSQl = nullptr;
    std::optional<data::ParamList> FParamsList;

private:
    void carimbarAlteracao();
    void carimbarUsuario();
    void verificarUnicos();

    Ptr add(const QString& aParam, QVariant aValue);

    TEntidadeDef FDef;
    QList<QPair<QString, QString>> FUnicos; // column, message
    // The parameters of the last filtered open, run again by an open with an empty map.
    data::ParamList FUltimosParams;
};

} // namespace tervalis::model
