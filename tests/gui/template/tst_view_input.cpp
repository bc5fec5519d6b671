/*
 * Tests the single-line input prompt by opening it through TUtilsInputMensagem::ShowInput() and
 * driving it from inside its modal loop with a Roteiro. Each test creates a TScriptedMessageDlg,
 * then the Roteiro, then calls ShowInput(). The Roteiro's queued search finds the visible
 * TViewInput, runs its script, and so types, presses keys or clicks buttons while the prompt is
 * open. Once ShowInput() returns, the test checks the return value, GetResposta(), and the
 * messages the scripted dialog collected.
 */
#include "core/TScriptedMessageDlg.h"
#include "views/input/TUtilsInputMensagem.h"
#include "views/input/TViewInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tervalis;
using views::TViewInput;

namespace {

// Runs aScript on the prompt once it is shown modally. A prompt still open 5 s after the script
// ran is rejected, so a broken key never hangs the test; Falhou() tells whether that happened.
class Roteiro final
{
public:
    // The first search is queued with a zero timeout, so it only runs once an event loop is
    // spinning, which is the modal loop ShowInput() enters. The Roteiro must therefore be built
    // before ShowInput() is called.
    explicit Roteiro(std::function<void(TViewInput*)> aScript) : FScript(std::move(aScript))
    {
        // Bounds the polling, not the script: if no modal TViewInput shows up within 10 s, the
        // search stops and Achou() stays false for the test to catch.
        FLimite = QDeadlineTimer(10000);
        QTimer::singleShot(0, [this] { procurar(); });
    }
    bool Achou() const { return FAchou; }
    bool Falhou() const { return FFalhou; }

private:
    void procurar()
    {
        // Only the active modal widget is examined, so a prompt that is open but hidden or not yet
        // shown is retried 20 ms later rather than scripted.
        auto* view = qobject_cast<TViewInput*>(QApplication::activeModalWidget());
        if (!view || !view->isVisible()) {
            if (!FLimite.hasExpired())
                QTimer::singleShot(20, [this] { procurar(); });
            return;
        }
        FAchou = true;
        // The script runs synchronously inside the modal loop; by the time it returns, a click or
        // key has normally closed the prompt.
        FScript(view);
        // The view is the timer's context object, so the guard is dropped with the view if it is
        // destroyed first.
        QTimer::singleShot(5000, view, [this, view] {
            if (view->isVisible()) {
                FFalhou = true;
                view->reject();
            }
        });
    }
    std::function<void(TViewInput*)> FScript;
    QDeadlineTimer FLimite;
    bool FAchou = false;
    bool FFalhou = false;
};

} // namespace

class tst_ViewInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reads the prompt's labels, caption, size, frame flag and focus while it is open, then
    // cancels it; a cancelled prompt makes ShowInput() return false.
    void form()
    {
        core::TScriptedMessageDlg dlg;
        QString titulo, descricao, caption;
        QSize tamanho;
        bool semBorda = false;
        bool focado = false;
        Roteiro r([&](TViewInput* v) {
            titulo = v->lblTitulo->text();
            descricao = v->lblDescricao->text();
            caption = v->windowTitle();
            tamanho = v->size();
            semBorda = v->windowFlags().testFlag(Qt::FramelessWindowHint);
            focado = v->focusWidget() == v->edtInput;
            v->btnCancelar->click();
        });
        const bool ok = views::TUtilsInputMensagem::New()
                            ->Titulo(QStringLiteral("Copiar proposta"))
                            ->Descricao(QStringLiteral("Descrição da nova proposta"))
                            ->ShowInput();
        QVERIFY(r.Achou());
        QVERIFY(!ok);
        QCOMPARE(titulo, QStringLiteral("Copiar proposta"));
        QCOMPARE(descricao, QStringLiteral("Descrição da nova proposta"));
        QCOMPARE(caption, QStringLiteral("Input"));
        QCOMPARE(tamanho, QSize(500, 190));
        QVERIFY(semBorda);
        QVERIFY(focado);
        // No message box may appear just from opening and cancelling the prompt.
        QCOMPARE(dlg.Count(), 0);
    }

    // Each row gives the text to type, the way the prompt is closed, and the expected return value
    // and answer. The spaces row shows that the answer is returned untrimmed, and the escape and
    // cancel rows show an empty answer.
    void answer_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("enter") << "Cópia de janeiro"
                               << "enter" << true << "Cópia de janeiro";
        QTest::newRow("botao ok") << "Cópia"
                                  << "ok" << true << "Cópia";
        QTest::newRow("brancos em volta ficam") << "  com espaços  "
                                                << "enter" << true << "  com espaços  ";
        QTest::newRow("escape") << "texto"
                                << "escape" << false << "";
        QTest::newRow("botao cancelar") << "texto"
                                        << "cancelar" << false << "";
    }
    void answer()
    {
        QFETCH(QString, texto);
        QFETCH(QString, como);
        QFETCH(bool, resultado);
        QFETCH(QString, resposta);
        core::TScriptedMessageDlg dlg;
        // The prompt object is kept so GetResposta() can be read after ShowInput() returns.
        auto prompt = views::TUtilsInputMensagem::New();
        Roteiro r([&](TViewInput* v) {
            v->edtInput->setText(texto);
            if (como == u"enter")
                QTest::keyClick(v->edtInput, Qt::Key_Return);
            else if (como == u"escape")
                QTest::keyClick(v->edtInput, Qt::Key_Escape);
            else if (como == u"ok")
                v->btnOK->click();
            else
                v->btnCancelar->click();
        });
        QCOMPARE(prompt->ShowInput(), resultado);
        QVERIFY(r.Achou());
        // Falhou() being false proves the key or button itself closed the prompt, not the 5 s
        // guard.
        QVERIFY(!r.Falhou());
        QCOMPARE(prompt->GetResposta(), resposta);
        QCOMPARE(dlg.Count(), 0);
    }

    // A blank text is refused with the message and the prompt stays open for another try.
    void blankRefused_data()
    {
        QTest::addColumn<QString>("branco");
        QTest::newRow("vazio") << "";
        QTest::newRow("so espacos") << "   ";
    }
    // The blank Return must leave the prompt visible with focus back in the edit, so the script
    // can type a second answer in the same run. Key_Enter (keypad) is used for that second answer,
    // so both Enter keys accept. The one recorded message is the blank-text refusal.
    void blankRefused()
    {
        QFETCH(QString, branco);
        core::TScriptedMessageDlg dlg;
        auto prompt = views::TUtilsInputMensagem::New();
        bool abertoDepois = false;
        bool focoDepois = false;
        Roteiro r([&](TViewInput* v) {
            v->edtInput->setText(branco);
            QTest::keyClick(v->edtInput, Qt::Key_Return);
            abertoDepois = v->isVisible();
            focoDepois = v->focusWidget() == v->edtInput;
            v->edtInput->setText(QStringLiteral(" segunda"));
            QTest::keyClick(v->edtInput, Qt::Key_Enter);
        });
        QVERIFY(prompt->ShowInput());
        QVERIFY(abertoDepois);
        QVERIFY(focoDepois);
        // The leading space of " segunda" survives, so a text made only of spaces is refused but
        // one with content is kept as typed.
        QCOMPARE(prompt->GetResposta(), QStringLiteral(" segunda"));
        QCOMPARE(dlg.Count(), 1);
        // The fields checked below are the whole refusal: an error-icon OK box titled with the
        // application name, not a question.
        const core::MessageDlgRequest shown = dlg.Shown().first();
        QCOMPARE(shown.Title, QStringLiteral("Tervalis"));
        QCOMPARE(shown.Body, QStringLiteral("Preencha uma descrição por favor!"));
        QCOMPARE(shown.Icon, core::TMsgIcon::Error);
        QCOMPARE(shown.Type, core::TMsgType::OK);
        QVERIFY(!shown.AsQuestion);
    }

    // A cancelled prompt leaves no answer behind from an earlier one.
    void cancelClearsEarlierAnswer()
    {
        // The same prompt object is reused, so the second ShowInput() can only return an empty
        // answer if cancelling clears the stored one.
        core::TScriptedMessageDlg dlg;
        auto prompt = views::TUtilsInputMensagem::New();
        {
            // This first script lives in its own scope, so it is gone before the second Roteiro is
            // created.
            Roteiro r([](TViewInput* v) {
                v->edtInput->setText(QStringLiteral("primeira"));
                v->btnOK->click();
            });
            QVERIFY(prompt->ShowInput());
        }
        QCOMPARE(prompt->GetResposta(), QStringLiteral("primeira"));
        Roteiro r([](TViewInput* v) { QTest::keyClick(v->edtInput, Qt::Key_Escape); });
        QVERIFY(!prompt->ShowInput());
        QCOMPARE(prompt->GetResposta(), QString());
    }
};

// Creates the QApplication the widgets need and runs each private slot as a test function.
QTEST_MAIN(tst_ViewInput)
#include "tst_view_input.moc"
