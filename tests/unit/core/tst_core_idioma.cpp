#include "core/TervalisIdioma.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtTest>

using namespace tervalis::core;

// Qt's own texts and the locale are Brazilian whatever the machine's locale (this test runs
// under the CI machine's C/English locale).
class TestIdioma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qtSpeaksPortuguese()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(InstalarIdioma(*QCoreApplication::instance()));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QCOMPARE(QLocale().firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salvar como"));
    }
};

QTEST_GUILESS_MAIN(TestIdioma)
#include "tst_core_idioma.moc"
