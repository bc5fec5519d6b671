/*
 * Lists the parameters of one collection point of a proposal as a detail screen. Each proposal
 * event carries three values, the proposal, the point and an identifier; they are stored, and then
 * the list is searched by the point and the extra buttons are refreshed. A new record receives all
 * three values, the parameter is picked from a search, and Voltar notifies the points screen's
 * return key.
 */
#include "views/propostas/TViewPropostaParametros.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TEventForms.h"
#include "views/propostas/TViewPropostaPontoColeta.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

TViewPropostaParametros::TViewPropostaParametros(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Proposta Comercial - Parametros"));
    Titulo(QStringLiteral("Ponto de Coleta - Parâmetros"));
    Entidade(&model::IModelEntidadeFactory::PropostaParametros);
    Linhas({QStringLiteral("PARAMETRO"), QStringLiteral("METODOLOGIA"), QStringLiteral("CUSTO")});
    Campos({TCampoCadastro::Pesquisa(QStringLiteral("Parâmetro"), QStringLiteral("COD_PARAMETRO"),
                                     QStringLiteral("PARAMETRO"), [this] { PesquisarParametro(); })
                .Obrigatorio(QStringLiteral("Parâmetro"))});
    // No search box: the list always shows every parameter of the point.
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    if (!controllers::TEventSubscribers::Default().IsRegisteredForEvents(this))
        controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewPropostaParametros::~TViewPropostaParametros()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewPropostaParametros::onResult(const controllers::iEventPropostaPtr& AEvent)
{
    // All three values come from one event. The codes are kept as text and read back with toInt,
    // while the identifier stays as text.
    FIDProposta = QString::number(AEvent->CodigoProposta());
    FIDPontoColeta = QString::number(AEvent->CodigoPropostaPontoColeta());
    FCodIdentificador = AEvent->CodigoIdentificador();
    Search();
    ChekButtonsAdditional();
}

void TViewPropostaParametros::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    if (!Entidade())
        return;
    // CONSULTA is a fixed %% pattern, so only CODIGO narrows the list; with no event, the point is
    // 0.
    Entidade()->Params(QStringLiteral("CONSULTA"), QStringLiteral("%%"));
    Entidade()->Params(QStringLiteral("CODIGO"), QVariant(FIDPontoColeta.toInt()));
}

void TViewPropostaParametros::PesquisarParametro()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Parâmetros"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PParametro, [this](iExecuteInterfacePtr aEscolha) {
            // The code and name of the pick fill the parameter field; a code that is not a number
            // is written as 0.
            SetCampo(QStringLiteral("COD_PARAMETRO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("PARAMETRO"), aEscolha->Nome());
        });
}

void TViewPropostaParametros::PreencherCampos()
{
    // All three values come from the last event, so a record added before any event gets an empty
    // identifier and zero codes.
    SetCampo(QStringLiteral("COD_IDENTIFICADOR"), FCodIdentificador);
    SetCampo(QStringLiteral("COD_PROPOSTA_PONTO_COLETA"), FIDPontoColeta.toInt());
    SetCampo(QStringLiteral("COD_PROPOSTA_COMERCIAL"), FIDProposta.toInt());
}

void TViewPropostaParametros::VoltarForm()
{
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewPropostaPontoColeta::kChaveVoltar);
}

} // namespace tervalis::views
