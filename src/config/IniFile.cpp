/*
 * Reads and writes "key=value" entries grouped under "[section]" headers, loading the whole file
 * on every call. loadLines strips a UTF-8 byte order mark, decodes the bytes as UTF-8 or else as
 * Latin-1, and splits them into lines without their CR ends. ReadString scans those lines for the
 * first matching key under a matching header. WriteString edits the same line list in memory
 * (replacing, inserting or appending a section) and hands it to saveLines, which writes UTF-8 with
 * CRLF ends to a temporary file and renames it over the target.
 */
#include "config/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace tervalis::config {

namespace {

bool isSectionLine(const QString& ATrimmed)
{
    // Any line starting with '[' that holds a ']' anywhere is a header; text after the ']' is
    // ignored.
    return ATrimmed.startsWith(u'[') && ATrimmed.contains(u']');
}

QString sectionName(const QString& ATrimmed)
{
    // Takes the text between the '[' and the first ']', then trims it: "[ Main ]x" gives " Main ",
    // then "Main".
    return ATrimmed.mid(1, ATrimmed.indexOf(u']') - 1).trimmed();
}

// Splits "key=value"; false for blank lines, comments and lines without "=".
bool splitKey(const QString& ALine, QString& AKey, QString& AValue)
{
    const QString trimmed = ALine.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return false;
    // The first '=' splits the line, so a value may itself hold '=': "a = b=c" gives key "a" and
    // value "b=c".
    const qsizetype eq = ALine.indexOf(u'=');
    if (eq < 0)
        return false;
    AKey = ALine.left(eq).trimmed();
    if (AKey.isEmpty())
        return false;
    AValue = ALine.mid(eq + 1).trimmed();
    return true;
}

std::runtime_error systemError(const QString& AWhat)
{
    // errno is read here, so this must be built right after the failing call, before anything else
    // can change it.
    const QString text = AWhat + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return std::runtime_error(text.toStdString());
}

} // namespace

IniFile::IniFile(QString AFileName) : FFileName(std::move(AFileName)) {}

bool IniFile::Exists() const
{
    return QFileInfo(FFileName).isFile();
}

QStringList IniFile::loadLines() const
{
    QFile file(FFileName);
    // A missing or unreadable file reads as no lines: ReadString then gives the default, and
    // WriteString builds the file from nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray raw = file.readAll();
    // Without this the first header would start with the mark and not be recognised.
    if (raw.startsWith("\xEF\xBB\xBF"))
        raw.remove(0, 3);
    // Files written by older tools may be in the Windows code page; take them as Latin-1 then.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The whole buffer is decoded at once; a single invalid sequence sets the error and the entire
    // text is taken again as Latin-1.
    QString text = utf8(raw);
    if (utf8.hasError())
        text = QString::fromLatin1(raw);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A file ending in a newline splits into a trailing empty item ("a\r\nb\r\n" gives "a", "b",
    // ""); dropping it stops each rewrite from adding a blank line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString IniFile::ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const
{
    bool inSection = false;
    for (const QString& line : loadLines()) {
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            // Every header resets the match, so repeated sections of the same name are all
            // searched and the first matching key wins.
            inSection = sectionName(trimmed).compare(ASection, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString key, value;
        if (inSection && splitKey(line, key, value) && key.compare(AKey, Qt::CaseInsensitive) == 0)
            return value;
    }
    return ADefault;
}

void IniFile::WriteString(const QString& ASection, const QString& AKey, const QString& AValue)
{
    // Keeps the written entry a single line whose key splits back unchanged on the next read.
    if (AKey.contains(u'=') || AKey.contains(u'\n') || AValue.contains(u'\n') || AValue.contains(u'\r'))
        throw std::invalid_argument(QStringLiteral("valor inválido para a chave %1").arg(AKey).toStdString());

    QStringList lines = loadLines();
    const QString newLine = AKey + u'=' + AValue;
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1; // after the last non-blank line of the section
    bool inSection = false;
    bool written = false;
    // The loop ends at the first replacement, or at the next header after the first matching
    // section, so later repeats of that section are left alone.
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                break;
            inSection = sectionName(trimmed).compare(ASection, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionAt = insertAt = i;
            continue;
        }
        if (!inSection)
            continue;
        // Blank lines do not move the point, so a new key lands before the gap between sections:
        // "[A]", "x=1", "", "[B]" gives insertAt 1 and the key at index 2.
        if (!trimmed.isEmpty())
            insertAt = i;
        QString key, value;
        if (splitKey(lines.at(i), key, value) && key.compare(AKey, Qt::CaseInsensitive) == 0) {
            lines[i] = newLine;
            written = true;
        }
    }
    if (!written) {
        if (sectionAt < 0) {
            // A new section is set off by one blank line unless the file is empty or already ends
            // blank.
            if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + ASection + u']');
            lines.append(newLine);
        } else {
            lines.insert(insertAt + 1, newLine);
        }
    }
    saveLines(lines);
}

void IniFile::saveLines(const QStringList& ALines)
{
    QByteArray data;
    for (const QString& line : ALines) {
        data.append(line.toUtf8());
        data.append("\r\n");
    }
    // Write beside the target and rename over it, so a failed write never leaves half a file.
    const QString temp = FFileName + QStringLiteral(".tmp");
    // Clears a temporary file left by an earlier failed write before creating it anew.
    QFile::remove(temp);
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(out.errorString().toStdString());
    if (out.write(data) != data.size() || !out.flush()) {
        const QString error = out.errorString();
        out.close();
        QFile::remove(temp);
        throw std::runtime_error(error.toStdString());
    }
    out.close();
    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(FFileName);
    // rename replaces the target in one step; the temporary file sits in the same directory, so
    // both are on the same file system.
    if (::chmod(from.constData(), S_IRUSR | S_IWUSR) != 0 ||
        std::rename(from.constData(), to.constData()) != 0) {
        // Built before the removal below, so it still reports the error from chmod or rename.
        const auto error = systemError(FFileName);
        QFile::remove(temp);
        throw error;
    }
}

} // namespace tervalis::config
