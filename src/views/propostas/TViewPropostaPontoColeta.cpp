/*
 * Runs the collection points of one proposal as a detail of the proposal screen, filtered by the
 * proposal code of the last proposal event. The screen is itself the master of the parameters
 * screen, which opens on its own tabs. The Add Parâmetros button opens that screen for the current
 * point; when the point's ADD_PARAMETRO is N, it first fills the point's parameters from its
 * regulation on a background runner guarded by FEmTarefa. The screen subscribes to events and
 * claims its return key when built, and drops both in the destructor. Finishing an edit of the
 * unit price copies it into the total.
 */
#include "views/propostas/TViewPropostaPontoColeta.h"

#include "controllers/events/TControllerEventForms.h"
#include "controllers/events/TEventForms.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/proposals/iModelUtilsProposta.h"
#include "views/main/TViewIcons.h"
#include "views/propostas/TViewPropostaComercial.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/template/TProgressoBarra.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>

namespace tervalis::views {

using propostas::CampoAtual;

TViewPropostaPontoColeta::TViewPropostaPontoColeta(QWidget* aParent) : TViewTemplate(aParent)
{
    // Built on this screen's master tabs; the parameters screen is opened and removed through it.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    propostas::AssumirVoltar(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Proposta Comercial - Ponto Coleta"));
    Titulo(QStringLiteral("Proposta Comercial - Ponto de Coleta"));
    Entidade(&model::IModelEntidadeFactory::PropostaPontoColeta);
    Linhas({QStringLiteral("LOCAL_COLETA"), QStringLiteral("Matriz"), QStringLiteral("ID_FRASCO")});
    // Rows whose ICONE is "1" get a green leaf icon, and rows whose ICONE is "2" get an amber
    // alert.
    IconePorValor(
        QStringLiteral("ICONE"),
        {{QStringLiteral("1"), TViewIcons::Icon(QStringLiteral("leaf"), QColor(0x16, 0xa3, 0x4a))},
         {QStringLiteral("2"), TViewIcons::Icon(QStringLiteral("alert"), QColor(0xd9, 0x77, 0x06))}});
    // Every field of this form goes through this helper, so all six are required, each with its
    // label as the hint.
    auto obrigatorio = [](TCampoCadastro aCampo, const char* aHint) {
        return aCampo.Obrigatorio(QString::fromUtf8(aHint));
    };
    Campos({
        obrigatorio(TCampoCadastro::Pesquisa(QStringLiteral("Matriz"), QStringLiteral("COD_MATRIZ"),
                                             QStringLiteral("Matriz"), [this] { PesquisarMatriz(); }),
                    "Matriz"),
        obrigatorio(TCampoCadastro::Edit(QStringLiteral("Local da Coleta"), QStringLiteral("LOCAL_COLETA")),
                    "Local da Coleta"),
        obrigatorio(TCampoCadastro::Pesquisa(QStringLiteral("Portaria"), QStringLiteral("COD_PORTARIA"),
                                             QStringLiteral("Portaria"), [this] { PesquisarPortaria(); }),
                    "Portaria"),
        obrigatorio(TCampoCadastro::Edit(QStringLiteral("ID Frasco"), QStringLiteral("ID_FRASCO")),
                    "ID Frasco"),
        obrigatorio(TCampoCadastro::Edit(QStringLiteral("Valor Unit"), QStringLiteral("VLR_UNITARIO")),
                    "Valor Unit"),
        obrigatorio(TCampoCadastro::Edit(QStringLiteral("Valor Total"), QStringLiteral("VLR_TOTAL")),
                    "Valor Total"),
    });
    Disposicao({QStringLiteral("COD_MATRIZ:2 LOCAL_COLETA:2"), QStringLiteral("COD_PORTARIA:2 ID_FRASCO:2"),
                QStringLiteral("VLR_UNITARIO:2 VLR_TOTAL:2")});
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    btnAddParametros = propostas::BotaoAcao(acAdicional1, QStringLiteral("btnAddParametros"),
                                            QStringLiteral("Add Parâmetros"));
    NaBarra({btnAddParametros});
    Progress = BarraProgresso(QStringLiteral("Progress"));
    FormCreate();

    // Connected after the binding, so the unit price is already in the record when it is copied.
    if (auto* unitario = qobject_cast<QLineEdit*>(Formulario().Controle(QStringLiteral("VLR_UNITARIO"))))
        connect(unitario, &QLineEdit::editingFinished, this, [this] {
            // The copy runs only while the record is in Edit or Insert; with no entity or data
            // set, nothing happens. Example: a unit price of 35 typed on a new point makes the
            // total 35.
            data::DataSet* ds = Entidade() ? Entidade()->DataSet() : nullptr;
            if (!ds ||
                (ds->state() != data::DataSet::State::Edit && ds->state() != data::DataSet::State::Insert))
                return;
            SetCampo(QStringLiteral("VLR_TOTAL"), ds->FieldByName(QStringLiteral("VLR_UNITARIO"))->Value());
        });
    if (!controllers::TEventSubscribers::Default().IsRegisteredForEvents(this))
        controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewPropostaPontoColeta::~TViewPropostaPontoColeta()
{
    // Leaves events and gives up the return key before waiting on any running fill.
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
    propostas::LiberarVoltar(kChaveVoltar, this);
    if (FControllerThread)
        FControllerThread->WaitFor();
    // The parameters screen is not a child of this one: closed with it.
    FEvents->RemoveViewPropostaParametros();
}

void TViewPropostaPontoColeta::onResult(const controllers::iEventPropostaPtr& AEvent)
{
    // Only the proposal code is kept; the point and identifier come from the current row when the
    // parameters screen opens.
    FIDProposta = QString::number(AEvent->CodigoProposta());
    Search();
    ChekButtonsAdditional();
}

void TViewPropostaPontoColeta::EventToBack()
{
    MostrarPaginaPrincipal();
    FEvents->RemoveViewPropostaParametros();
}

void TViewPropostaPontoColeta::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    // codigo narrows the list to the last event's proposal; before any event it is 0.
    if (Entidade())
        Entidade()->Params(QStringLiteral("codigo"), QVariant(FIDProposta.toInt()));
}

void TViewPropostaPontoColeta::PesquisarMatriz()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Matriz"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PMatriz, [this](iExecuteInterfacePtr aEscolha) {
            // A code that is not a number is written as 0.
            SetCampo(QStringLiteral("COD_MATRIZ"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("Matriz"), aEscolha->Nome());
        });
}

void TViewPropostaPontoColeta::PesquisarPortaria()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Portaria"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PPortaria, [this](iExecuteInterfacePtr aEscolha) {
            // A code that is not a number is written as 0.
            SetCampo(QStringLiteral("COD_PORTARIA"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("Portaria"), aEscolha->Nome());
        });
}

void TViewPropostaPontoColeta::Novo()
{
    TViewTemplate::Novo();
    // The template shows the record page after this hook; the focus follows once it is shown.
    if (QWidget* local = Formulario().Controle(QStringLiteral("LOCAL_COLETA")))
        QMetaObject::invokeMethod(
            local, [local] { local->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TViewPropostaPontoColeta::PreencherCampos()
{
    // Before any event, a new point gets proposal 0.
    SetCampo(QStringLiteral("COD_PROPOSTA_COMERCIAL"), FIDProposta.toInt());
}

void TViewPropostaPontoColeta::VoltarForm()
{
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewPropostaComercial::kChaveVoltar);
}

void TViewPropostaPontoColeta::abrirParametros(const TPonto& aPonto)
{
    // Taken again before each opening, so the parameters screen's Voltar returns here. The screen
    // is created before the event, so it is already subscribed when the point's three values are
    // notified.
    propostas::AssumirVoltar(kChaveVoltar, this);
    FEvents->GetViewPropostaParametros();
    FEvents->GetEvent()
        ->EventProposta()
        ->CodigoProposta(aPonto.Proposta)
        ->CodigoPropostaPontoColeta(aPonto.Codigo)
        ->CodigoIdentificador(aPonto.Identificador)
        ->NotifyProposta();
}

void TViewPropostaPontoColeta::Adicional1()
{
    // One task at a time: the operation object is shared, and a second click must not start it again.
    if (FEmTarefa)
        return;
    // With no point code, there is nothing to fill or open.
    if (CampoAtual(this, QStringLiteral("CODIGO")).isEmpty())
        return;
    // Read on the UI thread into a plain struct, so the worker and the finish callback use copies
    // rather than the screen's current row.
    TPonto ponto;
    ponto.Proposta = CampoAtual(this, QStringLiteral("COD_PROPOSTA_COMERCIAL")).toInt();
    ponto.Codigo = CampoAtual(this, QStringLiteral("CODIGO")).toInt();
    ponto.Portaria = CampoAtual(this, QStringLiteral("COD_PORTARIA")).toInt();
    ponto.Identificador = CampoAtual(this, QStringLiteral("COD_IDENTIFICADOR"));
    // Any mark other than N, an empty one included, opens the list at once; only N runs the fill
    // first.
    if (CampoAtual(this, QStringLiteral("ADD_PARAMETRO")) != u"N") {
        abrirParametros(ponto);
        return;
    }
    // Made here, on the UI thread; only the fill itself runs on the worker. The fill re-checks the
    // point's mark in the database, so a stale list never adds the parameters twice.
    model::iModelUtilsPropostaAddParametrosPortaria::Ptr preencher =
        FController->Model()->Proposta()->addParametrosPortaria();
    model::iProgresso::Ptr progresso = TProgressoBarra::New(Progress);
    // terminou records that the worker reached its end, and preencheu holds the fill's own
    // Preencheu result. The worker writes both, and the finish callback reads them.
    auto terminou = std::make_shared<std::atomic_bool>(false);
    auto preencheu = std::make_shared<std::atomic_bool>(false);
    // Only the finish callback clears this.
    FEmTarefa = true;
    FControllerThread->Mesage(kMensagemPreencher)
        ->OnFinalyProc([this, terminou, preencheu, ponto] {
            FEmTarefa = false;
            // A failed fill is reported by the runner: no success, and the point stays as it was.
            if (!*terminou)
                return;
            // A fill that ran but reports Preencheu as false shows no success message, yet the new
            // list and the parameters screen still follow.
            if (*preencheu)
                propostas::MensagemSucesso(kMensagemPreencher, QString(),
                                           QStringLiteral("Parâmetros adicionado com sucesso!"));
            // The search and the opening run inside TTervalisExceptions::Guard, and a record being
            // typed is not replaced by a new list.
            core::TTervalisExceptions::Guard(this, [this, ponto] {
                if (!EmEdicao())
                    Search();
                // Opened with the values read before the fill started.
                abrirParametros(ponto);
            });
        })
        ->Thread([preencher, progresso, ponto, terminou, preencheu] {
            // The point's ids, regulation and identifier go to the fill; if addParametrosPortaria
            // throws, neither flag is set.
            preencher->IDProposta(ponto.Proposta)
                ->IDPontoColeta(ponto.Codigo)
                ->IDPesquisaPortaria(ponto.Portaria)
                ->CodIdentificador(ponto.Identificador)
                ->Progress(progresso)
                ->addParametrosPortaria();
            *preencheu = preencher->Preencheu();
            *terminou = true;
        });
}

} // namespace tervalis::views
