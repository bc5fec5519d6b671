/*
 * Sets pt_BR as the default locale, then tries the "qtbase" and "qt" catalogues in Qt's
 * translations folder, each with its own translator parented to the application. A catalogue that
 * fails to load is deleted at once, and the result is true if either one loaded.
 */
#include "core/TervalisIdioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tervalis::core {

bool InstalarIdioma(QCoreApplication& aApp)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    for (const char* name : {"qtbase", "qt"}) {
        auto* translator = new QTranslator(&aApp);
        if (translator->load(brasil, QString::fromLatin1(name), QStringLiteral("_"), dir)) {
            aApp.installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    return loaded;
}

} // namespace tervalis::core
