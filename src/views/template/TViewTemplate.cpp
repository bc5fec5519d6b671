#include "views/template/TViewTemplate.h"

#include "controllers/TController.h"
#include "controllers/TControllerThread.h"
#include "core/ExceptionTervalis.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

const char* const kEnterComoTab = "enterComoTab";

// The look of the template lives in a resource beside the code; read once.
const QString& estilo()
{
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
    aBotao->setText(aAcao->text());
    aBotao->setToolTip(aAcao->toolTip());
    aBotao->setEnabled(aAcao->isEnabled());
}

QTabWidget* abasDe(QWidget* aPagina)
{
    for (QWidget* w = aPagina ? aPagina->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w))
            return abas;
    return nullptr;
}

} // namespace

TViewTemplate::TViewTemplate(QWidget* aParent)
    : controllers::TFormAba(aParent), FStatus(QStringLiteral("1")), FFormulario(nullptr)
{
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(kCaption);
    resize(1000, 680);
    criarAcoes();
    criarEstrutura();
    FFormulario = std::make_unique<TFormCadastro>(LayoutCadastroEdit);
}

TViewTemplate::~TViewTemplate() = default;

QPushButton* TViewTemplate::criarBotao(const QString& aNome, QAction* aAcao, QWidget* aPai,
                                       const QString& aEstilo)
{
    auto* botao = new QPushButton(aPai);
    botao->setObjectName(aNome);
    botao->setCursor(Qt::PointingHandCursor);
    botao->setFocusPolicy(Qt::TabFocus);
    if (!aEstilo.isEmpty())
        botao->setProperty("class", aEstilo);
    espelhar(botao, aAcao);
    connect(aAcao, &QAction::changed, botao, [botao, aAcao] { espelhar(botao, aAcao); });
    if (aAcao != acExcluir)
        connect(botao, &QPushButton::clicked, aAcao, &QAction::trigger);
    return botao;
}

void TViewTemplate::criarAcoes()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    const auto acao = [this](const char* aNome, const QString& aTexto) {
        auto* a = new QAction(aTexto, ActionList);
        a->setObjectName(QString::fromLatin1(aNome));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    acMudaAba = acao("acMudaAba", QString());
    acNovo = acao("acNovo", QStringLiteral("Novo"));
    acEditar = acao("acEditar", QStringLiteral("Editar"));
    acSalvar = acao("acSalvar", QStringLiteral("Salvar"));
    acExcluir = acao("acExcluir", QStringLiteral("Excluir"));
    acCancelar = acao("acCancelar", QStringLiteral("Cancelar"));
    acPesquisar = acao("acPesquisar", QStringLiteral("Pesquisar"));
    acVoltar = acao("acVoltar", QStringLiteral("Voltar"));
    acVoltarForm = acao("acVoltarForm", QStringLiteral("Voltar"));
    acImprimir = acao("acImprimir", QStringLiteral("Imprimir"));
    acImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    acAdicional1 = acao("acAdicional1", QString());
    acAdicional2 = acao("acAdicional2", QString());
    acAdicional3 = acao("acAdicional3", QString());
    acSalvar->setEnabled(false);
    acCancelar->setEnabled(false);

    connect(acMudaAba, &QAction::triggered, this, [this] {
        if (QTabWidget* abas = abasDe(FAbaAlvo))
            abas->setCurrentWidget(FAbaAlvo);
    });
    connect(acNovo, &QAction::triggered, this, [this] {
        executar([this] {
            Novo();
            ChangeTab(TabCadastro, acNovo);
            SetStatusBTN(false);
        });
    });
    connect(acEditar, &QAction::triggered, this, [this] {
        executar([this] {
            Editar();
            SetStatusBTN(false);
        });
    });
    connect(acSalvar, &QAction::triggered, this, [this] {
        executar([this] {
            Salvar();
            SetStatusBTN(true);
            ChangeTab(TabLista, acSalvar);
            ChekButtonsAdditional();
            Search();
        });
    });
    connect(acCancelar, &QAction::triggered, this, [this] {
        executar([this] {
            Cancelar();
            ChangeTab(TabLista, acCancelar);
            SetStatusBTN(true);
            ChekButtonsAdditional();
            Search();
        });
    });
    connect(acExcluir, &QAction::triggered, this, [this] { FExcluiu = executar([this] { Excluir(); }); });
    connect(acPesquisar, &QAction::triggered, this, [this] { executar([this] { pesquisar(); }); });
    connect(acVoltar, &QAction::triggered, this, [this] { ChangeTab(TabLista, acVoltar); });
    connect(acVoltarForm, &QAction::triggered, this, [this] { executar([this] { VoltarForm(); }); });
    connect(acImprimir, &QAction::triggered, this, [this] { executar([this] { Imprimir(); }); });
    connect(acAdicional1, &QAction::triggered, this, [this] { executar([this] { Adicional1(); }); });
    connect(acAdicional2, &QAction::triggered, this, [this] { executar([this] { Adicional2(); }); });
    connect(acAdicional3, &QAction::triggered, this, [this] { executar([this] { Adicional3(); }); });
}

void TViewTemplate::criarEstrutura()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    RecBackgroud = new QFrame(this);
    RecBackgroud->setObjectName(QStringLiteral("RecBackgroud"));
    RecBackgroud->setStyleSheet(estilo());
    RecBackgroud->installEventFilter(this);
    for (QAction* a : {acNovo, acEditar, acSalvar, acExcluir, acCancelar, acPesquisar, acVoltar, acVoltarForm,
                       acImprimir, acAdicional1, acAdicional2, acAdicional3})
        RecBackgroud->addAction(a);
    raiz->addWidget(RecBackgroud);
    auto* fundo = new QVBoxLayout(RecBackgroud);
    fundo->setContentsMargins(0, 0, 0, 0);

    TabControlMain = new QTabWidget(RecBackgroud);
    TabControlMain->setObjectName(QStringLiteral("TabControlMain"));
    TabControlMain->tabBar()->hide();
    TabControlMain->setDocumentMode(true);
    fundo->addWidget(TabControlMain);

    TabItemMain = new QWidget;
    TabItemMain->setObjectName(QStringLiteral("TabItemMain"));
    TabControlMain->addTab(TabItemMain, QString());
    auto* principal = new QVBoxLayout(TabItemMain);
    principal->setContentsMargins(24, 18, 24, 18);
    principal->setSpacing(12);
    lblTitulo = new QLabel(kTitulo, TabItemMain);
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

    auto* barra = new QFrame(TabLista);
    barra->setObjectName(QStringLiteral("BarraLista"));
    auto* linhaBarra = new QHBoxLayout(barra);
    FBarraLista = linhaBarra;
    linhaBarra->setContentsMargins(12, 10, 12, 10);
    linhaBarra->setSpacing(8);
    edtPesquisa = new QLineEdit(barra);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(kPrompt);
    edtPesquisa->setClearButtonEnabled(true);
    edtPesquisa->setMinimumWidth(280);
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { executar([this] { pesquisar(); }); });
    btnPesquisar = new QToolButton(barra);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefaultAction(acPesquisar);
    btnPesquisar->setCursor(Qt::PointingHandCursor);
    LayoutFiltro = new QWidget(barra);
    LayoutFiltro->setObjectName(QStringLiteral("LayoutFiltro"));
    auto* filtro = new QHBoxLayout(LayoutFiltro);
    filtro->setContentsMargins(8, 0, 0, 0);
    chkStatus = new QCheckBox(kStatusAtivo, LayoutFiltro);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    chkStatus->setChecked(true);
    connect(chkStatus, &QCheckBox::toggled, this, [this](bool aMarcado) {
        executar([=, this] {
            SetStatus(aMarcado);
            acertarAcoes();
        });
    });
    filtro->addWidget(chkStatus);
    LayoutFiltro->hide();
    btnNovo = criarBotao(QStringLiteral("btnNovo"), acNovo, barra, QStringLiteral("primario"));
    btnExcluir = criarBotao(QStringLiteral("btnExcluir"), acExcluir, barra, QStringLiteral("perigo"));
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        // The screen's delete runs first; the list is brought up to date only when it got through.
        FExcluiu = false;
        acExcluir->trigger();
        if (FExcluiu)
            executar([this] { btnExcluirClick(); });
    });
    btnImprimir = criarBotao(QStringLiteral("btnImprimir"), acImprimir, barra, QString());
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
    lyFiltroData->hide();
    lista->addWidget(lyFiltroData);

    ListView = new QListView(TabLista);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setUniformItemSizes(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setMouseTracking(true);
    ListView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    FLinkListViewPadrao = new TLinkListViewPadrao(ListView);
    ListView->setItemDelegate(FLinkListViewPadrao);
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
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
    FBarraCadastro = linhaCadastro;
    linhaCadastro->setContentsMargins(12, 10, 12, 10);
    linhaCadastro->setSpacing(8);
    btnVoltar = criarBotao(QStringLiteral("btnVoltar"), acVoltar, barraCadastro, QString());
    btnEditar = criarBotao(QStringLiteral("btnEditar"), acEditar, barraCadastro, QString());
    btnCancelar = criarBotao(QStringLiteral("btnCancelar"), acCancelar, barraCadastro, QString());
    btnSalvar = criarBotao(QStringLiteral("btnSalvar"), acSalvar, barraCadastro, QStringLiteral("primario"));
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
    LayoutCadastroEdit = new QFrame;
    LayoutCadastroEdit->setObjectName(QStringLiteral("LayoutCadastroEdit"));
    LayoutCadastroEdit->setEnabled(false);
    rolagem->setWidget(LayoutCadastroEdit);
    cadastro->addWidget(rolagem, 1);

    TabControl->setCurrentWidget(TabLista);
}

// --- declarations

void TViewTemplate::Tela(const QString& aChave)
{
    const model::TTela* tela = model::Tela(aChave);
    if (!tela)
        throw core::ExceptionTervalis(QStringLiteral("Tela sem registro: ") + aChave,
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    setWindowTitle(tela->Legenda);
    if (tela->Entidade)
        FGetter = [aChave](model::IModelEntidadeFactory& aFabrica) { return aFabrica.Tela(aChave); };
    FRelatorio = tela->Relatorio;
}

void TViewTemplate::Relatorio(const QString& aNome)
{
    FRelatorio = aNome;
}

QPushButton* TViewTemplate::BotaoExtra(QAction* aAcao, const QString& aNome, const QString& aTexto,
                                       TBarra aBarra, const QString& aEstilo)
{
    aAcao->setText(aTexto);
    QHBoxLayout* barra = aBarra == TBarra::Cadastro ? FBarraCadastro : FBarraLista;
    auto* botao = criarBotao(aNome, aAcao, barra->parentWidget(), aEstilo);
    switch (aBarra) {
    case TBarra::Lista:
        barra->insertWidget(barra->indexOf(btnImprimir), botao);
        break;
    case TBarra::ListaInicio:
        barra->insertWidget(0, botao);
        break;
    case TBarra::Cadastro:
        barra->insertWidget(barra->indexOf(btnEditar), botao);
        break;
    }
    return botao;
}

QWidget* TViewTemplate::Fundo() const
{
    return RecBackgroud;
}

QTabWidget* TViewTemplate::AbasMestre() const
{
    return TabControlMain;
}

void TViewTemplate::MostrarPaginaPrincipal()
{
    TabControlMain->setCurrentWidget(TabItemMain);
}

QString TViewTemplate::TextoPesquisa() const
{
    return edtPesquisa->text();
}

void TViewTemplate::SemPesquisa()
{
    edtPesquisa->hide();
    btnPesquisar->hide();
}

void TViewTemplate::SemImpressao()
{
    btnImprimir->hide();
    acImprimir->setVisible(false);
}

void TViewTemplate::SemNavegacao()
{
    if (auto* barra = FBarraLista->parentWidget())
        barra->hide();
    acNovo->setVisible(false);
    acExcluir->setVisible(false);
    acImprimir->setVisible(false);
}

void TViewTemplate::ValidarCadastro()
{
    core::TValidFilds::New()->CheckFilds(LayoutCadastroEdit);
}

QCheckBox* TViewTemplate::CheckBoxStatus() const
{
    return FFormulario->Status();
}

QString TViewTemplate::StatusEdit() const
{
    const QCheckBox* box = CheckBoxStatus();
    return box && !box->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void TViewTemplate::Imprimir()
{
    if (!FRelatorio.isEmpty())
        FController->Model()->Relatorios()->Relatorio(FRelatorio)->ShowReport(this);
}

void TViewTemplate::Titulo(const QString& aTitulo)
{
    lblTitulo->setText(aTitulo);
}

void TViewTemplate::Entidade(TEntidadeGetter aGetter)
{
    FGetter = std::move(aGetter);
}

void TViewTemplate::Pesquisa(const QStringList& aParametros, bool aFiltroStatus)
{
    FParametros = aParametros;
    FFiltroStatus = aFiltroStatus;
    LayoutFiltro->setVisible(aFiltroStatus);
}

void TViewTemplate::Linhas(const QStringList& aLinhas)
{
    FLinkListViewPadrao->Linhas(aLinhas);
}

void TViewTemplate::IconePorValor(const QString& aCampo, const QHash<QString, QIcon>& aIcones,
                                  const QIcon& aPadrao)
{
    FLinkListViewPadrao->IconePorValor(aCampo, aIcones, aPadrao);
}

void TViewTemplate::Campos(const QList<TCampoCadastro>& aCampos)
{
    FFormulario->Campos(aCampos);
}

void TViewTemplate::Disposicao(const QStringList& aLinhas)
{
    FFormulario->Disposicao(aLinhas);
}

void TViewTemplate::FiltroData(const QStringList& aItens)
{
    cbFiltro->clear();
    cbFiltro->addItems(aItens);
    lyFiltroData->show();
}

// --- creation

void TViewTemplate::FormCreate()
{
    if (FCriado)
        return;
    FCriado = true;
    FStatus = QStringLiteral("1");
    TabControl->setCurrentWidget(TabLista);
    TabControl->tabBar()->hide();
    FController = controllers::TController::New();
    FControllerThread = controllers::TControllerThread::New();
    FFormulario->Construir([this](QWidget* aControle) { SetKeyDown(aControle); });
    SetEntidade();
    if (data::DataSet* ds = DataSource.DataSet()) {
        FFormulario->Vincular(ds);
        ListView->setModel(DataSource.Model());
        connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& aAtual) {
                    data::DataSet* d = DataSource.DataSet();
                    if (d && aAtual.isValid() && d->state() == data::DataSet::State::Browse &&
                        d->RecNo() != aAtual.row() + 1)
                        d->RecNo(aAtual.row() + 1);
                });
        connect(ds, &data::DataSet::currentChanged, this, [this] { sincronizarLista(); });
        connect(DataSource.Model(), &QAbstractItemModel::modelReset, this, [this] { sincronizarLista(); });
        sincronizarLista();
    }
    ChekButtonsAdditional();
    acExcluir->setEnabled(ChekRecord());
}

void TViewTemplate::sincronizarLista()
{
    data::DataSet* ds = DataSource.DataSet();
    if (!ds || !ListView->model())
        return;
    const int linha = ds->RecNo() - 1;
    if (linha < 0 || linha >= ListView->model()->rowCount())
        return;
    const QModelIndex alvo = ListView->model()->index(linha, 0);
    if (ListView->currentIndex() != alvo)
        ListView->setCurrentIndex(alvo);
}

// --- operations

void TViewTemplate::ChangeTab(QWidget* aTabItem, QObject* Sender)
{
    Q_UNUSED(Sender);
    FAbaAlvo = aTabItem;
    acMudaAba->trigger();
}

bool TViewTemplate::ChekRecord() const
{
    const data::DataSet* ds = DataSource.DataSet();
    return ds && ds->RecordCount() > 0;
}

void TViewTemplate::ChekButtonsAdditional()
{
    const bool temRegistro = ChekRecord();
    for (QAction* a : {acImprimir, acExcluir, acAdicional1, acAdicional2, acAdicional3})
        a->setEnabled(temRegistro);
}

void TViewTemplate::SetStatus(bool aStatus)
{
    chkStatus->setText(aStatus ? kStatusAtivo : kStatusDesativado);
    FStatus = aStatus ? QStringLiteral("1") : QStringLiteral("0");
    Search();
}

void TViewTemplate::SetStatusBTN(bool aStatus)
{
    LayoutCadastroEdit->setEnabled(!LayoutCadastroEdit->isEnabled());
    for (QAction* a :
         {acNovo, acCancelar, acSalvar, acVoltar, acVoltarForm, acAdicional1, acAdicional2, acAdicional3})
        a->setEnabled(!a->isEnabled());
    acEditar->setEnabled(aStatus);
    acExcluir->setEnabled(aStatus);
}

void TViewTemplate::SetKeyDown(QWidget* aControl)
{
    if (!aControl)
        return;
    aControl->setProperty(kEnterComoTab, true);
    aControl->installEventFilter(this);
}

void TViewTemplate::SetCampo(const QString& aCampo, const QVariant& aValor)
{
    if (data::DataSet* ds = DataSource.DataSet())
        ds->FieldByName(aCampo)->Value(aValor);
}

void TViewTemplate::acertarAcoes()
{
    // A search in browse mode can empty or fill the list; the record actions follow it so that
    // delete or print are never offered on nothing. In edit mode the mode switch owns them.
    if (!LayoutCadastroEdit->isEnabled())
        ChekButtonsAdditional();
}

void TViewTemplate::pesquisar()
{
    Search();
    acertarAcoes();
}

void TViewTemplate::btnExcluirClick()
{
    ChangeTab(TabLista, btnExcluir);
    Search();
    ChekButtonsAdditional();
}

bool TViewTemplate::executar(const std::function<void()>& aPasso)
{
    bool ok = false;
    core::TTervalisExceptions::Guard(this, [&] {
        aPasso();
        ok = true;
    });
    return ok;
}

bool TViewTemplate::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(aEvent);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && aWatched == ListView) {
            // The record page opens even with nothing to show: that is where "Novo" leads anyway.
            ChangeTab(TabCadastro, ListView);
            return true;
        }
        if (enter && aWatched->property(kEnterComoTab).toBool()) {
            if (auto* w = qobject_cast<QWidget*>(aWatched)) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &tab);
            }
            return true;
        }
        if (tecla->key() == Qt::Key_Escape && aWatched == RecBackgroud) {
            Fechar();
            return true;
        }
    } else if (aEvent->type() == QEvent::MouseButtonDblClick && aWatched == ListView->viewport()) {
        if (ChekRecord())
            ChangeTab(TabCadastro, ListView);
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

// --- the descendant contract, as most screens follow it

void TViewTemplate::ParametrosPesquisa()
{
    const QString texto = QStringLiteral("%") + edtPesquisa->text() + QStringLiteral("%");
    for (const QString& nome : std::as_const(FParametros))
        FEntidade->Params(nome, texto);
    if (FFiltroStatus)
        FEntidade->Params(QStringLiteral("STATUS"), FStatus);
}

void TViewTemplate::SetEntidade()
{
    if (!FGetter)
        return;
    FEntidade = FGetter(*FController->Model()->Entidade());
    FEntidade->DataSet(DataSource);
    abrirLista();
}

void TViewTemplate::Search()
{
    if (FEntidade)
        abrirLista();
}

void TViewTemplate::abrirLista()
{
    ListView->setUpdatesEnabled(false);
    const auto retomar = qScopeGuard([this] { ListView->setUpdatesEnabled(true); });
    ParametrosPesquisa();
    if (FEntidade->VerificaParams())
        FEntidade->OpenParams();
    else
        FEntidade->Open();
    FEntidade->SetConfig();
}

void TViewTemplate::Novo()
{
    if (!FEntidade)
        return;
    FEntidade->Insert();
    FFormulario->StatusNovo();
}

void TViewTemplate::Editar()
{
    if (FEntidade)
        FEntidade->Edit();
}

void TViewTemplate::Salvar()
{
    ValidarCadastro();
    if (!FEntidade)
        return;
    FFormulario->EscreverStatus(DataSource.DataSet());
    PreencherCampos();
    FEntidade->Post()->ApplyUpdates()->Refresh()->SetConfig();
}

void TViewTemplate::Cancelar()
{
    if (FEntidade)
        FEntidade->Cancel();
}

void TViewTemplate::Excluir()
{
    if (FEntidade)
        FEntidade->Delete();
}

} // namespace tervalis::views
