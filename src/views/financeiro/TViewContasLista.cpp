/*
 * Builds the payables or receivables screen on the template: one class, configured by
 * TConfigContas.Pagar, picks the entity, the fields and layout, the supplier or client search, the
 * footer labels and the report. Each search runs ParametrosPesquisa and then depoisDaPesquisa,
 * which refills the four footer totals and decides whether Baixar is enabled. While a bill is
 * being inserted, a typed interest or total recomputes the instalment value from the chosen
 * payment condition. Saving a new bill whose condition has two or more instalments hands a
 * snapshot of its values to a background task on a second entity, then drops the typed record. The
 * two final classes only set titles and open their own settle dialog.
 */
#include "views/financeiro/TViewContasLista.h"

#include "controllers/TController.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TValidFilds.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "data/FieldBinder.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/iModelFactory.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/financeiro/TViewContasBaixar.h"
#include "views/financeiro/TViewFinanceiroComum.h"
#include "views/main/TViewIcons.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervalis::views {

namespace {

// Dynamic property set on a line edit once the user types in it, so editingFinished can tell a
// real edit from focus merely leaving the field.
const char* const kDigitado = "digitadoDesdeAEntrada";
// What each item of cbFiltro selects, in its order.
const QStringList kSituacoes = {QStringLiteral("%%"), QStringLiteral("A"), QStringLiteral("V"),
                                QStringLiteral("P")};

// VALORTOTAL / n to ten-thousandths, halves to even.
core::Money dividir(core::Money aTotal, int aQuantidade)
{
    // Works on the raw integer, so no floating point enters. The caller must pass aQuantidade >=
    // 1; previa returns before calling when it is below 1.
    const std::int64_t raw = aTotal.raw();
    // Integer division truncates toward zero, and r keeps the sign of raw, hence the absolute
    // value on the next line.
    std::int64_t q = raw / aQuantidade;
    const std::int64_t r = raw % aQuantidade;
    const std::int64_t dobro = 2 * (r < 0 ? -r : r);
    // Compares twice the remainder with the divisor. Above it, the result rounds away from zero;
    // equal to it, the half goes to the even neighbour. E.g. raw 7 / 2: q 3, dobro 2 == 2, q odd,
    // so 4. Raw 5 / 2: q 2 is even and stays. Raw 1000000 / 3: q 333333, dobro 2 < 3, stays.
    if (dobro > aQuantidade || (dobro == aQuantidade && (q % 2) != 0))
        q += (raw < 0 ? -1 : 1);
    return core::Money::fromRaw(q);
}

} // namespace

TViewContasLista::TViewContasLista(const TConfigContas& aConfig, QWidget* aParent)
    : TViewTemplate(aParent), FConfig(aConfig)
{
    // Every difference between the payables and the receivables screen below is keyed on this one
    // flag.
    const bool pagar = FConfig.Pagar;
    Entidade(pagar ? TEntidadeGetter(&model::IModelEntidadeFactory::ContasPagar)
                   : TEntidadeGetter(&model::IModelEntidadeFactory::ContasReceber));
    Linhas({QStringLiteral("Razao_Social"), QStringLiteral("Valor da parcela: {VALOR}"),
            QStringLiteral("DESC_SITUACAO"), QStringLiteral("Parcela nº: {QTDPARCELAS}"),
            QStringLiteral("Data do vencimento: {DATA_VENCIMENTO}"),
            // Of a paid instalment, what was paid; the export gets each as a column.
            QStringLiteral("Juros/Multa: {JUROSMULTA}   Desconto: {DESCONTO}   Valor total: {VALORTOTAL}")});
    // The row icon is chosen by the text value of the ICONE field, with one entry for each of the
    // values "1", "2" and "3".
    IconePorValor(
        QStringLiteral("ICONE"),
        {{QStringLiteral("1"), TViewIcons::Icon(QStringLiteral("eye"), QColor(0x0f, 0x76, 0x6e))},
         {QStringLiteral("2"), TViewIcons::Icon(QStringLiteral("leaf"), QColor(0x15, 0x80, 0x3d))},
         {QStringLiteral("3"), TViewIcons::Icon(QStringLiteral("alert"), QColor(0xb9, 0x1c, 0x1c))}});

    // Shorthand for a plain text field: label (read as UTF-8 for accented text), dataset field
    // name and widget object name.
    const auto edit = [](const char* aRotulo, const char* aCampo, const char* aNome) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo))
            .Nome(QString::fromLatin1(aNome));
    };
    // The party search comes first. Receivables also require the NFS-e number; payables carry
    // their invoice number further down instead.
    QList<TCampoCadastro> campos;
    if (pagar)
        campos << TCampoCadastro::Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"),
                                           QStringLiteral("Razao_Social"), [this] { pesquisarParte(); })
                      .Obrigatorio(QStringLiteral("Fornecedor"));
    else
        campos << TCampoCadastro::Pesquisa(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"),
                                           QStringLiteral("Razao_Social"), [this] { pesquisarParte(); })
                      .Obrigatorio(QStringLiteral("Cliente"))
               << edit("Nº NFS-e", "NUMERO_NFSE", "edtNFSE").Obrigatorio(QStringLiteral("Nº NFS-e"));
    // JUROSMULTA and VALORTOTAL are looked up by field name at the end of the constructor to drive
    // previa, and VALOR is the field previa writes.
    campos << edit("Valor da Parcela", "VALOR", "edtValor").Obrigatorio(QStringLiteral("Valor da Parcela"))
           << edit("Juros/Multa", "JUROSMULTA", "edtJurosMulta").Obrigatorio(QStringLiteral("Juros/Multa"))
           << edit("Desconto", "DESCONTO", "edtDesconto").SomenteLeitura() // given when settling
           << edit("Valor Total", "VALORTOTAL", "edtValorTotal").Obrigatorio(QStringLiteral("Valor Total"))
           << TCampoCadastro::Memo(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"))
                  .Nome(QStringLiteral("mmDescricao"))
           << TCampoCadastro::Memo(QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"))
                  .Nome(QStringLiteral("mmObservacao"))
           << TCampoCadastro::Pesquisa(
                  QStringLiteral("Condição Pagamento"), QStringLiteral("CONDICAO_PAGAMENTO"),
                  QStringLiteral("desc_Condicao_Pagamento"), [this] { pesquisarCondicao(); })
                  .Obrigatorio(QStringLiteral("Condição Pagamento"))
           << TCampoCadastro::Pesquisa(QStringLiteral("Forma de Pagamento"),
                                       QStringLiteral("FORMA_PAGAMENTO"),
                                       QStringLiteral("desc_Forma_Pagamento"), [this] { pesquisarForma(); })
                  .Obrigatorio(QStringLiteral("Forma de Pagamento"));
    // Payables only: expense type (required) and NFe/boleto number (optional). previa focuses
    // NOTA_FISCAL here and NUMERO_NFSE on receivables, so each kind keeps its own invoice field.
    if (pagar)
        campos << edit("Tipo da Despesa (Parcelamento, recorrente e etc...)", "TIPO_DESPESA",
                       "edtTipoDespesa")
                      .Obrigatorio(QStringLiteral("Tipo da Despesa"))
               << edit("Nº NFe / Boleto", "NOTA_FISCAL", "edtNFE");
    campos << TCampoCadastro::Date(QStringLiteral("Data do vencimento"), QStringLiteral("DATA_VENCIMENTO"))
                  .Nome(QStringLiteral("edtDataVencimento"))
                  .Obrigatorio(QStringLiteral("Data do vencimento"))
           << edit("Situação", "DESC_SITUACAO", "lblSituacao").SomenteLeitura()
           << edit("Parcela Nº", "QTDPARCELAS", "LblParcelaNumero").SomenteLeitura();
    Campos(campos);
    // Each layout names only fields added above for the same kind: TIPO_DESPESA and NOTA_FISCAL
    // appear only in the payables rows, NUMERO_NFSE only in the receivables rows.
    if (pagar)
        Disposicao({QStringLiteral("FORNECEDOR:2 TIPO_DESPESA:2"),
                    QStringLiteral("VALOR JUROSMULTA DESCONTO VALORTOTAL"),
                    QStringLiteral("CONDICAO_PAGAMENTO:2 FORMA_PAGAMENTO:2"),
                    QStringLiteral("DATA_VENCIMENTO DESC_SITUACAO QTDPARCELAS NOTA_FISCAL"),
                    QStringLiteral("DESCRICAO:2 OBSERVACAO:2")});
    else
        Disposicao({QStringLiteral("CLIENTE:3 NUMERO_NFSE"),
                    QStringLiteral("VALOR JUROSMULTA DESCONTO VALORTOTAL"),
                    QStringLiteral("CONDICAO_PAGAMENTO:2 FORMA_PAGAMENTO:2"),
                    QStringLiteral("DATA_VENCIMENTO DESC_SITUACAO QTDPARCELAS"),
                    QStringLiteral("DESCRICAO:2 OBSERVACAO:2")});

    // kFiltros and kSituacoes share their order, so a combo index maps straight to a SITUACAO
    // value: 0 all, 1 "A", 2 "V", 3 "P".
    FiltroData(kFiltros);
    // This is set before the currentIndexChanged connection below, so it triggers no search, and
    // it matches FSituacao's initial "A".
    Paginas().cbFiltro->setCurrentIndex(1); // opens on the open instalments
    Periodo(financeiro::PrimeiroDiaDoMes(), financeiro::UltimoDiaDoMes());

    // The Baixar button is tied to acAdicional1. acertarBaixar enables or disables both together.
    btnBaixar = BotaoExtra(acAdicional1, QStringLiteral("btnBaixar"), QStringLiteral("Baixar"), TBarra::Lista,
                           QStringLiteral("primario"));

    // Footer holding the totals, appended under the list tab's layout. Each of its four labels
    // gets equal stretch.
    auto* rodape = new QFrame(Paginas().TabLista);
    rodape->setObjectName(QStringLiteral("lyTotais"));
    rodape->setStyleSheet(
        QStringLiteral("#lyTotais { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 12px; }"
                       "#lyTotais QLabel { font-weight: 600; color: #0f172a; }"));
    auto* linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(12, 8, 12, 8);
    const auto total = [rodape, linha](const char* aNome) {
        auto* l = new QLabel(rodape);
        l->setObjectName(QString::fromLatin1(aNome));
        linha->addWidget(l, 1);
        return l;
    };
    lblTotalAPagar = total("lblTotalAPagar");
    lblTotalVencido = total("lblTotalVencido");
    lblTotalAberto = total("lblTotalAberto");
    lblTotalPago = total("lblTotalPago");
    Paginas().TabLista->layout()->addWidget(rodape);

    // depoisDaPesquisa writes the total labels and btnBaixar created above, so it may only run
    // after them.
    FormCreate();
    depoisDaPesquisa();

    // value() falls back to "%%" (all) for an index outside the list, such as -1 when the combo
    // has no selection.
    connect(Paginas().cbFiltro, &QComboBox::currentIndexChanged, this, [this](int aIndice) {
        FSituacao = kSituacoes.value(aIndice, QStringLiteral("%%"));
        core::TTervalisExceptions::Guard(this, [this] { Search(); });
    });
    PesquisarAoMudarPeriodo();
    // Moving the cursor can land on a paid row, so Baixar is rechecked on every current-row
    // change.
    if (data::DataSet* ds = DataSource.DataSet())
        connect(ds, &data::DataSet::currentChanged, this, [this] { acertarBaixar(); });
    // After the template's own steps, which flip the extra actions with the edit mode.
    for (QAction* a : {acNovo, acEditar, acSalvar, acCancelar})
        connect(a, &QAction::triggered, this, [this] { acertarBaixar(); });
    // Only these two fields drive previa; a change typed into VALOR itself does not recompute
    // anything.
    for (const char* campo : {"JUROSMULTA", "VALORTOTAL"})
        if (auto* e = qobject_cast<QLineEdit*>(Formulario().Controle(QString::fromLatin1(campo)))) {
            // Only a typed change counts: focus moving in and out (the message takes it) is no edit.
            connect(e, &QLineEdit::textEdited, this, [e] { e->setProperty(kDigitado, true); });
            // The flag is cleared before previa runs. The editingFinished raised when previa's
            // message takes the focus then finds it false and returns.
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                if (!e->property(kDigitado).toBool())
                    return;
                e->setProperty(kDigitado, false);
                previa();
            });
        }
}

void TViewContasLista::Filtrar(const controllers::TFiltroTela& aFiltro)
{
    // FiltrarPaginas may move cbFiltro, so FSituacao is re-read from the combo afterwards and the
    // search uses the status the tile asked for.
    financeiro::FiltrarPaginas(Paginas(), aFiltro);
    FSituacao = kSituacoes.value(Paginas().cbFiltro->currentIndex(), QStringLiteral("%%"));
    Search();
}

void TViewContasLista::ParametrosPesquisa()
{
    // Wrapped in % on both sides as a LIKE-style pattern. An empty search text gives "%%", which
    // matches every row.
    Entidade()->Params(QStringLiteral("CONSULTA"),
                       QStringLiteral("%") + TextoPesquisa() + QStringLiteral("%"));
    Entidade()->Params(QStringLiteral("SITUACAO"), FSituacao);
    Entidade()->Params(QStringLiteral("DataInicial"), QVariant(DataInicial()));
    Entidade()->Params(QStringLiteral("DataFinal"), QVariant(DataFinal()));
}

void TViewContasLista::Search()
{
    TViewTemplate::Search();
    depoisDaPesquisa();
}

void TViewContasLista::depoisDaPesquisa()
{
    // Totals first, computed from the rows just loaded.
    calcularTotais();
    // The template's extra-button check is skipped while editing, so it does not re-enable actions
    // the edit mode turned off.
    if (!EmEdicao())
        ChekButtonsAdditional();
    // Runs last, so its rule for Baixar overrides whatever ChekButtonsAdditional set.
    acertarBaixar();
}

void TViewContasLista::acertarBaixar()
{
    data::DataSet* ds = DataSource.DataSet();
    // Settling needs a dataset that exists, is not empty and is browsing, with no edit in progress
    // on the screen.
    bool pode = ds && !ds->IsEmpty() && !EmEdicao() && ds->state() == data::DataSet::State::Browse;
    // The current row must also not be paid ("P"); a paid instalment cannot be settled again.
    if (pode)
        pode = ds->FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"P";
    acAdicional1->setEnabled(pode);
    btnBaixar->setEnabled(pode);
}

void TViewContasLista::calcularTotais()
{
    // All four totals start at zero. They stay at zero when the dataset is missing, closed, empty
    // or not browsing.
    core::Money aPagar, vencido, aberto, pago;
    data::DataSet* ds = DataSource.DataSet();
    if (ds && ds->Active() && !ds->IsEmpty() && ds->state() == data::DataSet::State::Browse) {
        // Column indexes are looked up once. Rows are then read by index through RowValue rather
        // than by moving the cursor.
        const int situacao = ds->FieldByName(QStringLiteral("SITUACAO"))->Index();
        const int valor = ds->FieldByName(QStringLiteral("VALOR"))->Index();
        // A paid instalment counts with what was paid (interest added, discount taken off).
        const int valorTotal = ds->FieldByName(QStringLiteral("VALORTOTAL"))->Index();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const QString s = ds->RowValue(r, situacao).toString();
            // Paid rows count what was paid (VALORTOTAL); every other row counts its instalment
            // value (VALOR).
            const QVariant v = ds->RowValue(r, s == u"P" ? valorTotal : valor);
            // Takes the variant directly when it already holds a Money. Otherwise its text is
            // parsed with LerValor.
            const core::Money m =
                v.canConvert<core::Money>() && v.metaType() == QMetaType::fromType<core::Money>()
                    ? v.value<core::Money>()
                    : model::financeiro::LerValor(v.toString());
            // "To pay" sums every row that is not paid, whatever its status letter. E.g. rows A
            // 100.00, V 50.00, and P with VALORTOTAL 80.00 give to pay 150.00, overdue 50.00, open
            // 100.00, paid 80.00.
            if (s != u"P")
                aPagar += m;
            if (s == u"V")
                vencido += m;
            else if (s == u"A")
                aberto += m;
            else if (s == u"P")
                pago += m;
        }
    }
    // Only the wording of the labels differs between payables and receivables; the sums are the
    // same.
    lblTotalAPagar->setText(
        (FConfig.Pagar ? QStringLiteral("Total a pagar: ") : QStringLiteral("Total a receber: ")) +
        financeiro::Moeda(aPagar));
    lblTotalVencido->setText(QStringLiteral("Total vencido: ") + financeiro::Moeda(vencido));
    lblTotalAberto->setText(
        (FConfig.Pagar ? QStringLiteral("Total em aberto: ") : QStringLiteral("Total aberto: ")) +
        financeiro::Moeda(aberto));
    lblTotalPago->setText(QStringLiteral("Total pago: ") + financeiro::Moeda(pago));
}

void TViewContasLista::Novo()
{
    TViewTemplate::Novo();
    // Cleared so that previa asks for a payment condition before it computes an amount on the new
    // bill.
    FMaxParcela.clear();
    // A new bill falls due one week from today.
    SetCampo(QStringLiteral("DATA_VENCIMENTO"), QDateTime::currentDateTime().addDays(7).date());
}

void TViewContasLista::previa()
{
    // Only a new bill's amount is derived; an edited instalment keeps what was typed.
    data::DataSet* ds = DataSource.DataSet();
    if (!ds || ds->state() != data::DataSet::State::Insert)
        return;
    // Function-level static, so one flag serves every instance of this view. It is true only while
    // the message is open.
    static bool aberta = false; // the message takes the focus away, which ends the edit again
    if (aberta)
        return;
    // FMaxParcela comes from the chosen payment condition. Empty, non-numeric (toInt gives 0) or
    // below 1 means no usable condition, which also keeps dividir from dividing by zero.
    if (FMaxParcela.trimmed().isEmpty() || FMaxParcela.toInt() < 1) {
        aberta = true;
        core::THDMessageDlg::New()
            ->MsgTitle(QStringLiteral("Contas a receber"))
            ->MsgBody(QStringLiteral("Por favor, selecione uma forma de pagamento para inserir o valor."))
            ->MsgIcon(core::TMsgIcon::Attention)
            ->MsgType(core::TMsgType::OK)
            ->DisplayMessage();
        aberta = false;
        // After the warning, focus goes to the invoice field of the kind on screen.
        if (QWidget* nota = Formulario().Controle(FConfig.Pagar ? QStringLiteral("NOTA_FISCAL")
                                                                : QStringLiteral("NUMERO_NFSE")))
            nota->setFocus();
        return;
    }
    // Pushes the line edits' text into the dataset, so the two fields read below hold what was
    // just typed.
    if (Formulario().Binder())
        Formulario().Binder()->Flush(); // the typed amounts first
    const core::Money juros = ds->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney();
    const core::Money total = ds->FieldByName(QStringLiteral("VALORTOTAL"))->AsMoney();
    // VALOR = interest + total / instalments, with the interest added whole to each instalment.
    // E.g. JUROSMULTA 2.00, VALORTOTAL 100.00, FMaxParcela "3": raw 1000000 / 3 gives 333333
    // (remainder below half), so 33.3333, plus 2.00 gives 35.3333.
    SetCampo(QStringLiteral("VALOR"), QVariant::fromValue(juros + dividir(total, FMaxParcela.toInt())));
}

void TViewContasLista::Salvar()
{
    ValidarCadastro();
    data::DataSet* ds = DataSource.DataSet();
    auto entidade = Entidade();
    if (!entidade || !ds)
        return;
    // The entry date is stamped on every save, whether insert or edit.
    SetCampo(QStringLiteral("DATA_LANCAMENTO"), QDateTime::currentDateTime());
    // Only an insert under a condition of two or more instalments goes to the generator. An edit,
    // or a one-instalment condition, is posted directly.
    const bool gera = ds->state() == data::DataSet::State::Insert &&
                      model::financeiro::QuantidadeParcelas(
                          ds->FieldByName(QStringLiteral("CONDICAO_PAGAMENTO"))->AsString()) >= 2;
    if (!gera) {
        // A single instalment, or an edited one, is stored as typed.
        entidade->Post()->ApplyUpdates()->Refresh()->SetConfig();
        return;
    }
    // The task generates through an entity of its own: the one the controls show stays on the UI
    // thread, untouched whatever the generator decides.
    const QVariantMap valores = financeiro::Valores(ds);
    auto fabrica = FController->Model()->Entidade();
    // The same flag that chose the screen's entity chooses the generator's.
    auto propria = FConfig.Pagar ? fabrica->ContasPagar() : fabrica->ContasReceber();
    if (!financeiro::Executar(FControllerThread, QStringLiteral("Geração de parcelas"), [propria, valores] {
            const QDate nenhum(1900, 1, 1); // opened only to insert: a range that lists nothing
            propria->Params(QStringLiteral("CONSULTA"), QStringLiteral("%"))
                ->Params(QStringLiteral("SITUACAO"), QStringLiteral("%"))
                ->Params(QStringLiteral("DataInicial"), QVariant(nenhum))
                ->Params(QStringLiteral("DataFinal"), QVariant(nenhum))
                ->OpenParams()
                ->SetConfig()
                ->Insert();
            // Copies the snapshot onto the freshly inserted row, which is then posted and applied.
            financeiro::Aplicar(propria->DataSet(), valores);
            propria->Post()->ApplyUpdates();
        }))
        throw core::EAbortTervalis(); // reported by the runner; the typed bill stays for correction
    // Reached only when Executar returned true, so the success message follows a completed task.
    financeiro::MensagemSucesso(
        QStringLiteral("Geração de parcelas"),
        FConfig.Pagar ? QStringLiteral("Parcelas geradas com Sucesso! Verifique Contas a Pagar.")
                      : QStringLiteral("Parcelas geradas com Sucesso! Verifique Contas a Receber."));
    // The instalments are stored; the typed bill they came from is not.
    entidade->Cancel()->Refresh()->SetConfig();
}

void TViewContasLista::Imprimir()
{
    // The report is chosen by kind and receives the list's period as dd/MM/yyyy text plus the same
    // situation filter.
    auto relatorios = FController->Relatorios();
    auto relatorio =
        FConfig.Pagar ? relatorios->RelatorioFinanContasPagar() : relatorios->RelatorioFinanContasReceber();
    relatorio->Params(QStringLiteral("DataInicial"), DataInicial().toString(QStringLiteral("dd/MM/yyyy")))
        ->Params(QStringLiteral("DataFinal"), DataFinal().toString(QStringLiteral("dd/MM/yyyy")))
        ->Params(QStringLiteral("Situacao"), FSituacao)
        ->ShowReport(this);
}

void TViewContasLista::Adicional1()
{
    data::DataSet* ds = DataSource.DataSet();
    // Same guard as acertarBaixar: nothing happens on an empty list or on a paid row.
    if (!ds || ds->IsEmpty() || ds->FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"P")
        return;
    // The list is searched again only when the dialog was accepted, which refreshes the row's
    // status and the totals.
    if (AbrirBaixa(ds->FieldByName(QStringLiteral("CODIGO"))->AsString()))
        Search();
}

void TViewContasLista::pesquisarParte()
{
    const bool pagar = FConfig.Pagar;
    // Suppliers are listed active only (their search filters on status); clients all.
    TUtilsPesquisa::New()
        ->TituloPesquisa(pagar ? QStringLiteral("Pesquisa de Fornecedores")
                               : QStringLiteral("Pesquisa de Clientes"))
        ->ParamStatus(pagar ? model::TParamStatus::sAtivo : model::TParamStatus::sInativo, pagar)
        ->Execute(Fundo(), pagar ? model::TTipoPesquisa::PFornecedores : model::TTipoPesquisa::PClientes,
                  [this, pagar](iExecuteInterfacePtr aEscolha) {
                      // The chosen code is stored as an integer, and Razao_Social is filled for
                      // display.
                      SetCampo(pagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"),
                               aEscolha->Codigo().toInt());
                      SetCampo(QStringLiteral("Razao_Social"), aEscolha->Nome());
                  });
}

void TViewContasLista::pesquisarCondicao()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Condições de Pagamento"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PCondicaoPagamento, [this](iExecuteInterfacePtr aEscolha) {
            SetCampo(QStringLiteral("CONDICAO_PAGAMENTO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("desc_Condicao_Pagamento"), aEscolha->Nome());
            // A condition may carry its own payment form (non-empty Id). When it does, the form
            // fields are filled too, replacing any earlier pick.
            if (!aEscolha->Id().isEmpty()) {
                SetCampo(QStringLiteral("FORMA_PAGAMENTO"), aEscolha->Id().toInt());
                SetCampo(QStringLiteral("desc_Forma_Pagamento"), aEscolha->Descricao());
            }
            // Stored for previa, which divides VALORTOTAL by it. It is set on every pick, even
            // when the condition carries no form.
            FMaxParcela = aEscolha->Campo2();
        });
}

void TViewContasLista::pesquisarForma()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Formas de Pagamento"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PFormaPagamento, [this](iExecuteInterfacePtr aEscolha) {
            SetCampo(QStringLiteral("FORMA_PAGAMENTO"), aEscolha->Codigo().toInt());
            SetCampo(QStringLiteral("desc_Forma_Pagamento"), aEscolha->Nome());
        });
}

TViewContasPagar::TViewContasPagar(QWidget* aParent) : TViewContasLista({true}, aParent)
{
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    Titulo(QStringLiteral("Contas a Pagar"));
}

bool TViewContasPagar::AbrirBaixa(const QString& aCodigo)
{
    // Modal dialog on the stack. The code is set before exec, so it is in place when the dialog is
    // shown.
    TViewContasPagarBaixar baixa(this);
    baixa.FIdContasPagar = aCodigo;
    return baixa.exec() == QDialog::Accepted;
}

TViewContasReceber::TViewContasReceber(QWidget* aParent) : TViewContasLista({false}, aParent)
{
    setWindowTitle(QStringLiteral("Contas Receber"));
    Titulo(QStringLiteral("Contas a Receber"));
}

bool TViewContasReceber::AbrirBaixa(const QString& aCodigo)
{
    TViewContasReceberBaixar baixa(this);
    // Receivables pass the code through the setter, because their field is private.
    baixa.SetIdContasReceber(aCodigo);
    return baixa.exec() == QDialog::Accepted;
}

} // namespace tervalis::views
