#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace tervalis::reports {

// The two modal dialogs of the preview, behind replaceable functions so that tests answer them
// instead of a user (like the message dialog's presenter).

// Returns the chosen file name, or an empty text when the user cancelled.
using SaveFileNameHook = std::function<QString(QWidget* AParent, const QString& ASuggestedName)>;
// Sets the printer up (printer, copies, range); false when the user cancelled.
using PrintDialogHook = std::function<bool(QPrinter& APrinter, QWidget* AParent, int APageCount)>;

// Install a hook (the real dialog when empty); each returns the hook it replaces.
SaveFileNameHook SetSaveFileNameHook(SaveFileNameHook AHook);
PrintDialogHook SetPrintDialogHook(PrintDialogHook AHook);

QString AskSaveFileName(QWidget* AParent, const QString& ASuggestedName);
bool AskPrintSetup(QPrinter& APrinter, QWidget* AParent, int APageCount);

} // namespace tervalis::reports
