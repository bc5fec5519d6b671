#include "ReportTestSupport.h"

#include "core/TScriptedMessageDlg.h"
#include "reports/engine/ReportDialogs.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtMath>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::test;
using data::FieldType;
using reports::ReportDocument;
using reports::ReportPreview;

class tst_ReportPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    std::unique_ptr<data::DataSet> FLista;
    std::unique_ptr<ReportDocument> FDoc;

private Q_SLOTS:
    // The remembered folder and size go to a test settings file, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QVERIFY(FDir.isValid());
        std::vector<data::RowValues> rows;
        for (int r = 1; r <= 200; ++r)
            rows.push_back({Int(r), QStringLiteral("ROW-%1").arg(r, 3, 10, QLatin1Char('0'))});
        FLista = MakeDataSet({Col(QStringLiteral("CODIGO"), FieldType::Integer),
                              Col(QStringLiteral("NOME"), FieldType::String)},
                             std::move(rows));
        FDoc = std::make_unique<ReportDocument>();
        FDoc->AddDataSet(QStringLiteral("DBLista"), FLista.get())
            .LoadFromFile(TemplatePath(QStringLiteral("Listing.html")));
    }

    void cleanup()
    {
        reports::SetSaveFileNameHook({});
        reports::SetPrintDialogHook({});
    }

    void opensOnFirstPageAndNavigates()
    {
        ReportPreview preview(*FDoc);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const int pages = preview.PageCount();
        QVERIFY(pages > 2);
        auto* edtPagina = preview.findChild<QSpinBox*>(QStringLiteral("edtPagina"));
        auto* lblTotal = preview.findChild<QLabel*>(QStringLiteral("lblTotalPaginas"));
        QVERIFY(edtPagina && lblTotal);
        QCOMPARE(preview.CurrentPage(), 1);
        QCOMPARE(edtPagina->value(), 1);
        QCOMPARE(lblTotal->text().trimmed(), QStringLiteral("de %1").arg(pages));
        QVERIFY(!preview.ActionFirst()->isEnabled() && !preview.ActionPrior()->isEnabled());
        QVERIFY(preview.ActionNext()->isEnabled() && preview.ActionLast()->isEnabled());

        preview.ActionNext()->trigger();
        QCOMPARE(preview.CurrentPage(), 2);
        QCOMPARE(edtPagina->value(), 2);
        preview.ActionLast()->trigger();
        QCOMPARE(preview.CurrentPage(), pages);
        QVERIFY(!preview.ActionNext()->isEnabled() && !preview.ActionLast()->isEnabled());
        preview.ActionNext()->trigger(); // disabled: stays
        QCOMPARE(preview.CurrentPage(), pages);
        preview.ActionPrior()->trigger();
        QCOMPARE(preview.CurrentPage(), pages - 1);
        preview.ActionFirst()->trigger();
        QCOMPARE(preview.CurrentPage(), 1);
        edtPagina->setValue(2);
        QCOMPARE(preview.CurrentPage(), 2);
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(preview.CurrentPage(), 3);

        // Zoomed to the page width, and something is painted on the page.
        auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scrPagina"));
        auto* page = preview.findChild<QWidget*>(QStringLiteral("pagePreview"));
        QVERIFY(scroll && page);
        QCOMPARE(page->width(), scroll->viewport()->width() - 24);
        const QImage image = page->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY(dark > 50);
        preview.close();
    }

    void exportUsesTheFileHook_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("cancelled") << ""
                                   << "";
        QTest::newRow("suffix added") << "listagem"
                                      << "listagem.pdf";
        QTest::newRow("suffix kept") << "Listagem.PDF"
                                     << "Listagem.PDF";
    }

    void exportUsesTheFileHook()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QStringList suggested;
        reports::SetSaveFileNameHook([&](QWidget*, const QString& ASuggested) {
            suggested << QFileInfo(ASuggested).fileName();
            return answer.isEmpty() ? QString() : FDir.filePath(answer);
        });
        core::TScriptedMessageDlg dialogs;
        ReportPreview preview(*FDoc);
        preview.show();
        preview.ActionExport()->trigger();
        QCOMPARE(suggested, QStringList{QStringLiteral("Tervalis - Impressões.pdf")});
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files),
                 written.isEmpty() ? QStringList() : QStringList{written});
        // Where the file went is said, and only when it was written.
        QCOMPARE(dialogs.Count(), written.isEmpty() ? 0 : 1);
        if (!written.isEmpty()) {
            const QString path = FDir.filePath(written);
            QCOMPARE(dialogs.Shown().first().Body, QDir::toNativeSeparators(path));
            QCOMPARE(PdfInfoField(path, QStringLiteral("Pages")).toInt(), preview.PageCount());
            QVERIFY(PdfText(path).contains(QStringLiteral("ROW-200")));
            QFile::remove(path);
        }
    }

    // The save dialog starts in Documents the first time, then where the last PDF went, with the
    // name the document proposes.
    // Every button shows (none in the toolbar's "»" menu) and the page is shown whole at its
    // real width at least; a size the user picks is the next preview's size.
    void opensShowingEveryButtonAndAWholePage()
    {
        reports::WithSettings([](QSettings& S) { S.clear(); });
        {
            ReportPreview preview(*FDoc);
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1024)
                QSKIP("a tela de teste é estreita demais (a CTest dá uma de 1920 x 1080)");
            QToolBar* bar = preview.ToolBar();
            for (QAction* a : bar->actions()) {
                if (a->isSeparator())
                    continue;
                QWidget* w = bar->widgetForAction(a);
                QVERIFY2(w && w->isVisible(), qPrintable(a->text() + a->objectName()));
            }
            auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(!more || !more->isVisible());
            const auto* page = preview.findChild<QWidget*>(QStringLiteral("pagePreview"));
            QVERIFY(page->width() >= qFloor(ReportDocument::PageSize().width()));
            preview.resize(preview.width() + 60, 640);
            preview.ActionClose()->trigger();
        }
        ReportPreview again(*FDoc);
        QCOMPARE(again.height(), 640);
        QVERIFY(again.width() > qFloor(ReportDocument::PageSize().width()));
        reports::WithSettings([](QSettings& S) { S.clear(); });
    }

    void exportStartsWhereTheLastOneWent()
    {
        reports::WithSettings([](QSettings& S) { S.clear(); });
        FDoc->FileName(QStringLiteral("Clientes - 14-12-2026.pdf"));
        QStringList proposed;
        QTemporaryDir other;
        reports::SetSaveFileNameHook([&](QWidget*, const QString& AProposed) {
            proposed << AProposed;
            return other.filePath(QStringLiteral("escolhido.pdf"));
        });
        core::TScriptedMessageDlg dialogs;
        ReportPreview preview(*FDoc);
        preview.ActionExport()->trigger();
        preview.ActionExport()->trigger();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(proposed,
                 (QStringList{QDir(documents).filePath(QStringLiteral("Clientes - 14-12-2026.pdf")),
                              QDir(other.path()).filePath(QStringLiteral("Clientes - 14-12-2026.pdf"))}));
        QCOMPARE(reports::PdfStartFolder(), other.path());
        reports::WithSettings([](QSettings& S) { S.clear(); });
    }

    void exportFailureIsShownNotThrown()
    {
        core::TScriptedMessageDlg dialogs;
        reports::SetSaveFileNameHook(
            [&](QWidget*, const QString&) { return FDir.filePath(QStringLiteral("nao/existe.pdf")); });
        ReportPreview preview(*FDoc);
        preview.ActionExport()->trigger();
        QCOMPARE(dialogs.Count(), 1);
        QCOMPARE(dialogs.Shown().first().Question, QStringLiteral("Não foi possível exportar o PDF."));
        QVERIFY(dialogs.Shown().first().Body.contains(QStringLiteral("existe.pdf")));
    }

    void printUsesThePrintHookAndItsPageRange_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printUsesThePrintHookAndItsPageRange()
    {
        QFETCH(bool, accept);
        const QString path = FDir.filePath(QStringLiteral("impresso.pdf"));
        int pageCountSeen = 0;
        reports::SetPrintDialogHook([&](QPrinter& APrinter, QWidget*, int APageCount) {
            pageCountSeen = APageCount;
            APrinter.setOutputFormat(QPrinter::PdfFormat);
            APrinter.setOutputFileName(path);
            APrinter.setPrintRange(QPrinter::PageRange);
            APrinter.setFromTo(2, 3);
            return accept;
        });
        ReportPreview preview(*FDoc);
        preview.ActionPrint()->trigger();
        QCOMPARE(pageCountSeen, preview.PageCount());
        QCOMPARE(QFile::exists(path), accept);
        if (accept) {
            QCOMPARE(PdfInfoField(path, QStringLiteral("Pages")).toInt(), 2);
            const QString text = PdfText(path);
            QVERIFY(text.contains(QStringLiteral("Página 2 de %1").arg(preview.PageCount())));
            QVERIFY(text.contains(QStringLiteral("Página 3 de %1").arg(preview.PageCount())));
            QVERIFY(!text.contains(QStringLiteral("Página 1 de")));
            QFile::remove(path);
        }
    }

    void showPreviewIsModalAndReturnsWhenClosed()
    {
        int seenPages = 0;
        bool wasModal = false;
        int attempts = 0;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                wasModal = preview->isModal();
                seenPages = preview->PageCount();
                preview->reject();
            } else if (++attempts > 200) { // bounded: give up after ten seconds
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
        });
        closer.start();
        FDoc->ShowPreview();
        closer.stop();
        QVERIFY(wasModal);
        QCOMPARE(seenPages, FDoc->PageCount());
        QVERIFY(seenPages > 1);
    }

    void refreshShowsTheCurrentRows()
    {
        ReportPreview preview(*FDoc);
        const int before = preview.PageCount();
        preview.ActionLast()->trigger();
        FLista->Load({{Col(QStringLiteral("CODIGO"), FieldType::Integer),
                       Col(QStringLiteral("NOME"), FieldType::String)},
                      {{Int(1), QStringLiteral("ROW-001")}}});
        preview.ActionRefresh()->trigger();
        QVERIFY(before > 1);
        QCOMPARE(preview.PageCount(), 1);
        QCOMPARE(preview.CurrentPage(), 1);
        QVERIFY(!preview.ActionNext()->isEnabled());
    }
};

QTEST_MAIN(tst_ReportPreview)
#include "tst_ReportPreview.moc"
