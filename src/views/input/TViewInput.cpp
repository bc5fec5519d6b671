/*
 * A frameless modal dialog that asks for one line of text, with a coloured bar at the top that the
 * user drags to move it. The caller sets the title and description before showing it, and
 * showEvent copies them into the labels, centres the dialog and focuses the text box. OK or Enter
 * goes through btnOKClick, which refuses blank text and otherwise stores it in FResposta and
 * accepts. Cancel or Escape clears FResposta and rejects. Drag state is kept in FArrastando and
 * FArrasto between events that eventFilter receives from RecTitulo.
 */
#include "views/input/TViewInput.h"

#include "core/THDMessageDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tervalis::views {

// Without the system title bar the window has no native move handle, so RecTitulo plus eventFilter
// provide dragging.
TViewInput::TViewInput(QWidget* aParent) : QDialog(aParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The object name matches the #TViewInput selector, so the white background and border apply
    // to the dialog itself and not to its children.
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(kCaption);
    setModal(true);
    setFixedSize(500, 190);
    setStyleSheet(QStringLiteral(R"(
#TViewInput { background: #ffffff; border: 1px solid #cbd5e1; }
#RecTitulo { background: #0f766e; }
#RecTitulo QLabel { color: #ffffff; font-weight: 700; font-size: 11pt; }
#lblDescricao { color: #334155; }
#edtInput { background: #f8fafc; border: 1px solid #cbd5e1; border-radius: 8px; padding: 7px 10px; }
#edtInput:focus { border: 1px solid #0f766e; background: #ffffff; }
QPushButton { border-radius: 8px; padding: 7px 16px; font-weight: 600; min-width: 120px; }
#btnOK { background: #0f766e; color: #ffffff; border: none; }
#btnOK:hover { background: #115e59; }
#btnCancelar { background: #ffffff; border: 1px solid #cbd5e1; color: #334155; }
)"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    RecTitulo = new QFrame(this);
    RecTitulo->setObjectName(QStringLiteral("RecTitulo"));
    RecTitulo->setFixedHeight(40);
    RecTitulo->setCursor(Qt::SizeAllCursor);
    // Mouse events on the bar reach eventFilter before the frame sees them, which is what turns a
    // drag into window moves.
    RecTitulo->installEventFilter(this);
    auto* barra = new QHBoxLayout(RecTitulo);
    barra->setContentsMargins(16, 0, 16, 0);
    lblTitulo = new QLabel(RecTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    barra->addWidget(lblTitulo);
    raiz->addWidget(RecTitulo);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 14, 20, 14);
    corpo->setSpacing(8);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    edtInput = new QLineEdit(this);
    edtInput->setObjectName(QStringLiteral("edtInput"));
    corpo->addWidget(lblDescricao);
    corpo->addWidget(edtInput);
    corpo->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar (ESC)"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnOK = new QPushButton(QStringLiteral("OK (ENTER)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    for (QPushButton* b : {btnCancelar, btnOK}) {
        // Enter and Escape are handled by the form itself, never by a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        botoes->addWidget(b);
    }
    corpo->addLayout(botoes);
    // Stretch 1 gives the body all the height left under the 40-pixel bar.
    raiz->addLayout(corpo, 1);

    connect(btnOK, &QPushButton::clicked, this, &TViewInput::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TViewInput::btnCancelarClick);
}

void TViewInput::showEvent(QShowEvent* aEvent)
{
    // Title and description are read here rather than in their setters, so Titulo and Descricao
    // must be called before the dialog is shown.
    lblTitulo->setText(FTitulo);
    lblDescricao->setText(FDescricao);
    // The dialog is centred over the parent's top-level window if there is one, otherwise over the
    // work area of its screen; an invalid rect skips the move. Example: a parent frame at
    // (100,100) sized 800x600 has centre (499,399), and a 500x190 rect has centre (249,94), so the
    // dialog moves to (250,305).
    const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
    QDialog::showEvent(aEvent);
    edtInput->setFocus();
}

void TViewInput::btnOKClick()
{
    // Trimming only decides blankness, so "   " is refused while "  a " is stored with its spaces.
    if (edtInput->text().trimmed().isEmpty()) {
        core::THDMessageDlg::New()
            ->MsgTitle(QStringLiteral("Tervalis"))
            ->MsgBody(kBranco)
            ->MsgIcon(core::TMsgIcon::Error)
            ->MsgType(core::TMsgType::OK)
            ->DisplayMessage();
        edtInput->setFocus();
        return;
    }
    // FResposta is set only on a non-blank confirm, and accept() closes the dialog after that.
    FResposta = edtInput->text();
    accept();
}

void TViewInput::btnCancelarClick()
{
    // Clearing it here means Resposta() is empty after a cancel, even if an earlier exec was
    // confirmed.
    FResposta.clear();
    reject();
}

void TViewInput::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter and Escape are taken here so Enter validates and Escape clears the answer; when a
    // button is hidden, the key falls through to QDialog's own handling.
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (btnOK->isVisible()) {
            btnOKClick();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (btnCancelar->isVisible()) {
            btnCancelarClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(aEvent);
}

bool TViewInput::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == RecTitulo) {
        switch (aEvent->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(aEvent);
            if (m->button() == Qt::LeftButton) {
                FArrastando = true;
                // This is the cursor's offset from the frame's top-left corner. Example: with the
                // frame at (300,200) and a press at (350,215) the offset is (50,15), so a move to
                // (400,260) places the frame at (350,245).
                FArrasto = m->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (FArrastando) {
                move(static_cast<QMouseEvent*>(aEvent)->globalPosition().toPoint() - FArrasto);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Release is not consumed, and any release ends the drag, including one without a
            // preceding left press.
            FArrastando = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace tervalis::views
