/*
 * Runs a search model's statement on a query of its own and binds the statement's named
 * placeholders from the values the caller collected. A caller adds values with Params, then calls
 * Open or OpenParams. With values pending, the filtered statement (select, where, order) runs and
 * the pending list is emptied; with none, the unfiltered listing runs. Results stay in the query's
 * data set, which DataSet returns or attaches to a data source. Any failure other than the user's
 * cancel is rethrown as the model's failure text followed by the server's message.
 */
#include "model/search/TModelPesquisa.h"

#include "config/TModelConnectionFactory.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"
#include "model/entities/TDataSource.h"

namespace tervalis::model {

namespace {
// Prefers the application exception's own message over what(), whose bytes are read as UTF-8.
QString textOf(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

// A placeholder name must start with a letter or underscore, so text such as ':1' is not taken as
// a placeholder.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
} // namespace

TModelPesquisa::TModelPesquisa(TSql ASql, QString AFailure, const char* AClassName, const char* AUnitName)
    : FSql(std::move(ASql)), FFailure(std::move(AFailure)), FClassName(AClassName), FUnitName(AUnitName)
{
    // The query is made once, when the model is built, and every later search of this model reuses
    // it.
    FQuery = config::TModelConnectionFactory::New()->Query();
}

void TModelPesquisa::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(FClassName), QString::fromLatin1(FUnitName));
}

QString TModelPesquisa::SqlPesquisa() const
{
    // For the bank model this gives 'select ... from cad_bancos where codCOMPE = :COMPE or ...
    // order by banco'; an empty Order adds nothing.
    QString sql = FSql.Select + QStringLiteral(" where ") + FSql.Filter;
    if (!FSql.Order.isEmpty())
        sql += u' ' + FSql.Order;
    return sql;
}

QString TModelPesquisa::SqlListagem() const
{
    // The listing leaves Filter out, so it normally has no placeholders and runs with an empty
    // binding list. A limit in Order still caps it.
    return FSql.Order.isEmpty() ? FSql.Select : FSql.Select + u' ' + FSql.Order;
}

QStringList TModelPesquisa::Placeholders(const QString& ASql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < ASql.size(); ++i) {
        const QChar c = ASql.at(i);
        // Inside '...', "..." or `...` every character is skipped until the same quote closes it,
        // so a colon in a literal is never a placeholder.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            continue;
        }
        if (c != u':' || i + 1 >= ASql.size() || !isNameStart(ASql.at(i + 1)))
            continue;
        // The name runs from the letter after the colon up to the first character that is not a
        // letter, digit or underscore. 'codCOMPE = :COMPE or upper(banco) like upper(:Consulta)'
        // yields COMPE, then Consulta.
        qsizetype end = i + 2;
        while (end < ASql.size() && isNameChar(ASql.at(end)))
            ++end;
        const QString name = ASql.mid(i + 1, end - i - 1);
        // Names are compared without regard to letter case, so ':Consulta' and ':consulta' in one
        // statement give one entry, spelled as it first appeared.
        bool seen = false;
        for (const QString& n : std::as_const(names))
            seen = seen || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!seen)
            names.append(name);
        // The loop's ++i then lands on end, the first character after the name.
        i = end - 1;
    }
    return names;
}

iModelPesquisaPtr TModelPesquisa::Open()
{
    // Pending values send Open down the filtered path. With none, or before any Params call, the
    // listing runs.
    if (FParamsList && !FParamsList->isEmpty())
        return OpenParams();
    run(SqlListagem(), {});
    return shared_from_this();
}

iModelPesquisaPtr TModelPesquisa::OpenParams()
{
    if (!FParamsList || FParamsList->isEmpty())
        return shared_from_this();
    // The map is emptied whatever the outcome: the dialog gives every parameter again next time.
    const QList<QPair<QString, QString>> given = *FParamsList;
    FParamsList->clear();
    run(SqlPesquisa(), given);
    return shared_from_this();
}

void TModelPesquisa::run(const QString& ASql, const QList<QPair<QString, QString>>& AParams)
{
    // Each placeholder takes the value given under its name in any letter case. A placeholder
    // nobody gave a value is bound as NULL (the bank search's COMPE); values the statement does
    // not name (a status or parent code a caller passes to a registry without one) are not sent.
    data::ParamList bound;
    // One binding is made per distinct name, in order of first appearance, even when the name
    // occurs several times in the text.
    for (const QString& name : Placeholders(ASql)) {
        QVariant value;
        for (const auto& [key, given] : AParams) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                value = given;
                break;
            }
        }
        bound.append(data::ParamValue{name, value});
    }
    try {
        FQuery->OpenSQL(ASql, bound);
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait
    } catch (const std::exception& e) {
        // raise never returns. The message is the model's text followed by the server's, e.g.
        // 'Erro ao pesquisar bancos. Retorno do servidor: ' plus the driver's message.
        raise(FFailure + textOf(e));
    }
}

iModelPesquisaPtr TModelPesquisa::DataSet(TDataSource& ADataSource)
{
    ADataSource.DataSet(FQuery->DataSet());
    return shared_from_this();
}

data::DataSet* TModelPesquisa::DataSet()
{
    return FQuery->DataSet();
}

iModelPesquisaPtr TModelPesquisa::Params(const QString& AParam, const QString& AValue)
{
    // The list is created on the first call, so VerificaParams is true from then on, even after
    // OpenParams has emptied it.
    if (!FParamsList)
        FParamsList.emplace();
    // A name given twice, in any letter case, throws instead of replacing the earlier value. Only
    // OpenParams empties the list.
    for (const auto& p : std::as_const(*FParamsList))
        if (p.first.compare(AParam, Qt::CaseInsensitive) == 0)
            raise(QStringLiteral("O parâmetro '%1' já foi informado.").arg(AParam));
    FParamsList->append({AParam, AValue});
    return shared_from_this();
}

bool TModelPesquisa::VerificaParams()
{
    return FParamsList.has_value();
}

} // namespace tervalis::model
