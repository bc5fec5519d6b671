#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace tervalis::reports {

class ReportDocument;

// The modal preview of a prepared document: the page zoomed to the window's width, navigation
// (first, prior, page number, next, last), print, PDF export and refresh. Tests may show it
// without exec() and drive its actions.
class ReportPreview final : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(ReportDocument& ADocument, QWidget* AParent = nullptr);
    ~ReportPreview() override;

    // 1-based.
    int CurrentPage() const { return FCurrentPage; }
    int PageCount() const;
    void GoToPage(int APage);

    QAction* ActionPrint() const { return FActPrint; }
    QAction* ActionExport() const { return FActExport; }
    QAction* ActionRefresh() const { return FActRefresh; }
    QAction* ActionFirst() const { return FActFirst; }
    QAction* ActionPrior() const { return FActPrior; }
    QAction* ActionNext() const { return FActNext; }
    QAction* ActionLast() const { return FActLast; }
    QAction* ActionClose() const { return FActClose; }
    QToolBar* ToolBar() const { return FToolBar; }

    // What the buttons do; public so that callers and tests can run them directly.
    void PrintReport();
    void ExportReport();
    void RefreshReport();

    // Remembers the size for the next preview.
    void done(int AResult) override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    class PageView;

    void updateState();
    void fitPageWidth();
    void showError(const QString& AQuestion, const QString& ABody);

    ReportDocument& FDocument;
    int FCurrentPage = 1;
    QScrollArea* FScroll = nullptr;
    QWidget* FCanvas = nullptr;
    PageView* FPageView = nullptr;
    QSpinBox* FEdtPagina = nullptr;
    QLabel* FLblTotal = nullptr;
    QToolBar* FToolBar = nullptr;
    QAction* FActPrint = nullptr;
    QAction* FActExport = nullptr;
    QAction* FActRefresh = nullptr;
    QAction* FActFirst = nullptr;
    QAction* FActPrior = nullptr;
    QAction* FActNext = nullptr;
    QAction* FActLast = nullptr;
    QAction* FActClose = nullptr;
};

} // namespace tervalis::reports
