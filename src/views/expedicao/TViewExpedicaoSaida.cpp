/*
 * Runs the outgoing-expedition screen, a TViewTemplate on the Expedicao entity whose searches
 * always add status "1". A read-only panel shows the chosen request's client, collection deadline,
 * sample quantity and date. These are fetched through a second entity each time the current row
 * changes in Browse mode, after a request search, and once at construction. Extra actions print
 * the expedition, hand its code to a detail view through FEvents, and open a finalisation dialog;
 * print, insert and finalise are enabled only when a record exists. The screen registers for the
 * back event under kChaveVoltar and removes its registration when destroyed.
 */
#include "views/expedicao/TViewExpedicaoSaida.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/expedicao/TViewFinalizarExpedicao.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace tervalis::views {

namespace {
// A function-local static hook shared by all instances, empty until SetAoAbrirFinalizacao sets it.
// When set, it receives the finalisation dialog before exec.
std::function<void(QDialog*)>& aoAbrirFinalizacao()
{
    static std::function<void(QDialog*)> hook;
    return hook;
}
} // namespace

void TViewExpedicaoSaida::SetAoAbrirFinalizacao(std::function<void(QDialog*)> AHook)
{
    aoAbrirFinalizacao() = std::move(AHook);
}

TViewExpedicaoSaida::TViewExpedicaoSaida(QWidget* aParent) : TViewTemplate(aParent)
{
    // FEvents is built on the master tabs. The screen is registered so that EventToBack is called
    // for kChaveVoltar.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    controllers::TExecuteOnClose::Instance()->RegisterEventToBack(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Expedição Saída"));
    Titulo(QStringLiteral("Expedição - Saída"));
    Entidade(&model::IModelEntidadeFactory::Expedicao);
    Pesquisa({QStringLiteral("Consulta")});
    // Two expeditions of one client differ by their request.
    Linhas({QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Solicitação nº: {NUMERO_SOLICITACAO}"),
            QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("DATASAIDA")});

    // The request's information block, read-only.
    InfoSolicitacao = new QFrame;
    InfoSolicitacao->setObjectName(QStringLiteral("InfoSolicitacao"));
    InfoSolicitacao->setStyleSheet(QStringLiteral(
        "#InfoSolicitacao { background: #f8fafc; border: 1px solid #e2e8f0; border-radius: 10px; }"));
    auto* grade = new QGridLayout(InfoSolicitacao);
    grade->setContentsMargins(12, 8, 12, 8);
    auto* cabecalho = new QLabel(QStringLiteral("Informações adicionais da solicitação"), InfoSolicitacao);
    cabecalho->setStyleSheet(QStringLiteral("font-weight: 700; color: #0f172a;"));
    grade->addWidget(cabecalho, 0, 0, 1, 4);
    // Adds a caption and a selectable value label at the given row, in columns c and c+1, and
    // returns the value label. Columns 1 and 3 stretch so the values take the spare width.
    const auto linha = [&](int ALinha, int AColuna, const QString& ARotulo, const char* ANome) {
        auto* r = new QLabel(ARotulo, InfoSolicitacao);
        r->setProperty("class", QStringLiteral("rotuloCampo"));
        auto* v = new QLabel(InfoSolicitacao);
        v->setObjectName(QString::fromLatin1(ANome));
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(r, ALinha, AColuna);
        grade->addWidget(v, ALinha, AColuna + 1);
        return v;
    };
    lblCliente = linha(1, 0, QStringLiteral("Cliente:"), "lblCliente");
    lblPrazoColeta = linha(1, 2, QStringLiteral("Prazo para coleta: "), "lblPrazoColeta");
    lblQtdAmostra = linha(2, 0, QStringLiteral("QTD Amostra: "), "lblQtdAmostra");
    lblDataSolicitacao = linha(2, 2, QStringLiteral("Data Solicitação:"), "lblDataSolicitacao");
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    // Registered under the name InfoSolicitacao so the last Disposicao row can place the panel
    // like a field.
    Formulario().Extra(QStringLiteral("InfoSolicitacao"), InfoSolicitacao);

    // Each look-up field pairs a code key (COD_SOLICITACAO, FUNCIONARIO) with a display key. The
    // searches below fill both.
    Campos({
        TCampoCadastro::Pesquisa(QStringLiteral("Solicitação"), QStringLiteral("COD_SOLICITACAO"),
                                 QStringLiteral("NUMERO_SOLICITACAO"), [this] { PesquisarSolicitacao(); })
            .Obrigatorio(QStringLiteral("Solicitação")),
        TCampoCadastro::Date(QStringLiteral("Data Saída"), QStringLiteral("DATASAIDA"))
            .Obrigatorio(QStringLiteral("Data Saída")),
        TCampoCadastro::Pesquisa(QStringLiteral("Funcionário"), QStringLiteral("FUNCIONARIO"),
                                 QStringLiteral("NOME_FUNCIONARIO"), [this] { PesquisarFuncionario(); })
            .Obrigatorio(QStringLiteral("Funcionário")),
        TCampoCadastro::Memo(QStringLiteral("Observações"), QStringLiteral("OBS")),
    });
    Disposicao({QStringLiteral("COD_SOLICITACAO:2 DATASAIDA FUNCIONARIO:2"), QStringLiteral("OBS:5"),
                QStringLiteral("InfoSolicitacao:5")});

    // Open expeditions only, never deleted from here.
    Paginas().btnExcluir->hide();
    // Both buttons are tied to acAdicional1 and acAdicional3, whose enabled state
    // acertarAcoesLista sets.
    btnInserirPatrimonio = solicitacao::BotaoAcao(acAdicional1, QStringLiteral("btnInserirPatrimonio"),
                                                  QStringLiteral("Inserir Patrimônio"));
    btnFinalizar = solicitacao::BotaoAcao(acAdicional3, QStringLiteral("btnFinalizar"),
                                          QStringLiteral("Finalizar Expedição"));
    NaBarra({btnInserirPatrimonio, btnFinalizar});
    FormCreate();

    // Read after FormCreate, and the dataset is checked for null, because the connection below
    // needs it.
    FSolicitacao = FController->Model()->Entidade()->ExpedicaoSolicitacao();
    if (data::DataSet* ds = DataSource.DataSet())
        connect(ds, &data::DataSet::currentChanged, this, [this] {
            data::DataSet* d = DataSource.DataSet();
            // Only in Browse mode, so moving while editing never reloads the panel.
            // MostrarSolicitacao would otherwise write COD_CLIENTE.
            if (d && d->state() == data::DataSet::State::Browse)
                core::TTervalisExceptions::Guard(
                    this, [this] { MostrarSolicitacao(campoAtual(QStringLiteral("COD_SOLICITACAO"))); });
        });
    // Fills the panel for whatever row is current when the screen opens.
    MostrarSolicitacao(campoAtual(QStringLiteral("COD_SOLICITACAO")));
    acertarAcoesLista();
}

TViewExpedicaoSaida::~TViewExpedicaoSaida()
{
    // Detail pages are not in the main window's manager: they go with their master.
    FEvents->RemoveViewExpedicao();
    // Another screen may hold the key (the first registered keeps it); only our own goes.
    if (controllers::TExecuteOnClose::Instance()->IsRegisterEvent(kChaveVoltar) == this)
        controllers::TExecuteOnClose::Instance()->UnRegisterEventToBack(kChaveVoltar);
}

// Returns empty when there is no dataset, the dataset is empty, or the field is missing or null.
// Callers treat empty as "no record". The const_cast is needed because DataSet() is called on a
// const this.
QString TViewExpedicaoSaida::campoAtual(const QString& ACampo) const
{
    data::DataSet* ds = const_cast<TViewExpedicaoSaida*>(this)->DataSource.DataSet();
    if (!ds || ds->IsEmpty())
        return {};
    const data::Field* f = ds->FindField(ACampo);
    return (!f || f->IsNull()) ? QString() : f->AsString();
}

void TViewExpedicaoSaida::acertarAcoesLista()
{
    // Print, insert and finalise all need a current record; acAdicional2 and delete stay off in
    // every case.
    const bool temRegistro = ChekRecord();
    for (QAction* a : {acImprimir, acAdicional1, acAdicional3})
        a->setEnabled(temRegistro);
    acAdicional2->setEnabled(false);
    acExcluir->setEnabled(false);
}

void TViewExpedicaoSaida::ParametrosPesquisa()
{
    // The base parameters go first, then status "1" is added to every search whenever an entity is
    // set.
    TViewTemplate::ParametrosPesquisa();
    if (Entidade())
        Entidade()->Params(QStringLiteral("status"), QStringLiteral("1"));
}

void TViewExpedicaoSaida::Search()
{
    TViewTemplate::Search();
    // A new search can change whether any record exists, so the actions are re-evaluated.
    acertarAcoesLista();
}

void TViewExpedicaoSaida::limparInformacoes()
{
    for (QLabel* l : {lblCliente, lblPrazoColeta, lblQtdAmostra, lblDataSolicitacao})
        l->clear();
}

void TViewExpedicaoSaida::MostrarSolicitacao(const QString& ACodigo)
{
    // The panel is cleared first, so an old request's data never stays visible when the new code
    // is blank or not found.
    limparInformacoes();
    if (ACodigo.trimmed().isEmpty() || !FSolicitacao)
        return;
    // The code is trimmed and converted to an int. Example: " 42 " becomes 42, while text that is
    // not a number gives 0.
    FSolicitacao->Params(QStringLiteral("Consulta"), QVariant(ACodigo.trimmed().toInt()))->OpenParams();
    data::DataSet* s = FSolicitacao->DataSet();
    if (!s || s->IsEmpty())
        return;
    // A missing or null field shows as empty text.
    const auto texto = [s](const char* ACampo) {
        const data::Field* f = s->FindField(QString::fromLatin1(ACampo));
        return (!f || f->IsNull()) ? QString() : f->DisplayText();
    };
    lblCliente->setText(texto("Razao_Social"));
    lblPrazoColeta->setText(texto("prazo_coleta"));
    lblQtdAmostra->setText(texto("qtd_amostra"));
    lblDataSolicitacao->setText(texto("data"));
    data::DataSet* ds = DataSource.DataSet();
    // In Edit or Insert mode the request's client is copied into COD_CLIENTE, or a null value when
    // it has none. In Browse mode nothing is written.
    if (ds && (ds->state() == data::DataSet::State::Edit || ds->state() == data::DataSet::State::Insert)) {
        const data::Field* cliente = s->FindField(QStringLiteral("solicit_cliente"));
        SetCampo(QStringLiteral("COD_CLIENTE"),
                 (!cliente || cliente->IsNull()) ? QVariant() : cliente->Value());
    }
}

void TViewExpedicaoSaida::travarDataSaida(bool ATravar)
{
    // When no DATASAIDA control exists, nothing happens.
    if (QWidget* data = Formulario().Controle(QStringLiteral("DATASAIDA")))
        data->setEnabled(!ATravar);
}

void TViewExpedicaoSaida::Novo()
{
    // The base call starts the record before the defaults are written. DATACADASTRO keeps the full
    // timestamp, DATASAIDA only the date, and the panel is cleared because no request is chosen
    // yet.
    TViewTemplate::Novo();
    const QDateTime agora = QDateTime::currentDateTime();
    SetCampo(QStringLiteral("DATACADASTRO"), agora);
    SetCampo(QStringLiteral("DATASAIDA"), agora.date());
    SetCampo(QStringLiteral("STATUS"), true);
    limparInformacoes();
}

void TViewExpedicaoSaida::Editar()
{
    TViewTemplate::Editar();
    // The departure of a saved expedition is not changed.
    travarDataSaida(true);
}

void TViewExpedicaoSaida::Salvar()
{
    TViewTemplate::Salvar();
    // The lock is lifted after leaving edit mode, so the next Novo can set the departure date. If
    // the base call throws, the field stays locked.
    travarDataSaida(false);
}

void TViewExpedicaoSaida::Cancelar()
{
    TViewTemplate::Cancelar();
    // Unlocks the date field for the same reason as Salvar.
    travarDataSaida(false);
}

void TViewExpedicaoSaida::Imprimir()
{
    // Does nothing when there is no current record; otherwise the report gets the code as text.
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    FController->Relatorios()
        ->RelatorioExpedicao()
        ->Params(QStringLiteral("Codigo"), codigo)
        ->ShowReport(this);
}

void TViewExpedicaoSaida::EventToBack()
{
    // Returns to the main page and then removes the detail view, the same removal the destructor
    // performs.
    MostrarPaginaPrincipal();
    FEvents->RemoveViewExpedicao();
}

void TViewExpedicaoSaida::Adicional1()
{
    // Without a current code, no view is requested and nothing is notified.
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // The expedition view is requested before the expedition code is notified.
    FEvents->GetViewExpedicao();
    FEvents->GetEvent()->EventExpedicao()->CodigoExpedicao(codigo.toInt())->NotifyExpedicao();
}

void TViewExpedicaoSaida::Adicional3()
{
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    {
        TViewFinalizarExpedicao janela(Fundo());
        janela.CodigoExpedicao(codigo);
        if (aoAbrirFinalizacao())
            aoAbrirFinalizacao()(&janela);
        janela.exec();
    }
    Search();
}

void TViewExpedicaoSaida::PesquisarSolicitacao()
{
    // ParamStatus receives sInativo with false.
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Solicitação"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PSolicitacao, [this](iExecuteInterfacePtr aEscolha) {
            // The choice's code becomes COD_SOLICITACAO and its description the displayed number.
            // The panel is then refreshed; in edit mode this also sets COD_CLIENTE.
            SetCampo(QStringLiteral("COD_SOLICITACAO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("NUMERO_SOLICITACAO"), aEscolha->Descricao());
            MostrarSolicitacao(aEscolha->Codigo());
        });
}

void TViewExpedicaoSaida::PesquisarFuncionario()
{
    // Only active employees are offered, as in the asset screen's search.
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Funcionários"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PFuncionarios, [this](iExecuteInterfacePtr aEscolha) {
            // The code is stored as an int in FUNCIONARIO, and the name fills NOME_FUNCIONARIO,
            // which is shown in the list rows.
            SetCampo(QStringLiteral("FUNCIONARIO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("NOME_FUNCIONARIO"), aEscolha->Nome());
        });
}

} // namespace tervalis::views
