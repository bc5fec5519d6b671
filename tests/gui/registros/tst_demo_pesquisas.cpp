#include "config/TModelConfiguracao.h"
#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "gui/registros/TelasDemo.h"
#include "model/TModelTelas.h"
#include "views/main/TViewRegistro.h"
#include "views/search/TViewPesquisa.h"
#include "views/template/TViewTemplate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tervalis;

namespace {

// The search buttons of a screen (record page and extra controls), wherever the template put them.
QList<QAbstractButton*> botoesPesquisa(views::TViewTemplate* aTela)
{
    QList<QAbstractButton*> botoes;
    QList<QObject*> raizes{aTela};
    if (aTela->Fundo())
        raizes << aTela->Fundo();
    for (QObject* raiz : raizes)
        for (auto* b : raiz->findChildren<QAbstractButton*>())
            if (b->property("pesquisa").toBool() && !botoes.contains(b))
                botoes << b;
    return botoes;
}

QAction* acao(views::TViewTemplate* aTela, const char* aNome)
{
    auto* a = aTela->findChild<QAction*>(QString::fromLatin1(aNome));
    if (!a && aTela->Fundo())
        a = aTela->Fundo()->findChild<QAction*>(QString::fromLatin1(aNome));
    return a;
}

// Puts a screen on its record page as a user would: the first listed record in edit, or a new one.
void abrirRegistro(views::TViewTemplate* aTela)
{
    QListView* lista = aTela->findChild<QListView*>(QStringLiteral("ListView"));
    if (!lista && aTela->Fundo())
        lista = aTela->Fundo()->findChild<QListView*>(QStringLiteral("ListView"));
    QAction* editar = acao(aTela, "acEditar");
    if (lista && lista->model() && lista->model()->rowCount() > 0 && editar) {
        lista->setCurrentIndex(lista->model()->index(0, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        if (editar->isEnabled()) {
            editar->trigger();
            return;
        }
    }
    if (QAction* novo = acao(aTela, "acNovo"); novo && novo->isEnabled())
        novo->trigger();
}

struct Achado
{
    bool Abriu = false;
    QString Titulo;
    int Linhas = -1;
};

// Clicks a search button and reads what the dialog listed on opening; the dialog is then closed
// with Escape, so the screen's record is left as it was.
Achado clicar(QAbstractButton* aBotao)
{
    Achado achado;
    QTimer::singleShot(0, [&achado] {
        auto* d = qobject_cast<views::TViewPesquisa*>(QApplication::activeModalWidget());
        if (!d)
            return;
        achado.Abriu = true;
        achado.Titulo = d->findChild<QLabel*>(QStringLiteral("txtTitulo"))->text();
        achado.Linhas = d->findChild<QListView*>(QStringLiteral("ListView"))->model()->rowCount();
        d->reject();
    });
    aBotao->click();
    return achado;
}

} // namespace

// Every search button of every screen (the main screens and their detail screens, as the
// registries list them) opens its dialog on the demo data and lists rows at once.
class tst_DemoPesquisas : public QObject
{
    Q_OBJECT
    testing::TelasDemo FTelas;
    int FBotoes = 0;

private Q_SLOTS:
    void initTestCase() { QVERIFY(FTelas.Abrir()); }
    void cleanupTestCase()
    {
        FTelas.Fechar();
        // The walk reached the buttons at all (a renamed marker would otherwise pass everything).
        QVERIFY(FBotoes >= 20);
    }

    void everySearchButtonListsRows_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<bool>("detalhe");
        for (const model::TTela& tela : model::Telas())
            if (controllers::TControllerForms::IsRegistered(tela.Chave))
                QTest::newRow(qPrintable(tela.Chave)) << tela.Chave << false;
        for (const QString& chave : controllers::DetailKeys::All())
            if (controllers::TControllerFormsByEvents::IsRegistered(chave))
                QTest::newRow(qPrintable(QStringLiteral("detalhe ") + chave)) << chave << true;
    }
    void everySearchButtonListsRows()
    {
        QFETCH(QString, tela);
        QFETCH(bool, detalhe);
        core::TScriptedMessageDlg dlg(true);
        QTabWidget abasDetalhe;
        std::shared_ptr<controllers::TControllerFormsByEvents> detalhes;
        QWidget* form = nullptr;
        if (detalhe) {
            detalhes = std::static_pointer_cast<controllers::TControllerFormsByEvents>(
                controllers::TControllerFormsByEvents::New(&abasDetalhe));
            detalhes->Abrir(tela);
            form = detalhes->GetForm(tela);
        } else {
            FTelas.Forms->Abrir(tela);
            form = FTelas.Forms->GetForm(tela);
        }
        auto* v = qobject_cast<views::TViewTemplate*>(form);
        if (!v) {
            if (!detalhe)
                FTelas.Forms->RemoveForm(tela);
            QSKIP("not a registry screen");
        }
        abrirRegistro(v);
        for (QAbstractButton* botao : botoesPesquisa(v)) {
            if (!botao->isEnabled())
                continue; // read-only on this page by design
            const Achado achado = clicar(botao);
            ++FBotoes;
            const QString onde = tela + u' ' + botao->objectName();
            qInfo("%s: %s, %d row(s)", qPrintable(onde), qPrintable(achado.Titulo), achado.Linhas);
            QVERIFY2(achado.Abriu, qPrintable(onde + QStringLiteral(": no search dialog")));
            QVERIFY2(achado.Linhas > 0,
                     qPrintable(onde + QStringLiteral(" (") + achado.Titulo + QStringLiteral("): no rows")));
        }
        if (!detalhe)
            FTelas.Forms->RemoveForm(tela);
    }
};

QTEST_MAIN(tst_DemoPesquisas)
#include "tst_demo_pesquisas.moc"
