/*
 * Lists and edits the collection points of one request and opens each point's parameters as a
 * detail page. A forms-by-events controller over this screen's master tabs creates that parameters
 * screen and is told the request, point and identifier of the current row. "Add Parâmetros" opens
 * those parameters directly, unless the point's ADD_PARAMETRO is "N". In that case it first runs
 * the regulation fill on a worker thread with a progress bar; on success it refreshes, finds the
 * point again and opens it. The screen registers under its own back key, and on destruction it
 * drops that key, the detail page and any running fill.
 */
#include "views/solicitacoes/TViewSolicitacaoPontoColeta.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TIconesSituacao.h"
#include "views/solicitacoes/TViewSolicitacao.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"
#include "views/template/TProgressoBarra.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <atomic>

namespace tervalis::views {

TViewSolicitacaoPontoColeta::TViewSolicitacaoPontoColeta(QWidget* aParent) : TViewTemplate(aParent)
{
    // Detail screens are created through this controller over the master tabs, and the destructor
    // and EventToBack remove them through it as well.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    // Lets the parameters screen return here; the destructor unregisters the key only if it still
    // points to this screen.
    controllers::TExecuteOnClose::Instance()->RegisterEventToBack(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Solicitação Ponto de Coleta"));
    Titulo(QStringLiteral("Solicitação - Ponto de Coleta"));
    Entidade(&model::IModelEntidadeFactory::SolicitacaoPontoColeta);
    Pesquisa({});
    Linhas({QStringLiteral("LOCAL_COLETA"), QStringLiteral("DESC_MATRIZ"), QStringLiteral("DESC_PORTARIA")});
    // 1: the regulation's parameters were added; 2: not yet.
    IconePorValor(QStringLiteral("ICONE"),
                  {{QStringLiteral("1"), IconeSituacao(true)}, {QStringLiteral("2"), IconeSituacao(false)}});
    Campos({
        TCampoCadastro::Pesquisa(QStringLiteral("Matriz"), QStringLiteral("COD_MATRIZ"),
                                 QStringLiteral("DESC_MATRIZ"), [this] { PesquisarMatriz(); })
            .Obrigatorio(QStringLiteral("Matriz")),
        TCampoCadastro::Edit(QStringLiteral("Local da Coleta"), QStringLiteral("LOCAL_COLETA"))
            .Obrigatorio(QStringLiteral("Local da Coleta")),
        TCampoCadastro::Pesquisa(QStringLiteral("Portaria"), QStringLiteral("COD_PORTARIA"),
                                 QStringLiteral("DESC_PORTARIA"), [this] { PesquisarPortaria(); })
            .Obrigatorio(QStringLiteral("Portaria")),
        TCampoCadastro::Edit(QStringLiteral("ID Frasco"), QStringLiteral("ID_FRASCO"))
            .Obrigatorio(QStringLiteral("ID Frasco")),
        TCampoCadastro::Edit(QStringLiteral("Valor Amostra"), QStringLiteral("VALOR_AMOSTRA"))
            .Obrigatorio(QStringLiteral("Valor Amostra")),
        TCampoCadastro::Edit(QStringLiteral("Coordenadas - Longitude"), QStringLiteral("COORD_LONG")),
        TCampoCadastro::Edit(QStringLiteral("Coordenadas - Latitude"), QStringLiteral("COORD_LAT")),
    });
    // Each string lays out one row of the form by field name.
    Disposicao({QStringLiteral("COD_MATRIZ:2 LOCAL_COLETA:2"),
                QStringLiteral("COD_PORTARIA:2 ID_FRASCO VALOR_AMOSTRA"),
                QStringLiteral("COORD_LONG:2 COORD_LAT:2")});
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    // The button shows and fires acAdicional1, and the action's text becomes "Add Parâmetros".
    btnAddParametros = solicitacao::BotaoAcao(acAdicional1, QStringLiteral("btnAddParametros"),
                                              QStringLiteral("Add Parâmetros"));
    NaBarra({btnAddParametros});
    // The bar goes in at index 1 of the main page's layout, but only when that layout is a
    // QVBoxLayout; otherwise it is created and not inserted.
    Progress = CriarBarraProgresso(Paginas().TabItemMain);
    if (auto* principal = qobject_cast<QVBoxLayout*>(Paginas().TabItemMain->layout()))
        principal->insertWidget(1, Progress);
    // FProgresso wraps the bar and is handed to the worker so the fill can report its progress.
    FProgresso = TProgressoBarra::New(Progress);
    FormCreate();
    controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewSolicitacaoPontoColeta::~TViewSolicitacaoPontoColeta()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
    // Detail pages are not in the main window's manager: they go with their master.
    FEvents->RemoveViewSolicitacaoParametros();
    // Another screen may hold the key (the first registered keeps it); only our own goes.
    if (controllers::TExecuteOnClose::Instance()->IsRegisterEvent(kChaveVoltar) == this)
        controllers::TExecuteOnClose::Instance()->UnRegisterEventToBack(kChaveVoltar);
    // Runs last and waits for a running fill, whose finishing callback captures this screen,
    // before the screen goes away.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

// Returns an empty string for no dataset, no current row, no such field or a null value, so every
// caller needs only one isEmpty test.
QString TViewSolicitacaoPontoColeta::campoAtual(const QString& ACampo) const
{
    data::DataSet* ds = const_cast<TViewSolicitacaoPontoColeta*>(this)->DataSource.DataSet();
    if (!ds || ds->IsEmpty())
        return {};
    const data::Field* f = ds->FindField(ACampo);
    return (!f || f->IsNull()) ? QString() : f->AsString();
}

void TViewSolicitacaoPontoColeta::onResult(const controllers::iEventSolicitacaoPtr& AEvent)
{
    // Only the request code is taken from the event; the point and identifier are read from the
    // current row when parameters are opened.
    FIDSolicitacao = AEvent->CodigoSolicitacao();
    Search();
    ChekButtonsAdditional();
}

void TViewSolicitacaoPontoColeta::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    if (Entidade())
        Entidade()->Params(QStringLiteral("Codigo"), QVariant(FIDSolicitacao));
}

void TViewSolicitacaoPontoColeta::Novo()
{
    TViewTemplate::Novo();
    // Focus moves to the location field after the base Novo runs; if that control is missing,
    // nothing happens.
    if (QWidget* local = Formulario().Controle(QStringLiteral("LOCAL_COLETA")))
        local->setFocus();
}

void TViewSolicitacaoPontoColeta::PreencherCampos()
{
    // Stamps new points with the last request received; the field is not edited on the form.
    SetCampo(QStringLiteral("COD_SOLICITACAO_ENSAIO"), FIDSolicitacao);
}

void TViewSolicitacaoPontoColeta::VoltarForm()
{
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewSolicitacao::kChaveVoltar);
}

// Reached through kChaveVoltar when the parameters screen goes back: the parameters page is
// removed and this screen returns to its main page.
void TViewSolicitacaoPontoColeta::EventToBack()
{
    FEvents->RemoveViewSolicitacaoParametros();
    MostrarPaginaPrincipal();
}

void TViewSolicitacaoPontoColeta::abrirParametros()
{
    // With no current point (empty dataset or null CODIGO) there is nothing to open.
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // The parameters screen is obtained before the event is sent, so its onResult receives these
    // codes and searches with them.
    FEvents->GetViewSolicitacaoParametros();
    FEvents->GetEvent()
        ->EventSolicitacao()
        ->CodigoSolicitacao(campoAtual(QStringLiteral("COD_SOLICITACAO_ENSAIO")).toInt())
        ->CodigoSolicitacaoPontoColeta(codigo.toInt())
        ->CodigoIdentificador(campoAtual(QStringLiteral("COD_IDENTIFICADOR")))
        ->NotifySolicitacao();
}

void TViewSolicitacaoPontoColeta::Adicional1()
{
    const QString ponto = campoAtual(QStringLiteral("CODIGO"));
    if (ponto.isEmpty())
        return;
    // After trimming, any value except "N" opens the parameters directly, including an empty or
    // null ADD_PARAMETRO; only "N" runs the fill.
    if (campoAtual(QStringLiteral("ADD_PARAMETRO")).trimmed() != u"N") {
        abrirParametros();
        return;
    }
    // Row values are read here on the UI thread and copied into the worker's lambda, so the worker
    // never reads the dataset.
    const auto fill = FController->Model()->Solicitacao()->AddParametrosPortaria();
    const QString solicitacao = campoAtual(QStringLiteral("COD_SOLICITACAO_ENSAIO"));
    const QString portaria = campoAtual(QStringLiteral("COD_PORTARIA"));
    const QString identificador = campoAtual(QStringLiteral("COD_IDENTIFICADOR"));
    // Shared by both lambdas: the worker sets it only after AddParametros returns, and the
    // finishing callback reads it.
    auto adicionou = std::make_shared<std::atomic_bool>(false);
    FControllerThread->Mesage(kMensagemFill)
        ->OnFinalyProc([this, adicionou, ponto] {
            // A failed fill has been reported by the runner; it is never announced as done.
            if (!*adicionou)
                return;
            core::THDMessageDlg::New()
                ->MsgTitle(kMensagemFill)
                ->MsgBody(QStringLiteral("Parâmetros adicionado com sucesso!"))
                ->MsgIcon(core::TMsgIcon::Like)
                ->MsgType(core::TMsgType::OK)
                ->DisplayMessage();
            // Search may move the cursor, so the point is located again by its code before
            // opening; if Locate fails, nothing opens.
            core::TTervalisExceptions::Guard(this, [this, ponto] {
                Search();
                if (data::DataSet* ds = DataSource.DataSet();
                    ds && ds->Locate(QStringLiteral("CODIGO"), ponto))
                    abrirParametros();
            });
        })
        ->Thread([fill, adicionou, solicitacao, ponto, portaria, identificador, progresso = FProgresso] {
            fill->IdSolicitacao(solicitacao)
                ->IdPontoColeta(ponto)
                ->IdPortaria(portaria)
                ->CodIdentificador(identificador)
                ->Progress(progresso)
                ->AddParametros();
            *adicionou = true;
        });
}

void TViewSolicitacaoPontoColeta::PesquisarMatriz()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Matriz"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PMatriz, [this](iExecuteInterfacePtr aEscolha) {
            // toInt turns a non-numeric code into 0.
            SetCampo(QStringLiteral("COD_MATRIZ"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("DESC_MATRIZ"), aEscolha->Nome());
        });
}

void TViewSolicitacaoPontoColeta::PesquisarPortaria()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Portaria"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PPortaria, [this](iExecuteInterfacePtr aEscolha) {
            SetCampo(QStringLiteral("COD_PORTARIA"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("DESC_PORTARIA"), aEscolha->Nome());
        });
}

} // namespace tervalis::views
