/*
 * Runs SQL through a PoolerSession tied to one connection slot. The constructor opens a fresh
 * TModelConnectionRDW, reserves a slot with IdConnection, and wraps that slot's client in a
 * session; the session's reconnect callback replaces the client in the same slot. The DataSet
 * shares that session, so reads, writes and transactions all use one client. Names added with
 * Params are consumed by the next one-argument OpenSQL or ExecuteSQL. Server failures are rethrown
 * as ExceptionTervalis with a Portuguese prefix, while an EAbortTervalis passes through unchanged.
 */
#include "config/TModelConnectionQueryRDW.h"

#include "config/TModelConnectionRDW.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"

#include <QDate>
#include <QRegularExpression>

#include <utility>

namespace tervalis::config {

namespace {
const QString kSqlPrefix = QStringLiteral("Erro ao executar o SQL. Retorno do servidor: ");
const QString kTablePrefix = QStringLiteral("Erro ao abrir tabela. Retorno do servidor: ");

// Prefers the message of the application's own exception and falls back to what() decoded as
// UTF-8.
QString textOf(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}
} // namespace

TModelConnectionQueryRDW::TModelConnectionQueryRDW() : FQuery(std::make_unique<data::DataSet>())
{
    FDataSet = FQuery.get();
    FConnection = TModelConnectionRDW::New();
    // IdConnection both connects and appends the client, so a failed connection makes New throw
    // before any session exists.
    FIndexConn = static_cast<std::uint32_t>(FConnection->IdConnection());
    // The downcast relies on FConnection having just come from TModelConnectionRDW::New; Reconnect
    // is not on iModelConnection.
    auto* rdw = static_cast<TModelConnectionRDW*>(FConnection.get());
    const int index = static_cast<int>(FIndexConn);
    // The callback keeps a raw pointer into FConnection, which stays alive until after the
    // destructor body has dropped the session.
    FSession = std::make_shared<PoolerSession>(
        FConnection->GetConnection(index),
        [rdw, index](const PoolerClient& AFailed) { return rdw->Reconnect(index, AFailed); });
    // Open and Close on the DataSet go through this same session, so they share the transaction
    // that Begin starts.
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
        // A destructor must not throw, so a failed rollback is dropped.
        try {
            FSession->Rollback();
        } catch (...) {
        }
    }
    // The session is detached and released before the slot is emptied, so nothing uses the client
    // after Disconnected.
    FQuery->Session(nullptr);
    FSession.reset();
    if (FConnection && FIndexConn != kNoConnection)
        FConnection->Disconnected(static_cast<int>(FIndexConn));
}

void TModelConnectionQueryRDW::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

data::ParamList TModelConnectionQueryRDW::takeParams()
{
    // Returns the collected list and leaves FParamsList empty, so collected values apply to one
    // statement only.
    return std::exchange(FParamsList, {});
}

data::ParamList TModelConnectionQueryRDW::typed(data::ParamList AParams) const
{
    data::ParamList out = std::move(AParams);
    for (data::ParamValue& p : out) {
        // Screens give these two as typed text in the regional short format.
        if ((p.name == u"DataInicial" || p.name == u"DataFinal") && p.value.typeId() == QMetaType::QString) {
            const QString text = p.value.toString();
            const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(kDateFormat));
            if (!d.isValid())
                raise(QStringLiteral("'%1' não é uma data válida para o parâmetro %2.").arg(text, p.name));
            p.value = d;
        }
    }
    return out;
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::OpenSQL(const QString& ASQL)
{
    return OpenSQL(ASQL, takeParams());
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::OpenSQL(const QString& ASQL,
                                                             const data::ParamList& AParams)
{
    // With explicit parameters, any values collected through Params are discarded as well, so they
    // cannot leak into a later statement.
    FParamsList.clear();
    try {
        // Closed first, so the new command text and parameters apply to a fresh open.
        FQuery->Close();
        FQuery->CommandText(ASQL);
        FQuery->Params(typed(AParams));
        FQuery->Open();
    } catch (const core::EAbortTervalis&) {
        // Catch order matters: the abort handler must come before the std::exception handler,
        // which would otherwise wrap the abort.
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::ExecuteSQL(const QString& ASQL)
{
    return ExecuteSQL(ASQL, takeParams());
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::ExecuteSQL(const QString& ASQL,
                                                                const data::ParamList& AParams)
{
    FParamsList.clear();
    FQuery->Close();
    FQuery->CommandText(ASQL);
    // Unlike in OpenSQL, a bad date raised here is outside the try block, so it reaches the caller
    // without kSqlPrefix.
    const data::ParamList params = typed(AParams);
    FQuery->Params(params);
    try {
        // The statement runs on the session directly, while the DataSet only records the text and
        // parameters and stays closed.
        const protocol::ExecuteResult r = FSession->Execute(ASQL, params);
        FRowsAffected = r.affectedRows;
        // Both counters change only on success; after a failure they keep the previous statement's
        // values.
        FLastInsertId = r.lastInsertId;
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::OpenTable(const QString& ATable)
{
    // The name is spliced into the statement, so only a plain (optionally schema-qualified) name
    // is accepted.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_$]+(\\.[A-Za-z0-9_$]+)?$"));
    try {
        // Accepts a name such as cad_usuario or schema.table. Spaces, quotes, semicolons and a
        // second dot all fail the match.
        if (!plainName.match(ATable).hasMatch())
            raise(QStringLiteral("nome de tabela inválido: \"%1\"").arg(ATable));
        FQuery->Close();
        FQuery->CommandText(QStringLiteral("select * from ") + ATable);
        // Clears any parameters left on the DataSet by an earlier OpenSQL.
        FQuery->Params({});
        FQuery->Open();
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kTablePrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::add(const QString& AParam, QVariant AValue)
{
    // Names are compared case-sensitively. The list only empties when a statement runs, so a
    // repeated name raises until then.
    for (const data::ParamValue& p : FParamsList)
        if (p.name == AParam)
            raise(QStringLiteral("O parâmetro '%1' já foi informado.").arg(AParam));
    FParamsList.append(data::ParamValue{AParam, std::move(AValue)});
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Params(const QString& AParam, const QString& AValue)
{
    // A null text (what a null field or an unset code reads as) is SQL NULL; an empty text is text.
    return add(AParam, AValue.isNull() ? QVariant() : QVariant(AValue));
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Params(const QString& AParam, const QVariant& AValue)
{
    return add(AParam, AValue);
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::StartTransaction()
{
    try {
        FSession->Begin();
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Commit()
{
    try {
        FSession->Commit();
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

iModelConnectionQuery::Ptr TModelConnectionQueryRDW::Rollback()
{
    try {
        FSession->Rollback();
    } catch (const core::EAbortTervalis&) {
        throw; // the user cancelled the wait: nothing to report
    } catch (const std::exception& e) {
        raise(kSqlPrefix + textOf(e));
    }
    return shared_from_this();
}

void TModelConnectionQueryRDW::ChaveCommit(const QString& AChave)
{
    // Not wrapped like the other session calls, so a failure here reaches the caller as thrown.
    // The key is passed on as UTF-8.
    FSession->CommitKey(AChave.toStdString());
}

bool TModelConnectionQueryRDW::InTransaction() const
{
    return FSession->InTransaction();
}

iModelConnectionQuery::TFalhaTransacao TModelConnectionQueryRDW::UltimaFalha() const
{
    switch (FSession->LastFailure()) {
    case PoolerSession::Failure::Undone:
        return TFalhaTransacao::Desfeita;
    case PoolerSession::Failure::Uncertain:
        return TFalhaTransacao::Incerta;
    case PoolerSession::Failure::None:
        break;
    }
    // Covers None and any value the switch does not list.
    return TFalhaTransacao::Nenhuma;
}

} // namespace tervalis::config
