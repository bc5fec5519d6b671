/*
 * Cleans a text in two passes: every occurrence of each string in RemovedStrings is deleted, and
 * then, only when aLimt is set, each accented letter in AccentTable is replaced by its plain
 * letter. Both lists are function-local statics that are built on first use and shared by all
 * instances, so the validator holds no state of its own. Blanks and letters outside the tables
 * pass through untouched. For example, "São Paulo-SP!" with aLimt true loses "-" and "!" and then
 * its "ã", giving "Sao PauloSP".
 */
#include "core/TValidCaracterEspecial.h"

namespace tervalis::core {

iValidCaracterEspecialPtr TValidCaracterEspecial::New()
{
    return std::make_shared<TValidCaracterEspecial>();
}

// The list also holds ".", "/" and "-", so a formatted number such as "123.456.789-09" comes out
// as the bare digits "12345678909".
const QStringList& TValidCaracterEspecial::RemovedStrings()
{
    static const QStringList list = {
        QStringLiteral("<"),  QStringLiteral(">"), QStringLiteral("!"), QStringLiteral("@"),
        QStringLiteral("#"),  QStringLiteral("$"), QStringLiteral("%"), QStringLiteral("¨"),
        QStringLiteral("&"),  QStringLiteral("*"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral("_"),  QStringLiteral("+"), QStringLiteral("="), QStringLiteral("{"),
        QStringLiteral("}"),  QStringLiteral("["), QStringLiteral("]"), QStringLiteral("?"),
        QStringLiteral(";"),  QStringLiteral(":"), QStringLiteral(","), QStringLiteral("|"),
        QStringLiteral("\""), QStringLiteral("~"), QStringLiteral("^"), QStringLiteral("´"),
        QStringLiteral("`"),  QStringLiteral("æ"), QStringLiteral("Æ"), QStringLiteral("ø"),
        QStringLiteral("£"),  QStringLiteral("Ø"), QStringLiteral("ƒ"), QStringLiteral("ª"),
        QStringLiteral("º"),  QStringLiteral("¿"), QStringLiteral("®"), QStringLiteral("½"),
        QStringLiteral("¼"),  QStringLiteral("ß"), QStringLiteral("µ"), QStringLiteral("þ"),
        QStringLiteral("ý"),  QStringLiteral("Ý"), QStringLiteral("."), QStringLiteral("/"),
        QStringLiteral("-")};
    return list;
}

const QList<std::pair<QString, QString>>& TValidCaracterEspecial::AccentTable()
{
    static const QList<std::pair<QString, QString>> table = [] {
        QList<std::pair<QString, QString>> t;
        // Splits aFrom into one pair per character, so a run like "áàãâä" yields five entries that
        // all map to "a".
        auto add = [&t](const QString& aFrom, const QString& aTo) {
            for (QChar c : aFrom)
                t.append({QString(c), aTo});
        };
        add(QStringLiteral("áàãâä"), QStringLiteral("a"));
        add(QStringLiteral("ÁÀÃÂÄ"), QStringLiteral("A"));
        add(QStringLiteral("éè"), QStringLiteral("e"));
        add(QStringLiteral("ÉÈ"), QStringLiteral("E"));
        add(QStringLiteral("íì"), QStringLiteral("i"));
        add(QStringLiteral("ÍÌ"), QStringLiteral("I"));
        add(QStringLiteral("óòöõô"), QStringLiteral("o"));
        add(QStringLiteral("ÓÒÖÕÔ"), QStringLiteral("O"));
        add(QStringLiteral("úùü"), QStringLiteral("u"));
        add(QStringLiteral("ÚÙÜ"), QStringLiteral("u"));
        add(QStringLiteral("ç"), QStringLiteral("c"));
        add(QStringLiteral("Ç"), QStringLiteral("C"));
        add(QStringLiteral("ñ"), QStringLiteral("n"));
        add(QStringLiteral("Ñ"), QStringLiteral("N"));
        return t;
    }();
    return table;
}

QString TValidCaracterEspecial::ChangeCaracterEspecial(const QString& aValue, bool aLimt)
{
    QString result = aValue;
    for (const QString& s : RemovedStrings())
        result.remove(s);
    // Runs after the removal, on the already stripped text; with aLimt false, accented letters are
    // kept as they are.
    if (aLimt)
        for (const auto& [from, to] : AccentTable())
            result.replace(from, to);
    return result;
}

} // namespace tervalis::core
