#include "config/TModelConnectionQueryRDW.h"

#include "config/TModelConnectionRDW.h"
#include "core/ExceptionTervalis.h"

#include <QDate>
#include <QRegularExpression>

namespace tervalis::config {

namespace {
const QString kSqlPrefix = QStringLiteral("Erro ao executar o SQL. Retorno do servidor: ");
const QString kTablePrefix = QStringLiteral("Erro ao abrir tabela. Retorno do servidor: ");

QString textOf(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->AMessage().isEmpty() ? app->message() : app->AMessage();
    return QString::fromUtf8(e.what());
}
} // namespace

TModelConnectionQueryRDW::TModelConnectionQueryRDW() : FQuery(std::make_unique<data::DataSet>())
{
    FDataSet = FQuery.get();
    FConnection = TModelConnectionRDW::New();
    FIndexConn = static_cast<std::uint32_t>(FConnection->IdConnection());
    FSession = std::make_shared<PoolerSession>(FConnection->GetConnection(static_cast<int>(FIndexConn)));
    FQuery->Session(FSession);
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::New()
{
    return std::shared_ptr<TModelConnectionQueryRDW>(new TModelConnectionQueryRDW());
}

TModelConnectionQueryRDW::~TModelConnectionQueryRDW()
{
    // A transaction left open is undone rather than left to the pooler's idle timeout.
    if (FSession && FSession->InTransaction()) {
        try {
            FSession->Rollback();
        } catch (...) {
        }
    }
    FQuery->Session(nullptr);
    FSession.reset();
    if (FConnection && FIndexConn != kNoConnection)
        FConnection->Disconnected(static_cast<int>(FIndexConn));
}

void TModelConnectionQueryRDW::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

data::ParamList TModelConnectionQueryRDW::boundParams() const
{
    data::ParamList out;
    if (!FParamsList)
        return out;
    for (const auto& [name, value] : *FParamsList) {
        // Only these two names (exact case) carry dates; everything else travels as text.
        if (name == u"DataInicial" || name == u"DataFinal") {
            const QDate d = QDate::fromString(value.trimmed(), QString::fromLatin1(kDateFormat));
            if (!d.isValid())
                raise(QStringLiteral("'%1' não é uma data válida para o parâmetro %2.").arg(value, name));
            out.append(data::ParamValue{name, d});
        } else {
            out.append(data::ParamValue{name, value});
        }
    }
    return out;
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::OpenSQL(const QString& ASQL)
{
    try {
        FQuery->Close();
        FQuery->CommandText(ASQL);
        FQuery->Params(boundParams());
        FQuery->Open();
        if (FParamsList)
            FParamsList->clear();
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e)); // the remembered parameters stay
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::ExecuteSQL(const QString& ASQL)
{
    FQuery->Close();
    FQuery->CommandText(ASQL);
    const data::ParamList params = boundParams();
    FQuery->Params(params);
    try {
        const protocol::ExecuteResult r = FSession->Execute(ASQL, params);
        FRowsAffected = r.affectedRows;
        FLastInsertId = r.lastInsertId;
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    if (FParamsList)
        FParamsList->clear();
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::OpenTable(const QString& ATable)
{
    // The name is spliced into the statement, so only a plain (optionally schema-qualified) name
    // is accepted.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_$]+(\\.[A-Za-z0-9_$]+)?$"));
    try {
        if (!plainName.match(ATable).hasMatch())
            raise(QStringLiteral("nome de tabela inválido: \"%1\"").arg(ATable));
        FQuery->Close();
        FQuery->CommandText(QStringLiteral("select * from ") + ATable);
        FQuery->Params({});
        FQuery->Open();
    } catch (const std::exception& e) {
        raise(kTablePrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Params(const QString& AParam, const QString& AValue)
{
    if (!FParamsList)
        FParamsList.emplace();
    for (const auto& p : *FParamsList)
        if (p.first == AParam)
            raise(QStringLiteral("O parâmetro '%1' já foi informado.").arg(AParam));
    FParamsList->append({AParam, AValue});
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::StartTransaction()
{
    try {
        FSession->Begin();
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Commit()
{
    try {
        FSession->Commit();
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Rollback()
{
    try {
        FSession->Rollback();
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

bool TModelConnectionQueryRDW::InTransaction() const { return FSession->InTransaction(); }

} // namespace tervalis::config
