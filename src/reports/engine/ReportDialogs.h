#pragma once

#include <QString>

#include <functional>

class QSettings;

class QPrinter;
class QWidget;

namespace tervalis::reports {

// The two modal dialogs of the preview, behind replaceable functions so that tests answer them
// instead of a user (like the message dialog's presenter).

// Gets the proposed path (start folder and name); returns the chosen file name, or an empty text
// when the user cancelled.
using SaveFileNameHook = std::function<QString(QWidget* AParent, const QString& AProposedPath)>;
// Sets the printer up (printer, copies, range); false when the user cancelled.
using PrintDialogHook = std::function<bool(QPrinter& APrinter, QWidget* AParent, int APageCount)>;

// Install a hook (the real dialog when empty); each returns the hook it replaces.
SaveFileNameHook SetSaveFileNameHook(SaveFileNameHook AHook);
PrintDialogHook SetPrintDialogHook(PrintDialogHook AHook);

// Asks where to save a PDF, starting in the folder of the last export (the user's Documents the
// first time) with ASuggestedName; a chosen file's folder is remembered for the next time.
QString AskSaveFileName(QWidget* AParent, const QString& ASuggestedName);
// The folder the next "Exportar PDF" starts in.
QString PdfStartFolder();
bool AskPrintSetup(QPrinter& APrinter, QWidget* AParent, int APageCount);

// Where the reports keep the user's choices between uses (last PDF folder, preview size).
void WithSettings(const std::function<void(QSettings&)>& AUse);

} // namespace tervalis::reports
