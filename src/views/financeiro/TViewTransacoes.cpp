/*
 * Two finance screens built on the template view. The statement is read only: its list follows the
 * date range and an account combo filled from the accounts entity, with every entry button hidden
 * and Novo and Editar aborting. The transfer screen posts edits of an existing transfer on its own
 * entity, but a new transfer is posted by a background task on a separate entity instance, after
 * which the screen drops its unsaved row and refreshes; the destructor waits for any such task.
 */
#include "views/financeiro/TViewTransacoes.h"

#include "core/EAbortTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/financeiro/TViewFinanceiroComum.h"
#include "views/main/TViewIcons.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace tervalis::views {

namespace {

// Report parameters take dates as dd/MM/yyyy text; an invalid date gives an empty string.
QString curta(const QDate& aData)
{
    return aData.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// --- statement

TViewTransacoes::TViewTransacoes(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Transações"));
    Titulo(QStringLiteral("Transações Realizadas"));
    Entidade(&model::IModelEntidadeFactory::Transacoes);
    Linhas({QStringLiteral("DESCRICAO"), QStringLiteral("Transação: {DESC_TIPO}"),
            QStringLiteral("Valor da transação: {VALOR_TRANSACAO}"),
            QStringLiteral("Saldo anterior: {SALDO_ANTERIOR}"), QStringLiteral("Saldo atual: {SALDO_ATUAL}"),
            QStringLiteral("Conta: {nome_conta}"), QStringLiteral("Data: {REALIZADA_EM}")});
    // Rows whose ICONE field holds "1" get the green receive icon and rows holding "2" the red pay
    // icon.
    IconePorValor(
        QStringLiteral("ICONE"),
        {{QStringLiteral("1"), TViewIcons::Icon(QStringLiteral("receber"), QColor(0x15, 0x80, 0x3d))},
         {QStringLiteral("2"), TViewIcons::Icon(QStringLiteral("pagar"), QColor(0xb9, 0x1c, 0x1c))}});
    // Every detail field is built read-only, as nothing on this screen is edited.
    const auto leitura = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo)).SomenteLeitura();
    };
    Campos({leitura("Cliente/Fornecedor:", "cliente"), leitura(" ", "fornecedor"),
            leitura("Saldo anterior", "SALDO_ANTERIOR"), leitura("Valor da transação", "VALOR_TRANSACAO"),
            leitura("Saldo atual", "SALDO_ATUAL"), leitura("Realizada em", "REALIZADA_EM"),
            leitura("Descrição", "DESCRICAO"), leitura("Conta", "nome_conta"),
            leitura("Transação", "DESC_TIPO")});
    Disposicao({QStringLiteral("cliente:2 fornecedor:2"),
                QStringLiteral("SALDO_ANTERIOR VALOR_TRANSACAO SALDO_ATUAL REALIZADA_EM"),
                QStringLiteral("DESCRICAO:4"), QStringLiteral("nome_conta:2 DESC_TIPO:2")});

    FiltroData({});
    // The account combo is made a child of the date filter area so it sits with the date controls.
    cbBanco = new QComboBox(Paginas().lyFiltroData);
    cbBanco->setObjectName(QStringLiteral("cbBanco"));
    cbBanco->setMinimumWidth(220);
    // Label and combo are each inserted just before the last item of the filter row, so they land
    // in that order ahead of it; if the row is not a box layout, the combo is only parented and
    // not laid out.
    if (auto* linha = qobject_cast<QBoxLayout*>(Paginas().lyFiltroData->layout())) {
        auto* rotulo = new QLabel(QStringLiteral("Banco"), Paginas().lyFiltroData);
        rotulo->setProperty("class", QStringLiteral("rotuloCampo"));
        linha->insertWidget(linha->count() - 1, rotulo);
        linha->insertWidget(linha->count() - 1, cbBanco);
    }
    Periodo(financeiro::PrimeiroDiaDoMes(), financeiro::UltimoDiaDoMes());
    // With these buttons hidden, Novo and Editar still throw EAbortTervalis should they be reached
    // another way.
    Paginas().btnNovo->hide();
    Paginas().btnExcluir->hide();
    Paginas().btnEditar->hide();
    Paginas().btnSalvar->hide();
    Paginas().btnCancelar->hide();
    FormCreate();
    acNovo->setEnabled(false);

    // Choosing another account stores its code, or 0 when the combo is emptied and the index is
    // -1, and searches again; the search runs inside TTervalisExceptions::Guard rather than
    // letting an exception leave the slot.
    connect(cbBanco, &QComboBox::currentIndexChanged, this, [this](int aIndice) {
        FIdConta = aIndice < 0 ? 0 : cbBanco->itemData(aIndice).toInt();
        core::TTervalisExceptions::Guard(this, [this] { Search(); });
    });
    PesquisarAoMudarPeriodo();
}

void TViewTransacoes::carregarContas()
{
    // A separate Contas entity from the model feeds the combo, opened with the filter values "%%"
    // and STATUS "1".
    FContas = FController->Model()->Entidade()->Contas();
    FContas->DataSet(dsContas);
    FContas->Params(QStringLiteral("CONSULTA"), QStringLiteral("%%"))
        ->Params(QStringLiteral("STATUS"), QStringLiteral("1"))
        ->OpenParams()
        ->SetConfig();
    // Signals stay blocked while the combo is rebuilt, so clearing and refilling it fires no
    // search; SetEntidade calls this before the base set-up, when a search would come too early.
    const QSignalBlocker bloqueio(cbBanco);
    cbBanco->clear();
    data::DataSet* ds = dsContas.DataSet();
    // Each account row adds its NOME_CONTA as the item text and its CODIGO as the item's int data.
    for (ds->First(); !ds->Eof(); ds->Next())
        cbBanco->addItem(ds->FieldByName(QStringLiteral("NOME_CONTA"))->AsString(),
                         static_cast<int>(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger()));
    // The first account is selected and FIdConta set by hand, since the blocked signal will not do
    // it; with no accounts the combo has no selection and FIdConta is 0.
    cbBanco->setCurrentIndex(cbBanco->count() > 0 ? 0 : -1);
    FIdConta = cbBanco->count() > 0 ? cbBanco->itemData(0).toInt() : 0;
}

void TViewTransacoes::SetEntidade()
{
    // Accounts are loaded first so FIdConta already holds an account when the base set-up runs,
    // and any search it starts filters by it.
    carregarContas();
    TViewTemplate::SetEntidade();
}

void TViewTransacoes::ParametrosPesquisa()
{
    // The range comes from the date filter and the account from the combo; the account code is
    // passed as a 64-bit integer.
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("Datafinal"), QVariant(DataFinal()));
    Entidade()->Params(QStringLiteral("idConta"), QVariant(qint64(FIdConta)));
}

void TViewTransacoes::Novo()
{
    throw core::EAbortTervalis(); // the statement is written by settlements and transfers only
}

void TViewTransacoes::Editar()
{
    throw core::EAbortTervalis();
}

void TViewTransacoes::Imprimir()
{
    // The report gets the same range and account as the list, all as text.
    FController->Relatorios()
        ->RelatorioFinanTransacoes()
        ->Params(QStringLiteral("DataInicial"), curta(DataInicial()))
        ->Params(QStringLiteral("DataFinal"), curta(DataFinal()))
        ->Params(QStringLiteral("IdConta"), QString::number(FIdConta))
        ->ShowReport(this);
}

// --- transfers

TViewTransferenciaContas::TViewTransferenciaContas(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Transferencia entre Contas"));
    Titulo(QStringLiteral("Transferência entre Contas"));
    Entidade(&model::IModelEntidadeFactory::TransferenciaContas);
    Linhas({QStringLiteral("DESCRICAO"), QStringLiteral("Valor da Transferência: {VALOR_TRANS}"),
            QStringLiteral("Saiu da conta: {CONTASAI}"), QStringLiteral("Entrou na conta: {CONTAENTRA}")});
    // These balance labels are not bound to dataset fields; in this screen they are written only
    // by pesquisarConta and cleared by Novo.
    lblSaldoContaSai = new QLabel;
    lblSaldoContaSai->setObjectName(QStringLiteral("lblSaldoContaSai"));
    lblSaldoContaEntra = new QLabel;
    lblSaldoContaEntra->setObjectName(QStringLiteral("lblSaldoContaEntra"));
    // Each account is a search field holding the code in its ID_CONTA field and the name in
    // CONTASAI or CONTAENTRA, opening pesquisarConta for its side; all four fields are required.
    Campos({
        TCampoCadastro::Pesquisa(QStringLiteral("Conta que vai sair"), QStringLiteral("ID_CONTA_SAI"),
                                 QStringLiteral("CONTASAI"), [this] { pesquisarConta(true); })
            .Nome(QStringLiteral("edtIdContaSai"))
            .Obrigatorio(QStringLiteral("Conta que vai sair")),
        TCampoCadastro::Pesquisa(QStringLiteral("Conta que vai entrar"), QStringLiteral("ID_CONTA_ENTRA"),
                                 QStringLiteral("CONTAENTRA"), [this] { pesquisarConta(false); })
            .Nome(QStringLiteral("edtIdContaEntra"))
            .Obrigatorio(QStringLiteral("Conta que vai entrar")),
        TCampoCadastro::Edit(QStringLiteral("Descrição da transferência"), QStringLiteral("DESCRICAO"))
            .Nome(QStringLiteral("edtDescricao"))
            .Obrigatorio(QStringLiteral("Descrição da transferência")),
        TCampoCadastro::Edit(QStringLiteral("Valor da transferência"), QStringLiteral("VALOR_TRANS"))
            .Nome(QStringLiteral("edtValor"))
            .Obrigatorio(QStringLiteral("Valor da transferência")),
    });
    // The labels join the form under the keys SALDOSAI and SALDOENTRA, which the layout below
    // places beside each account.
    Formulario().Extra(QStringLiteral("SALDOSAI"), lblSaldoContaSai, QStringLiteral("Saldo"));
    Formulario().Extra(QStringLiteral("SALDOENTRA"), lblSaldoContaEntra, QStringLiteral("Saldo"));
    Disposicao({QStringLiteral("ID_CONTA_SAI:3 SALDOSAI"), QStringLiteral("ID_CONTA_ENTRA:3 SALDOENTRA"),
                QStringLiteral("DESCRICAO:3 VALOR_TRANS")});
    FiltroData({});
    Periodo(financeiro::PrimeiroDiaDoMes(), financeiro::UltimoDiaDoMes());
    FormCreate();
    PesquisarAoMudarPeriodo();
}

TViewTransferenciaContas::~TViewTransferenciaContas()
{
    // A transfer still being posted in the background is waited for before the screen goes away.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

// Only the date range filters transfers; there is no account filter on this list.
void TViewTransferenciaContas::ParametrosPesquisa()
{
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("DataFinal"), QVariant(DataFinal()));
}

void TViewTransferenciaContas::Novo()
{
    // Balances left from the previous transfer are cleared after the base opens the new row, since
    // they are not dataset fields.
    TViewTemplate::Novo();
    lblSaldoContaSai->clear();
    lblSaldoContaEntra->clear();
}

void TViewTransferenciaContas::pesquisarConta(bool aSaida)
{
    // The search lists only active accounts.
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de contas"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PContas, [this, aSaida](iExecuteInterfacePtr aEscolha) {
            // The other side's account is read from the screen's current row so that a transfer
            // from an account to itself is refused.
            data::DataSet* ds = DataSource.DataSet();
            const QString outra =
                ds->FieldByName(aSaida ? QStringLiteral("ID_CONTA_ENTRA") : QStringLiteral("ID_CONTA_SAI"))
                    ->AsString();
            // An empty other side accepts any account; a match by code text shows the error and
            // leaves the row untouched.
            if (!outra.isEmpty() && outra == aEscolha->Codigo()) {
                core::THDMessageDlg::New()
                    ->MsgTitle(QStringLiteral("Transferência entre contas"))
                    ->MsgBody(QStringLiteral(
                        "Você não pode selecionar a mesma conta. Verifique e tente novamente!"))
                    ->MsgIcon(core::TMsgIcon::Error)
                    ->MsgType(core::TMsgType::OK)
                    ->DisplayMessage();
                return;
            }
            // The code is stored as an int, with the account name in the field beside it.
            SetCampo(aSaida ? QStringLiteral("ID_CONTA_SAI") : QStringLiteral("ID_CONTA_ENTRA"),
                     aEscolha->Codigo().toInt());
            SetCampo(aSaida ? QStringLiteral("CONTASAI") : QStringLiteral("CONTAENTRA"), aEscolha->Nome());
            // The search hands over the balance shown in Campo1 and, in Campo2, as the dataset's
            // decimal text ("25345.83").
            const QString saldo = aEscolha->Campo2().trimmed();
            (aSaida ? lblSaldoContaSai : lblSaldoContaEntra)
                ->setText(
                    financeiro::Moeda(saldo.isEmpty() ? core::Money() : core::Money::fromDecimalText(saldo)));
        });
}

void TViewTransferenciaContas::Salvar()
{
    // Validation runs first, so a missing required field stops the save before anything is
    // written.
    ValidarCadastro();
    data::DataSet* ds = DataSource.DataSet();
    auto entidade = Entidade();
    // An edited transfer is posted and applied straight from the screen's entity, then refreshed.
    if (ds->state() != data::DataSet::State::Insert) {
        entidade->Post()->ApplyUpdates()->Refresh()->SetConfig();
        return;
    }
    // A new transfer is stamped with today's date before its values are read, so the map carries
    // DATA_TRANS.
    SetCampo(QStringLiteral("DATA_TRANS"), QDate::currentDate());
    const QVariantMap valores = financeiro::Valores(ds);
    // The task gets a TransferenciaContas entity of its own and the values by copy, never the
    // screen's dataset.
    auto propria = FController->Model()->Entidade()->TransferenciaContas();
    const QDate hoje = QDate::currentDate();
    if (!financeiro::Executar(FControllerThread,
                              QStringLiteral("Automação do financeiro: Geração de transações."),
                              [propria, valores, hoje] {
                                  // The task's entity is opened for today's range only, giving it
                                  // a dataset to insert into without loading older transfers;
                                  // Aplicar then fills every writable field except the key, and
                                  // Post is called on that row.
                                  propria->Params(QStringLiteral("DataInicial"), QVariant(hoje))
                                      ->Params(QStringLiteral("DataFinal"), QVariant(hoje))
                                      ->OpenParams()
                                      ->SetConfig()
                                      ->Insert();
                                  financeiro::Aplicar(propria->DataSet(), valores);
                                  propria->Post();
                              }))
        throw core::EAbortTervalis(); // told by the runner; the transfer stays as typed
    // Once the task went through, the screen's unsaved insert is cancelled, as the row was posted
    // through the other entity, and Refresh follows so the list can show the new transfer.
    entidade->Cancel()->Refresh()->SetConfig();
}

void TViewTransferenciaContas::Imprimir()
{
    // The transfers report gets the list's range as dd/MM/yyyy text.
    FController->Relatorios()
        ->RelatorioFinanTransferenciaContas()
        ->Params(QStringLiteral("DataInicial"), curta(DataInicial()))
        ->Params(QStringLiteral("DataFinal"), curta(DataFinal()))
        ->ShowReport(this);
}

} // namespace tervalis::views
