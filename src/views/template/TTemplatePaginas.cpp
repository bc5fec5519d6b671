/*
 * Builds the widget tree shared by every registry screen. The outer frame holds a main tab widget
 * whose first page carries the title and an inner tab widget, and that inner widget has a list
 * page and a record page. Both tab bars are hidden, so pages change only by setCurrentWidget.
 * Buttons are made by Botao, which keeps each one mirroring a QAction. Created widgets are stored
 * in the struct's members, so the owning template can wire and query them afterwards.
 */
#include "views/template/TTemplatePaginas.h"

#include "views/template/TLinkListViewPadrao.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

// The look of the template lives in a resource beside the code; read once.
const QString& estilo()
{
    // The static lambda reads the resource on first use only. If the file cannot be opened, the
    // style sheet is empty and the widgets keep their default look.
    static const QString folha = [] {
        QFile arquivo(QStringLiteral(":/tervalis/template/TViewTemplate.qss"));
        return arquivo.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(arquivo.readAll())
                                                                   : QString();
    }();
    return folha;
}

// Keeps a button showing its action: caption, hint and enabled state.
void espelhar(QPushButton* aBotao, QAction* aAcao)
{
    // Copies caption, tooltip and enabled state. It runs on creation and on every
    // QAction::changed.
    aBotao->setText(aAcao->text());
    aBotao->setToolTip(aAcao->toolTip());
    aBotao->setEnabled(aAcao->isEnabled());
}

} // namespace

QPushButton* TTemplatePaginas::Botao(const QString& aNome, QAction* aAcao, QWidget* aPai,
                                     const QString& aEstilo, bool aDispara)
{
    // The object name lets the screen and the style sheet find the button. TabFocus means a click
    // does not take focus from the edit the user is typing in.
    auto* botao = new QPushButton(aPai);
    botao->setObjectName(aNome);
    botao->setCursor(Qt::PointingHandCursor);
    botao->setFocusPolicy(Qt::TabFocus);
    // The "class" dynamic property is what the style sheet can select on, e.g. "primario" or
    // "perigo".
    if (!aEstilo.isEmpty())
        botao->setProperty("class", aEstilo);
    espelhar(botao, aAcao);
    // The connection's context is the button, so it ends when the button is destroyed.
    QObject::connect(aAcao, &QAction::changed, botao, [botao, aAcao] { espelhar(botao, aAcao); });
    // With aDispara false the button only mirrors the action, and its click must be connected
    // elsewhere. The delete button is made this way.
    if (aDispara)
        QObject::connect(botao, &QPushButton::clicked, aAcao, &QAction::trigger);
    return botao;
}

void TTemplatePaginas::Construir(QWidget* aForm, const TAcoes& aAcoes)
{
    // The form's layout holds only the background frame, with no margins.
    auto* raiz = new QVBoxLayout(aForm);
    raiz->setContentsMargins(0, 0, 0, 0);
    RecBackgroud = new QFrame(aForm);
    RecBackgroud->setObjectName(QStringLiteral("RecBackgroud"));
    // Set on the background frame, so the rules reach every widget built inside it.
    RecBackgroud->setStyleSheet(estilo());
    // The actions are added to the frame so their shortcuts work while focus is anywhere inside
    // it. Each action is listed once, with VoltarForm and the three additional actions included.
    for (QAction* a : {aAcoes.Novo, aAcoes.Editar, aAcoes.Salvar, aAcoes.Excluir, aAcoes.Cancelar,
                       aAcoes.Pesquisar, aAcoes.Voltar, aAcoes.VoltarForm, aAcoes.Imprimir, aAcoes.Adicional1,
                       aAcoes.Adicional2, aAcoes.Adicional3})
        RecBackgroud->addAction(a);
    raiz->addWidget(RecBackgroud);
    auto* fundo = new QVBoxLayout(RecBackgroud);
    fundo->setContentsMargins(0, 0, 0, 0);

    TabControlMain = new QTabWidget(RecBackgroud);
    TabControlMain->setObjectName(QStringLiteral("TabControlMain"));
    // Tabs are hidden here and in TabControl; pages switch only in code.
    TabControlMain->tabBar()->hide();
    TabControlMain->setDocumentMode(true);
    fundo->addWidget(TabControlMain);

    // Created without a parent; addTab reparents it into the tab widget.
    TabItemMain = new QWidget;
    TabItemMain->setObjectName(QStringLiteral("TabItemMain"));
    TabControlMain->addTab(TabItemMain, QString());
    auto* principal = new QVBoxLayout(TabItemMain);
    principal->setContentsMargins(24, 18, 24, 18);
    principal->setSpacing(12);
    lblTitulo = new QLabel(TViewTemplate::kTitulo, TabItemMain);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    principal->addWidget(lblTitulo);

    TabControl = new QTabWidget(TabItemMain);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->tabBar()->hide();
    TabControl->setDocumentMode(true);
    principal->addWidget(TabControl, 1);

    // --- list page
    TabLista = new QWidget;
    TabLista->setObjectName(QStringLiteral("TabLista"));
    TabControl->addTab(TabLista, QStringLiteral("Lista"));
    auto* lista = new QVBoxLayout(TabLista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->setSpacing(10);

    // Search bar order is search box, search button, status filter, stretch, then print, delete
    // and new. BarraLista keeps the layout so screens can insert their own buttons.
    auto* barra = new QFrame(TabLista);
    barra->setObjectName(QStringLiteral("BarraLista"));
    auto* linhaBarra = new QHBoxLayout(barra);
    BarraLista = linhaBarra;
    linhaBarra->setContentsMargins(12, 10, 12, 10);
    linhaBarra->setSpacing(8);
    edtPesquisa = new QLineEdit(barra);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(TViewTemplate::kPrompt);
    edtPesquisa->setClearButtonEnabled(true);
    edtPesquisa->setMinimumWidth(280);
    btnPesquisar = new QToolButton(barra);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefaultAction(aAcoes.Pesquisar);
    btnPesquisar->setCursor(Qt::PointingHandCursor);
    LayoutFiltro = new QWidget(barra);
    LayoutFiltro->setObjectName(QStringLiteral("LayoutFiltro"));
    auto* filtro = new QHBoxLayout(LayoutFiltro);
    filtro->setContentsMargins(8, 0, 0, 0);
    // Starts checked, which matches the template's initial status "1". The filter box stays hidden
    // until a screen asks for it.
    chkStatus = new QCheckBox(TViewTemplate::kStatusAtivo, LayoutFiltro);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    chkStatus->setChecked(true);
    filtro->addWidget(chkStatus);
    LayoutFiltro->hide();
    btnNovo = Botao(QStringLiteral("btnNovo"), aAcoes.Novo, barra, QStringLiteral("primario"));
    // False: this click is connected by the template itself, which runs the delete and then
    // refreshes the list.
    btnExcluir = Botao(QStringLiteral("btnExcluir"), aAcoes.Excluir, barra, QStringLiteral("perigo"), false);
    btnImprimir = Botao(QStringLiteral("btnImprimir"), aAcoes.Imprimir, barra, QString());
    linhaBarra->addWidget(edtPesquisa, 1);
    linhaBarra->addWidget(btnPesquisar);
    linhaBarra->addWidget(LayoutFiltro);
    linhaBarra->addStretch(0);
    linhaBarra->addWidget(btnImprimir);
    linhaBarra->addWidget(btnExcluir);
    linhaBarra->addWidget(btnNovo);
    lista->addWidget(barra);

    lyFiltroData = new QFrame(TabLista);
    lyFiltroData->setObjectName(QStringLiteral("lyFiltroData"));
    auto* datas = new QHBoxLayout(lyFiltroData);
    datas->setContentsMargins(12, 8, 12, 8);
    const auto rotulo = [this](const QString& aTexto) {
        auto* l = new QLabel(aTexto, lyFiltroData);
        l->setProperty("class", QStringLiteral("rotuloCampo"));
        return l;
    };
    // The period runs from the first of the current month to today; on the 17th it covers the 1st
    // to the 17th.
    DataInicial =
        new QDateEdit(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1), lyFiltroData);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal = new QDateEdit(QDate::currentDate(), lyFiltroData);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cbFiltro = new QComboBox(lyFiltroData);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    datas->addWidget(rotulo(QStringLiteral("Data Inicial")));
    datas->addWidget(DataInicial);
    datas->addSpacing(12);
    datas->addWidget(rotulo(QStringLiteral("Data Final")));
    datas->addWidget(DataFinal);
    datas->addSpacing(12);
    datas->addWidget(rotulo(QStringLiteral("Situação")));
    datas->addWidget(cbFiltro);
    datas->addStretch(1);
    // The date row stays hidden until a screen asks for a date filter.
    lyFiltroData->hide();
    lista->addWidget(lyFiltroData);

    ListView = new QListView(TabLista);
    ListView->setObjectName(QStringLiteral("ListView"));
    // Every row takes the same height, which suits the delegate because its sizeHint depends only
    // on the number of lines and the font.
    ListView->setUniformItemSizes(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse tracking lets the hover state reach the delegate, so the card under the cursor is
    // shaded.
    ListView->setMouseTracking(true);
    ListView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Parented to the list view, so it is deleted with it.
    LinkListViewPadrao = new TLinkListViewPadrao(ListView);
    ListView->setItemDelegate(LinkListViewPadrao);
    lista->addWidget(ListView, 1);

    // --- record page
    TabCadastro = new QWidget;
    TabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    TabControl->addTab(TabCadastro, QStringLiteral("Cadastro"));
    auto* cadastro = new QVBoxLayout(TabCadastro);
    cadastro->setContentsMargins(0, 0, 0, 0);
    cadastro->setSpacing(10);
    auto* barraCadastro = new QFrame(TabCadastro);
    barraCadastro->setObjectName(QStringLiteral("BarraCadastro"));
    auto* linhaCadastro = new QHBoxLayout(barraCadastro);
    BarraCadastro = linhaCadastro;
    linhaCadastro->setContentsMargins(12, 10, 12, 10);
    linhaCadastro->setSpacing(8);
    btnVoltar = Botao(QStringLiteral("btnVoltar"), aAcoes.Voltar, barraCadastro, QString());
    btnEditar = Botao(QStringLiteral("btnEditar"), aAcoes.Editar, barraCadastro, QString());
    btnCancelar = Botao(QStringLiteral("btnCancelar"), aAcoes.Cancelar, barraCadastro, QString());
    btnSalvar = Botao(QStringLiteral("btnSalvar"), aAcoes.Salvar, barraCadastro, QStringLiteral("primario"));
    linhaCadastro->addWidget(btnVoltar);
    linhaCadastro->addStretch(1);
    linhaCadastro->addWidget(btnEditar);
    linhaCadastro->addWidget(btnCancelar);
    linhaCadastro->addWidget(btnSalvar);
    cadastro->addWidget(barraCadastro);

    auto* rolagem = new QScrollArea(TabCadastro);
    rolagem->setObjectName(QStringLiteral("FundoCadastro"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // Disabled from the start: the record page is read-only until the template switches to edit
    // mode by flipping this frame's enabled state.
    LayoutCadastroEdit = new QFrame;
    LayoutCadastroEdit->setObjectName(QStringLiteral("LayoutCadastroEdit"));
    LayoutCadastroEdit->setEnabled(false);
    rolagem->setWidget(LayoutCadastroEdit);
    cadastro->addWidget(rolagem, 1);

    // The screen opens on the list page.
    TabControl->setCurrentWidget(TabLista);
}

} // namespace tervalis::views
