#pragma once

#include <QString>

namespace tervalis::reports {

// A report template file: HTML with Mustache tags, cut into its parts by <template id="...">
// sections: "style" (CSS for every part), "header" and "footer" (the bands painted on every page)
// and "body" (the flowing content). Without a "body" section the body is the whole file with the
// other sections taken out. The file is read as UTF-8.
struct ReportTemplate
{
    static constexpr auto kClassName = "ReportTemplate";
    static constexpr auto kUnitName = "Tervalis.Reports.Engine.ReportTemplate";

    QString FileName;
    QString Style;
    QString Header;
    QString Footer;
    QString Body;
    bool HasFooter = false;

    bool IsEmpty() const { return FileName.isEmpty() && Body.isEmpty(); }

    // Reads and checks a template file; a missing or unreadable file or a Mustache syntax error
    // raises ExceptionTervalis naming the file.
    static ReportTemplate LoadFromFile(const QString& APath);
    // The same from text already read; AFileName only names the source in messages.
    static ReportTemplate FromText(const QString& AText, const QString& AFileName);
};

} // namespace tervalis::reports
