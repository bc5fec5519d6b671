/*
 * Lists the considerations of one proposal as a detail screen, with no search box and no print. It
 * subscribes to proposal events; each event stores the proposal code, reruns the search filtered
 * by it and refreshes the extra buttons. A new record gets that code in COD_PROPOSTA, a
 * consideration is picked from a search, and Voltar notifies the proposal screen's return key. The
 * subscription ends in the destructor.
 */
#include "views/propostas/TViewPropostaConsideracao.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TEventForms.h"
#include "views/propostas/TViewPropostaComercial.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

TViewPropostaConsideracao::TViewPropostaConsideracao(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Considerações"));
    Titulo(QStringLiteral("Proposta Comercial - Considerações"));
    Entidade(&model::IModelEntidadeFactory::PropostaConsideracao);
    Linhas({QStringLiteral("CONSIDERACAO"), QStringLiteral("COD_CONSIDERACAO")});
    // The search field's code and display columns are both COD_CONSIDERACAO, and a pick writes its
    // name there.
    Campos({TCampoCadastro::Pesquisa(QStringLiteral("Considerações"), QStringLiteral("COD_CONSIDERACAO"),
                                     QStringLiteral("COD_CONSIDERACAO"), [this] { PesquisarConsideracao(); })
                .Obrigatorio(QStringLiteral("Considerações")),
            TCampoCadastro::Memo(QString(), QStringLiteral("CONSIDERACAO"))
                .Obrigatorio(QStringLiteral("Considerações"))});
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    if (!controllers::TEventSubscribers::Default().IsRegisteredForEvents(this))
        controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewPropostaConsideracao::~TViewPropostaConsideracao()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewPropostaConsideracao::onResult(const controllers::iEventPropostaPtr& AEvent)
{
    // Stored as text; both the filter and a new record read it with toInt, so before any event
    // they use 0.
    FIDProposta = QString::number(AEvent->CodigoProposta());
    Search();
    ChekButtonsAdditional();
}

void TViewPropostaConsideracao::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    if (Entidade())
        Entidade()->Params(QStringLiteral("codigo"), QVariant(FIDProposta.toInt()));
}

void TViewPropostaConsideracao::PesquisarConsideracao()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Considerações"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PConsideracao, [this](iExecuteInterfacePtr aEscolha) {
            // The name goes to COD_CONSIDERACAO and the description to the memo; this lambda does
            // not use the search's code.
            SetCampo(QStringLiteral("COD_CONSIDERACAO"), aEscolha->Nome());
            SetCampo(QStringLiteral("CONSIDERACAO"), aEscolha->Descricao());
        });
}

void TViewPropostaConsideracao::PreencherCampos()
{
    SetCampo(QStringLiteral("COD_PROPOSTA"), FIDProposta.toInt());
}

void TViewPropostaConsideracao::VoltarForm()
{
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewPropostaComercial::kChaveVoltar);
}

} // namespace tervalis::views
