// Takes docs/screenshots/preview.png: the print preview as it opens, on a desktop-sized offscreen
// screen (QT_QPA_PLATFORM=offscreen:configfile=tests/gui/reports/tela-1920x1080.json).
// Usage: preview_screenshot <output folder>
#include "ReportTestSupport.h"

#include "reports/engine/ReportDialogs.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "views/main/TViewStyle.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

using namespace tervalis;
using namespace tervalis::test;

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true); // the remembered size is not the user's
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: preview_screenshot <output folder>\n", stderr);
        return 2;
    }
    views::TViewStyle::Apply(app);
    reports::WithSettings([](QSettings& S) { S.clear(); });
    std::vector<data::RowValues> rows;
    for (int r = 1; r <= 120; ++r)
        rows.push_back({Int(r), QStringLiteral("Cliente de exemplo %1").arg(r, 3, 10, QLatin1Char('0'))});
    auto lista = MakeDataSet({Col(QStringLiteral("CODIGO"), data::FieldType::Integer),
                              Col(QStringLiteral("NOME"), data::FieldType::String)},
                             std::move(rows));
    reports::ReportDocument doc;
    doc.AddDataSet(QStringLiteral("DBLista"), lista.get())
        .LoadFromFile(TemplatePath(QStringLiteral("Listing.html")));
    reports::ReportPreview preview(doc);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview)) {
        std::fprintf(stderr, "a janela não apareceu\n");
        return 1;
    }
    QTest::qWait(300);
    const bool ok =
        preview.grab().save(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("preview.png")));
    return ok ? 0 : 1;
}
