/*
 * Turns raw dataset values into the text a report prints, chosen by field type and written in
 * pt_BR conventions, plus the currency form of money and an HTML escape. Format and FormatCurrency
 * both read money through toMoney, so a Money value, decimal text and any number convertible to
 * double print alike.
 */
#include "reports/engine/ReportValues.h"

#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace tervalis::reports::values {

namespace {

const QLocale& ptBR()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

bool isNullish(const QVariant& AValue)
{
    // Both an invalid QVariant and a typed null print as empty text.
    return !AValue.isValid() || AValue.isNull();
}

std::optional<core::Money> toMoney(const QVariant& AValue)
{
    if (AValue.metaType() == QMetaType::fromType<core::Money>())
        return AValue.value<core::Money>();
    if (AValue.typeId() == QMetaType::QString)
        return core::Money::tryFromDecimalText(AValue.toString().trimmed());
    bool ok = false;
    const double d = AValue.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Numbers go through fixed four-decimal text, e.g. 1234.5 becomes "1234.5000", so Money parses
    // them the way it parses typed decimal text.
    return core::Money::tryFromDecimalText(QString::number(d, 'f', 4));
}

QDateTime toDateTime(const QVariant& AValue)
{
    if (AValue.typeId() == QMetaType::QString) {
        QDateTime dt = QDateTime::fromString(AValue.toString(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(AValue.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt;
    }
    return AValue.toDateTime();
}

} // namespace

QString Format(data::FieldType AType, const QVariant& AValue, int ADecimals)
{
    using data::FieldType;
    if (isNullish(AValue))
        return {};
    // A case that breaks out because its value did not convert falls through to the value's own
    // text, so an unparsable date prints as stored rather than empty.
    switch (AType) {
    case FieldType::Money:
        if (const auto m = toMoney(AValue))
            return m->toString();
        break;
    case FieldType::Float: {
        bool ok = false;
        const double d = AValue.toDouble(&ok);
        if (ok)
            return ptBR().toString(d, 'f', ADecimals > 0 ? ADecimals : QLocale::FloatingPointShortest);
        break;
    }
    case FieldType::Integer:
        // A value that does not convert to an integer prints "0".
        return QString::number(AValue.toLongLong());
    case FieldType::Date: {
        const QDate d = AValue.typeId() == QMetaType::QString
                            ? QDate::fromString(AValue.toString(), Qt::ISODate)
                            : AValue.toDate();
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    }
    case FieldType::DateTime: {
        const QDateTime dt = toDateTime(AValue);
        if (dt.isValid())
            return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        break;
    }
    case FieldType::Time: {
        const QTime t = AValue.typeId() == QMetaType::QString
                            ? QTime::fromString(AValue.toString(), Qt::ISODate)
                            : AValue.toTime();
        if (t.isValid())
            return t.toString(QStringLiteral("HH:mm"));
        break;
    }
    case FieldType::Boolean: {
        const QString text = AValue.toString().trimmed().toUpper();
        const bool yes = AValue.typeId() == QMetaType::Bool
                             ? AValue.toBool()
                             : (text == u"1" || text == u"S" || text == u"SIM" || text == u"TRUE");
        return yes ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
    case FieldType::Blob:
        return {};
    case FieldType::String:
        break;
    }
    return AValue.toString();
}

QString FormatCurrency(data::FieldType AType, const QVariant& AValue)
{
    if (isNullish(AValue) || (AType != data::FieldType::Money && AType != data::FieldType::Float))
        return {};
    if (const auto m = toMoney(AValue))
        return m->toCurrencyString();
    return {};
}

QString EscapeHtml(const QString& AText)
{
    QString out = AText.toHtmlEscaped();
    out.replace(QStringLiteral("'"), QStringLiteral("&#39;"));
    // Windows line ends are folded first so each gives a single <br/>; escaping runs before the
    // tag is inserted, so the tag itself is not escaped.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\n', QStringLiteral("<br/>"));
    return out;
}

} // namespace tervalis::reports::values
