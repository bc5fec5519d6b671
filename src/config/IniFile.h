#pragma once

#include <QString>
#include <QStringList>

namespace tervalis::config {

// A Windows-style INI file read and written one key at a time, as the profile-file functions do:
// every read loads the file, every write rewrites it, so separate objects on the same path see
// each other's changes. Section and key names match without regard to letter case; values are
// kept as written (surrounding blanks trimmed on reading); lines that are not "key=value" are
// kept but otherwise ignored. The file is written with CRLF line ends and owner-only permissions.
class IniFile
{
public:
    explicit IniFile(QString AFileName);

    const QString& FileName() const noexcept { return FFileName; }
    bool Exists() const;

    // Missing file, section or key give ADefault.
    QString ReadString(const QString& ASection, const QString& AKey, const QString& ADefault = {}) const;
    // Throws std::runtime_error with the system's text when the file cannot be written.
    void WriteString(const QString& ASection, const QString& AKey, const QString& AValue);

private:
    QStringList loadLines() const;
    void saveLines(const QStringList& ALines);

    QString FFileName;
};

} // namespace tervalis::config
