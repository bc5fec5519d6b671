/*
 * Modal settling window for one instalment, shared by payable (FPagar true) and receivable
 * accounts through the two thin subclasses at the end. Abrir opens the instalment through an
 * entity into FDataSource, binds the TFormCadastro fields to it and puts a found row in edit.
 * showEvent then defaults the payment date once, and typed JUROSMULTA or DESCONTO changes
 * recompute VALORTOTAL. baixar validates, collects the values and settles the instalment on a
 * background task through a separate entity, after which the window's own edit is only cancelled.
 * cancelar and Escape drop the edit and reject.
 */
#include "views/financeiro/TViewContasBaixar.h"

#include "controllers/TController.h"
#include "controllers/TControllerThread.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "data/FieldBinder.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/iModelFactory.h"
#include "views/financeiro/TViewFinanceiroComum.h"
#include "views/search/TUtilsPesquisa.h"
#include "views/template/TFormCadastro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervalis::views {

TViewContasBaixar::TViewContasBaixar(bool aPagar, QWidget* aParent) : QDialog(aParent), FPagar(aPagar)
{
    setObjectName(aPagar ? QStringLiteral("TViewContasPagarBaixar")
                         : QStringLiteral("TViewContasReceberBaixar"));
    setWindowTitle(aPagar ? QStringLiteral("Baixar Contas Pagar") : QStringLiteral("Baixar Contas Receber"));
    setModal(true);
    resize(620, 460);
    FController = controllers::TController::New();
    FControllerThread = controllers::TControllerThread::New();

    auto* raiz = new QVBoxLayout(this);
    auto* dados = new QFormLayout;
    const auto rotulo = [this, dados](const QString& aTexto, const char* aNome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(aNome));
        dados->addRow(aTexto, l);
        return l;
    };
    // Which labels exist depends on aPagar: payable gets description and expense type, receivable
    // the request number; the absent ones stay null and mostrarLinha checks for that.
    lblParte = rotulo(aPagar ? QStringLiteral("Fornecedor:") : QStringLiteral("Cliente: "),
                      aPagar ? "lblFornecedor" : "lblRazaoSocial");
    if (aPagar) {
        lblDescricao = rotulo(QStringLiteral("Descrição:"), "lblDescricao");
        lblTipoDespesa = rotulo(QStringLiteral("Tipo da despesa:"), "lblTipoDespesa");
    } else {
        lblNumeroSolicitacao = rotulo(QStringLiteral("Nº Solicitação:"), "lblNumeroSolicitacao");
    }
    lblDataVencimento = rotulo(QStringLiteral("Data do vencimento:"), "lblDataVencimento");
    raiz->addLayout(dados);

    LayoutCadastroEdit = new QWidget(this);
    LayoutCadastroEdit->setObjectName(QStringLiteral("LayoutCadastroEdit"));
    raiz->addWidget(LayoutCadastroEdit, 1);
    // The form creates the field widgets inside LayoutCadastroEdit, the same area baixar validates
    // as a whole.
    FFormulario = std::make_unique<TFormCadastro>(LayoutCadastroEdit);
    FFormulario->Campos({
        TCampoCadastro::Date(QStringLiteral("Data Pagamento"), QStringLiteral("DATA_PAGAMENTO"))
            .Nome(QStringLiteral("edtDataPagamento"))
            .Obrigatorio(QStringLiteral("Data Pagamento")),
        TCampoCadastro::Edit(QStringLiteral("Valor da Parcela"), QStringLiteral("VALOR"))
            .Nome(QStringLiteral("edtValor"))
            .Obrigatorio(QStringLiteral("Valor da Parcela")),
        TCampoCadastro::Edit(QStringLiteral("Juros/Multa"), QStringLiteral("JUROSMULTA"))
            .Nome(QStringLiteral("edtJurosMulta"))
            .Obrigatorio(QStringLiteral("Juros/Multa")),
        TCampoCadastro::Edit(QStringLiteral("Desconto"), QStringLiteral("DESCONTO"))
            .Nome(QStringLiteral("edtDesconto"))
            .Obrigatorio(QStringLiteral("Desconto")),
        TCampoCadastro::Edit(QStringLiteral("Valor Total"), QStringLiteral("VALORTOTAL"))
            .Nome(QStringLiteral("edtValorTotal"))
            .Obrigatorio(QStringLiteral("Valor Total")),
        TCampoCadastro::Pesquisa(QStringLiteral("Plano de Conta"), QStringLiteral("ID_CONTA"),
                                 QStringLiteral("NOME_CONTA"), [this] { pesquisarConta(); })
            .Nome(QStringLiteral("edtIdConta"))
            .Obrigatorio(QStringLiteral("Plano de Conta")),
    });
    FFormulario->Disposicao({QStringLiteral("DATA_PAGAMENTO"),
                             QStringLiteral("VALOR JUROSMULTA DESCONTO VALORTOTAL"),
                             QStringLiteral("ID_CONTA:4")}); // the account name whole
    FFormulario->Construir([](QWidget*) {});

    auto* botoes = new QHBoxLayout;
    btnCancelar = new QPushButton(QStringLiteral("Cancelar Baixa"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    btnBaixar = new QPushButton(
        aPagar ? QStringLiteral("Baixar Contas a Pagar") : QStringLiteral("Baixar Contas a Receber"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnBaixar->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnBaixar);
    raiz->addLayout(botoes);
    // Guard reports any exception from baixar, including a failed field check, and the window
    // stays open.
    connect(btnBaixar, &QPushButton::clicked, this,
            [this] { core::TTervalisExceptions::Guard(this, [this] { baixar(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    // The total follows a typed interest or discount: what is due, plus interest, less discount.
    for (const char* campo : {"JUROSMULTA", "DESCONTO"}) {
        // A field whose control is not a QLineEdit is skipped and gets no recomputation.
        auto* e = qobject_cast<QLineEdit*>(FFormulario->Controle(QString::fromLatin1(campo)));
        if (!e)
            continue;
        // Only a typed change counts: focus moving in and out is no edit.
        connect(e, &QLineEdit::textEdited, this, [e] { e->setProperty("digitado", true); });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!e->property("digitado").toBool())
                return;
            // The flag is reset before computing, so a later editingFinished without typing does
            // nothing.
            e->setProperty("digitado", false);
            if (FFormulario->Binder())
                FFormulario->Binder()->Flush(); // the typed amount first
            data::DataSet* ds = FDataSource.DataSet();
            // Recomputed only while the row is in edit or insert; e.g. VALOR 100.00, JUROSMULTA
            // 5.00 and DESCONTO 2.00 give VALORTOTAL 103.00.
            if (ds &&
                (ds->state() == data::DataSet::State::Edit || ds->state() == data::DataSet::State::Insert))
                ds->FieldByName(QStringLiteral("VALORTOTAL"))
                    ->AsMoney(ds->FieldByName(QStringLiteral("VALOR"))->AsMoney() +
                              ds->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney() -
                              ds->FieldByName(QStringLiteral("DESCONTO"))->AsMoney());
        });
    }
}

TViewContasBaixar::~TViewContasBaixar()
{
    // Waits on the thread controller so a settle task started by baixar is finished before the
    // window's members are destroyed.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

void TViewContasBaixar::Abrir(const QString& aCodigo)
{
    // Picks the payable or receivable settling entity; the code parameter is named CODIGO for
    // payable and Codigo for receivable.
    auto fabrica = FController->Model()->Entidade();
    FEntidade = FPagar ? fabrica->ContasPagarBaixar() : fabrica->ContasReceberBaixar();
    FEntidade->DataSet(FDataSource);
    FEntidade->Params(FPagar ? QStringLiteral("CODIGO") : QStringLiteral("Codigo"), aCodigo)
        ->OpenParams()
        ->SetConfig();
    // Binding comes after the open, so the form shows the fetched row.
    FFormulario->Vincular(FDataSource.DataSet());
    // An empty result stays out of edit, so showEvent sets no date and baixar returns at once.
    if (!FDataSource.DataSet()->IsEmpty())
        FEntidade->Edit();
    mostrarLinha();
}

void TViewContasBaixar::mostrarLinha()
{
    data::DataSet* ds = FDataSource.DataSet();
    if (!ds)
        return;
    const auto texto = [ds](const char* aCampo) {
        const data::Field* f = ds->FindField(QString::fromLatin1(aCampo));
        // A missing field gives empty text, not an error, so one routine serves the columns of
        // both variants.
        return f ? f->DisplayText() : QString();
    };
    lblParte->setText(texto("Razao_Social"));
    if (lblDescricao)
        lblDescricao->setText(texto("DESCRICAO"));
    if (lblTipoDespesa)
        lblTipoDespesa->setText(texto("TIPO_DESPESA"));
    if (lblNumeroSolicitacao)
        lblNumeroSolicitacao->setText(texto("NUMERO_SOLICIT"));
    lblDataVencimento->setText(texto("DATA_VENCIMENTO"));
}

void TViewContasBaixar::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    // Only the first show sets the date, so a later show never overwrites a date the user changed.
    if (FMostrado)
        return;
    FMostrado = true;
    data::DataSet* ds = FDataSource.DataSet();
    // Today's date is written only when Abrir left the row in edit.
    if (ds && ds->state() == data::DataSet::State::Edit)
        ds->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate(QDate::currentDate());
}

void TViewContasBaixar::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape goes through cancelar so the entity's edit is cancelled before rejecting, not just
    // QDialog's plain reject.
    if (aEvent->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    // For receivable accounts Enter moves to the next field; for payable it falls through to the
    // dialog's default handling.
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) && !FPagar) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

void TViewContasBaixar::cancelar()
{
    // Cancel is called only when an entity exists and its dataset is active, so cancelling before
    // Abrir simply rejects.
    if (FEntidade && FDataSource.DataSet() && FDataSource.DataSet()->Active())
        FEntidade->Cancel();
    reject();
}

void TViewContasBaixar::baixar()
{
    data::DataSet* ds = FDataSource.DataSet();
    // Anything but a row in edit, such as the empty result from Abrir, makes the click do nothing.
    if (!FEntidade || !ds || ds->state() != data::DataSet::State::Edit)
        return;
    // Field validation over the form area comes before SITUACAO or anything else is touched.
    core::TValidFilds::New()->CheckFilds(LayoutCadastroEdit);
    ds->FieldByName(QStringLiteral("SITUACAO"))->AsString(QStringLiteral("P"));
    // The values are gathered after SITUACAO is set, so the map sent to the task includes it.
    const QVariantMap valores = financeiro::Valores(ds);
    const QString codigo = ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
    // The task captures only copies (the entity pointer, the value map, the code and the flag), so
    // it touches no widget or member of this window.
    const bool pagar = FPagar;
    auto fabrica = FController->Model()->Entidade();
    // The task settles through an entity of its own: the one this window shows stays on the UI thread.
    auto propria = pagar ? fabrica->ContasPagarBaixar() : fabrica->ContasReceberBaixar();
    const bool ok = financeiro::Executar(
        FControllerThread,
        pagar ? QStringLiteral("Automação do financeiro: Geração de transações.")
              : QStringLiteral("Automação do financeiro: Geração de transações. "),
        [propria, valores, codigo, pagar] {
            // The task re-reads the instalment by code; an empty result means it is no longer
            // open, and the exception stops the task before any write.
            propria->Params(pagar ? QStringLiteral("CODIGO") : QStringLiteral("Codigo"), codigo)
                ->OpenParams()
                ->SetConfig();
            if (propria->DataSet()->IsEmpty())
                throw core::ExceptionTervalis(
                    QStringLiteral("A parcela não está em aberto: já foi baixada ou foi excluída."));
            propria->Edit();
            financeiro::Aplicar(propria->DataSet(), valores);
            propria->Post()->ApplyUpdates();
        });
    if (!ok) {
        // Told by the runner; the instalment is as stored and the window stays for another try.
        ds->FieldByName(QStringLiteral("SITUACAO"))->Value(valores.value(QStringLiteral("SITUACAO")));
        return;
    }
    // After a successful settle, the window's own edit is cancelled because the stored row was
    // written by the task; then the dialog accepts.
    FEntidade->Cancel();
    accept();
}

void TViewContasBaixar::pesquisarConta()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Contas"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(this, model::TTipoPesquisa::PContas, [this](iExecuteInterfacePtr aEscolha) {
            data::DataSet* ds = FDataSource.DataSet();
            if (!ds || ds->state() != data::DataSet::State::Edit)
                return;
            // The chosen account is written into the dataset only while the row is in edit;
            // otherwise the choice is dropped.
            ds->FieldByName(QStringLiteral("ID_CONTA"))->AsInteger(aEscolha->Codigo().toLongLong());
            ds->FieldByName(QStringLiteral("NOME_CONTA"))->AsString(aEscolha->Nome());
        });
}

TViewContasPagarBaixar::TViewContasPagarBaixar(QWidget* aParent) : TViewContasBaixar(true, aParent) {}

void TViewContasPagarBaixar::showEvent(QShowEvent* aEvent)
{
    // The payable variant opens on show with FIdContasPagar while no entity is loaded, and before
    // the base showEvent so the date default finds the row in edit; later shows do not reopen.
    if (!Entidade())
        Abrir(FIdContasPagar);
    TViewContasBaixar::showEvent(aEvent);
}

TViewContasReceberBaixar::TViewContasReceberBaixar(QWidget* aParent) : TViewContasBaixar(false, aParent) {}

void TViewContasReceberBaixar::SetIdContasReceber(const QString& aCodigo)
{
    FIdContasReceber = aCodigo;
    // The receivable variant opens as soon as the code is given, so the row is already in edit
    // when the window is first shown.
    Abrir(aCodigo);
}

} // namespace tervalis::views
