/*
 * Base screen for registry forms: a list page and a record page, a set of actions with mirrored
 * buttons, and one data entity. The constructor creates the actions, builds the pages, and places
 * a TFormCadastro inside the record frame. A descendant declares its screen (entity, search
 * parameters, list lines, fields, layout) before FormCreate. FormCreate then builds the controls,
 * obtains the entity, opens the list, and binds the form and the list view to the dataset. Every
 * user action goes through executar, which first stores pending typing and runs the step under
 * TTervalisExceptions::Guard. Edit mode is the enabled state of the record frame, which
 * SetStatusBTN flips together with the actions, so its calls must come in pairs.
 */
#include "views/template/TViewTemplate.h"

#include "core/THDMessageDlg.h"

#include "controllers/TController.h"
#include "controllers/TControllerThread.h"
#include "controllers/iControllerGerenciadorForm.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Field.h"
#include "data/FieldBinder.h"
#include "model/iModelFactory.h"
#include "views/template/TExportarLista.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

// Dynamic property marking a control whose Enter is turned into Tab by eventFilter.
const char* const kEnterComoTab = "enterComoTab";

// Walks up from the page's parent to the nearest QTabWidget. A QTabWidget page's direct parent is
// its internal stack, not the tab widget itself.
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
    // Order matters: the pages need the actions, the form needs LayoutCadastroEdit, and BotaoExtra
    // needs the list bar.
    criarAcoes();
    criarEstrutura();
    FFormulario = std::make_unique<TFormCadastro>(FUi.LayoutCadastroEdit);
    BotaoExtra(acExportar, QStringLiteral("btnExportar"), QStringLiteral("Exportar"));
}

TViewTemplate::~TViewTemplate() = default;

void TViewTemplate::criarAcoes()
{
    // Plain QObject owning every action, so they are deleted with the screen.
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    const auto acao = [this](const char* aNome, const QString& aTexto) {
        auto* a = new QAction(aTexto, ActionList);
        a->setObjectName(QString::fromLatin1(aNome));
        // Shortcuts fire only while focus is inside the widget the action was added to, here the
        // background frame.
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
    acExportar = acao("acExportar", QStringLiteral("Exportar"));
    // Save and cancel start disabled. SetStatusBTN flips them on entering edit mode.
    acSalvar->setEnabled(false);
    acCancelar->setEnabled(false);

    // Every page change passes through this action: ChangeTab stores the target page and then
    // triggers it.
    connect(acMudaAba, &QAction::triggered, this, [this] {
        if (QTabWidget* abas = abasDe(FAbaAlvo))
            abas->setCurrentWidget(FAbaAlvo);
    });
    connect(acNovo, &QAction::triggered, this, [this] {
        executar([this] {
            // The change flag is cleared before the new or edited record starts, so PodeFechar
            // only counts what was typed since.
            FAlterado = false;
            Novo();
            ChangeTab(FUi.TabCadastro, acNovo);
            SetStatusBTN(false);
        });
    });
    connect(acEditar, &QAction::triggered, this, [this] {
        executar([this] {
            FAlterado = false;
            Editar();
            SetStatusBTN(false);
        });
    });
    connect(acSalvar, &QAction::triggered, this, [this] {
        executar([this] {
            // Throws EAbortTervalis when the user refuses to save an invalid document; Guard then
            // stops the step before Salvar runs.
            confirmarParaSalvar();
            Salvar();
            // The list opens again after a save; it comes back on the record just saved.
            data::DataSet* ds = DataSource.DataSet();
            // The key is read before the list is reopened. RecNo > 0 means there is a current
            // record. Example: saving sequence 57 leads Locate to 57 after Search, and
            // sincronizarLista then selects its row.
            const QString chave = ds ? ds->SequenceField() : QString();
            const data::Field* campo =
                ds && ds->RecNo() > 0 && !chave.isEmpty() ? ds->FindField(chave) : nullptr;
            const QVariant salvo = campo ? campo->Value() : QVariant();
            SetStatusBTN(true);
            ChangeTab(FUi.TabLista, acSalvar);
            ChekButtonsAdditional();
            Search();
            if (data::DataSet* lista = DataSource.DataSet();
                lista && salvo.isValid() && lista->FindField(chave))
                lista->Locate(chave, salvo);
        });
    });
    // What was typed is dropped, not committed.
    connect(acCancelar, &QAction::triggered, this, [this] {
        // Passes false, so the typing is not committed before the entity cancels it.
        executar(
            [this] {
                Cancelar();
                ChangeTab(FUi.TabLista, acCancelar);
                SetStatusBTN(true);
                ChekButtonsAdditional();
                Search();
            },
            false);
    });
    // True only when Excluir returned without an exception.
    connect(acExcluir, &QAction::triggered, this, [this] { FExcluiu = executar([this] { Excluir(); }); });
    connect(acPesquisar, &QAction::triggered, this, [this] { executar([this] { pesquisar(); }); });
    // Not run through executar, so going back stores no pending typing.
    connect(acVoltar, &QAction::triggered, this, [this] { ChangeTab(FUi.TabLista, acVoltar); });
    connect(acVoltarForm, &QAction::triggered, this, [this] { executar([this] { VoltarForm(); }); });
    connect(acImprimir, &QAction::triggered, this, [this] { executar([this] { Imprimir(); }); });
    connect(acAdicional1, &QAction::triggered, this, [this] { executar([this] { Adicional1(); }); });
    connect(acAdicional2, &QAction::triggered, this, [this] { executar([this] { Adicional2(); }); });
    connect(acAdicional3, &QAction::triggered, this, [this] { executar([this] { Adicional3(); }); });
    connect(acExportar, &QAction::triggered, this, [this] { executar([this] { Exportar(); }); });
}

void TViewTemplate::criarEstrutura()
{
    FUi.Construir(this, {acNovo, acEditar, acSalvar, acExcluir, acCancelar, acPesquisar, acVoltar,
                         acVoltarForm, acImprimir, acAdicional1, acAdicional2, acAdicional3});
    FLinkListViewPadrao = FUi.LinkListViewPadrao;
    // The background frame is watched for Escape, the list for Enter, and the list's viewport for
    // double clicks.
    FUi.RecBackgroud->installEventFilter(this);
    FUi.ListView->installEventFilter(this);
    FUi.ListView->viewport()->installEventFilter(this);
    connect(FUi.edtPesquisa, &QLineEdit::returnPressed, this, [this] { executar([this] { pesquisar(); }); });
    connect(FUi.chkStatus, &QCheckBox::toggled, this, [this](bool aMarcado) {
        executar([=, this] {
            SetStatus(aMarcado);
            acertarAcoes();
        });
    });
    // btnExcluir was built with aDispara false. Its click triggers the action here and then
    // refreshes the list.
    connect(FUi.btnExcluir, &QPushButton::clicked, this, [this] {
        // The screen's delete runs first; the list is brought up to date only when it got through.
        FExcluiu = false;
        acExcluir->trigger();
        if (FExcluiu)
            executar([this] { btnExcluirClick(); });
    });
}

// --- declarations

void TViewTemplate::Tela(const QString& aChave)
{
    // An unregistered key throws. The entity getter is set only when the registry entry has an
    // entity, while the report name is always taken from it.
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
    // The action's text changes too, so every button showing it follows.
    aAcao->setText(aTexto);
    QHBoxLayout* barra = aBarra == TBarra::Cadastro ? FUi.BarraCadastro : FUi.BarraLista;
    // Parented to the bar's frame. For acExcluir the button only mirrors the action, and its click
    // stays unconnected.
    auto* botao = TTemplatePaginas::Botao(aNome, aAcao, barra->parentWidget(), aEstilo, aAcao != acExcluir);
    NaBarra({botao}, aBarra);
    return botao;
}

QWidget* TViewTemplate::Fundo() const
{
    return FUi.RecBackgroud;
}

QTabWidget* TViewTemplate::AbasMestre() const
{
    return FUi.TabControlMain;
}

void TViewTemplate::MostrarPaginaPrincipal()
{
    FUi.TabControlMain->setCurrentWidget(FUi.TabItemMain);
}

QString TViewTemplate::TextoPesquisa() const
{
    return FUi.edtPesquisa->text();
}

void TViewTemplate::SemPesquisa()
{
    FUi.edtPesquisa->hide();
    FUi.btnPesquisar->hide();
}

void TViewTemplate::SemImpressao()
{
    FUi.btnImprimir->hide();
    acImprimir->setVisible(false);
}

void TViewTemplate::SemNavegacao()
{
    // Hides the whole list bar, including the search box and any buttons inserted into it.
    if (auto* barra = FUi.BarraLista->parentWidget())
        barra->hide();
    acNovo->setVisible(false);
    acExcluir->setVisible(false);
    acImprimir->setVisible(false);
}

void TViewTemplate::ValidarCadastro()
{
    core::TValidFilds::New()->CheckFilds(FUi.LayoutCadastroEdit);
}

QCheckBox* TViewTemplate::CheckBoxStatus() const
{
    return FFormulario->Status();
}

QString TViewTemplate::StatusEdit() const
{
    const QCheckBox* box = CheckBoxStatus();
    // "1" when there is no status box or it is ticked, "0" only when a box exists and is unticked.
    return box && !box->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void TViewTemplate::Imprimir()
{
    // Without a report name, printing does nothing.
    if (!FRelatorio.isEmpty())
        FController->Relatorios()->Relatorio(FRelatorio)->ShowReport(this);
}

void TViewTemplate::Exportar()
{
    data::DataSet* ds = DataSource.DataSet();
    ExportarLista(Fundo(), windowTitle(), ds,
                  ColunasDaLista(FLinkListViewPadrao->Linhas(), FFormulario.get(), ds), FControllerThread);
}

void TViewTemplate::Titulo(const QString& aTitulo)
{
    FUi.lblTitulo->setText(aTitulo);
}

void TViewTemplate::Entidade(TEntidadeGetter aGetter)
{
    FGetter = std::move(aGetter);
}

void TViewTemplate::Pesquisa(const QStringList& aParametros, bool aFiltroStatus)
{
    FParametros = aParametros;
    FFiltroStatus = aFiltroStatus;
    FUi.LayoutFiltro->setVisible(aFiltroStatus);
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

bool TViewTemplate::EmEdicao() const
{
    return FUi.LayoutCadastroEdit->isEnabled();
}

QDate TViewTemplate::DataInicial() const
{
    return FUi.DataInicial->date();
}

QDate TViewTemplate::DataFinal() const
{
    return FUi.DataFinal->date();
}

void TViewTemplate::Periodo(const QDate& aInicio, const QDate& aFim)
{
    FUi.DataInicial->setDate(aInicio);
    FUi.DataFinal->setDate(aFim);
}

void TViewTemplate::PesquisarAoMudarPeriodo()
{
    // Each date edit refreshes the list on every change, so setting both dates through Periodo
    // searches twice.
    for (QDateEdit* d : {FUi.DataInicial, FUi.DataFinal})
        connect(d, &QDateEdit::dateChanged, this,
                [this] { core::TTervalisExceptions::Guard(this, [this] { Search(); }); });
}

QProgressBar* TViewTemplate::BarraProgresso(const QString& aNome)
{
    // Appended at the bottom of the list page's layout, below the list, and hidden until shown.
    auto* barra = new QProgressBar(FUi.TabLista);
    barra->setObjectName(aNome);
    barra->setTextVisible(true);
    barra->hide();
    if (QLayout* l = FUi.TabLista->layout())
        l->addWidget(barra);
    return barra;
}

QPushButton* TViewTemplate::BotaoVoltarForm()
{
    return BotaoExtra(acVoltarForm, QStringLiteral("BtnVoltarForm"), QStringLiteral("Voltar"),
                      TBarra::ListaInicio);
}

void TViewTemplate::NaBarra(const QList<QWidget*>& aControles, TBarra aBarra)
{
    // Places the widgets before the last two items of the forms' bar. In a bar holding only
    // [Exportar, stretch] the first one goes to index 0, the next to 1, and so on.
    if (aBarra == TBarra::Impressao) {
        QHBoxLayout* barra = barraImpressao();
        // Before "Exportar" and the stretch that end the bar.
        int pos = barra->count() - 2;
        for (QWidget* w : aControles)
            barra->insertWidget(pos++, w);
        return;
    }
    QHBoxLayout* barra = aBarra == TBarra::Cadastro ? FUi.BarraCadastro : FUi.BarraLista;
    // ListaInicio inserts at the start of the list bar. Cadastro inserts before the Editar button
    // and Lista before the Imprimir button, keeping the given order. Example: with Imprimir at
    // index 4 of [search, button, filter, stretch, Imprimir, …], widgets take 4, 5, and so on.
    int pos = aBarra == TBarra::ListaInicio
                  ? 0
                  : barra->indexOf(aBarra == TBarra::Cadastro ? static_cast<QWidget*>(FUi.btnEditar)
                                                              : static_cast<QWidget*>(FUi.btnImprimir));
    for (QWidget* w : aControles)
        barra->insertWidget(pos++, w);
}

// The forms' bar under the search bar, made on first use: in the search bar many forms make the
// screen wider than a laptop's monitor. It ends with the list's "Exportar" and a stretch.
QHBoxLayout* TViewTemplate::barraImpressao()
{
    // The bar is made once and reused afterwards.
    if (FBarraImpressao)
        return FBarraImpressao;
    auto* quadro = new QFrame(FUi.TabLista);
    quadro->setObjectName(QStringLiteral("BarraImpressao"));
    FBarraImpressao = new QHBoxLayout(quadro);
    FBarraImpressao->setContentsMargins(12, 6, 12, 6);
    FBarraImpressao->setSpacing(6);
    // The Exportar button is looked up among the list bar frame's direct children. Adding it here
    // reparents it, which moves it out of the search bar.
    FBarraImpressao->addWidget(FUi.BarraLista->parentWidget()->findChild<QAbstractButton*>(
        QStringLiteral("btnExportar"), Qt::FindDirectChildrenOnly));
    FBarraImpressao->addStretch(1);
    // Placed directly under the search bar's frame.
    if (auto* lista = qobject_cast<QVBoxLayout*>(FUi.TabLista->layout()))
        lista->insertWidget(lista->indexOf(FUi.BarraLista->parentWidget()) + 1, quadro);
    return FBarraImpressao;
}

void TViewTemplate::FiltroData(const QStringList& aItens)
{
    // Replaces any earlier items.
    FUi.cbFiltro->clear();
    FUi.cbFiltro->addItems(aItens);
    // Without items the filter is the period alone: the situation box and its label go.
    FUi.cbFiltro->setVisible(!aItens.isEmpty());
    // The label is found by its exact caption, so changing that text in TTemplatePaginas would
    // leave it visible.
    for (QLabel* l : FUi.lyFiltroData->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == u"Situação")
            l->setVisible(!aItens.isEmpty());
    // The date row is shown even without items.
    FUi.lyFiltroData->show();
}

// --- creation

void TViewTemplate::FormCreate()
{
    // Runs only once per screen.
    if (FCriado)
        return;
    FCriado = true;
    FStatus = QStringLiteral("1");
    FUi.TabControl->setCurrentWidget(FUi.TabLista);
    FUi.TabControl->tabBar()->hide();
    FController = controllers::TController::New();
    FControllerThread = controllers::TControllerThread::New();
    // SetKeyDown is the Enter-as-Tab hook applied to controls that ask for it.
    FFormulario->Construir([this](QWidget* aControle) { SetKeyDown(aControle); });
    SetEntidade();
    // Without an entity there is no dataset, so binding and the list model are skipped.
    if (data::DataSet* ds = DataSource.DataSet()) {
        FFormulario->Vincular(ds);
        FUi.ListView->setModel(DataSource.Model());
        // List to dataset: row r becomes RecNo r+1. It runs only in Browse, so selecting a row
        // never moves a record being edited. The inequality check keeps it from feeding back
        // through sincronizarLista.
        connect(FUi.ListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& aAtual) {
                    data::DataSet* d = DataSource.DataSet();
                    if (d && aAtual.isValid() && d->state() == data::DataSet::State::Browse &&
                        d->RecNo() != aAtual.row() + 1)
                        d->RecNo(aAtual.row() + 1);
                });
        // Dataset to list: cursor moves and model resets reselect the matching row.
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
    if (!ds || !FUi.ListView->model())
        return;
    // RecNo is 1-based. A value of 0 or past the last row leaves the selection unchanged.
    const int linha = ds->RecNo() - 1;
    if (linha < 0 || linha >= FUi.ListView->model()->rowCount())
        return;
    const QModelIndex alvo = FUi.ListView->model()->index(linha, 0);
    if (FUi.ListView->currentIndex() != alvo)
        FUi.ListView->setCurrentIndex(alvo);
}

// --- operations

void TViewTemplate::ChangeTab(QWidget* aTabItem, QObject* Sender)
{
    // The target is stored for acMudaAba's handler.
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
    for (QAction* a : {acImprimir, acExcluir, acAdicional1, acAdicional2, acAdicional3, acExportar})
        a->setEnabled(temRegistro);
}

void TViewTemplate::SetStatus(bool aStatus)
{
    FUi.chkStatus->setText(aStatus ? kStatusAtivo : kStatusDesativado);
    FStatus = aStatus ? QStringLiteral("1") : QStringLiteral("0");
    Search();
}

void TViewTemplate::SetStatusBTN(bool aStatus)
{
    // Toggles instead of setting, so each call must be matched by one with the opposite state.
    // Only edit and delete are set directly from aStatus. Example: from browse,
    // SetStatusBTN(false) enables the page, save and cancel, and disables new, back and edit.
    FUi.LayoutCadastroEdit->setEnabled(!FUi.LayoutCadastroEdit->isEnabled());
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
    // The control is marked and then filtered, so eventFilter can recognise it.
    aControl->setProperty(kEnterComoTab, true);
    aControl->installEventFilter(this);
}

void TViewTemplate::SetCampo(const QString& aCampo, const QVariant& aValor)
{
    if (data::DataSet* ds = DataSource.DataSet()) {
        // Marks the record changed, so closing the screen asks before discarding.
        ds->FieldByName(aCampo)->Value(aValor);
        FAlterado = true;
    }
}

bool TViewTemplate::PodeFechar()
{
    // The detail screens open in this screen's further pages close with it: each asks as well.
    for (int i = 0; i < FUi.TabControlMain->count(); ++i) {
        QWidget* pagina = FUi.TabControlMain->widget(i);
        auto* detalhe = qobject_cast<controllers::TFormAba*>(
            controllers::iControllerGerenciadorForm::FormDaPagina(pagina));
        if (detalhe && detalhe != this && !detalhe->PodeFechar()) {
            FUi.TabControlMain->setCurrentWidget(pagina);
            return false;
        }
    }
    const data::FieldBinder* binder = FFormulario->Binder();
    // Closes without asking when not editing or nothing has changed, either through SetCampo or in
    // the bound controls.
    if (!EmEdicao() || !(FAlterado || (binder && binder->Alterado())))
        return true;
    const bool descartar =
        core::THDMessageDlg::New()
            ->MsgTitle(windowTitle())
            ->MsgQuestion(QStringLiteral("Descartar as alterações?"))
            ->MsgBody(QStringLiteral("O que foi digitado neste registro ainda não foi salvo e será perdido."))
            ->MsgIcon(core::TMsgIcon::Question)
            ->MsgType(core::TMsgType::Question)
            ->DisplayQuestion();
    // On discard, the entity's edit is cancelled under Guard before closing.
    if (descartar && FEntidade)
        core::TTervalisExceptions::Guard(this, [this] { FEntidade->Cancel(); });
    return descartar;
}

void TViewTemplate::confirmarDigitacao()
{
    if (data::FieldBinder* binder = FFormulario->Binder())
        binder->Commit();
}

void TViewTemplate::confirmarParaSalvar()
{
    // Text that cannot be stored refuses the save, naming the field.
    if (data::FieldBinder* binder = FFormulario->Binder())
        binder->Flush();
    QString motivo;
    // Only the first invalid CPF/CNPJ control is asked about. Declining returns focus to it and
    // aborts.
    if (QWidget* documento = FFormulario->DocumentoInvalido(&motivo)) {
        const bool salvar = core::THDMessageDlg::New()
                                ->MsgTitle(windowTitle())
                                ->MsgQuestion(motivo)
                                ->MsgBody(QStringLiteral("Deseja salvar assim mesmo?"))
                                ->MsgIcon(core::TMsgIcon::Question)
                                ->MsgType(core::TMsgType::Question)
                                ->DisplayQuestion();
        if (!salvar) {
            documento->setFocus();
            throw core::EAbortTervalis();
        }
    }
}

void TViewTemplate::acertarAcoes()
{
    // A search in browse mode can empty or fill the list; the record actions follow it so that
    // delete or print are never offered on nothing. In edit mode the mode switch owns them.
    if (!FUi.LayoutCadastroEdit->isEnabled())
        ChekButtonsAdditional();
}

void TViewTemplate::pesquisar()
{
    // Also after a failed or cancelled search: an emptied list offers nothing to delete or print.
    const auto acertar = qScopeGuard([this] { acertarAcoes(); });
    Search();
}

void TViewTemplate::btnExcluirClick()
{
    ChangeTab(FUi.TabLista, FUi.btnExcluir);
    Search();
    ChekButtonsAdditional();
}

// Returns true only when the step ran to its end without an exception.
bool TViewTemplate::executar(const std::function<void()>& aPasso, bool aConfirmar)
{
    bool ok = false;
    core::TTervalisExceptions::Guard(this, [&] {
        // Whatever triggered the action (a click, a key, a menu), the box the user is still in
        // has its text stored first, as leaving it would.
        if (aConfirmar)
            confirmarDigitacao();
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
        // Enter on the list always opens the record page, and the event is consumed.
        if (enter && aWatched == FUi.ListView) {
            // The record page opens even with nothing to show: that is where "Novo" leads anyway.
            ChangeTab(FUi.TabCadastro, FUi.ListView);
            return true;
        }
        if (enter && aWatched->property(kEnterComoTab).toBool()) {
            if (auto* w = qobject_cast<QWidget*>(aWatched)) {
                // Sends a synthetic Tab to the same control so focus moves on; the Enter itself is
                // swallowed.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &tab);
            }
            return true;
        }
        // Escape reaching the background frame closes the screen.
        if (tecla->key() == Qt::Key_Escape && aWatched == FUi.RecBackgroud) {
            Fechar();
            return true;
        }
    } else if (aEvent->type() == QEvent::MouseButtonDblClick && aWatched == FUi.ListView->viewport()) {
        // A double click opens the record page only when the list has records, but it is swallowed
        // either way.
        if (ChekRecord())
            ChangeTab(FUi.TabCadastro, FUi.ListView);
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

// --- the descendant contract, as most screens follow it

void TViewTemplate::ParametrosPesquisa()
{
    // Wraps the search text for a LIKE match: "abc" becomes "%abc%". Each name in FParametros gets
    // the same value, and STATUS gets "1" or "0" when the status filter is on.
    const QString texto = QStringLiteral("%") + FUi.edtPesquisa->text() + QStringLiteral("%");
    for (const QString& nome : std::as_const(FParametros))
        FEntidade->Params(nome, texto);
    if (FFiltroStatus)
        FEntidade->Params(QStringLiteral("STATUS"), FStatus);
}

void TViewTemplate::SetEntidade()
{
    if (!FGetter)
        return;
    // Builds the entity from the controller's factory, attaches it to the data source, and opens
    // the list at once.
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
    // The list stops repainting while the query reopens. The scope guard restores updates even
    // when opening throws.
    FUi.ListView->setUpdatesEnabled(false);
    const auto retomar = qScopeGuard([this] { FUi.ListView->setUpdatesEnabled(true); });
    ParametrosPesquisa();
    // VerificaParams decides between the parameterised open and the plain open.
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
    // A list whose search was cancelled or failed is closed: it is opened again to add to it.
    if (data::DataSet* ds = FEntidade->DataSet(); ds && !ds->Active())
        abrirLista();
    FEntidade->Insert();
    // Ticks the status box for the new record.
    FFormulario->StatusNovo();
}

void TViewTemplate::Editar()
{
    if (FEntidade)
        FEntidade->Edit();
}

void TViewTemplate::Salvar()
{
    // Runs before the entity check, so the required fields are checked even without an entity.
    ValidarCadastro();
    if (!FEntidade)
        return;
    // The status box is written first, then the descendant fills its own fields, and only then is
    // the record posted, applied and refreshed.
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
    if (!FEntidade)
        return;
    // Declining returns normally without deleting.
    const bool confirmed =
        core::THDMessageDlg::New()
            ->MsgTitle(QStringLiteral("Banco de dados"))
            ->MsgQuestion(QStringLiteral("Deseja realmente excluir este registro?"))
            ->MsgBody(
                QStringLiteral("Caso confirme, o registro será excluído permanentemente do banco de dados."))
            ->MsgIcon(core::TMsgIcon::Question)
            ->MsgType(core::TMsgType::Question)
            ->DisplayQuestion();
    if (confirmed)
        FEntidade->Delete();
}

} // namespace tervalis::views
