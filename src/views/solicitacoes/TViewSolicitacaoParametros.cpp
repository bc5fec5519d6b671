/*
 * Edits the parameters of one collection point of a request. Each request event carries three
 * keys: request, collection point and identifier. onResult stores all three and refreshes, and the
 * search filters by the point code alone. Salvar writes the three keys into the row, validates it,
 * then posts and applies it. Choosing a parameter fills its code, name and unit. Going back sends
 * the collection-point screen's key, so that screen, not the request screen, takes over.
 */
#include "views/solicitacoes/TViewSolicitacaoParametros.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "core/TValidFilds.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"
#include "views/solicitacoes/TViewSolicitacaoPontoColeta.h"

#include <QLineEdit>
#include <QToolButton>

namespace tervalis::views {

TViewSolicitacaoParametros::TViewSolicitacaoParametros(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Solicitação - Parâmetros"));
    Titulo(QStringLiteral("Solicitação - Parâmetros"));
    Entidade(&model::IModelEntidadeFactory::SolicitacaoParametros);
    Linhas({QStringLiteral("PARAMETRO"), QStringLiteral("METODOLOGIA"), QStringLiteral("UNIDADE")});
    Campos({TCampoCadastro::Pesquisa(QStringLiteral("Parâmetro"), QStringLiteral("COD_PARAMETRO"),
                                     QStringLiteral("PARAMETRO"), [this] { PesquisarParametro(); })
                .Obrigatorio(QStringLiteral("Parâmetro"))});
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewSolicitacaoParametros::~TViewSolicitacaoParametros()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewSolicitacaoParametros::onResult(const controllers::iEventSolicitacaoPtr& AEvent)
{
    // The three keys are replaced together on each event, so a save always carries the point and
    // identifier of the last notification.
    FIDSolicitacao = AEvent->CodigoSolicitacao();
    FIDPontoColeta = AEvent->CodigoSolicitacaoPontoColeta();
    FCodIdentificador = AEvent->CodigoIdentificador();
    Search();
    ChekButtonsAdditional();
}

void TViewSolicitacaoParametros::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    if (Entidade())
        Entidade()->Params(QStringLiteral("codigo"), QVariant(FIDPontoColeta));
}

void TViewSolicitacaoParametros::Salvar()
{
    // The keys are written first so the row already holds them when ValidarCadastro runs and when
    // it is posted.
    SetCampo(QStringLiteral("COD_IDENTIFICADOR"), FCodIdentificador);
    SetCampo(QStringLiteral("COD_SOLICITACAO_PONTO_COLETA"), FIDPontoColeta);
    SetCampo(QStringLiteral("COD_SOLICITACAO_ENSAIO"), FIDSolicitacao);
    ValidarCadastro();
    // The row is posted, then updates are applied and SetConfig runs, all in one chain.
    Entidade()->Post()->ApplyUpdates()->SetConfig();
}

void TViewSolicitacaoParametros::PesquisarParametro()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Parâmetros"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PParametro, [this](iExecuteInterfacePtr aEscolha) {
            // Codigo is converted with toInt, which yields 0 for non-numeric text; Descricao
            // supplies the unit shown in the UNIDADE column.
            SetCampo(QStringLiteral("COD_PARAMETRO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("PARAMETRO"), aEscolha->Nome());
            SetCampo(QStringLiteral("UNIDADE"), aEscolha->Descricao());
        });
}

void TViewSolicitacaoParametros::VoltarForm()
{
    // The collection-point screen listens on this key; its EventToBack removes this parameters
    // page and shows its own main page.
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewSolicitacaoPontoColeta::kChaveVoltar);
}

} // namespace tervalis::views
