/*
 * Detail screen listing the patrimony pieces taken on one expedition, built on TViewTemplate over
 * the ExpedicaoPatrimonio entity. It learns the expedition from an expedition event in onResult,
 * keeps the code in FCodigoExpedicao and passes it as the Consulta parameter whenever the template
 * searches. Saving stamps the row with the session user on insert and with the expedition code,
 * then posts and applies it. VoltarForm hands control back by notifying TViewExpedicaoSaida's
 * return key.
 */
#include "views/expedicao/TViewSaidaPatrimonio.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "views/expedicao/TViewExpedicaoSaida.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tervalis::views {

TViewSaidaPatrimonio::TViewSaidaPatrimonio(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Saída de Patrimônio"));
    Titulo(QStringLiteral("Saída de Patrimônio"));
    Entidade(&model::IModelEntidadeFactory::ExpedicaoPatrimonio);
    // These label fields are filled, together with PATRIMONIO, by the choice made in
    // PesquisarPatrimonio.
    Linhas({QStringLiteral("objeto"), QStringLiteral("Categoria"), QStringLiteral("COD_INTERNO")});
    Campos({
        TCampoCadastro::Pesquisa(QStringLiteral("Patrimônio"), QStringLiteral("PATRIMONIO"),
                                 QStringLiteral("objeto"), [this] { PesquisarPatrimonio(); })
            .Obrigatorio(QStringLiteral("Patrimônio")),
        TCampoCadastro::Date(QStringLiteral("Data Saída"), QStringLiteral("DATA_SAIDA"))
            .Obrigatorio(QStringLiteral("Data Saída")),
    });
    Disposicao({QStringLiteral("PATRIMONIO:3 DATA_SAIDA")});
    SemPesquisa();
    SemImpressao();
    BtnVoltarForm = BotaoVoltarForm();
    FormCreate();
    // Registration is undone in the destructor, so the subscriber list never keeps this screen
    // after it is destroyed.
    controllers::TEventSubscribers::Default().RegisterSubscriberForEvents(this);
}

TViewSaidaPatrimonio::~TViewSaidaPatrimonio()
{
    controllers::TEventSubscribers::Default().UnregisterForEvents(this);
}

void TViewSaidaPatrimonio::onResult(const controllers::iEventExpedicaoPtr& AEvent)
{
    // Until the first event FCodigoExpedicao is 0, and a search made before then queries with
    // Consulta 0.
    FCodigoExpedicao = AEvent->CodigoExpedicao();
    // Search builds its parameters through ParametrosPesquisa, so the new code takes effect at
    // once; the additional buttons are rechecked after the data changes.
    Search();
    ChekButtonsAdditional();
}

void TViewSaidaPatrimonio::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    // The expedition parameters are added after the base ones, and only when an entity is set.
    if (Entidade())
        Entidade()
            ->Params(QStringLiteral("Consulta"), QVariant(FCodigoExpedicao))
            ->Params(QStringLiteral("Serie"), QStringLiteral("%%"));
}

void TViewSaidaPatrimonio::Novo()
{
    TViewTemplate::Novo();
    const QDateTime agora = QDateTime::currentDateTime();
    SetCampo(QStringLiteral("DATACADASTRO"), agora);
    SetCampo(QStringLiteral("DATA_SAIDA"), agora.date()); // the piece's label follows the empty new row
}

void TViewSaidaPatrimonio::Salvar()
{
    data::DataSet* ds = DataSource.DataSet();
    if (ds && ds->state() == data::DataSet::State::Insert)
        SetCampo(QStringLiteral("USUARIO_SAIDA"), model::TModelEntidade::IdUsuarioSessao());
    ValidarCadastro();
    // Validation runs first; the expedition code is then written on every save, whether inserting
    // or editing.
    SetCampo(QStringLiteral("EXPEDICAO_SAIDA"), FCodigoExpedicao);
    // A piece already out on another expedition is refused by the entity's apply.
    Entidade()->Post()->ApplyUpdates()->Refresh()->SetConfig();
}

void TViewSaidaPatrimonio::PesquisarPatrimonio()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Patrimônio"))
        ->ParamStatus(model::TParamStatus::sAtivo, false) // EMUSO "0": free pieces only
        ->Execute(Fundo(), model::TTipoPesquisa::PPatrimonio, [this](iExecuteInterfacePtr aEscolha) {
            // The chosen code is stored as an integer, and the name, description and Campo1 fill
            // the three label fields.
            SetCampo(QStringLiteral("PATRIMONIO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("objeto"), aEscolha->Nome());
            SetCampo(QStringLiteral("Categoria"), aEscolha->Descricao());
            SetCampo(QStringLiteral("COD_INTERNO"), aEscolha->Campo1());
        });
}

void TViewSaidaPatrimonio::VoltarForm()
{
    // Control goes back by notifying kChaveVoltar, not by this screen closing itself.
    controllers::TControllerEventsNotify::Instance()->NotiFyEvent(TViewExpedicaoSaida::kChaveVoltar);
}

} // namespace tervalis::views
