#include "reports/engine/ReportDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace tervalis::reports {

namespace {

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
    return std::exchange(saveHook(), std::move(AHook));
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook AHook)
{
    return std::exchange(printHook(), std::move(AHook));
}

QString AskSaveFileName(QWidget* AParent, const QString& ASuggestedName)
{
    if (saveHook())
        return saveHook()(AParent, ASuggestedName);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(AParent, QStringLiteral("Exportar PDF"),
                                        QDir(folder).filePath(ASuggestedName),
                                        QStringLiteral("Documento PDF (*.pdf)"));
}

bool AskPrintSetup(QPrinter& APrinter, QWidget* AParent, int APageCount)
{
    if (printHook())
        return printHook()(APrinter, AParent, APageCount);
    QPrintDialog dialog(&APrinter, AParent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, APageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tervalis::reports
