#pragma once

#include <QByteArray>
#include <QString>

namespace tervalis::reports {

// Document properties of an exported PDF.
struct PdfInfo
{
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
};

namespace pdf {

// QPdfWriter writes only title and creator into the document information; this appends an
// incremental update (a new information object, its cross-reference section and a trailer
// pointing back to the previous one), the standard way of changing a finished PDF.
// Raises ExceptionTervalis when APdf is not a PDF with a classic cross-reference table.
QByteArray AppendInfo(const QByteArray& APdf, const PdfInfo& AInfo);
// XMP packet with the same properties, for readers that prefer it.
QByteArray XmpMetadata(const PdfInfo& AInfo);

} // namespace pdf
} // namespace tervalis::reports
