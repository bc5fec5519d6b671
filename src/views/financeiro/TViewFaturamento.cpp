/*
 * Bills sample requests. The list shows the requests of a period, and Faturar inserts a new bill
 * on a second entity, FFaturamento, whose dataset the form is bound to instead of the list's. A
 * third entity, FPontos, holds the chosen request's collection points, which CopiarInformacoes can
 * write into the AMOSTRAS memo. Saving a new bill hands a snapshot of its values to a background
 * task on yet another bill entity and then drops the typed bill; an edited bill is stored
 * directly. The destructor waits for that task.
 */
#include "views/financeiro/TViewFaturamento.h"

#include "core/EAbortTervalis.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "views/financeiro/TViewFinanceiroComum.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/template/TLinkListViewPadrao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

model::IModelEntidade::Ptr abrirFaturamento(model::IModelEntidade::Ptr aEntidade)
{
    // Serves only to insert new bills: a range of one day that lists none of the month's.
    const QDate primeiro = financeiro::PrimeiroDiaDoMes();
    // "%%%" matches any text. DataFinal is the day before DataInicial.
    aEntidade->Params(QStringLiteral("Consulta"), QStringLiteral("%%%"))
        ->Params(QStringLiteral("DataInicial"), QVariant(primeiro))
        ->Params(QStringLiteral("DataFinal"), QVariant(primeiro.addDays(-1)));
    // Returned already open, so callers can chain Insert onto it.
    return aEntidade->OpenParams()->SetConfig();
}

} // namespace

TViewFaturamento::TViewFaturamento(QWidget* aParent) : TViewTemplate(aParent)
{
    setWindowTitle(QStringLiteral("Faturamento"));
    Titulo(QStringLiteral("Faturamento"));
    // The list holds requests; bills live in FFaturamento, which is set up further down.
    Entidade(&model::IModelEntidadeFactory::FaturamentoSolicitacao);
    Linhas({QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CNPJ"), QStringLiteral("NUMERO_SOLICIT")});
    // The New action becomes "Faturar": it bills the request selected in the list.
    acNovo->setText(QStringLiteral("Faturar"));

    const auto edit = [](const char* aRotulo, const char* aCampo, const char* aNome) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo))
            .Nome(QString::fromLatin1(aNome));
    };
    // COD_CLIENTE and Razao_Social are read-only here; Novo fills them from the request.
    Campos({
        edit("Cliente", "COD_CLIENTE", "edtCliente").SomenteLeitura().Obrigatorio(QStringLiteral("Cliente")),
        edit(" ", "Razao_Social", "lblCliente").SomenteLeitura(),
        edit("Nº NFS-e", "NUMERO_NFSE", "edtNFSE").Obrigatorio(QStringLiteral("Nº NFS-e")),
        edit("Valor Total", "VALOR", "edtValor").Obrigatorio(QStringLiteral("Valor Total")),
        TCampoCadastro::Date(QStringLiteral("Data 1º Vencimento"), QStringLiteral("VENCIMENTO_BOLETO"))
            .Nome(QStringLiteral("edtDataVencimento"))
            .Obrigatorio(QStringLiteral("Data 1º Vencimento")),
        TCampoCadastro::Pesquisa(QStringLiteral("Forma de Pagamento"), QStringLiteral("FORMA_PAGAMENTO"),
                                 QStringLiteral("desc_Pagamento"), [this] { pesquisarForma(); })
            .Obrigatorio(QStringLiteral("Forma de Pagamento")),
        TCampoCadastro::Pesquisa(QStringLiteral("Condição Pagamento"), QStringLiteral("CONDICAO_PAGAMENTO"),
                                 QStringLiteral("desc_Condicao"), [this] { pesquisarCondicao(); })
            .Obrigatorio(QStringLiteral("Condição Pagamento")),
        TCampoCadastro::Memo(QStringLiteral("Amostras/Solicitação Nº"), QStringLiteral("AMOSTRAS"))
            .Nome(QStringLiteral("mmAmostras"))
            .Obrigatorio(QStringLiteral("Amostras/Solicitação Nº")),
        TCampoCadastro::Memo(QStringLiteral("Observação"), QStringLiteral("OBS"))
            .Nome(QStringLiteral("mmObservacao")),
    });

    auto* pontos = new QWidget;
    auto* coluna = new QVBoxLayout(pontos);
    coluna->setContentsMargins(0, 0, 0, 0);
    lblSolicitacao = new QLabel(pontos);
    lblSolicitacao->setObjectName(QStringLiteral("lblSolicitacao"));
    ListViewPontos = new QListView(pontos);
    ListViewPontos->setObjectName(QStringLiteral("ListViewPontos"));
    ListViewPontos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate draws each collection point in three lines, and editing in the view is off.
    auto* delegado = new TLinkListViewPadrao(ListViewPontos);
    delegado->Linhas({QStringLiteral("LOCAL_COLETA"), QStringLiteral("Valor: {VALOR_AMOSTRA}"),
                      QStringLiteral("ID da Amostra: {ID_AMOSTRA}")});
    ListViewPontos->setItemDelegate(delegado);
    ListViewPontos->setMinimumHeight(160);
    rcCopiarInformacoes = new QPushButton(QStringLiteral("Copiar Informações da Solicitação"), pontos);
    rcCopiarInformacoes->setObjectName(QStringLiteral("rcCopiarInformacoes"));
    // The copy runs through Executar rather than being called directly from the click.
    connect(rcCopiarInformacoes, &QPushButton::clicked, this,
            [this] { Executar([this] { CopiarInformacoes(); }); });
    coluna->addWidget(lblSolicitacao);
    coluna->addWidget(ListViewPontos, 1);
    coluna->addWidget(rcCopiarInformacoes);
    Formulario().Extra(QStringLiteral("PONTOS"), pontos);
    Disposicao({QStringLiteral("COD_CLIENTE Razao_Social:3"),
                QStringLiteral("NUMERO_NFSE VALOR VENCIMENTO_BOLETO"),
                QStringLiteral("FORMA_PAGAMENTO:2 CONDICAO_PAGAMENTO:2"),
                QStringLiteral("AMOSTRAS:2 PONTOS:2"), QStringLiteral("OBS:4")});

    // An empty filter list: this screen offers no situation filter, unlike the accounts screens.
    FiltroData({});
    Periodo(financeiro::PrimeiroDiaDoMes(), financeiro::UltimoDiaDoMes());
    FormCreate();

    // This second entity is bound to dsFaturamento and opened empty by abrirFaturamento. Because
    // the form is bound to its dataset, the fields edit a bill and never the listed request.
    FFaturamento = FController->Model()->Entidade()->Faturamento();
    FFaturamento->DataSet(dsFaturamento);
    abrirFaturamento(FFaturamento);
    Formulario().Vincular(dsFaturamento.DataSet());
    FPontos = FController->Model()->Entidade()->FaturamentoPontoColeta();
    FPontos->DataSet(dsPontos);
    // Opened for request id 0 before any request is chosen; Novo reopens it with the selected
    // request's code.
    FPontos->Params(QStringLiteral("ID_SOLICITACAO"), QVariant(qint64(0)))->OpenParams()->SetConfig();
    ListViewPontos->setModel(dsPontos.Model());
    // Faturar is enabled only while ChekRecord holds.
    acNovo->setEnabled(ChekRecord());

    // The template already filters the list and its viewport through this object: Faturar
    // takes the double click and the keys in eventFilter.
    PesquisarAoMudarPeriodo();
}

TViewFaturamento::~TViewFaturamento()
{
    // Blocks until a running generation ends, so the view is not destroyed while that task is
    // still going.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

void TViewFaturamento::ParametrosPesquisa()
{
    Entidade()->Params(QStringLiteral("consulta"),
                       QStringLiteral("%") + TextoPesquisa() + QStringLiteral("%"));
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("DataFinal"), QVariant(DataFinal()));
}

void TViewFaturamento::Search()
{
    TViewTemplate::Search();
    // Not refreshed while a bill is in edit, so Faturar stays as the edit mode left it.
    if (!EmEdicao())
        acNovo->setEnabled(ChekRecord());
}

bool TViewFaturamento::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Fires on a double click on the list viewport, or on Return, Enter or Space on the list
    // itself.
    const bool duploClique =
        aEvent->type() == QEvent::MouseButtonDblClick && aWatched == Paginas().ListView->viewport();
    bool tecla = false;
    if (aEvent->type() == QEvent::KeyPress && aWatched == Paginas().ListView) {
        const int k = static_cast<QKeyEvent*>(aEvent)->key();
        tecla = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
    }
    if (duploClique || tecla) {
        if (acNovo->isEnabled() && ChekRecord())
            acNovo->trigger();
        // The event is consumed even when Faturar is disabled, so the template never receives
        // these clicks and keys.
        return true;
    }
    return TViewTemplate::eventFilter(aWatched, aEvent);
}

QString TViewFaturamento::solicitacao(const char* aCampo) const
{
    // Reads the current row of the listed request. Returns an empty string when there is no
    // dataset.
    data::DataSet* ds = const_cast<TViewFaturamento*>(this)->DataSource.DataSet();
    return ds ? ds->FieldByName(QString::fromLatin1(aCampo))->AsString() : QString();
}

void TViewFaturamento::campo(const QString& aCampo, const QVariant& aValor)
{
    // Writes to the bill, not the request. The bill must be in insert or edit for the write to
    // take.
    dsFaturamento.DataSet()->FieldByName(aCampo)->Value(aValor);
}

void TViewFaturamento::Novo()
{
    // With no request selected, EAbortTervalis stops Faturar before any bill is inserted.
    if (!ChekRecord())
        throw core::EAbortTervalis();
    data::DataSet* req = DataSource.DataSet();
    // The points are reloaded for the selected request before the bill row is inserted.
    FPontos->Params(QStringLiteral("ID_SOLICITACAO"), solicitacao("CODIGO"))->OpenParams()->SetConfig();
    lblSolicitacao->setText(QStringLiteral("Pontos de coleta da solicitação nº: ") +
                            solicitacao("NUMERO_SOLICIT"));
    FFaturamento->Insert();
    const QDateTime agora = QDateTime::currentDateTime();
    campo(QStringLiteral("DATA"), agora);
    // The first due date is five days from now.
    campo(QStringLiteral("VENCIMENTO_BOLETO"), agora.addDays(5).date());
    // Client, request code, total and name are copied from the selected request into the new bill.
    campo(QStringLiteral("COD_CLIENTE"), req->FieldByName(QStringLiteral("SOLICIT_CLIENTE"))->Value());
    campo(QStringLiteral("COD_SOLICITACAO"), req->FieldByName(QStringLiteral("CODIGO"))->Value());
    campo(QStringLiteral("VALOR"), req->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    campo(QStringLiteral("Razao_Social"), req->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // Queued, so the focus is set once control returns to the event loop, after the rest of the
    // Faturar step.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget* w = Formulario().Controle(QStringLiteral("NUMERO_NFSE")))
                w->setFocus();
        },
        Qt::QueuedConnection);
}

void TViewFaturamento::Editar()
{
    if (dsFaturamento.DataSet()->IsEmpty())
        throw core::EAbortTervalis(); // no bill is listed here: there is nothing to edit
    FFaturamento->Edit();
}

void TViewFaturamento::CopiarInformacoes()
{
    data::DataSet* bill = dsFaturamento.DataSet();
    // Does nothing unless a bill is being typed or edited.
    if (bill->state() != data::DataSet::State::Insert && bill->state() != data::DataSet::State::Edit)
        return;
    // E.g. request 12 with points "Poço A" and "Rio" gives "Solicitação Nº: 12\rPoço A\rRio\r",
    // each line ending in a carriage return.
    QString texto = QStringLiteral("Solicitação Nº: ") + solicitacao("NUMERO_SOLICIT") + QChar(u'\r');
    data::DataSet* p = dsPontos.DataSet();
    for (p->First(); !p->Eof(); p->Next())
        texto += p->FieldByName(QStringLiteral("LOCAL_COLETA"))->AsString() + QChar(u'\r');
    // Puts the points cursor back on the first row after the walk.
    p->First();
    campo(QStringLiteral("AMOSTRAS"), texto);
}

void TViewFaturamento::Salvar()
{
    ValidarCadastro();
    data::DataSet* bill = dsFaturamento.DataSet();
    // An edited bill is stored directly, without the background task.
    if (bill->state() == data::DataSet::State::Edit) {
        FFaturamento->Post()->ApplyUpdates()->Refresh()->SetConfig();
        return;
    }
    // A browsing bill has nothing to save.
    if (bill->state() != data::DataSet::State::Insert)
        return;
    // Snapshot taken on the UI thread; the task sees only this copy, captured by value.
    const QVariantMap valores = financeiro::Valores(bill);
    auto propria = FController->Model()->Entidade()->Faturamento();
    if (!financeiro::Executar(FControllerThread, QStringLiteral("Geração de parcelas - Contas a Receber"),
                              [propria, valores] {
                                  // A fresh bill entity, opened empty as at construction, then
                                  // inserted into, filled from the snapshot and posted.
                                  abrirFaturamento(propria)->Insert();
                                  financeiro::Aplicar(propria->DataSet(), valores);
                                  propria->Post();
                              }))
        throw core::EAbortTervalis(); // told by the runner; the bill stays as typed
    financeiro::MensagemSucesso(QStringLiteral("Geração de parcelas"),
                                QStringLiteral("Parcelas geradas com Sucesso! Verifique Contas a Receber."));
    // Drops the typed bill, because the task stored its own copy, and clears the points caption.
    FFaturamento->Cancel()->Refresh()->SetConfig();
    lblSolicitacao->clear();
}

void TViewFaturamento::Cancelar()
{
    // Only the bill's pending row is dropped; the listed request is left untouched.
    FFaturamento->Cancel();
}

void TViewFaturamento::pesquisarForma()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Formas de Pagamento"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PFormaPagamento, [this](iExecuteInterfacePtr aEscolha) {
            // Writes into the bill through campo, as every lookup on this screen does.
            campo(QStringLiteral("FORMA_PAGAMENTO"), aEscolha->Codigo().toInt());
            campo(QStringLiteral("desc_Pagamento"), aEscolha->Nome());
        });
}

void TViewFaturamento::pesquisarCondicao()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Condições de Pagamento"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PCondicaoPagamento, [this](iExecuteInterfacePtr aEscolha) {
            campo(QStringLiteral("CONDICAO_PAGAMENTO"), aEscolha->Codigo().toInt());
            campo(QStringLiteral("desc_Condicao"), aEscolha->Nome());
            // A condition that carries its own payment form fills the form fields as well.
            if (!aEscolha->Id().isEmpty()) {
                campo(QStringLiteral("FORMA_PAGAMENTO"), aEscolha->Id().toInt());
                campo(QStringLiteral("desc_Pagamento"), aEscolha->Descricao());
            }
        });
}

} // namespace tervalis::views
