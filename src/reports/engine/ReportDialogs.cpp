/*
 * Wraps the save-file and print dialogs and the stored settings that the report preview uses. Each
 * dialog runs through a replaceable function kept in a function-local static, and the real dialog
 * is used while that function is empty. The folder of the last PDF export is read and written
 * through WithSettings, so AskSaveFileName starts where the previous export ended.
 */
#include "reports/engine/ReportDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace tervalis::reports {

namespace {

// Settings key holding the absolute folder of the last chosen PDF file.
constexpr auto kPdfFolderKey = "relatorios/pastaPdf";

// A function-local static is created on first use and starts empty, which means the real dialog.
SaveFileNameHook& saveHook()
{
    static SaveFileNameHook hook;
    return hook;
}

PrintDialogHook& printHook()
{
    static PrintDialogHook hook;
    return hook;
}

} // namespace

SaveFileNameHook SetSaveFileNameHook(SaveFileNameHook AHook)
{
    // std::exchange returns the previous hook, so a test can put it back when it finishes.
    return std::exchange(saveHook(), std::move(AHook));
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook AHook)
{
    return std::exchange(printHook(), std::move(AHook));
}

void WithSettings(const std::function<void(QSettings&)>& AUse)
{
    // A fresh QSettings each time, with fixed organisation and application names, so every caller
    // reads and writes the same store.
    QSettings settings(QStringLiteral("Tervalis"), QStringLiteral("Tervalis"));
    AUse(settings);
}

QString PdfStartFolder()
{
    QString folder;
    WithSettings([&](QSettings& S) { folder = S.value(QString::fromLatin1(kPdfFolderKey)).toString(); });
    // A folder that was never stored, or that has since been removed, falls back to the user's
    // Documents folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString AskSaveFileName(QWidget* AParent, const QString& ASuggestedName)
{
    const QString proposed = QDir(PdfStartFolder()).filePath(ASuggestedName);
    // With a hook installed the real dialog is never opened, but the chosen folder is still
    // remembered below.
    const QString chosen =
        saveHook() ? saveHook()(AParent, proposed)
                   : QFileDialog::getSaveFileName(AParent, QStringLiteral("Exportar PDF"), proposed,
                                                  QStringLiteral("Documento PDF (*.pdf)"));
    // A cancel returns an empty text and leaves the remembered folder as it was.
    if (!chosen.isEmpty())
        WithSettings([&](QSettings& S) {
            S.setValue(QString::fromLatin1(kPdfFolderKey), QFileInfo(chosen).absolutePath());
        });
    return chosen;
}

bool AskPrintSetup(QPrinter& APrinter, QWidget* AParent, int APageCount)
{
    if (printHook())
        return printHook()(APrinter, AParent, APageCount);
    QPrintDialog dialog(&APrinter, AParent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // Limits the range the user can choose to 1 through APageCount.
    dialog.setMinMax(1, APageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tervalis::reports
