/*
 * Shows a prepared ReportDocument in a modal dialog whose toolbar actions and page spin box all
 * end in GoToPage, which clamps the 1-based page and calls updateState to sync the spin box, the
 * total label, the enabled buttons and the page view. The inner PageView paints the current page
 * by scaling the document's layout units to its own width, and fitPageWidth sets that width from
 * the scroll area's viewport, refitted on every viewport resize through the event filter. Print,
 * export and refresh call into the document and show any ExceptionTervalis message in an error
 * box. The dialog size is read from QSettings when the dialog is built and written back in done.
 */
#include "reports/engine/ReportPreview.h"

#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "reports/engine/ReportDialogs.h"
#include "reports/engine/ReportDocument.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtMath>

namespace tervalis::reports {

namespace {
// Gap in pixels around the page inside the scroll area; both fitPageWidth and the initial width
// count it on each side.
constexpr int kCanvasMargin = 12;
// QSettings key that done writes the dialog size to and the constructor reads back.
constexpr auto kSizeKey = "relatorios/tamanhoVisualizacao";
} // namespace

class ReportPreview::PageView final : public QWidget
{
public:
    PageView(ReportPreview& APreview, QWidget* AParent) : QWidget(AParent), FPreview(APreview)
    {
        setObjectName(QStringLiteral("pagePreview"));
        // Opaque painting is sound because paintEvent fills its whole rect with white first, so Qt
        // need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // One factor for both axes keeps the sheet's proportions: a view half as wide as the sheet
        // in layout units paints at scale 0.5, and fitPageWidth gives the view the matching
        // height.
        painter.scale(width() / ReportDocument::PageSize().width(),
                      width() / ReportDocument::PageSize().width());
        // FCurrentPage is 1-based; PaintPage takes a 0-based index.
        FPreview.FDocument.PaintPage(painter, FPreview.FCurrentPage - 1);
    }

private:
    ReportPreview& FPreview;
};

ReportPreview::ReportPreview(ReportDocument& ADocument, QWidget* AParent)
    : QDialog(AParent), FDocument(ADocument)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(FDocument.Info().Title);
    setModal(true);
    setSizeGripEnabled(true);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbPreview"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each action is added to the dialog itself, not only to the toolbar, so its shortcut works
    // anywhere in the dialog; an empty key sequence, as for Fechar, leaves it without a shortcut.
    const auto makeAction = [&](const char* AName, const QString& AText, QStyle::StandardPixmap AIcon,
                                const QKeySequence& AKey) {
        auto* action = new QAction(style()->standardIcon(AIcon), AText, this);
        action->setObjectName(QString::fromLatin1(AName));
        if (!AKey.isEmpty())
            action->setShortcut(AKey);
        addAction(action);
        return action;
    };
    FActPrint = makeAction("actImprimir", QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView,
                           QKeySequence::Print);
    FActExport = makeAction("actExportarPDF", QStringLiteral("Exportar PDF"), QStyle::SP_DialogSaveButton,
                            QKeySequence::Save);
    FActRefresh = makeAction("actAtualizar", QStringLiteral("Atualizar"), QStyle::SP_BrowserReload,
                             QKeySequence::Refresh);
    FActFirst = makeAction("actPrimeiraPagina", QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward,
                           QKeySequence(Qt::CTRL | Qt::Key_Home));
    FActPrior = makeAction("actPaginaAnterior", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward,
                           QKeySequence(Qt::Key_PageUp));
    FActNext = makeAction("actProximaPagina", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward,
                          QKeySequence(Qt::Key_PageDown));
    FActLast = makeAction("actUltimaPagina", QStringLiteral("Última"), QStyle::SP_MediaSkipForward,
                          QKeySequence(Qt::CTRL | Qt::Key_End));
    FActClose = makeAction("actFechar", QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, {});

    FEdtPagina = new QSpinBox(this);
    FEdtPagina->setObjectName(QStringLiteral("edtPagina"));
    // With keyboard tracking off, valueChanged fires only on Enter or focus loss, so typing "12"
    // does not jump to page 1 first.
    FEdtPagina->setKeyboardTracking(false);
    FLblTotal = new QLabel(this);
    FLblTotal->setObjectName(QStringLiteral("lblTotalPaginas"));

    toolbar->addAction(FActPrint);
    toolbar->addAction(FActExport);
    toolbar->addAction(FActRefresh);
    toolbar->addSeparator();
    toolbar->addAction(FActFirst);
    toolbar->addAction(FActPrior);
    toolbar->addWidget(FEdtPagina);
    toolbar->addWidget(FLblTotal);
    toolbar->addAction(FActNext);
    toolbar->addAction(FActLast);
    toolbar->addSeparator();
    toolbar->addAction(FActClose);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("scrPagina"));
    FScroll->setBackgroundRole(QPalette::Dark);
    FScroll->setWidgetResizable(false);
    // Always shown, so that fitting the page to the width cannot toggle it back and forth.
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area does not resize this canvas (setWidgetResizable(false)); fitPageWidth sizes
    // it by hand.
    FCanvas = new QWidget;
    FPageView = new PageView(*this, FCanvas);
    FScroll->setWidget(FCanvas);
    // Viewport resizes refit the page width in eventFilter.
    FScroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(FScroll, 1);

    connect(FActPrint, &QAction::triggered, this, [this] { PrintReport(); });
    connect(FActExport, &QAction::triggered, this, [this] { ExportReport(); });
    connect(FActRefresh, &QAction::triggered, this, [this] { RefreshReport(); });
    connect(FActFirst, &QAction::triggered, this, [this] { GoToPage(1); });
    connect(FActPrior, &QAction::triggered, this, [this] { GoToPage(FCurrentPage - 1); });
    connect(FActNext, &QAction::triggered, this, [this] { GoToPage(FCurrentPage + 1); });
    connect(FActLast, &QAction::triggered, this, [this] { GoToPage(PageCount()); });
    connect(FActClose, &QAction::triggered, this, &QDialog::reject);
    // updateState blocks this spin box's signals while it sets the value, so this connection does
    // not loop back into GoToPage.
    connect(FEdtPagina, &QSpinBox::valueChanged, this, [this](int AValue) { GoToPage(AValue); });

    // PageCount must have pages before updateState; a failing Prepare here leaves the constructor
    // by its ExceptionTervalis.
    if (!FDocument.Prepared())
        FDocument.Prepare();
    updateState();

    // Wide enough for every button and a whole A4 page at its real size, as tall as the screen
    // allows; afterwards the size the user left it at.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    FToolBar = toolbar;
    // After updateState: the page count and the style decide the buttons' widths.
    ensurePolished();
    // Width wide enough for the sheet at one pixel per layout unit: the sheet width rounded up,
    // plus 24 for both margins, the scroll bar and both frame sides. The default height is 90% of
    // the screen, capped at 1100, e.g. 972 on a screen 1080 tall.
    const int sheet = qCeil(ReportDocument::PageSize().width()) + 2 * kCanvasMargin +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * FScroll->frameWidth();
    QSize size(std::min(std::max(toolbar->sizeHint().width(), sheet), screen.width()),
               std::min(screen.height() * 9 / 10, 1100));
    // A saved size wins over the default, but is still kept at least as wide as the toolbar and no
    // larger than the screen; a missing or invalid value keeps the default.
    WithSettings([&](QSettings& S) {
        const QSize kept = S.value(QString::fromLatin1(kSizeKey)).toSize();
        if (kept.isValid())
            size = QSize(std::min(std::max(kept.width(), toolbar->sizeHint().width()), screen.width()),
                         std::min(kept.height(), screen.height()));
    });
    resize(size);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::done(int AResult)
{
    // accept, reject and the Fechar action all end in done, so the size is saved whichever way the
    // dialog closes.
    WithSettings([this](QSettings& S) { S.setValue(QString::fromLatin1(kSizeKey), size()); });
    QDialog::done(AResult);
}

int ReportPreview::PageCount() const
{
    return FDocument.PageCount();
}

void ReportPreview::GoToPage(int APage)
{
    // The upper bound is at least 1, so an empty document still shows page 1; e.g. 0 becomes 1,
    // and 9 on a 5-page document becomes 5.
    const int page = std::clamp(APage, 1, std::max(1, PageCount()));
    // Returns early only when the page and the spin box both already show it; a new page also
    // scrolls back to the top.
    if (page == FCurrentPage && FEdtPagina->value() == page)
        return;
    FCurrentPage = page;
    FScroll->verticalScrollBar()->setValue(0);
    updateState();
}

void ReportPreview::updateState()
{
    // Also runs after a refresh, so a page count that shrank pulls the current page back into
    // range.
    const int count = std::max(1, PageCount());
    FCurrentPage = std::clamp(FCurrentPage, 1, count);
    {
        // Blocked so that setRange and setValue do not emit valueChanged back into GoToPage.
        const QSignalBlocker block(FEdtPagina);
        FEdtPagina->setRange(1, count);
        FEdtPagina->setValue(FCurrentPage);
    }
    FLblTotal->setText(QStringLiteral(" de %1 ").arg(count));
    FActFirst->setEnabled(FCurrentPage > 1);
    FActPrior->setEnabled(FCurrentPage > 1);
    FActNext->setEnabled(FCurrentPage < count);
    FActLast->setEnabled(FCurrentPage < count);
    // The repaint is requested even when the geometry stays the same, because a new page or
    // refresh changes the content.
    fitPageWidth();
    FPageView->update();
}

void ReportPreview::fitPageWidth()
{
    // Page width is the viewport width minus both margins, never below 100; height follows the
    // sheet ratio, e.g. a 600-pixel viewport gives 576 wide and 576 × 297 / 210 ≈ 815 tall.
    const int available = std::max(100, FScroll->viewport()->width() - 2 * kCanvasMargin);
    const QSizeF sheet = ReportDocument::PageSize();
    const int height = qRound(available * sheet.height() / sheet.width());
    FPageView->setGeometry(kCanvasMargin, kCanvasMargin, available, height);
    // The canvas is as wide as the viewport, so no horizontal scrolling is needed, and as tall as
    // the page plus both margins.
    FCanvas->resize(FScroll->viewport()->width(), height + 2 * kCanvasMargin);
}

bool ReportPreview::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FScroll->viewport() && AEvent->type() == QEvent::Resize)
        fitPageWidth();
    // Always passes on to QDialog, so the viewport still handles its resize.
    return QDialog::eventFilter(AWatched, AEvent);
}

void ReportPreview::showError(const QString& AQuestion, const QString& ABody)
{
    core::THDMessageDlg::New()
        ->MsgTitle(FDocument.Info().Title)
        ->MsgQuestion(AQuestion)
        ->MsgBody(ABody)
        ->MsgIcon(core::TMsgIcon::Error)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

void ReportPreview::PrintReport()
{
    // A4 portrait is set before the setup dialog, which gets the page count for its range; the
    // document's Print does the scaling.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(FDocument.Info().Title);
    // False means the user cancelled; nothing is printed.
    if (!AskPrintSetup(printer, this, PageCount()))
        return;
    try {
        FDocument.Print(printer);
    } catch (const core::ExceptionTervalis& e) {
        showError(QStringLiteral("Não foi possível imprimir o relatório."), e.message());
    }
}

void ReportPreview::ExportReport()
{
    // An empty path means the save dialog was cancelled; the suffix check ignores case, so
    // "Relatorio.PDF" is kept as is.
    QString path = AskSaveFileName(this, FDocument.FileName());
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    try {
        FDocument.ExportPdf(path);
    } catch (const core::ExceptionTervalis& e) {
        showError(QStringLiteral("Não foi possível exportar o PDF."), e.message());
        // Returns so the success message is not shown after a failed export.
        return;
    }
    core::THDMessageDlg::New()
        ->MsgTitle(FDocument.Info().Title)
        ->MsgQuestion(QStringLiteral("PDF salvo."))
        ->MsgBody(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
        ->MsgIcon(core::TMsgIcon::Message)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

// Re-renders with the datasets' current rows; updateState runs even after a failure so the counts
// and view follow what the document now holds.
void ReportPreview::RefreshReport()
{
    try {
        FDocument.Prepare();
    } catch (const core::ExceptionTervalis& e) {
        showError(QStringLiteral("Não foi possível atualizar o relatório."), e.message());
    }
    updateState();
}

} // namespace tervalis::reports
