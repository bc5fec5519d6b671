/*
 * Runs the commercial proposal list and record, filtered by a date period that starts at the last
 * seven days. The screen is the master of two detail screens, which open through an event
 * controller built on its own tabs. The considerations and collection-point screens open by
 * notifying a proposal event with the current code; the return key is claimed when the screen is
 * built and before each opening, and it is released in the destructor. A copy of a proposal under
 * a new number runs on a background runner guarded by FEmTarefa. Five print actions each print one
 * form from the proposal reports after a check of the typed value.
 */
#include "views/propostas/TViewPropostaComercial.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "model/iModelFactory.h"
#include "model/operations/proposals/TModelPropostaValor.h"
#include "model/operations/proposals/iModelUtilsProposta.h"
#include "views/input/TUtilsInputMensagem.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/template/TProgressoBarra.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>

namespace tervalis::views {

using propostas::CampoAtual;

TViewPropostaComercial::TViewPropostaComercial(QWidget* aParent) : TViewTemplate(aParent)
{
    // Built on this screen's master tabs; every opening and removal of a detail screen below goes
    // through it.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    // Takes kChaveVoltar, the key that the considerations and points screens notify from
    // VoltarForm; it is taken again before each detail opens and released in the destructor.
    propostas::AssumirVoltar(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Proposta Comercial"));
    Titulo(QStringLiteral("Proposta Comercial"));
    Entidade(&model::IModelEntidadeFactory::Proposta);
    Pesquisa({QStringLiteral("Consulta")});
    Linhas({QStringLiteral("Razao_Social"), QStringLiteral("N_PROPOSTA"), QStringLiteral("DATA"),
            QStringLiteral("QTD Amostras: {QTD_PONTO}"), QStringLiteral("Data Proposta: {DATA}")});
    FiltroData({}); // the period alone
    // Example: a screen opened on the 10th lists the 3rd through the 10th, and ParametrosPesquisa
    // passes both ends.
    Periodo(QDate::currentDate().addDays(-7), QDate::currentDate());

    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        TCampoCadastro::Date(QStringLiteral("Data Proposta"), QStringLiteral("DATA")),
        edit("Número Proposta", "N_PROPOSTA").Obrigatorio(QStringLiteral("Número Proposta")),
        edit("Dist. Laboratório", "DIST_LABORATORIO"),
        edit("Motivo Proposta", "MOTIVO_SOLICITA"),
        edit("Qtd Pontos", "QTD_PONTO"),
        TCampoCadastro::Pesquisa(
            QStringLiteral("Cliente"), QStringLiteral("COD_CLIENTE"), QStringLiteral("Razao_Social"),
            [this] {
                TUtilsPesquisa::New()
                    ->TituloPesquisa(QStringLiteral("Pesquisa de Clientes"))
                    ->ParamStatus(model::TParamStatus::sInativo, false)
                    ->Execute(Fundo(), model::TTipoPesquisa::PClientes,
                              [this](iExecuteInterfacePtr aEscolha) {
                                  SetCampo(QStringLiteral("COD_CLIENTE"), aEscolha->Codigo().toInt());
                                  SetCampo(QStringLiteral("Razao_Social"), aEscolha->Nome());
                              });
            })
            .Obrigatorio(QStringLiteral("Cliente")),
        edit("Valor Proposta", "VLOR_PROPOSTA"),
        TCampoCadastro::Memo(QStringLiteral("Observação"), QStringLiteral("OBS")),
    });
    Disposicao({QStringLiteral("DATA N_PROPOSTA QTD_PONTO VLOR_PROPOSTA"), QStringLiteral("COD_CLIENTE:4"),
                QStringLiteral("DIST_LABORATORIO MOTIVO_SOLICITA:3"), QStringLiteral("OBS:4")});

    // The template's own print is replaced by the five forms of a proposal.
    SemImpressao();
    // Each action has this screen as its parent, and its object name matches its member name.
    auto acao = [this](const char* aNome, const char* aTexto) {
        auto* a = new QAction(QString::fromUtf8(aTexto), this);
        a->setObjectName(QString::fromLatin1(aNome));
        return a;
    };
    acImprimirProposta = acao("acImprimirProposta", "Proposta");
    acImprimirValorParametro = acao("acImprimirValorParametro", "Valor Parâmetro");
    acImprimirValorPonto = acao("acImprimirValorPonto", "Valor Ponto");
    acImprimirValorFinal = acao("acImprimirValorFinal", "Valor Final");
    acImprimirAssinatura = acao("acImprimirAssinatura", "Assinatura");
    using F = reports::iRelatoriosProposta;
    // Pairs each action with the member function of the proposal reports that builds its form;
    // imprimir later calls that pointer on the report object.
    const std::pair<QAction*, reports::iModelRelatorio::Ptr (F::*)()> impressos[] = {
        {acImprimirProposta, &F::FO047},
        {acImprimirValorParametro, &F::FO047ValorUnitario},
        {acImprimirValorPonto, &F::FO047ValorPontoColeta},
        {acImprimirValorFinal, &F::FO047ValorTotal},
        {acImprimirAssinatura, &F::FO047Assinatura},
    };
    // The pointer is copied into each lambda, so every action keeps its own form after the loop;
    // the print runs through Executar.
    for (const auto& [a, relatorio] : impressos)
        connect(a, &QAction::triggered, this,
                [this, r = relatorio] { Executar([this, r] { imprimir(r); }); });

    // The buttons show in the order considerations, copy, collection point, even though the copy
    // button uses acAdicional3.
    NaBarra({propostas::BotaoAcao(acAdicional1, QStringLiteral("btnConsideracoes"),
                                  QStringLiteral("Considerações")),
             propostas::BotaoAcao(acAdicional3, QStringLiteral("btnCopiarProposta"),
                                  QStringLiteral("Copiar Proposta")),
             propostas::BotaoAcao(acAdicional2, QStringLiteral("btnPontoColeta"),
                                  QStringLiteral("Ponto de Coleta"))});
    // The five forms get a bar of their own under the search: in the search bar they made the
    // screen wider than the monitors the laboratory uses.
    NaBarra({propostas::BotaoAcao(acImprimirProposta, QStringLiteral("btnImprimirProposta"),
                                  QStringLiteral("Proposta")),
             propostas::BotaoAcao(acImprimirValorParametro, QStringLiteral("btnImprimirValorParametro"),
                                  QStringLiteral("Valor Parâmetro")),
             propostas::BotaoAcao(acImprimirValorPonto, QStringLiteral("btnImprimirValorPonto"),
                                  QStringLiteral("Valor Ponto")),
             propostas::BotaoAcao(acImprimirValorFinal, QStringLiteral("btnImprimirValorFinal"),
                                  QStringLiteral("Valor Final")),
             propostas::BotaoAcao(acImprimirAssinatura, QStringLiteral("btnImprimirAssinatura"),
                                  QStringLiteral("Assinatura"))},
            TBarra::Impressao);
    // The bar that TProgressoBarra wraps to show the progress of the copy.
    Progress = BarraProgresso(QStringLiteral("Progress"));
    FormCreate();
    // Sets the five print actions from ChekRecord once the form exists.
    acertarImpressao();
}

TViewPropostaComercial::~TViewPropostaComercial()
{
    // The return key is released before waiting on any running copy; the two detail screens are
    // then removed, as EventToBack also does.
    propostas::LiberarVoltar(kChaveVoltar, this);
    if (FControllerThread)
        FControllerThread->WaitFor();
    // The detail screens are not children of this one: closed with it, so none stays subscribed.
    FEvents->RemoveViewPropostaConsideracao();
    FEvents->RemoveViewPropostaPontoColeta();
}

void TViewPropostaComercial::ParametrosPesquisa()
{
    // The base parameters come first and the period is added on top of them; with no entity,
    // nothing is added.
    TViewTemplate::ParametrosPesquisa();
    if (!Entidade())
        return;
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("DataFinal"), QVariant(DataFinal()));
}

void TViewPropostaComercial::Search()
{
    TViewTemplate::Search();
    // Whatever the mode, the extra and print actions follow the list after a search.
    ChekButtonsAdditional();
    acertarImpressao();
}

void TViewPropostaComercial::acertarImpressao()
{
    // One check covers all five actions: with no current record, every print action is disabled.
    const bool temRegistro = ChekRecord();
    for (QAction* a : {acImprimirProposta, acImprimirValorParametro, acImprimirValorPonto,
                       acImprimirValorFinal, acImprimirAssinatura})
        a->setEnabled(temRegistro);
}

void TViewPropostaComercial::Novo()
{
    // Runs after the base Novo. Example: a proposal started on the 10th gets the 10th, with no
    // time part.
    TViewTemplate::Novo();
    // The column holds a date: today is "now" for it.
    SetCampo(QStringLiteral("DATA"), QDate::currentDate());
}

void TViewPropostaComercial::Editar()
{
    TViewTemplate::Editar();
    // The value is offered only to a record in Edit state that has a code; insert and browse leave
    // the field as it is.
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    const data::DataSet* ds = DataSource.DataSet();
    if (codigo.isEmpty() || !ds || ds->state() != data::DataSet::State::Edit)
        return;
    // Example: with Existe and Vazio set and points summing 150, the field gets 150; a sum of zero
    // leaves it unchanged.
    const model::TValorProposta valor = model::TModelPropostaValor::Ler(codigo.toInt());
    if (valor.Existe && valor.Vazio && valor.SomaPontos != core::Money())
        SetCampo(QStringLiteral("VLOR_PROPOSTA"), QVariant::fromValue(valor.SomaPontos));
}

void TViewPropostaComercial::EventToBack()
{
    // Back from a detail: the main page is shown and both detail screens are removed, as in the
    // destructor.
    MostrarPaginaPrincipal();
    FEvents->RemoveViewPropostaConsideracao();
    FEvents->RemoveViewPropostaPontoColeta();
}

void TViewPropostaComercial::Adicional1()
{
    // With no current code, nothing opens.
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // Taken again before each opening, so the detail's Voltar comes back to this screen.
    propostas::AssumirVoltar(kChaveVoltar, this);
    // The screen is created first, so its constructor has subscribed it before the event carrying
    // the code is notified.
    FEvents->GetViewPropostaConsideracao();
    FEvents->GetEvent()->EventProposta()->CodigoProposta(codigo.toInt())->NotifyProposta();
}

void TViewPropostaComercial::Adicional2()
{
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    propostas::AssumirVoltar(kChaveVoltar, this);
    FEvents->GetViewPropostaPontoColeta();
    FEvents->GetEvent()->EventProposta()->CodigoProposta(codigo.toInt())->NotifyProposta();
}

void TViewPropostaComercial::Adicional3()
{
    // One task at a time: the operation object is shared, and a second click must not start it again.
    if (FEmTarefa)
        return;
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    const QString numero = CampoAtual(this, QStringLiteral("N_PROPOSTA"));
    iUtilsInputMensagemPtr entrada = TUtilsInputMensagem::New();
    entrada
        ->Titulo(QStringLiteral("Proposta comercial nº: ") + numero + QStringLiteral(" esta sendo copiada."))
        ->Descricao(QStringLiteral("Digite o novo nº da proposta: "));
    // A cancelled prompt ends here, before FEmTarefa is set.
    if (!entrada->ShowInput())
        return;
    const QString novo = entrada->GetResposta();
    // Made here, on the UI thread; only the copy itself runs on the worker.
    model::iModelUtilsPropostaSalvarComo::Ptr copia = FController->Model()->Proposta()->SalvarComo();
    model::iProgresso::Ptr progresso = TProgressoBarra::New(Progress);
    // Shared by both lambdas: the worker sets it only after SalvarComo returns, and the finish
    // callback reads it.
    auto copiou = std::make_shared<std::atomic_bool>(false);
    // Set before the runner starts; only the finish callback clears it.
    FEmTarefa = true;
    FControllerThread->Mesage(kMensagemCopia)
        ->OnFinalyProc([this, copiou, numero, novo] {
            FEmTarefa = false;
            // A failed copy is reported by the runner; it is never announced as done.
            if (*copiou)
                propostas::MensagemSucesso(
                    kMensagemCopia, QString(),
                    QStringLiteral("Dados da Proposta Comercial nº: ") + numero +
                        QStringLiteral(" copiados com sucesso para a Proposta Comercial nº: ") + novo);
            // A record being typed meanwhile is not thrown away by a new list.
            if (!EmEdicao())
                core::TTervalisExceptions::Guard(this, [this] { Search(); });
        })
        ->Thread([copia, progresso, codigo, novo, copiou] {
            // Runs on the worker with copies of the code and the new number. If SalvarComo throws,
            // copiou stays false.
            copia->Progress(progresso)
                ->IDPropostaPesquisa(codigo.toInt())
                ->NewNumeroProposta(novo)
                ->SalvarComo();
            *copiou = true;
        });
}

void TViewPropostaComercial::imprimir(
    reports::iModelRelatorio::Ptr (reports::iRelatoriosProposta::*aRelatorio)())
{
    // With no current code, nothing prints.
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // Every form prints the typed value: a zero, or one that differs from the points, is asked about.
    const QString aviso = model::TModelPropostaValor::Ler(codigo.toInt()).Aviso();
    // An empty Aviso prints at once; otherwise a negative answer to the question cancels the
    // print.
    if (!aviso.isEmpty() && !core::THDMessageDlg::New()
                                 ->MsgTitle(QStringLiteral("Proposta Comercial"))
                                 ->MsgQuestion(QStringLiteral("Valor da proposta"))
                                 ->MsgBody(aviso)
                                 ->MsgIcon(core::TMsgIcon::Attention)
                                 ->MsgType(core::TMsgType::Question)
                                 ->DisplayQuestion())
        return;
    ((*FController->Relatorios()->RelatorioProposta()).*aRelatorio)()
        ->Params(QStringLiteral("Codigo"), codigo)
        ->ShowReport(this);
}

} // namespace tervalis::views
