/*
 * Shows and edits the critical analyses recorded for one request. The screen subscribes to request
 * events, and each event replaces the stored request code, reruns the search filtered by that code
 * and rechecks the extra buttons. New rows receive the same code through PreencherCampos. Choosing
 * an analysis in the search fills both required fields. Going back sends the request screen's key,
 * so the master screen handles the return instead of this one closing itself.
 */
#include "views/solicitacoes/TViewSolicitacaoAnalise.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TViewSolicitacao.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"

#include <QLineEdit>
#include <QToolButton>

namespace tervalis::views {

TViewSolicitacaoAnalise::TViewSolicitacaoAnalise(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Análise Crítica"));
    Titulo(QStringLiteral("Solicitação - Análise Crítica"));
    Entidade(&model::IModelEntidadeFactory::SolicitacaoAnalise);
    Linhas({QStringLiteral("COD_ANALISE"), QStringLiteral("ANALISE_CRITICA")});
    Campos({
        TCampoCadastro::Pesquisa(QStringLiteral("Análise Crítica"), QStringLiteral("COD_ANALISE"),
                                 QStringLiteral("COD_ANALISE"), [this] { PesquisarAnalise(); })
            .Obrigatorio(QStringLiteral("Análise Crítica")),
        TCampoCadastro::Memo(QString(), QStringLiteral("ANALISE_CRITICA"))
            .Obrigatorio(QStringLiteral("Análise Crítica")),
    });
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    // Paired with the unregister in the destructor, so the subscriber list drops this screen when
    // it is destroyed.
    controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewSolicitacaoAnalise::~TViewSolicitacaoAnalise()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewSolicitacaoAnalise::onResult(const controllers::iEventSolicitacaoPtr& AEvent)
{
    // The request code comes only from events; until the first one arrives it stays 0, and
    // searches ask for request 0.
    FIDSolicitacao = AEvent->CodigoSolicitacao();
    Search();
    ChekButtonsAdditional();
}

void TViewSolicitacaoAnalise::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    // The base parameters are set first; CODIGO then narrows the list to the current request, and
    // nothing is added while no entity is set.
    if (Entidade())
        Entidade()->Params(QStringLiteral("CODIGO"), QVariant(FIDSolicitacao));
}

void TViewSolicitacaoAnalise::PesquisarAnalise()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Análise Crítica"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PAnalise, [this](iExecuteInterfacePtr aEscolha) {
            // The chosen item's Nome goes into COD_ANALISE and its Descricao into the memo, so one
            // pick fills both required fields.
            SetCampo(QStringLiteral("COD_ANALISE"), aEscolha->Nome());
            SetCampo(QStringLiteral("ANALISE_CRITICA"), aEscolha->Descricao());
        });
}

void TViewSolicitacaoAnalise::PreencherCampos()
{
    // Ties a new row to the last request received; COD_SOLICITACAO is not among the edited fields,
    // so the user never types it.
    SetCampo(QStringLiteral("COD_SOLICITACAO"), FIDSolicitacao);
}

void TViewSolicitacaoAnalise::VoltarForm()
{
    // Returns through the request screen's key rather than this screen's, handing control back to
    // the master.
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewSolicitacao::kChaveVoltar);
}

} // namespace tervalis::views
