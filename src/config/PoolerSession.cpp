#include "config/PoolerSession.h"

#include "core/DecimalDigits.h"
#include "core/EAbortTervalis.h"
#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "data/Field.h"
#include "protocol/RowEncoding.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <chrono>
#include <thread>

namespace tervalis::config {

using protocol::Value;

PoolerSession::PoolerSession(std::shared_ptr<PoolerClient> AClient, Reconnect AReconnect)
    : FClient(std::move(AClient)), FReconnect(std::move(AReconnect))
{
}

template <class F> auto PoolerSession::call(bool ARead, F&& ARequest) -> decltype(ARequest())
{
    using Reach = PoolerClientError::Reach;
    try {
        return ARequest();
    } catch (const PoolerClientError& e) {
        if (FHandle) {
            // Our transaction is gone when the pooler says so (retry, a connection lost under it)
            // or when we lost the pooler: it will be rolled back there, never committed.
            const auto kind = e.kind();
            // (A time limit spent is the user's: nothing is run again for it.)
            const bool lost = e.reach() == Reach::NotReached || e.reach() == Reach::NoAnswer ||
                              kind == protocol::ErrorReply::Kind::Retry ||
                              kind == protocol::ErrorReply::Kind::Unavailable;
            if (lost) {
                FHandle.reset();
                FFailure = Failure::Undone;
            }
            throw;
        }
        if (ARead && e.kind() == protocol::ErrorReply::Kind::Unavailable) {
            // The pooler has no database for a moment (a cluster taking a node out): a read is
            // simply asked again, a few times.
            for (int attempt = 1;; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250 * attempt));
                try {
                    return ARequest();
                } catch (const PoolerClientError& again) {
                    if (again.kind() != protocol::ErrorReply::Kind::Unavailable || attempt >= 4)
                        throw;
                }
            }
        }
        const bool resend = e.reach() == Reach::NotReached || (ARead && e.reach() == Reach::NoAnswer);
        if (!resend || !FReconnect)
            throw;
        std::shared_ptr<PoolerClient> other;
        try {
            other = FReconnect(*FClient);
        } catch (...) {
            throw e; // no other pooler answers either: the first failure says what happened
        }
        if (!other)
            throw;
        FClient = std::move(other);
        return ARequest();
    }
}

template <class F> auto PoolerSession::write(F&& ARequest) -> decltype(ARequest())
{
    if (FHandle) // inside a transaction its COMMIT decides; see Commit
        return call(false, ARequest);
    try {
        return call(false, ARequest);
    } catch (const core::EAbortTervalis&) {
        throw core::EGravacaoIncerta(); // the user stopped waiting, not the write
    } catch (const PoolerClientError& e) {
        if (e.reach() == PoolerClientError::Reach::NoAnswer ||
            e.reach() == PoolerClientError::Reach::TimedOut ||
            e.kind() == protocol::ErrorReply::Kind::InProgress)
            throw core::EGravacaoIncerta();
        throw;
    }
}

void PoolerSession::take(const std::optional<std::string>& AHandle)
{
    if (FHandle && AHandle && !AHandle->empty())
        FHandle = AHandle;
}

Value PoolerSession::ToWire(const QVariant& AValue)
{
    if (!AValue.isValid() || AValue.isNull())
        return Value::null();
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        return Value::date(AValue.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    case QMetaType::QDateTime:
        return Value{Value::Kind::DateTime,
                     AValue.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()};
    case QMetaType::QTime:
        return Value::of(AValue.toTime().toString(QStringLiteral("HH:mm:ss")).toStdString());
    case QMetaType::Bool:
        return Value{Value::Kind::Integer, AValue.toBool() ? "1" : "0"};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Value{Value::Kind::Integer, AValue.toString().toStdString()};
    case QMetaType::Double: {
        // Fixed notation: the server's decimal binding takes no exponent.
        QString text = QString::number(AValue.toDouble(), 'f', 10);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return Value{Value::Kind::Decimal, text.toStdString()};
    }
    case QMetaType::QByteArray:
        return Value{Value::Kind::Blob, AValue.toByteArray().toStdString()};
    default:
        break;
    }
    if (AValue.metaType() == QMetaType::fromType<core::Money>())
        return Value{Value::Kind::Decimal, AValue.value<core::Money>().toDecimalText().toStdString()};
    return Value::of(AValue.toString().toStdString());
}

data::FieldType PoolerSession::FieldTypeOf(const protocol::Column& C)
{
    using data::FieldType;
    if (C.type == "integer" || C.type == "bigint")
        return FieldType::Integer;
    if (C.type == "decimal")
        return C.decimals <= 4 ? FieldType::Money : FieldType::Float;
    if (C.type == "double")
        return FieldType::Float;
    if (C.type == "date")
        return FieldType::Date;
    if (C.type == "datetime")
        return FieldType::DateTime;
    if (C.type == "time")
        return FieldType::Time;
    if (C.type == "blob")
        return FieldType::Blob;
    if (C.type == "bit")
        return C.size == 1 ? FieldType::Boolean : FieldType::Integer;
    return FieldType::String;
}

QVariant PoolerSession::FromWire(data::FieldType AType, std::string_view AText)
{
    using data::FieldType;
    switch (AType) {
    case FieldType::Integer: {
        qint64 n = 0;
        const auto [end, error] = std::from_chars(AText.data(), AText.data() + AText.size(), n);
        if (error == std::errc() && end == AText.data() + AText.size())
            return QVariant::fromValue(n);
        bool ok = false;
        n = QByteArray::fromRawData(AText.data(), static_cast<qsizetype>(AText.size())).toLongLong(&ok);
        return ok ? QVariant::fromValue(n)
                  : QVariant(QString::fromUtf8(AText.data(), qsizetype(AText.size())));
    }
    case FieldType::Money: {
        const auto m = core::Money::tryFromDatabaseText(AText);
        return m ? QVariant::fromValue(*m) : QVariant();
    }
    case FieldType::Float:
        return QByteArray::fromRawData(AText.data(), static_cast<qsizetype>(AText.size())).toDouble();
    case FieldType::Date: {
        // The database's own form "yyyy-mm-dd" without building a QString.
        if (AText.size() == 10 && AText[4] == '-' && AText[7] == '-') {
            const auto y = core::DecimalDigitsValue(AText.substr(0, 4)),
                       m = core::DecimalDigitsValue(AText.substr(5, 2)),
                       day = core::DecimalDigitsValue(AText.substr(8, 2));
            if (y >= 0 && m >= 0 && day >= 0) {
                const QDate d(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
                return d.isValid() ? QVariant(d) : QVariant(); // zero dates read as null
            }
        }
        const QDate d = QDate::fromString(
            QString::fromLatin1(AText.data(), static_cast<qsizetype>(AText.size())), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(); // zero dates read as null
    }
    case FieldType::DateTime: {
        const QDateTime dt = data::convert::DateTimeFromDatabase(AText);
        return dt.isValid() ? QVariant(dt) : QVariant(); // zero dates read as null
    }
    case FieldType::Time:
        return QTime::fromString(QString::fromLatin1(AText.data(), static_cast<qsizetype>(AText.size())),
                                 QStringLiteral("HH:mm:ss"));
    case FieldType::Boolean:
        return AText == "1" || AText == std::string_view("\x01", 1);
    case FieldType::Blob:
        return QByteArray(AText.data(), static_cast<qsizetype>(AText.size()));
    case FieldType::String:
        break;
    }
    return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

namespace {
std::vector<protocol::Param> wireParams(const data::ParamList& AParams)
{
    std::vector<protocol::Param> out;
    out.reserve(static_cast<std::size_t>(AParams.size()));
    for (const data::ParamValue& p : AParams) {
        // Each value keeps its type on the wire: the server binds integers, exact decimals, dates
        // and NULL as such, so a strict server never has to guess from text.
        out.push_back({p.name.toStdString(), PoolerSession::ToWire(p.value)});
    }
    return out;
}

// Builds the DataSet's rows straight from the cells as they are read: no text copy per value.
class ResultSetSink final : public protocol::RowSink
{
public:
    void columns(std::vector<protocol::Column> AColumns) override
    {
        FResult = {}; // a request sent again starts over
        FTypes.clear();
        for (const protocol::Column& c : AColumns) {
            data::ColumnInfo info;
            info.name = QString::fromStdString(c.name);
            info.type = PoolerSession::FieldTypeOf(c);
            info.size = static_cast<int>(c.size);
            info.decimals = static_cast<int>(c.decimals);
            info.nullable = c.nullable;
            info.key = c.key;
            info.autoIncrement = c.autoIncrement;
            info.baseTable = QString::fromStdString(c.baseTable);
            info.baseColumn = QString::fromStdString(c.baseColumn);
            FTypes.push_back(info.type);
            FResult.columns.append(info);
        }
    }
    void row(std::span<const std::optional<std::string_view>> ACells) override
    {
        data::RowValues& values = FResult.rows.emplace_back(FTypes.size());
        for (std::size_t i = 0; i < FTypes.size() && i < ACells.size(); ++i)
            if (ACells[i])
                values[i] = PoolerSession::FromWire(FTypes[i], *ACells[i]);
    }
    data::ResultSet take() { return std::move(FResult); }

private:
    data::ResultSet FResult;
    std::vector<data::FieldType> FTypes;
};
} // namespace

data::ResultSet PoolerSession::Open(const QString& ASql, const data::ParamList& AParams)
{
    protocol::StatementRequest r;
    r.sql = ASql.toStdString();
    r.params = wireParams(AParams);
    r.handle = FHandle;
    auto sink = std::make_shared<ResultSetSink>();
    const std::optional<std::string> handle = call(true, [&] { return FClient->QueryInto(r, sink); });
    take(handle);
    return sink->take();
}

data::ApplyResult PoolerSession::Apply(const data::ApplyRequest& ARequest)
{
    protocol::ApplyRequest r;
    r.handle = FHandle;
    r.table = ARequest.table.toStdString();
    for (const QString& k : ARequest.keyFields)
        r.keyFields.push_back(k.toStdString());
    r.sequenceField = ARequest.sequenceField.toStdString();
    for (const data::ChangeRecord& c : ARequest.changes) {
        protocol::RowChange w;
        w.kind = c.kind == data::ChangeRecord::Kind::Insert   ? protocol::RowChange::Kind::Insert
                 : c.kind == data::ChangeRecord::Kind::Update ? protocol::RowChange::Kind::Update
                                                              : protocol::RowChange::Kind::Delete;
        for (const data::NamedValue& v : c.values)
            w.values.push_back({v.name.toStdString(), ToWire(v.value)});
        for (const data::NamedValue& v : c.original)
            w.original.push_back({v.name.toStdString(), ToWire(v.value)});
        r.changes.push_back(std::move(w));
    }
    // Inside a transaction the key belongs to its COMMIT.
    const std::string key = FHandle ? std::string() : ARequest.key.toStdString();
    const protocol::ApplyResult a = write([&] { return FClient->Apply(r, key); });
    take(a.handle);
    data::ApplyResult out;
    for (const protocol::InsertedKey& k : a.inserted)
        if (!k.key.empty())
            out.insertedKeys.insert(static_cast<int>(k.change), QString::fromStdString(k.key));
    return out;
}

protocol::ExecuteResult PoolerSession::Execute(const QString& ASql, const data::ParamList& AParams,
                                               const std::string& AKey)
{
    protocol::StatementRequest r;
    r.sql = ASql.toStdString();
    r.params = wireParams(AParams);
    r.handle = FHandle;
    // Without a key a lost answer stays a plain failure: sending it again could run it twice.
    protocol::ExecuteResult e = AKey.empty() || FHandle ? call(false, [&] { return FClient->Execute(r); })
                                                        : write([&] { return FClient->Execute(r, AKey); });
    take(e.handle);
    return e;
}

void PoolerSession::Begin()
{
    if (FHandle)
        throw PoolerClientError("já existe uma transação em andamento");
    FFailure = Failure::None;
    try {
        FHandle = call(false, [&] { return FClient->Begin(); });
    } catch (const PoolerClientError& e) {
        // Nothing was begun: a pooler without a database for now (a cluster changing its writer)
        // or too busy is worth another try.
        const auto kind = e.kind();
        if (e.reach() == PoolerClientError::Reach::NotReached ||
            e.reach() == PoolerClientError::Reach::NoAnswer ||
            kind == protocol::ErrorReply::Kind::Unavailable || kind == protocol::ErrorReply::Kind::Retry)
            FFailure = Failure::Undone;
        throw;
    }
}

void PoolerSession::Commit()
{
    if (!FHandle)
        throw PoolerClientError("não há transação em andamento");
    const std::string handle = *FHandle;
    FHandle.reset(); // a failed commit ends the transaction on the server too
    try {
        FClient->Commit(handle, FCommitKey);
    } catch (const core::EAbortTervalis&) {
        FFailure = Failure::Uncertain; // COMMIT may have been sent: the user stopped waiting
        throw;
    } catch (const PoolerClientError& e) {
        const auto kind = e.kind();
        // Undone: a cluster's certification conflict, or a transaction the pooler had already ended.
        if (kind == protocol::ErrorReply::Kind::Retry || kind == protocol::ErrorReply::Kind::Conflict)
            FFailure = Failure::Undone;
        else if (e.reach() == PoolerClientError::Reach::NoAnswer ||
                 e.reach() == PoolerClientError::Reach::TimedOut ||
                 kind == protocol::ErrorReply::Kind::Unavailable)
            FFailure = Failure::Uncertain; // the link broke around COMMIT
        else if (e.reach() == PoolerClientError::Reach::NotReached)
            FFailure = Failure::Undone; // COMMIT never left: the pooler rolls it back
        throw;
    }
}

void PoolerSession::Rollback()
{
    if (!FHandle)
        return;
    const std::string handle = *FHandle;
    FHandle.reset();
    FClient->Rollback(handle);
}

} // namespace tervalis::config
