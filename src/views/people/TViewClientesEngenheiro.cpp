/*
 * Lists and edits the engineers linked to one client, as a detail screen opened from the client
 * screen. onResult receives the client event, stores its code in FCodigo and searches again.
 * ParametrosPesquisa then filters the list by that code, and PreencherCampos stamps it on each new
 * link, so a client event must arrive before either is useful. VoltarForm raises the client's back
 * key, which TViewCliente answers by showing its main page.
 */
#include "views/people/TViewClientesEngenheiro.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TEventForms.h"
#include "views/people/TViewCliente.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

TViewClientesEngenheiro::TViewClientesEngenheiro(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Cad Engenheiro"));
    Titulo(kTitulo);
    Entidade(&model::IModelEntidadeFactory::ClientesEngenheiro);
    Pesquisa({QStringLiteral("CONSULTA")});
    Linhas({QStringLiteral("NOME_ENGENHEIRO")});
    recEngenheiro = new QToolButton;
    recEngenheiro->setObjectName(QStringLiteral("recEngenheiro"));
    recEngenheiro->setProperty("pesquisa", true);
    recEngenheiro->setText(QStringLiteral("Buscar Engenheiro"));
    recEngenheiro->setToolButtonStyle(Qt::ToolButtonTextOnly);
    recEngenheiro->setCursor(Qt::PointingHandCursor);
    recEngenheiro->setProperty("class", QStringLiteral("acaoExtra"));
    connect(recEngenheiro, &QToolButton::clicked, this, [this] { BuscarEngenheiro(); });
    Formulario().Extra(QStringLiteral("recEngenheiro"), recEngenheiro);
    Campos({TCampoCadastro::Edit(QStringLiteral("Engenheiro"), QStringLiteral("NOME_ENGENHEIRO"))
                .Obrigatorio(QStringLiteral("Engenheiro"))
                .EnterComoTab(false)});
    Disposicao({QStringLiteral("recEngenheiro NOME_ENGENHEIRO:3")});

    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoExtra(acVoltarForm, QStringLiteral("BtnVoltarForm"), QStringLiteral("Voltar"),
                               TBarra::ListaInicio);
    FormCreate();
    // The check keeps a second registration of the same view out of the subscriber list.
    if (!controllers::TEventSubscribers::Default().IsRegisteredForEvents(this))
        controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewClientesEngenheiro::~TViewClientesEngenheiro()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewClientesEngenheiro::onResult(const controllers::iEventClientePtr& AEvent)
{
    // Stored before Search, because ParametrosPesquisa reads it to bind IDCliente. With a client
    // named Norte the title reads "Cadastro de Clientes - Engenheiro (Norte)", and an empty name
    // keeps kTitulo.
    FCodigo = QString::number(AEvent->CodigoCliente());
    // The page says whose engineers it lists.
    Titulo(AEvent->NomeCliente().isEmpty() ? kTitulo
                                           : kTitulo + QStringLiteral(" (") + AEvent->NomeCliente() + u')');
    // The list is already bound; a new query with this client's code refills it.
    Search();
    ChekButtonsAdditional();
}

void TViewClientesEngenheiro::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    // Without an entity nothing is bound; with one, IDCliente is FCodigo, which is empty before
    // any client event.
    if (Entidade())
        Entidade()->Params(QStringLiteral("IDCliente"), FCodigo);
}

void TViewClientesEngenheiro::BuscarEngenheiro()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Engenheiros"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PEngenheiro, [this](iExecuteInterfacePtr aEscolha) {
            // The chosen engineer's code, as a number, and its name both go into the record.
            SetCampo(QStringLiteral("ID_ENGENHEIRO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("NOME_ENGENHEIRO"), aEscolha->Nome());
        });
}

void TViewClientesEngenheiro::PreencherCampos()
{
    // New links take the current client's code; an empty FCodigo becomes 0 through toInt().
    SetCampo(QStringLiteral("ID_CLIENTE"), FCodigo.toInt());
}

void TViewClientesEngenheiro::VoltarForm()
{
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewCliente::kChaveVoltar);
}

} // namespace tervalis::views
