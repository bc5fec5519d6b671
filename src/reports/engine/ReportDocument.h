#pragma once

#include "reports/engine/PdfInfo.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/ReportTemplate.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace tervalis::data {
class DataSet;
}

namespace tervalis::reports {

class ReportPreview;

// A printable document: named datasets (with master/detail relations) poured into a template file
// (see ReportTemplate and ReportRenderer for the format), laid out on A4 pages with a header and a
// footer band, then shown in a modal preview, printed or exported to PDF.
//
// Paging: the body flows in a QTextDocument whose page is the A4 sheet minus the margins and the
// heights of the header and footer; every page is painted as header + its slice of the body +
// footer. Header and footer are rendered per page with PAGINA and TOTAL_PAGINAS; a template without
// a footer gets "Página x de y". Layout is done at a fixed 96 dpi so that the preview, the printer
// and the PDF show the same page breaks.
class ReportDocument final
{
public:
    static constexpr auto kClassName = "ReportDocument";
    static constexpr auto kUnitName = "Tervalis.Reports.Engine.ReportDocument";

    // Layout units per inch, and the A4 sheet and its margin in them.
    static constexpr double kLayoutDpi = 96.0;
    static QSizeF PageSize();
    static double PageMargin();

    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Forgets datasets, relations, template and prepared pages; keeps the properties.
    void Clear();
    // The dataset stays owned by the caller; a name given again replaces the earlier dataset.
    ReportDocument& AddDataSet(const QString& AName, data::DataSet* ADataSet);
    ReportDocument& AddRelation(const QString& AMaster, const QString& ADetail, const QString& AMasterField,
                                const QString& ADetailField);
    // Raises ExceptionTervalis (naming the file) when it is missing, unreadable or malformed.
    ReportDocument& LoadFromFile(const QString& APath);

    // Document properties, written into the PDF and shown as the preview's title.
    ReportDocument& Info(const PdfInfo& AInfo);
    const PdfInfo& Info() const { return FInfo; }
    // The name "Exportar PDF" proposes (with ".pdf"); empty: the title.
    ReportDocument& FileName(const QString& AName);
    QString FileName() const;

    // Renders the template with the datasets' current rows and lays the pages out, dropping any
    // pages prepared before. Raises ExceptionTervalis on any failure.
    void Prepare();
    bool Prepared() const { return FPages != nullptr; }
    int PageCount() const;
    // The rendered body HTML of the last Prepare.
    QString BodyHtml() const;

    // Paints page APage (0-based) with the painter in layout units, origin at the sheet's corner.
    void PaintPage(QPainter& APainter, int APage) const;
    // Writes the prepared pages (preparing first when needed) as a PDF; nothing is left at APath on
    // failure.
    void ExportPdf(const QString& APath);
    // Prints on a set-up printer, honouring its page range.
    void Print(QPrinter& APrinter);

    // Prepares and shows the modal preview; returns when it is closed.
    void ShowPreview(QWidget* AParent = nullptr);

private:
    struct Pages;

    [[noreturn]] void raise(const QString& AMessage) const;
    void requirePrepared();

    QList<ReportDataSetEntry> FDataSets;
    QList<ReportRelation> FRelations;
    ReportTemplate FTemplate;
    PdfInfo FInfo;
    QString FFileName;
    std::unique_ptr<Pages> FPages;
};

} // namespace tervalis::reports
