#pragma once

#include "config/iModelConnection.h"
#include "model/search/iModelPesquisa.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>

namespace tervalis::model {

// What every search model shares: one query, the parameters of the next search and the way the
// search runs. A model is described by its statement's pieces and its failure text.
class TModelPesquisa : public iModelPesquisa, public std::enable_shared_from_this<TModelPesquisa>
{
public:
    struct TSql
    {
        QString Select; // select list, from and joins
        QString Filter; // the where condition, with the placeholders
        QString Order;  // order by and limit; may be empty
    };

    iModelPesquisaPtr Open() override;
    iModelPesquisaPtr OpenParams() override;
    iModelPesquisaPtr DataSet(TDataSource& ADataSource) override;
    data::DataSet* DataSet() override;
    iModelPesquisaPtr Params(const QString& AParam, const QString& AValue) override;
    bool VerificaParams() override;

    // The filtered statement as written, and the unfiltered listing.
    QString SqlPesquisa() const;
    QString SqlListagem() const;
    // The placeholder names of a statement in order of first appearance (quoted text skipped).
    static QStringList Placeholders(const QString& ASql);

protected:
    TModelPesquisa(TSql ASql, QString AFailure, const char* AClassName, const char* AUnitName);

private:
    [[noreturn]] void raise(const QString& AMessage) const;
    void run(const QString& ASql, const QList<QPair<QString, QString>>& AParams);

    config::iModelConnectionQuery::Ptr FQuery;
    std::optional<QList<QPair<QString, QString>>> FParamsList;
    TSql FSql;
    QString FFailure;
    const char* FClassName;
    const char* FUnitName;
};

} // namespace tervalis::model
