/*
 * Runs the parameter list of one regulation as a detail screen. It subscribes to regulation
 * events, and each event stores the regulation code, reruns the search filtered by that code and
 * refreshes the extra buttons. New records get that code in COD_PORTARIA, and the parameter is
 * picked through a search button placed in the layout. Voltar notifies the regulation screen's
 * return key. The subscription is taken in the constructor and dropped in the destructor.
 */
#include "views/propostas/TViewPortariaParametros.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TEventForms.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/propostas/TViewResolucao.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

TViewPortariaParametros::TViewPortariaParametros(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Parâmetros"));
    Titulo(QStringLiteral("Cadastro de Resolução - Parâmetros"));
    Entidade(&model::IModelEntidadeFactory::PortariaParams);
    Pesquisa({QStringLiteral("Consulta")});
    Linhas({QStringLiteral("PARAMETRO"), QStringLiteral("UNIDADE")});
    // A tool button built here and handed to the form as an extra under the same name the layout
    // uses on the PARAMETRO row.
    btnPesquisaParametro = new QToolButton;
    btnPesquisaParametro->setObjectName(QStringLiteral("btnPesquisaParametro"));
    btnPesquisaParametro->setProperty("pesquisa", true);
    btnPesquisaParametro->setText(QStringLiteral("..."));
    btnPesquisaParametro->setToolTip(QStringLiteral("Pesquisa de parâmetros"));
    btnPesquisaParametro->setCursor(Qt::PointingHandCursor);
    connect(btnPesquisaParametro, &QToolButton::clicked, this, [this] { PesquisarParametro(); });
    Formulario().Extra(QStringLiteral("btnPesquisaParametro"), btnPesquisaParametro);
    Campos({TCampoCadastro::Edit(QString(), QStringLiteral("COD_PARAM")),
            TCampoCadastro::Edit(QStringLiteral("Descrição Parâmetro"), QStringLiteral("PARAMETRO"))
                .Obrigatorio(QStringLiteral("Descrição Parâmetro")),
            TCampoCadastro::Edit(QStringLiteral("Unidade"), QStringLiteral("UNIDADE"))
                .Obrigatorio(QStringLiteral("Unidade"))});
    Disposicao({QStringLiteral("PARAMETRO:3 btnPesquisaParametro"), QStringLiteral("UNIDADE:2")});
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    // The code is kept in the record but never typed.
    if (QWidget* codigo = Formulario().Controle(QStringLiteral("COD_PARAM")))
        codigo->hide();
    if (QWidget* rotulo = Formulario().Rotulo(QStringLiteral("COD_PARAM")))
        rotulo->hide();
    // The check comes first, so the same screen is never registered twice.
    if (!controllers::TEventSubscribers::Default().IsRegisteredForEvents(this))
        controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewPortariaParametros::~TViewPortariaParametros()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewPortariaParametros::onResult(const controllers::iEventPortariaPtr& AEvent)
{
    // Kept as text; ParametrosPesquisa and PreencherCampos turn it back into a number with toInt.
    FCodigo = QString::number(AEvent->CodigoPortaria());
    Search();
    ChekButtonsAdditional();
}

void TViewPortariaParametros::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    // Codigo filters the list by the regulation. Before any event FCodigo is empty, and toInt
    // gives 0.
    if (Entidade())
        Entidade()->Params(QStringLiteral("Codigo"), QVariant(FCodigo.toInt()));
}

void TViewPortariaParametros::PesquisarParametro()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Parâmetros"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PParametro, [this](iExecuteInterfacePtr aEscolha) {
            // The search result's description becomes the unit, and a code that is not a number is
            // written as 0.
            SetCampo(QStringLiteral("COD_PARAM"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("PARAMETRO"), aEscolha->Nome());
            SetCampo(QStringLiteral("UNIDADE"), aEscolha->Descricao());
        });
}

void TViewPortariaParametros::PreencherCampos()
{
    // Filed under the regulation of the last event; a code that is not a number gives 0.
    SetCampo(QStringLiteral("COD_PORTARIA"), FCodigo.toInt());
}

void TViewPortariaParametros::VoltarForm()
{
    // Goes back by notifying TViewResolucao::kChaveVoltar rather than closing this screen.
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewResolucao::kChaveVoltar);
}

} // namespace tervalis::views
