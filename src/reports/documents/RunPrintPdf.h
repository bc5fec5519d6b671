#pragma once

#include <QStringList>

namespace tervalis::reports {

// Renders one document to a PDF without the preview:
//   --print-pdf FO047 --param Codigo=3 [--param Nome=Valor ...] --out proposta.pdf
// The name is the factory getter's: FO047 ... FO102D, RelatorioCadClientes (or CadClientes),
// RelatorioFinanContasPagar (or FinanContasPagar), ... Needs a Qt GUI application object and the
// settings file beside the executable. Returns 0 on success, 1 when the document failed (the message
// goes to stderr), 2 for bad arguments.
int RunPrintPdf(const QStringList& AArgs);

// The document names RunPrintPdf accepts, in the factories' order.
QStringList PrintPdfNames();

} // namespace tervalis::reports
