/*
 * Turns field values to and from their column types for the dataset. A Field keeps only column
 * metadata and reads and writes its value through the owner's current row. Every write passes
 * through Convert, which coerces input to the field type, reading text the Brazilian way, and
 * throws ExceptionTervalis when it cannot. The readers coerce the stored value, and FormatValue
 * builds display text from the display format or a per-type default. The convert namespace holds
 * the shared text, boolean and number formatting, plus DateTimeFromDatabase, which resolves
 * database timestamps to local time through a mutex-guarded cache of the system zone.
 */
#include "data/Field.h"

#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"

#include <QLocale>
#include <QMutex>
#include <QTimeZone>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace tervalis::data {

namespace {

const QLocale& ptBR()
{
    // A function-local static, built once on first use with thread-safe initialisation.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

[[noreturn]] void raiseField(const QString& AMessage)
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(Field::kClassName),
                                  QString::fromLatin1(Field::kUnitName));
}

bool isNullish(const QVariant& AValue)
{
    // Both an invalid QVariant and a typed null count as null everywhere in this file.
    return !AValue.isValid() || AValue.isNull();
}

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QDate parseDate(const QString& AText)
{
    // The ISO attempt reads only the first ten characters, so an ISO date-time text still yields
    // its date part.
    QDate d = QDate::fromString(AText, kDateFormat);
    if (!d.isValid())
        d = QDate::fromString(AText.left(10), Qt::ISODate);
    return d;
}

QDateTime parseDateTime(const QString& AText)
{
    // Formats are tried from most to least specific, and a bare date finally becomes the start of
    // that day.
    QDateTime dt = QDateTime::fromString(AText, kDateTimeFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(AText, QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!dt.isValid())
        dt = QDateTime::fromString(AText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(AText, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = parseDate(AText);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// Digits at [APos, APos + ACount) as a number; -1 when any is not a digit.
int digitsAt(std::string_view AText, std::size_t APos, std::size_t ACount)
{
    // The caller must keep APos + ACount within AText; DateTimeFromDatabase checks the length
    // first. At most four digits are read, so n cannot overflow.
    int n = 0;
    for (std::size_t i = APos; i < APos + ACount; ++i) {
        const char c = AText[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// The system zone, looked up again only when TZ changes (getenv is cheap; the zone look-up is not),
// and the last stretches of time in which its offset stays the same.
class ZoneCache
{
public:
    // The instant of a local date-time (milliseconds of it read as UTC): the first occurrence of a
    // repeated time; none for a time the clock skipped.
    std::optional<qint64> utcOf(qint64 ALocal, QTimeZone& AZone)
    {
        // The cache is one shared static, so the whole look-up runs under the lock.
        const QMutexLocker lock(&FMutex);
        const char* tz = std::getenv("TZ");
        std::optional<std::string> now = tz ? std::optional<std::string>(tz) : std::nullopt;
        // The zone is read again whenever the TZ text changes, including a change between set and
        // unset. The cached stretches are dropped because they belong to the old zone.
        if (!FZone.isValid() || now != FLookedUpFor) {
            FZone = QTimeZone::systemTimeZone();
            FLookedUpFor = std::move(now);
            FStretches = {};
        }
        AZone = FZone;
        // Two days from any change of the clock a local time has exactly one instant.
        for (const Stretch& st : FStretches) {
            const qint64 utc = ALocal - st.offset;
            if (st.valid && utc - 2 * kDayMs >= st.from && utc + 2 * kDayMs < st.to)
                return utc;
        }
        // The offsets a day before and after cover any change of the clock on this day.
        std::optional<qint64> first;
        // Each candidate is kept only when the zone's offset at that instant matches the offset
        // used to compute it. For a clock moved back from -2 h to -3 h, a time in the repeated
        // hour passes with both offsets, and the earlier instant (local + 2 h) wins. In a skipped
        // hour neither candidate matches, and the result is empty.
        for (const qint64 offset : {offsetAt(ALocal - kDayMs), offsetAt(ALocal + kDayMs)}) {
            const qint64 utc = ALocal - offset;
            if (offsetAt(utc) == offset && (!first || utc < *first))
                first = utc;
        }
        // Only a resolved time records a stretch, so skipped times always take the slow path.
        if (first)
            remember(*first);
        return first;
    }

private:
    struct Stretch
    {
        bool valid = false;
        qint64 from = 0, to = 0, offset = 0; // [from, to) in UTC milliseconds
    };

    qint64 offsetAt(qint64 AUtc) const
    {
        // offsetFromUtc gives seconds; the cache works in milliseconds.
        return qint64(FZone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(AUtc, Qt::UTC))) * 1000;
    }

    void remember(qint64 AUtc)
    {
        const auto at = [](qint64 AMs) { return QDateTime::fromMSecsSinceEpoch(AMs, Qt::UTC); };
        // previousTransition looks strictly before its argument, so the + 1 lets a transition
        // exactly at AUtc start the stretch.
        const QTimeZone::OffsetData before = FZone.previousTransition(at(AUtc + 1));
        const QTimeZone::OffsetData after = FZone.nextTransition(at(AUtc));
        // Eight slots are used as a ring: FNext wraps by modulo and the oldest stretch is
        // overwritten.
        Stretch& st = FStretches[FNext++ % FStretches.size()];
        st.valid = true;
        // With no transition, the bounds are half the qint64 range, so the two-day arithmetic in
        // utcOf cannot overflow.
        st.from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch()
                                         : std::numeric_limits<qint64>::min() / 2;
        st.to =
            after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max() / 2;
        st.offset = offsetAt(AUtc);
    }

    QMutex FMutex;
    std::optional<std::string> FLookedUpFor;
    QTimeZone FZone;
    std::array<Stretch, 8> FStretches;
    std::size_t FNext = 0;
};

ZoneCache& zoneCache()
{
    static ZoneCache cache;
    return cache;
}

} // namespace

namespace convert {

QDateTime DateTimeFromDatabase(std::string_view AText)
{
    // Only the exact 19-character shape yyyy-MM-dd HH:mm:ss is accepted. Anything else, fractional
    // seconds included, gives an invalid QDateTime.
    if (AText.size() != 19 || AText[4] != '-' || AText[7] != '-' || AText[10] != ' ' || AText[13] != ':' ||
        AText[16] != ':')
        return {};
    const int y = digitsAt(AText, 0, 4), mo = digitsAt(AText, 5, 2), d = digitsAt(AText, 8, 2);
    const int h = digitsAt(AText, 11, 2), mi = digitsAt(AText, 14, 2), s = digitsAt(AText, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return {};
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    // This rejects in-range digits that form no real date or time, such as month 13 or hour 24.
    if (!date.isValid() || !time.isValid())
        return {};
    // As the local reading did, a time the clock skipped is invalid and a repeated time is its first
    // occurrence.
    QTimeZone zone;
    // The wall time is encoded as milliseconds read as UTC, so the cache works on plain integers.
    // The result carries the zone the cache used.
    const std::optional<qint64> utc =
        zoneCache().utcOf(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch(), zone);
    if (!utc)
        return {};
    return QDateTime::fromMSecsSinceEpoch(*utc, zone);
}

QString ToText(const QVariant& AValue)
{
    if (isNullish(AValue))
        return {};
    // Dates and times get fixed Brazilian-order formats. A Double uses 15 significant digits with
    // a '.' separator, independent of locale.
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        return AValue.toDate().toString(kDateFormat);
    case QMetaType::QDateTime:
        return AValue.toDateTime().toString(kDateTimeFormat);
    case QMetaType::QTime:
        return AValue.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(AValue.toDouble(), 'g', 15);
    default:
        break;
    }
    // Money is recognised by its exact metatype and written as decimal text.
    if (AValue.canConvert<core::Money>() && AValue.metaType() == QMetaType::fromType<core::Money>())
        return AValue.value<core::Money>().toDecimalText();
    return AValue.toString();
}

bool ToBoolean(const QVariant& AValue)
{
    if (isNullish(AValue))
        return false;
    // Integer types are true when nonzero; every other type is judged by its text.
    switch (AValue.typeId()) {
    case QMetaType::Bool:
        return AValue.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return AValue.toLongLong() != 0;
    default:
        break;
    }
    const QString t = AValue.toString().trimmed().toUpper();
    // After trimming and upper-casing, only "1", "S", "SIM", "T", "TRUE" and "Y" are true;
    // anything else, such as "N", is false.
    return t == u"1" || t == u"S" || t == u"SIM" || t == u"T" || t == u"TRUE" || t == u"Y";
}

QString FormatNumber(double AValue, const QString& APattern)
{
    // The pattern is split into a prefix up to the first '#' or '0', a body of digits, commas and
    // points, and the rest as suffix. For example, "R$ #,##0.00 un" gives prefix "R$ ", body
    // "#,##0.00", suffix " un" and two decimals.
    const qsizetype firstDigit = [&] {
        for (qsizetype i = 0; i < APattern.size(); ++i)
            if (APattern.at(i) == u'#' || APattern.at(i) == u'0')
                return i;
        return APattern.size();
    }();
    qsizetype lastDigit = firstDigit;
    for (qsizetype i = firstDigit; i < APattern.size(); ++i) {
        const QChar c = APattern.at(i);
        if (c == u'#' || c == u'0' || c == u',' || c == u'.')
            lastDigit = i + 1;
        else
            break;
    }
    const QString prefix = APattern.left(firstDigit);
    const QString suffix = APattern.mid(lastDigit);
    const QString body = APattern.mid(firstDigit, lastDigit - firstDigit);
    const qsizetype point = body.indexOf(u'.');
    const int decimals = point < 0 ? 0 : static_cast<int>(body.size() - point - 1);
    QLocale locale = ptBR();
    // The pt-BR group separator '.' appears only when the body contains a ','.
    if (!body.contains(u','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The minus sign is written only when the rounded value is nonzero, so -0.004 with two
    // decimals prints "0,00". The sign goes before the prefix: -1234.5 with "R$ #,##0.00" gives
    // "-R$ 1.234,50".
    const bool negative = AValue < 0 && std::round(std::fabs(AValue) * std::pow(10, decimals)) != 0;
    const QString digits = locale.toString(std::fabs(AValue), 'f', decimals);
    return (negative ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
}

QString FormatMoney(core::Money AValue, const QString& APattern)
{
    // The two standard patterns use Money's own formatting; any other pattern goes through
    // FormatNumber as raw / kScale.
    if (APattern == u"###,###,##0.00")
        return AValue.toString();
    if (APattern == u"R$ ###,###,##0.00")
        return AValue.toCurrencyString();
    return FormatNumber(static_cast<double>(AValue.raw()) / core::Money::kScale, APattern);
}

} // namespace convert

// Every field starts in the update and where sets, and key columns also join the key set. A column
// with no base table is never required.
Field::Field(DataSet* AOwner, int AIndex, const ColumnInfo& AInfo)
    : FOwner(AOwner), FIndex(AIndex), FName(AInfo.name), FType(AInfo.type), FSize(AInfo.size),
      FDecimals(AInfo.decimals), FOriginTable(AInfo.baseTable), FOriginColumn(AInfo.baseColumn),
      FAutoIncrement(AInfo.autoIncrement),
      // A NOT NULL column must be filled before Post, except the ones the server fills itself.
      FRequired(!AInfo.nullable && !AInfo.autoIncrement && !AInfo.baseTable.isEmpty()),
      FProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere)
{
    if (AInfo.key)
        FProviderFlags |= ProviderFlag::InKey;
}

// No value is stored here; it is whatever the owner reports for its current row at this field's
// index.
QVariant Field::Value() const
{
    return FOwner->CurrentValue(FIndex);
}
QVariant Field::OldValue() const
{
    return FOwner->CurrentOldValue(FIndex);
}
bool Field::IsNull() const
{
    return isNullish(Value());
}
QString Field::AsString() const
{
    return convert::ToText(Value());
}

// Money truncates toward zero through integer division. Text such as "12.7" fails the integer read
// and falls back to a double, giving 12; anything else unreadable throws.
qint64 Field::AsInteger() const
{
    const QVariant v = Value();
    if (isNullish(v))
        return 0;
    if (v.metaType() == QMetaType::fromType<core::Money>())
        return v.value<core::Money>().raw() / core::Money::kScale;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toDouble(&ok);
    if (ok)
        return static_cast<qint64>(d);
    raiseField(QStringLiteral("'%1' não é um valor inteiro válido.").arg(AsString()));
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (isNullish(v))
        return 0.0;
    if (v.metaType() == QMetaType::fromType<core::Money>())
        return static_cast<double>(v.value<core::Money>().raw()) / core::Money::kScale;
    bool ok = false;
    // The C-locale read comes first and the pt-BR read second, so text such as "1.234,5" still
    // gives 1234.5.
    double d = v.toDouble(&ok);
    if (!ok && v.typeId() == QMetaType::QString)
        d = ptBR().toDouble(v.toString(), &ok);
    if (!ok)
        raiseField(QStringLiteral("'%1' não é um valor numérico válido.").arg(AsString()));
    return d;
}

core::Money Field::AsMoney() const
{
    const QVariant v = Value();
    if (isNullish(v))
        return {};
    // This goes through Convert, so text and numbers follow the same rules as writes, and
    // unreadable values throw.
    return Convert(v).value<core::Money>();
}

QDate Field::AsDate() const
{
    const QVariant v = Value();
    if (isNullish(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Unreadable text gives an invalid QDate rather than an exception.
    return parseDate(v.toString());
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (isNullish(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return parseDateTime(v.toString());
}

bool Field::AsBoolean() const
{
    return convert::ToBoolean(Value());
}

QString Field::FormatValue(const QVariant& AValue) const
{
    if (isNullish(AValue))
        return {};
    // A display format applies only to Money, Integer, Float, Date and DateTime; other types
    // ignore it.
    if (!FDisplayFormat.isEmpty()) {
        switch (FType) {
        case FieldType::Money:
            return convert::FormatMoney(AValue.value<core::Money>(), FDisplayFormat);
        case FieldType::Integer:
        case FieldType::Float:
            return convert::FormatNumber(AValue.toDouble(), FDisplayFormat);
        case FieldType::Date:
            return AValue.toDate().toString(FDisplayFormat);
        case FieldType::DateTime:
            return AValue.toDateTime().toString(FDisplayFormat);
        default:
            break;
        }
    }
    // Without a display format, Money uses the standard grouped two-decimal pattern, Float uses
    // pt-BR with 15 significant digits, and the rest use ToText.
    if (FType == FieldType::Money)
        return convert::FormatMoney(AValue.value<core::Money>(), QStringLiteral("###,###,##0.00"));
    if (FType == FieldType::Float)
        return ptBR().toString(AValue.toDouble(), 'g', 15);
    return convert::ToText(AValue);
}

QString Field::DisplayText() const
{
    return FormatValue(Value());
}

// Null input, and blank text for any type except String, become null. For example, "  " written to
// an Integer field clears it instead of throwing.
QVariant Field::Convert(const QVariant& AValue) const
{
    if (isNullish(AValue))
        return {};
    const bool isText = AValue.typeId() == QMetaType::QString;
    const QString text = isText ? AValue.toString().trimmed() : QString();
    if (isText && text.isEmpty() && FType != FieldType::String)
        return {};
    // The lambda always throws; its QVariant return type only lets it sit inside the ternaries
    // below.
    const auto invalid = [&]() -> QVariant {
        raiseField(QStringLiteral("'%1' não é um valor válido para o campo %2.")
                       .arg(convert::ToText(AValue), FName));
    };
    const bool isMoney = AValue.metaType() == QMetaType::fromType<core::Money>();
    switch (FType) {
    case FieldType::String:
        return convert::ToText(AValue);
    case FieldType::Integer: {
        if (isMoney)
            return QVariant::fromValue<qint64>(AValue.value<core::Money>().raw() / core::Money::kScale);
        if (AValue.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qint64>(AValue.toBool() ? 1 : 0);
        bool ok = false;
        qint64 n = isText ? text.toLongLong(&ok) : AValue.toLongLong(&ok);
        if (!ok && isText)
            n = ptBR().toLongLong(text, &ok); // "1.500" typed with thousands dots
        return ok ? QVariant::fromValue<qint64>(n) : invalid();
    }
    case FieldType::Float: {
        if (isMoney)
            return static_cast<double>(AValue.value<core::Money>().raw()) / core::Money::kScale;
        // Text is read the Brazilian way first: "1.500" is one thousand five hundred.
        bool ok = false;
        double d = isText ? ptBR().toDouble(text, &ok) : AValue.toDouble(&ok);
        if (!ok && isText)
            d = text.toDouble(&ok);
        return ok ? QVariant(d) : invalid();
    }
    case FieldType::Money: {
        if (isMoney)
            return AValue;
        if (isText) {
            // Typed text is read the Brazilian way only: "1.500" is 1.500,00 and "1,5" is 1,50;
            // a decimal point is never taken for the decimal separator.
            const auto m = core::Money::tryParse(text);
            return m ? QVariant::fromValue(*m) : invalid();
        }
        // Doubles are scaled and rounded to the nearest raw unit. Other non-text values must
        // convert to an integer, which is taken as whole units.
        if (AValue.typeId() == QMetaType::Double || AValue.typeId() == QMetaType::Float)
            return QVariant::fromValue(
                core::Money::fromRaw(std::llround(AValue.toDouble() * core::Money::kScale)));
        bool ok = false;
        const qint64 n = AValue.toLongLong(&ok);
        return ok ? QVariant::fromValue(core::Money::fromUnits(n)) : invalid();
    }
    case FieldType::Date: {
        // Any value that is not text and not a date gets an empty text, which fails parseDate and
        // throws; an integer written to a Date field is rejected.
        const QDate d = AValue.typeId() == QMetaType::QDateTime ? AValue.toDateTime().date()
                        : AValue.typeId() == QMetaType::QDate   ? AValue.toDate()
                                                                : parseDate(text);
        return d.isValid() ? QVariant(d) : invalid();
    }
    case FieldType::DateTime: {
        const QDateTime dt = AValue.typeId() == QMetaType::QDateTime ? AValue.toDateTime()
                             : AValue.typeId() == QMetaType::QDate   ? AValue.toDate().startOfDay()
                                                                     : parseDateTime(text);
        return dt.isValid() ? QVariant(dt) : invalid();
    }
    case FieldType::Time: {
        // Text is tried as HH:mm:ss and then HH:mm; other non-time types end as invalid and throw.
        QTime t = AValue.typeId() == QMetaType::QTime ? AValue.toTime()
                  : AValue.typeId() == QMetaType::QDateTime
                      ? AValue.toDateTime().time()
                      : QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (!t.isValid() && isText)
            t = QTime::fromString(text, QStringLiteral("HH:mm"));
        return t.isValid() ? QVariant(t) : invalid();
    }
    case FieldType::Boolean:
        return convert::ToBoolean(AValue);
    case FieldType::Blob:
        return AValue.toByteArray();
    }
    // A type not listed above is stored unchanged.
    return AValue;
}

void Field::Value(const QVariant& AValue)
{
    // Every typed setter routes through here, so Convert runs, and may throw, before the owner's
    // row is touched.
    FOwner->SetCurrentValue(FIndex, Convert(AValue));
}
void Field::AsString(const QString& AValue)
{
    Value(QVariant(AValue));
}
void Field::AsInteger(qint64 AValue)
{
    Value(QVariant::fromValue(AValue));
}
void Field::AsFloat(double AValue)
{
    Value(QVariant(AValue));
}
void Field::AsMoney(core::Money AValue)
{
    Value(QVariant::fromValue(AValue));
}
void Field::AsDate(const QDate& AValue)
{
    // An invalid date or date-time is written as null.
    Value(AValue.isValid() ? QVariant(AValue) : QVariant());
}
void Field::AsDateTime(const QDateTime& AValue)
{
    Value(AValue.isValid() ? QVariant(AValue) : QVariant());
}
void Field::AsBoolean(bool AValue)
{
    Value(QVariant(AValue));
}
void Field::Clear()
{
    // Clear skips Convert and stores null directly, so it never throws on conversion.
    FOwner->SetCurrentValue(FIndex, QVariant());
}

} // namespace tervalis::data
