#include "views/main/TEsperaJanela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tervalis::views {

namespace {

constexpr int kPassoMs = 50;
// Past the deadline the request has been interrupted; this is how long it gets to say so.
constexpr int kFolgaPrazoMs = 700;
constexpr auto kPropriedadeEspera = "tervalisEspera";

// What the request's thread and the waiting main thread share.
struct Estado
{
    std::mutex m;
    std::condition_variable cv;
    bool pronto = false;
    std::exception_ptr erro;
    QPointer<QEventLoop> loop; // main thread only
};

// Interrupting may block (a socket still connecting), so it never runs on the main thread.
void interromper(const std::function<void()>& AInterromper)
{
    if (AInterromper)
        std::thread(AInterromper).detach();
}

// The working area of the window the user is in: the tabs of the main window, or the whole
// dialog or window otherwise.
QWidget* areaDeTrabalho()
{
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela)
        janela = QApplication::activeWindow();
    if (!janela) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                janela = w;
    }
    if (!janela)
        return nullptr;
    if (auto* abas = janela->findChild<QWidget*>(QStringLiteral("TabControlForms"));
        abas && abas->isVisible())
        return abas;
    return janela;
}

bool ehEntrada(QEvent::Type ATipo)
{
    switch (ATipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The veil over the working area, with the message and, later, "Cancelar".
class TPainelEspera final : public QWidget
{
public:
    TPainelEspera(QWidget* AArea, const std::function<void()>& ACancelar) : QWidget(AArea), FArea(AArea)
    {
        setObjectName(QString::fromLatin1(TEsperaJanela::kNomePainel));
        setAttribute(Qt::WA_NoSystemBackground);
        auto* fora = new QVBoxLayout(this);
        fora->addStretch();
        auto* cartao = new QFrame(this);
        cartao->setObjectName(QStringLiteral("frmAguarde"));
        cartao->setFrameShape(QFrame::StyledPanel);
        cartao->setAutoFillBackground(true);
        auto* linha = new QHBoxLayout(cartao);
        FTexto = new QLabel(QStringLiteral("Aguarde…"), cartao);
        FTexto->setObjectName(QStringLiteral("lblAguarde"));
        linha->addWidget(FTexto);
        FCancelar = new QPushButton(QStringLiteral("Cancelar"), cartao);
        FCancelar->setObjectName(QString::fromLatin1(TEsperaJanela::kNomeCancelar));
        FCancelar->setProperty(kPropriedadeEspera, true);
        FCancelar->setCursor(Qt::ArrowCursor);
        FCancelar->hide();
        linha->addWidget(FCancelar);
        QObject::connect(FCancelar, &QPushButton::clicked, this, [ACancelar] { ACancelar(); });
        auto* meio = new QHBoxLayout;
        meio->addStretch();
        meio->addWidget(cartao);
        meio->addStretch();
        fora->addLayout(meio);
        fora->addStretch();
        FArea->installEventFilter(this);
        setGeometry(FArea->rect());
        hide();
    }

    void Mostrar()
    {
        setGeometry(FArea->rect());
        raise();
        show();
    }
    void OferecerCancelar() { FCancelar->show(); }
    bool CancelarOferecido() const { return FCancelar->isVisible(); }
    QPushButton* Cancelar() const { return FCancelar; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched == FArea && AEvent->type() == QEvent::Resize)
            setGeometry(FArea->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor veu = palette().color(QPalette::Window);
        veu.setAlpha(150);
        p.fillRect(rect(), veu);
    }

private:
    QWidget* FArea;
    QLabel* FTexto = nullptr;
    QPushButton* FCancelar = nullptr;
};

// Holds back the user's input to every window while a request is out; only "Cancelar" (by
// mouse, or Esc once offered) gets through. Windows cannot be closed meanwhile either.
class TBloqueioEntrada final : public QObject
{
public:
    explicit TBloqueioEntrada(TPainelEspera* APainel) : FPainel(APainel) {}

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Close && AEvent->spontaneous()) {
            AEvent->ignore();
            return true;
        }
        if (!ehEntrada(AEvent->type()))
            return false;
        // The system hands mouse and keys to the window first, which passes them on to the widget
        // under the pointer or with the focus: held back there, "Cancelar" would never get a click.
        // The widget-level event is the one judged.
        if (!AWatched->isWidgetType())
            return false;
        if (AWatched->property(kPropriedadeEspera).toBool() && AEvent->type() != QEvent::KeyPress &&
            AEvent->type() != QEvent::KeyRelease && AEvent->type() != QEvent::ShortcutOverride)
            return false;
        if (AEvent->type() == QEvent::KeyPress && FPainel && FPainel->CancelarOferecido() &&
            static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape)
            FPainel->Cancelar()->click();
        return true;
    }

private:
    QPointer<TPainelEspera> FPainel;
};

} // namespace

core::TResultadoEspera TEsperaJanela::Aguardar(const core::TChamadaBloqueante& AChamada)
{
    auto estado = std::make_shared<Estado>();
    std::thread([estado, trabalho = AChamada.Trabalho] {
        try {
            trabalho();
        } catch (...) {
            estado->erro = std::current_exception();
        }
        {
            const std::lock_guard lock(estado->m);
            estado->pronto = true;
        }
        estado->cv.notify_all();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [estado] {
                    if (estado->loop)
                        estado->loop->quit();
                },
                Qt::QueuedConnection);
    }).detach();

    const auto concluida = [&] {
        if (estado->erro)
            std::rethrow_exception(estado->erro);
        return core::TResultadoEspera::Concluida;
    };
    // Most answers come back at once: no need to turn the windows over to the wait for those.
    {
        std::unique_lock lock(estado->m);
        if (estado->cv.wait_for(lock, std::chrono::milliseconds(20), [&] { return estado->pronto; }))
            return concluida();
    }

    QEventLoop loop;
    estado->loop = &loop;
    auto resultado = core::TResultadoEspera::Concluida;
    bool interrompido = false;

    QPointer<QWidget> area = areaDeTrabalho();
    QPointer<TPainelEspera> painel;
    if (area)
        painel = new TPainelEspera(area, [&] {
            if (resultado != core::TResultadoEspera::Concluida)
                return;
            resultado = core::TResultadoEspera::Cancelada;
            interromper(AChamada.Interromper);
            loop.quit();
        });
    TBloqueioEntrada bloqueio(painel);
    qApp->installEventFilter(&bloqueio);
    bool cursor = false;

    QElapsedTimer relogio;
    relogio.start();
    QTimer passo;
    passo.setInterval(kPassoMs);
    QObject::connect(&passo, &QTimer::timeout, &loop, [&] {
        const qint64 ms = relogio.elapsed();
        if (ms >= kAvisoMs && !cursor) {
            cursor = true;
            QApplication::setOverrideCursor(Qt::BusyCursor);
            if (painel)
                painel->Mostrar();
        }
        if (ms >= kCancelarMs && painel && !painel->CancelarOferecido())
            painel->OferecerCancelar();
        const auto agora = std::chrono::steady_clock::now();
        if (!interrompido && agora >= AChamada.Prazo) {
            interrompido = true;
            interromper(AChamada.Interromper);
        }
        if (agora >= AChamada.Prazo + std::chrono::milliseconds(kFolgaPrazoMs)) {
            resultado = core::TResultadoEspera::Esgotada;
            loop.quit();
        }
    });
    passo.start();

    bool pronto = false;
    {
        const std::lock_guard lock(estado->m);
        pronto = estado->pronto;
    }
    if (!pronto)
        loop.exec();

    passo.stop();
    qApp->removeEventFilter(&bloqueio);
    if (cursor)
        QApplication::restoreOverrideCursor();
    delete painel.data();
    estado->loop = nullptr;

    if (resultado != core::TResultadoEspera::Concluida)
        return resultado;
    {
        std::unique_lock lock(estado->m);
        estado->cv.wait(lock, [&] { return estado->pronto; });
    }
    return concluida();
}

void TEsperaJanela::Instalar()
{
    core::InstalarEspera(std::make_shared<TEsperaJanela>());
}

} // namespace tervalis::views
