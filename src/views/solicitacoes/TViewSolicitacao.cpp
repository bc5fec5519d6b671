/*
 * Builds the request screen on the registration template: fields, layout, date filter, extra and
 * print buttons, and a progress bar, then runs FormCreate and wires the proposal copy box. Search,
 * new, edit and save go through the template and add the period parameters, today's date, or a
 * proposal-change check. The extra actions open the analysis and collection point pages through
 * the events controller, import a proposal's points, or copy the request. Long work runs on
 * FControllerThread with progress on the bar, and lookup dialogs fill the record from the chosen
 * item.
 */
#include "views/solicitacoes/TViewSolicitacao.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/EAbortTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/proposals/TModelPropostaValor.h"
#include "model/operations/requests/TModelUtilsSolicitacaoTrocarProposta.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/input/TUtilsInputMensagem.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/solicitacoes/TViewSolicitacaoComum.h"
#include "views/template/TProgressoBarra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <atomic>

namespace tervalis::views {

namespace {

using RelatorioGetter = reports::iModelRelatorio::Ptr (reports::iRelatoriosSolicitacao::*)();

// One print button: the action's object name, its caption, and the request-reports member that
// yields the report.
struct TImpressao
{
    const char* Acao;
    const char* Texto;
    // A pointer to member, applied to the request reports object at click time, so each click asks
    // for the report anew.
    RelatorioGetter Relatorio;
};

// The nine request forms, in the order of their buttons.
const TImpressao kImpressoes[] = {
    {"acImprimirFO1002B", "FO102B", &reports::iRelatoriosSolicitacao::FO102B},
    {"acImprimirFO1002A", "FO102A", &reports::iRelatoriosSolicitacao::FO102A},
    {"acImprimirFO49AIn", "FO49A Inc.", &reports::iRelatoriosSolicitacao::FO049AIncerteza},
    {"acImprimirFO49Dec", "FO49 Dec.", &reports::iRelatoriosSolicitacao::FO049Declaracao},
    {"acImprimirFO49A", "FO49A", &reports::iRelatoriosSolicitacao::FO049A},
    {"acImprimirFO005", "FO005", &reports::iRelatoriosSolicitacao::FO005},
    {"acImprimirFO49", "FO49", &reports::iRelatoriosSolicitacao::FO049},
    {"acImprimirFO1002C", "FO102C", &reports::iRelatoriosSolicitacao::FO102C},
    {"acImprimirFO1002D", "FO102D", &reports::iRelatoriosSolicitacao::FO102D},
};

// Shows an OK-only message dialog; it is used for the runner's success notices and the copy
// warning.
void mensagem(const QString& ATitulo, const QString& ACorpo, core::TMsgIcon AIcone)
{
    core::THDMessageDlg::New()
        ->MsgTitle(ATitulo)
        ->MsgBody(ACorpo)
        ->MsgIcon(AIcone)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

// Turns trimmed text into an int, or 0 when it is not a number. For example, " 12 " gives 12,
// while "" or "12a" gives 0; callers read 0 as no record or no client.
int inteiro(const QString& ATexto)
{
    bool ok = false;
    const int v = ATexto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// The order matters: template settings and buttons come first, then FormCreate, then the lookups
// and connections on the controls it created.
TViewSolicitacao::TViewSolicitacao(QWidget* aParent) : TViewTemplate(aParent)
{
    // Detail pages are hosted on AbasMestre(), the master's tab set.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    // Lets the back event reach EventToBack; the destructor releases the key only if this screen
    // still holds it.
    controllers::TExecuteOnClose::Instance()->RegisterEventToBack(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Solicitação"));
    Titulo(QStringLiteral("Solicitação de Ensaios"));
    Entidade(&model::IModelEntidadeFactory::Solicitacao);
    Pesquisa({QStringLiteral("Consulta")});
    // Lines of each list item: either a field name or text with {FIELD} placeholders.
    Linhas({QStringLiteral("Razao_Social"), QStringLiteral("CNPJ"), QStringLiteral("NUMERO_SOLICIT"),
            QStringLiteral("QTD Amostras: {QTD_AMOSTRA}"), QStringLiteral("Engenheiro: {NOME_ENGENHEIRO}"),
            QStringLiteral("Data Solicitação: {DATA}")});
    // Labels are read as UTF-8 because they carry accents; field names are read as Latin-1.
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    // Each Pesquisa field stores its key field, shows the named display field and runs the given
    // lookup lambda, which captures this.
    Campos({
        TCampoCadastro::Date(QStringLiteral("Data Solicitação"), QStringLiteral("DATA")),
        edit("Número Solicitação", "NUMERO_SOLICIT").Obrigatorio(QStringLiteral("Número Solicitação")),
        TCampoCadastro::Pesquisa(QStringLiteral("Cliente"), QStringLiteral("SOLICIT_CLIENTE"),
                                 QStringLiteral("Razao_Social"), [this] { PesquisarCliente(); })
            .Obrigatorio(QStringLiteral("Cliente")),
        TCampoCadastro::Pesquisa(QStringLiteral("Proposta Comercial"),
                                 QStringLiteral("COD_PROPOSTA_COMERCIAL"), QStringLiteral("PROP_COMERCIAL"),
                                 [this] { PesquisarProposta(); }),
        TCampoCadastro::CheckBox(kCopiarNao, QStringLiteral("COPIARPROPOSTA"))
            .Nome(QStringLiteral("ckCopiarProposta")),
        edit("Uso Previsto", "USO_PREVISTO"),
        edit("Exigência", "EXIGENCIA"),
        edit("Distância", "DIST_APRO_LAB"),
        edit("Amostragem", "AMOSTRAGEM"),
        edit("Qtd. Amostra", "QTD_AMOSTRA"),
        edit("Prazo para Coleta", "PRAZO_COLETA"),
        edit("Realização dos Ensaios", "REALIZA_ENSAIOS"),
        edit("Forma de entrega dos relatórios", "FORMA_ENTREGA_REL"),
        edit("Forma de autorização do cliente", "FORMA_AUT_CLIENTE"),
        edit("Resultado da avaliação", "RESULTADO_AVALIACAO"),
        edit("Agendamento", "AGENDAMENTO"),
        edit("Responsável pelo atendimento", "RESPONSAVEL_ATENDIMENTO"),
        TCampoCadastro::Memo(QStringLiteral("Observação"), QStringLiteral("OBS")),
        edit("Valor total", "VALOR_TOTAL"),
        TCampoCadastro::Pesquisa(QStringLiteral("Forma Pagamento"), QStringLiteral("COD_FORMA_PAGAMENTO"),
                                 QStringLiteral("FORMA_PAGAMENTO"), [this] { PesquisarFormaPagamento(); })
            .Obrigatorio(QStringLiteral("Forma Pagamento")),
        edit("Contato", "CONTATO"),
        TCampoCadastro::Pesquisa(QStringLiteral("Engenheiro"), QStringLiteral("ID_ENGENHEIRO"),
                                 QStringLiteral("NOME_ENGENHEIRO"), [this] { PesquisarEngenheiro(); }),
    });
    // Each string is one form row, and NAME:N takes N slots, so every row adds up to four. For
    // example, the first row is date 1 + number 1 + client 2.
    Disposicao({QStringLiteral("DATA NUMERO_SOLICIT SOLICIT_CLIENTE:2"),
                QStringLiteral("COD_PROPOSTA_COMERCIAL:2 COPIARPROPOSTA:2"),
                QStringLiteral("USO_PREVISTO:2 EXIGENCIA:2"),
                QStringLiteral("DIST_APRO_LAB AMOSTRAGEM QTD_AMOSTRA PRAZO_COLETA"),
                QStringLiteral("REALIZA_ENSAIOS:2 FORMA_ENTREGA_REL:2"),
                QStringLiteral("FORMA_AUT_CLIENTE:2 RESULTADO_AVALIACAO:2"),
                QStringLiteral("AGENDAMENTO:2 RESPONSAVEL_ATENDIMENTO:2"),
                QStringLiteral("VALOR_TOTAL COD_FORMA_PAGAMENTO CONTATO ID_ENGENHEIRO"),
                QStringLiteral("OBS:4")});

    // The status filter is not used here; the date filter is, without its situation box.
    FiltroData({});
    // The default period is the last seven days through today; for example, opened on the 10th, it
    // starts on the 3rd.
    Periodo(QDate::currentDate().addDays(-7), QDate::currentDate());
    SemImpressao();

    // These buttons sit on the template's extra actions, which acertarAcoesLista enables only
    // while a record exists.
    btnAnalise =
        solicitacao::BotaoAcao(acAdicional1, QStringLiteral("btnAnalise"), QStringLiteral("Análise Crítica"));
    btnPontoColeta = solicitacao::BotaoAcao(acAdicional2, QStringLiteral("btnPontoColeta"),
                                            QStringLiteral("Ponto de Coleta"));
    btnCopiar =
        solicitacao::BotaoAcao(acAdicional3, QStringLiteral("btnCopiar"), QStringLiteral("Copiar Solicita."));
    NaBarra({btnAnalise, btnPontoColeta, btnCopiar});
    // Creates the nine print actions, which must exist before acertarAcoesLista enables them.
    criarImpressao();
    // The bar is put second in the main tab's layout when that layout is a QVBoxLayout; otherwise
    // it is only a child of the tab.
    Progress = CriarBarraProgresso(Paginas().TabItemMain);
    if (auto* principal = qobject_cast<QVBoxLayout*>(Paginas().TabItemMain->layout()))
        principal->insertWidget(1, Progress);
    // FProgresso is the object handed to worker threads; it reaches the bar only through the bar's
    // thread.
    FProgresso = TProgressoBarra::New(Progress);

    FormCreate();

    // A null result, meaning no checkbox under that name, skips all the copy-box wiring, and
    // FCopiarProposta keeps its initial value.
    ckCopiarProposta = qobject_cast<QCheckBox*>(Formulario().Controle(QStringLiteral("COPIARPROPOSTA")));
    if (ckCopiarProposta) {
        // Keeps the caption and FCopiarProposta in step with the box; it is called once now so
        // both match the starting state.
        const auto acertar = [this] {
            ckCopiarProposta->setText(ckCopiarProposta->isChecked() ? kCopiarSim : kCopiarNao);
            FCopiarProposta = ckCopiarProposta->isChecked();
        };
        connect(ckCopiarProposta, &QCheckBox::toggled, this, acertar);
        // The box follows the browsed row; the flag follows the box.
        if (data::DataSet* ds = DataSource.DataSet())
            connect(ds, &data::DataSet::currentChanged, this, acertar);
        acertar();
    }
    // Starts with the print and extra actions matching whether a record is shown.
    acertarAcoesLista();
}

TViewSolicitacao::~TViewSolicitacao()
{
    // Detail pages are not in the main window's manager: they go with their master.
    FEvents->RemoveViewSolicitacaoAnalise();
    FEvents->RemoveViewSolicitacaoPontoColeta();
    // Another screen may hold the key (the first registered keeps it); only our own goes.
    if (controllers::TExecuteOnClose::Instance()->IsRegisterEvent(kChaveVoltar) == this)
        controllers::TExecuteOnClose::Instance()->UnRegisterEventToBack(kChaveVoltar);
    // Waits for any running change, import or copy, whose finish callbacks capture this screen.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

// Uses the same order as kImpressoes; the entries are null until criarImpressao sets them.
QList<QAction*> TViewSolicitacao::AcoesImpressao() const
{
    return {acImprimirFO1002B, acImprimirFO1002A, acImprimirFO49AIn, acImprimirFO49Dec, acImprimirFO49A,
            acImprimirFO005,   acImprimirFO49,    acImprimirFO1002C, acImprimirFO1002D};
}

void TViewSolicitacao::criarImpressao()
{
    QList<QAction*> acoes;
    QList<QWidget*> botoes;
    for (const TImpressao& imp : kImpressoes) {
        auto* acao = new QAction(QString::fromUtf8(imp.Texto), this);
        acao->setObjectName(QString::fromLatin1(imp.Acao));
        // The member pointer is copied into the lambda, so each action calls its own report.
        const RelatorioGetter relatorio = imp.Relatorio;
        connect(acao, &QAction::triggered, this, [this, relatorio] {
            Executar([this, relatorio] {
                // The report takes the current row's CODIGO as its Codigo parameter; an empty or
                // null code prints nothing.
                const QString codigo = campoAtual(QStringLiteral("CODIGO"));
                if (codigo.isEmpty())
                    return;
                ((*FController->Relatorios()->RelatorioSolicitacao()).*relatorio)()
                    ->Params(QStringLiteral("Codigo"), codigo)
                    ->ShowReport(this);
            });
        });
        // The button name is "btn" plus the action name after its "ac" prefix; for example,
        // acImprimirFO005 gives btnImprimirFO005.
        auto* botao = solicitacao::BotaoAcao(acao, QStringLiteral("btn") + acao->objectName().mid(2),
                                             QString::fromUtf8(imp.Texto));
        botoes << botao;
        acoes << acao;
    }
    NaBarra(botoes, TBarra::Impressao);
    // These indexes follow the kImpressoes order, so a change to that table must keep them in
    // step.
    acImprimirFO1002B = acoes[0];
    acImprimirFO1002A = acoes[1];
    acImprimirFO49AIn = acoes[2];
    acImprimirFO49Dec = acoes[3];
    acImprimirFO49A = acoes[4];
    acImprimirFO005 = acoes[5];
    acImprimirFO49 = acoes[6];
    acImprimirFO1002C = acoes[7];
    acImprimirFO1002D = acoes[8];
}

// Returns the current row's field as text. It is empty for no dataset, an empty dataset, a missing
// field or a null value, so callers cannot tell null from blank.
QString TViewSolicitacao::campoAtual(const QString& ACampo) const
{
    // DataSet() is not const, hence the cast in this const reader.
    data::DataSet* ds = const_cast<TViewSolicitacao*>(this)->DataSource.DataSet();
    if (!ds || ds->IsEmpty())
        return {};
    const data::Field* f = ds->FindField(ACampo);
    return (!f || f->IsNull()) ? QString() : f->AsString();
}

void TViewSolicitacao::acertarAcoesLista()
{
    // Print and extra actions all need a current record.
    const bool temRegistro = ChekRecord();
    for (QAction* a : AcoesImpressao())
        a->setEnabled(temRegistro);
    for (QAction* a : {acAdicional1, acAdicional2, acAdicional3})
        a->setEnabled(temRegistro);
}

// Adds the period bounds to the template's parameters; this is skipped when no entity is set.
void TViewSolicitacao::ParametrosPesquisa()
{
    TViewTemplate::ParametrosPesquisa();
    if (!Entidade())
        return;
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("DataFinal"), QVariant(DataFinal()));
}

void TViewSolicitacao::Search()
{
    TViewTemplate::Search();
    // The record count may have changed, so the actions are checked again.
    acertarAcoesLista();
}

void TViewSolicitacao::Novo()
{
    TViewTemplate::Novo();
    // A new record starts dated today, with focus on its number.
    SetCampo(QStringLiteral("DATA"), QDate::currentDate());
    if (QWidget* numero = Formulario().Controle(QStringLiteral("NUMERO_SOLICIT")))
        numero->setFocus();
}

void TViewSolicitacao::Editar()
{
    // Remembers the proposal before editing so Salvar can detect a change; a record without a
    // proposal gives 0.
    FOldIdProposta = inteiro(campoAtual(QStringLiteral("COD_PROPOSTA_COMERCIAL")));
    TViewTemplate::Editar();
}

// Changes the proposal on the runner: Trocar clears the old points and records the new proposal,
// and the caller blocks until it ends. The dataset must exist and have the CODIGO,
// COD_PROPOSTA_COMERCIAL and PROP_COMERCIAL fields.
void TViewSolicitacao::trocarProposta()
{
    data::DataSet* ds = DataSource.DataSet();
    const data::Field* proposta = ds->FieldByName(QStringLiteral("COD_PROPOSTA_COMERCIAL"));
    const data::Field* numero = ds->FieldByName(QStringLiteral("PROP_COMERCIAL"));
    const auto troca = model::TModelUtilsSolicitacaoTrocarProposta::New();
    // Null proposal fields are passed as an empty QVariant and an empty string.
    troca->IdSolicitacao(inteiro(ds->FieldByName(QStringLiteral("CODIGO"))->AsString()))
        ->Proposta(proposta->IsNull() ? QVariant() : QVariant(proposta->AsInteger()),
                   numero->IsNull() ? QString() : numero->AsString());
    // Set only when Trocar returns; it is read by the finish callback and after WaitFor, and it is
    // atomic because the worker writes it.
    auto esvaziou = std::make_shared<std::atomic_bool>(false);
    FControllerThread->Mesage(kMensagemExclusao)
        ->OnFinalyProc([esvaziou] {
            if (*esvaziou)
                mensagem(QStringLiteral("Deletando dados anteriores da Solicitação"),
                         QStringLiteral("Dados excluidos com sucesso"), core::TMsgIcon::Like);
        })
        ->Thread([troca, esvaziou, progresso = FProgresso] {
            progresso->Maximo(0); // busy: the emptying reports no steps
            progresso->Show();
            // The bar is hidden on failure too, then the error is rethrown so the runner reports
            // it.
            try {
                troca->Trocar();
            } catch (...) {
                progresso->Hide();
                throw;
            }
            progresso->Hide();
            *esvaziou = true;
        });
    // The save goes on only once the old points are gone and the new proposal is recorded; the
    // window keeps painting meanwhile.
    FControllerThread->WaitFor();
    // Throwing leaves Salvar before the post, so the record stays unsaved in edit.
    if (!*esvaziou)
        throw core::EAbortTervalis(); // the runner has shown why
}

// Validates first. An edited record whose proposal differs from the one seen in Editar asks for
// confirmation; yes sets up the import and clears the old points, and no saves the new proposal
// and leaves the old points alone.
void TViewSolicitacao::Salvar()
{
    ValidarCadastro();
    data::DataSet* ds = DataSource.DataSet();
    if (!ds)
        return;
    bool trocou = false;
    // For example, editing proposal 12 to 15 asks because 15 != 12; clearing it gives 0, which
    // also asks.
    if (ds->state() == data::DataSet::State::Edit &&
        inteiro(campoAtual(QStringLiteral("COD_PROPOSTA_COMERCIAL"))) != FOldIdProposta) {
        const bool mudar =
            core::THDMessageDlg::New()
                ->MsgTitle(QStringLiteral("Alteração de proposta"))
                ->MsgQuestion(QStringLiteral("Deseja mudar a proposta?"))
                ->MsgBody(QStringLiteral(
                    "Ao mudar a proposta o sistema irá apagar os pontos e parâmetros anterior. "
                    "Deseja continuar?"))
                ->MsgIcon(core::TMsgIcon::Question)
                ->MsgType(core::TMsgType::Question)
                ->DisplayQuestion();
        if (mudar) {
            if (ckCopiarProposta)
                ckCopiarProposta->setChecked(true);
            // PROPOSTA "N" marks proposal points not yet imported; Adicional2 imports only in that
            // state.
            SetCampo(QStringLiteral("COPIARPROPOSTA"), QStringLiteral("1"));
            SetCampo(QStringLiteral("PROPOSTA"), QStringLiteral("N"));
            // This may throw, which skips the post below.
            trocarProposta();
            trocou = true;
        }
    } else if (ds->state() == data::DataSet::State::Insert &&
               !(ckCopiarProposta && ckCopiarProposta->isChecked())) {
        // PROPOSTA "S" makes Adicional2 open the points page instead of importing.
        SetCampo(QStringLiteral("PROPOSTA"), QStringLiteral("S")); // nothing to import
    }
    PreencherCampos();
    // Post, apply, refresh and config run in this order on the entity.
    Entidade()->Post()->ApplyUpdates()->Refresh()->SetConfig();
    // After the refresh, the stored proposal becomes the baseline for the next change check.
    FOldIdProposta = inteiro(campoAtual(QStringLiteral("COD_PROPOSTA_COMERCIAL")));
    if (trocou)
        SetStatus(true);
}

// The back handler closes both detail pages and returns to the main page.
void TViewSolicitacao::EventToBack()
{
    FEvents->RemoveViewSolicitacaoAnalise();
    FEvents->RemoveViewSolicitacaoPontoColeta();
    MostrarPaginaPrincipal();
}

void TViewSolicitacao::Adicional1()
{
    // No current record means nothing opens; a non-numeric code would be sent as 0.
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // The page is requested before the notice so it is there to receive the request code.
    FEvents->GetViewSolicitacaoAnalise();
    FEvents->GetEvent()->EventSolicitacao()->CodigoSolicitacao(codigo.toInt())->NotifySolicitacao();
}

void TViewSolicitacao::abrirPontos()
{
    const QString codigo = campoAtual(QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    FEvents->GetViewSolicitacaoPontoColeta();
    FEvents->GetEvent()->EventSolicitacao()->CodigoSolicitacao(codigo.toInt())->NotifySolicitacao();
}

void TViewSolicitacao::Adicional2()
{
    // Imports only while the copy flag is on and PROPOSTA is "N"; for example, with PROPOSTA "S"
    // or blank, it just opens the points page.
    if (!FCopiarProposta || campoAtual(QStringLiteral("PROPOSTA")).trimmed() != u"N") {
        abrirPontos();
        return;
    }
    const QString numeroProposta = campoAtual(QStringLiteral("PROP_COMERCIAL"));
    const QString numeroSolicitacao = campoAtual(QStringLiteral("NUMERO_SOLICIT"));
    const int proposta = inteiro(campoAtual(QStringLiteral("COD_PROPOSTA_COMERCIAL")));
    const int codigo = inteiro(campoAtual(QStringLiteral("CODIGO")));
    // Without a saved code there is nothing to import into.
    if (codigo == 0)
        return;
    // The importer is fetched on the UI thread and captured, so the worker only reads captured
    // values and never the dataset.
    const auto importacao = FController->Model()->Solicitacao()->ImportProposta();
    auto importou = std::make_shared<std::atomic_bool>(false);
    FControllerThread->Mesage(kMensagemImportacao)
        ->OnFinalyProc([this, importou, numeroProposta, numeroSolicitacao] {
            // A failed import has been reported by the runner; it is never announced as done.
            if (*importou)
                mensagem(kMensagemImportacao,
                         QStringLiteral("Dados da Proposta nº: ") + numeroProposta +
                             QStringLiteral(" copiados com sucesso para a Solicitação nº: ") +
                             numeroSolicitacao,
                         core::TMsgIcon::Like);
            // The list is searched again whether or not the import succeeded, with any error from
            // that search going through Guard.
            core::TTervalisExceptions::Guard(this, [this] { Search(); });
        })
        ->Thread([importacao, importou, proposta, codigo, progresso = FProgresso] {
            importacao->IDPropostaPesquisa(proposta)
                ->IDSoliticatacao(codigo)
                ->Progress(progresso)
                ->ImportPropostaPontoColeta();
            *importou = true;
        });
}

void TViewSolicitacao::Adicional3()
{
    // Copying needs an engineer on the current record, so it stops early with an error message.
    if (campoAtual(QStringLiteral("ID_ENGENHEIRO")).trimmed().isEmpty()) {
        mensagem(kMensagemCopia,
                 QStringLiteral("Engenheiro não informado. Informe o engenheiro e tente novamente."),
                 core::TMsgIcon::Error);
        return;
    }
    const QString antigo = campoAtual(QStringLiteral("NUMERO_SOLICIT"));
    const int codigo = inteiro(campoAtual(QStringLiteral("CODIGO")));
    const auto entrada = TUtilsInputMensagem::New();
    entrada->Titulo(QStringLiteral("Solicitação nº: ") + antigo + QStringLiteral(" esta sendo copiada."))
        ->Descricao(QStringLiteral("Digite o novo número da proposta: "));
    // A cancelled input stops the copy before anything runs.
    if (!entrada->ShowInput())
        return;
    const QString novo = entrada->GetResposta();
    // The copy works from the old code and the typed number, both captured before the worker
    // starts.
    const auto copia = FController->Model()->Solicitacao()->SalvarComo();
    auto copiou = std::make_shared<std::atomic_bool>(false);
    FControllerThread->Mesage(kMensagemCopia)
        ->OnFinalyProc([this, copiou, antigo, novo] {
            if (*copiou)
                mensagem(kMensagemCopia,
                         QStringLiteral("Dados da Solicitação nº: ") + antigo +
                             QStringLiteral(" copiados com sucesso para a Solicitação nº: ") + novo,
                         core::TMsgIcon::Like);
            // The list is searched again after the copy, whether or not it succeeded.
            core::TTervalisExceptions::Guard(this, [this] { Search(); });
        })
        ->Thread([copia, copiou, codigo, novo, progresso = FProgresso] {
            copia->Progress(progresso)
                ->IDSolicitacaoPesquisa(codigo)
                ->NewNumeroSolicitacao(novo)
                ->SalvarComo();
            *copiou = true;
        });
}

void TViewSolicitacao::PesquisarCliente()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Clientes"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PClientes, [this](iExecuteInterfacePtr aEscolha) {
            // The chosen client's Codigo fills SOLICIT_CLIENTE (0 if not numeric), Nome fills the
            // shown name, and Campo2 fills the contact.
            SetCampo(QStringLiteral("SOLICIT_CLIENTE"), inteiro(aEscolha->Codigo()));
            SetCampo(QStringLiteral("Razao_Social"), aEscolha->Nome());
            SetCampo(QStringLiteral("CONTATO"), aEscolha->Campo2());
        });
}

void TViewSolicitacao::PesquisarProposta()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Propostas"))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PProposta, [this](iExecuteInterfacePtr aEscolha) {
            // Maps the proposal item: Codigo and Nome to the proposal, Campo1 to the distance,
            // Campo2 to the sample count, Descricao to the client's name and Campo3 to
            // COD_INTERNO.
            SetCampo(QStringLiteral("COD_PROPOSTA_COMERCIAL"), inteiro(aEscolha->Codigo()));
            SetCampo(QStringLiteral("PROP_COMERCIAL"), aEscolha->Nome());
            SetCampo(QStringLiteral("DIST_APRO_LAB"), aEscolha->Campo1());
            SetCampo(QStringLiteral("QTD_AMOSTRA"), aEscolha->Campo2());
            // Id sets the client only when positive; a zero or non-numeric Id keeps the current
            // client.
            if (const int cliente = inteiro(aEscolha->Id()); cliente > 0)
                SetCampo(QStringLiteral("SOLICIT_CLIENTE"), cliente);
            SetCampo(QStringLiteral("Razao_Social"), aEscolha->Descricao());
            SetCampo(QStringLiteral("COD_INTERNO"), aEscolha->Campo3());
            // The request's total follows the proposal it takes (billing proposes it later).
            const model::TValorProposta valor = model::TModelPropostaValor::Ler(inteiro(aEscolha->Codigo()));
            if (valor.Existe)
                SetCampo(QStringLiteral("VALOR_TOTAL"), QVariant::fromValue(valor.ValorParaSolicitacao()));
        });
}

void TViewSolicitacao::PesquisarFormaPagamento()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Forma de Pagamento"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PFormaPagamento, [this](iExecuteInterfacePtr aEscolha) {
            // The payment lookup asks for active entries only, unlike the other lookups here.
            SetCampo(QStringLiteral("COD_FORMA_PAGAMENTO"), inteiro(aEscolha->Codigo()));
            SetCampo(QStringLiteral("FORMA_PAGAMENTO"), aEscolha->Nome());
        });
}

void TViewSolicitacao::PesquisarEngenheiro()
{
    // Engineers are searched within the current client, passed as IdPesquisa; with no client
    // chosen it warns and stops.
    const int cliente = inteiro(campoAtual(QStringLiteral("SOLICIT_CLIENTE")));
    if (cliente == 0) {
        core::THDMessageDlg::New()
            ->MsgTitle(QStringLiteral("Solicitação"))
            ->MsgBody(QStringLiteral("Selecione um cliente para poder pesquisar o engenheiro!"))
            ->MsgIcon(core::TMsgIcon::Attention)
            ->MsgType(core::TMsgType::OK)
            ->DisplayMessage();
        return;
    }
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Engenheiro"))
        ->IdPesquisa(QString::number(cliente))
        ->ParamStatus(model::TParamStatus::sInativo, false)
        ->Execute(Fundo(), model::TTipoPesquisa::PClientesEngenheiro, [this](iExecuteInterfacePtr aEscolha) {
            // Only the engineer's code and name are taken from the chosen item.
            SetCampo(QStringLiteral("ID_ENGENHEIRO"), inteiro(aEscolha->Codigo()));
            SetCampo(QStringLiteral("NOME_ENGENHEIRO"), aEscolha->Nome());
        });
}

} // namespace tervalis::views
