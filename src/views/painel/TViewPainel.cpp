/*
 * Runs the start tab's dashboard: a header with title, busy bar and refresh button over a grid of
 * nine tiles, two of which hold bar charts. showEvent (when not spontaneous) and the button call
 * Atualizar. It hides tiles the user may not open and hands the permitted groups and the reference
 * day to a background runner. The runner fills a shared TPainelDados through TModelPainel. On
 * success its finish callback passes the data to mostrar, which fills labels and charts and keeps
 * a copy in FDados. Clicks on tiles (through eventFilter) and on bars (through QBarSet::clicked)
 * all go through Abrir. Abrir turns the tile or bar into a screen key and a TFiltroTela, using the
 * dates in FDados.
 */
#include "views/painel/TViewPainel.h"

#include "controllers/TControllerThread.h"
#include "model/TModelTelas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QValueAxis>

namespace tervalis::views {

namespace {

namespace K = model::FormKeys;
using controllers::TFiltroTela;
using model::TPainelDados;

// Each key is the tile frame's objectName and also its key in FTiles. eventFilter finds a clicked
// tile by its objectName, so the two must stay the same string.
const QString kReceberAberto = QStringLiteral("tileReceberAberto");
const QString kReceberVencido = QStringLiteral("tileReceberVencido");
const QString kVencidos = QStringLiteral("tileVencidos");
const QString kPagar = QStringLiteral("tilePagar");
const QString kFaturamento = QStringLiteral("tileFaturamento");
const QString kContas = QStringLiteral("tileContas");
const QString kPropostas = QStringLiteral("tilePropostas");
const QString kSolicitacoes = QStringLiteral("tileSolicitacoes");
const QString kExpedicoes = QStringLiteral("tileExpedicoes");

// The screen each tile sums up; the tile is there only for users who may open it.
const QHash<QString, QString>& telaDoTile()
{
    // Three tiles lead to the receivables screen. A tile key missing here would make value()
    // return an empty key, which is then passed to permitida.
    static const QHash<QString, QString> telas{
        {kReceberAberto, K::ContasReceber}, {kReceberVencido, K::ContasReceber},
        {kVencidos, K::ContasReceber},      {kPagar, K::ContasPagar},
        {kFaturamento, K::Faturamento},     {kContas, K::Contas},
        {kPropostas, K::Proposta},          {kSolicitacoes, K::Solicitacao},
        {kExpedicoes, K::ExpedicaoSaida}};
    return telas;
}

// The whole range of due dates the receivables screen can show.
const QDate kSempreDe(1900, 1, 1);
// Abrir clamps a band's upper date to this day, so no filter reaches the screen beyond it.
const QDate kSempreAte(2099, 12, 31);

// One label per overdue band, in the same order as TPainelDados::Faixa. mostrar and the chart
// index it from 0 to QtdFaixas - 1.
const QStringList kFaixas{QStringLiteral("1–30"), QStringLiteral("31–60"), QStringLiteral("61–90"),
                          QStringLiteral("> 90")};

// Turns fixed-point Money into a double for the chart axes: raw value divided by kScale. If kScale
// were 100, a raw 12345 would plot as 123.45.
double reais(core::Money aValor)
{
    return double(aValor.raw()) / double(core::Money::kScale);
}

QString parcelas(int aQtd)
{
    // Singular only for exactly one. Zero reads "0 parcelas".
    return aQtd == 1 ? QStringLiteral("1 parcela") : QString::number(aQtd) + QStringLiteral(" parcelas");
}

QString mesCurto(const QDate& aMes)
{
    static const QStringList meses{QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                   QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                   QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                                   QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    // month() runs from 1 to 12, giving indexes 0 to 11. An invalid date has month 0, so the index
    // is -1, and value() then returns an empty label.
    return meses.value(aMes.month() - 1);
}

QFont fonteEixo()
{
    QFont f;
    f.setPointSizeF(7.5);
    return f;
}

// The view is parented to the tile frame, and QChartView takes ownership of the chart passed to
// its constructor. Every chart is refilled later by mostrarGraficos.
QChartView* novoGrafico(QWidget* aPai, const QString& aNome)
{
    auto* chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // No animation, so bars redrawn on each refresh appear at once.
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, aPai);
    view->setObjectName(aNome);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("QGraphicsView { border: none; background: #ffffff; }"));
    view->setMinimumSize(160, 220);
    view->setCursor(Qt::PointingHandCursor);
    return view;
}

} // namespace

TViewPainel::TViewPainel(QWidget* aParent) : QFrame(aParent)
{
    setObjectName(QStringLiteral("Painel"));
    // The rules apply only under #Painel. The tile, papel and alerta selectors match the dynamic
    // properties that criarTile and mostrar set on frames and labels.
    setStyleSheet(QStringLiteral(
        "#Painel QFrame[tile=\"true\"] { background: #ffffff; border: 1px solid #e2e8f0; border-radius: "
        "12px; }"
        "#Painel QFrame[tile=\"true\"]:hover { border-color: #14b8a6; }"
        "#Painel QLabel[papel=\"titulo\"] { color: #64748b; font-weight: 600; }"
        "#Painel QLabel[papel=\"valor\"] { color: #0f172a; font-size: 20px; font-weight: 700; }"
        "#Painel QLabel[papel=\"valor\"][alerta=\"true\"] { color: #b91c1c; }"
        "#Painel QLabel[papel=\"detalhe\"] { color: #475569; }"
        "#Painel QLabel#lblPainel { color: #0f172a; font-size: 18px; font-weight: 700; }"));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    auto* topo = new QHBoxLayout;
    auto* titulo = new QLabel(kTitulo, this);
    titulo->setObjectName(QStringLiteral("lblPainel"));
    topo->addWidget(titulo);
    topo->addStretch(1);
    FLblCarregando = new QLabel(kCarregando, this);
    FLblCarregando->setObjectName(QStringLiteral("lblCarregando"));
    FLblCarregando->hide();
    topo->addWidget(FLblCarregando);
    FOcupado = new QProgressBar(this);
    FOcupado->setObjectName(QStringLiteral("pbCarregando"));
    FOcupado->setRange(0, 0); // busy, no known end
    FOcupado->setMaximumWidth(140);
    FOcupado->setTextVisible(false);
    FOcupado->hide();
    topo->addWidget(FOcupado);
    FBtnAtualizar = new QPushButton(kAtualizar, this);
    FBtnAtualizar->setObjectName(QStringLiteral("btnAtualizarPainel"));
    // The button is disabled while a read runs, so clicks normally arrive only between reads. A
    // call during a read is still absorbed by Atualizar.
    connect(FBtnAtualizar, &QPushButton::clicked, this, &TViewPainel::Atualizar);
    topo->addWidget(FBtnAtualizar);
    col->addLayout(topo);

    auto* grade = new QGridLayout;
    grade->setSpacing(12);
    col->addLayout(grade);
    col->addStretch(1);

    // Grid: row 0 holds three figure tiles. Row 1 holds the overdue chart in column 0 and billing
    // spanning columns 1 and 2. Row 2 holds three more tiles, and row 3 holds the shipments tile
    // across all three columns.
    FTiles.insert(kReceberAberto,
                  criarTile(kReceberAberto, QStringLiteral("A receber em aberto"), grade, 0, 0));
    FTiles.insert(kReceberVencido,
                  criarTile(kReceberVencido, QStringLiteral("A receber vencido"), grade, 0, 1));
    FTiles.insert(kPagar, criarTile(kPagar, QStringLiteral("A pagar nos próximos 7 dias"), grade, 0, 2));

    TTile vencidos = criarTile(kVencidos, QStringLiteral("Vencidos por dias de atraso"), grade, 1, 0);
    // The chart is added to the tile's own layout, so it sits below the title, value and detail
    // labels.
    FGraficoVencidos = novoGrafico(vencidos.Quadro, QStringLiteral("chartVencidos"));
    vencidos.Quadro->layout()->addWidget(FGraficoVencidos);
    FTiles.insert(kVencidos, vencidos);

    TTile faturamento =
        criarTile(kFaturamento, QStringLiteral("Faturado e recebido nos últimos 12 meses"), grade, 1, 1, 2);
    FGraficoFaturamento = novoGrafico(faturamento.Quadro, QStringLiteral("chartFaturamento"));
    faturamento.Quadro->layout()->addWidget(FGraficoFaturamento);
    FTiles.insert(kFaturamento, faturamento);

    FTiles.insert(kContas, criarTile(kContas, QStringLiteral("Saldos das contas ativas"), grade, 2, 0));
    FTiles.insert(kPropostas, criarTile(kPropostas, QStringLiteral("Propostas do mês"), grade, 2, 1));
    FTiles.insert(kSolicitacoes,
                  criarTile(kSolicitacoes, QStringLiteral("Solicitações aguardando"), grade, 2, 2));
    FTiles.insert(kExpedicoes,
                  criarTile(kExpedicoes, QStringLiteral("Expedições em aberto"), grade, 3, 0, 3));
    // Equal stretch on the three columns, so they share the width evenly.
    for (int c = 0; c < 3; ++c)
        grade->setColumnStretch(c, 1);

    // One runner per dashboard, reused by every refresh; Aguardar waits on it.
    FThread = controllers::TControllerThread::New();
}

// A read still running keeps its own query objects and reports through a guarded pointer, so the
// dashboard may go before it ends.
TViewPainel::~TViewPainel() = default;

// Each tile is a frame parented to the dashboard, with three labels in a vertical layout. The
// event filter sits on the frame, so eventFilter sees the mouse releases that reach it.
TViewPainel::TTile TViewPainel::criarTile(const QString& aNome, const QString& aTitulo, QGridLayout* aGrade,
                                          int aLinha, int aColuna, int aColunas)
{
    TTile t;
    t.Quadro = new QFrame(this);
    t.Quadro->setObjectName(aNome);
    // Matched by the #Painel QFrame[tile="true"] rules of the constructor's sheet.
    t.Quadro->setProperty("tile", true);
    t.Quadro->setCursor(Qt::PointingHandCursor);
    t.Quadro->installEventFilter(this);
    auto* col = new QVBoxLayout(t.Quadro);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(4);
    t.Titulo = new QLabel(aTitulo, t.Quadro);
    t.Titulo->setProperty("papel", QStringLiteral("titulo"));
    t.Titulo->setWordWrap(true);
    col->addWidget(t.Titulo);
    t.Valor = new QLabel(t.Quadro);
    // Value and detail labels are named after the tile, e.g. "tilePagarValor", so they can be
    // found by name.
    t.Valor->setObjectName(aNome + QStringLiteral("Valor"));
    t.Valor->setProperty("papel", QStringLiteral("valor"));
    col->addWidget(t.Valor);
    t.Detalhe = new QLabel(t.Quadro);
    t.Detalhe->setObjectName(aNome + QStringLiteral("Detalhe"));
    t.Detalhe->setProperty("papel", QStringLiteral("detalhe"));
    t.Detalhe->setWordWrap(true);
    col->addWidget(t.Detalhe);
    aGrade->addWidget(t.Quadro, aLinha, aColuna, 1, aColunas);
    // Hidden until the figures of a user who may see it arrive.
    t.Quadro->hide();
    return t;
}

bool TViewPainel::permitida(const QString& aChave) const
{
    // With no permission function set, every key is allowed.
    return !FPermissao || FPermissao(aChave);
}

model::TPainelGrupos TViewPainel::grupos() const
{
    // Tells the model which groups to read, so no figures are read for a screen the user may not
    // open.
    model::TPainelGrupos g;
    g.Receber = permitida(K::ContasReceber);
    g.Pagar = permitida(K::ContasPagar);
    g.Faturamento = permitida(K::Faturamento);
    g.Contas = permitida(K::Contas);
    g.Propostas = permitida(K::Proposta);
    g.Solicitacoes = permitida(K::Solicitacao);
    g.Expedicoes = permitida(K::ExpedicaoSaida);
    return g;
}

void TViewPainel::showEvent(QShowEvent* aEvent)
{
    QFrame::showEvent(aEvent);
    // Shown with its tab (or its window after login); a window coming back from the task bar is not
    // a reason to ask the server again.
    if (!aEvent->spontaneous())
        Atualizar();
}

// Callers may be stopped by the FCarregando guard. Otherwise it marks the dashboard busy and
// starts one background read.
void TViewPainel::Atualizar()
{
    // Several calls during one read only set the flag once, so they lead to a single extra read
    // after this one ends.
    if (FCarregando) {
        FDeNovo = true;
        return;
    }
    // Taken on this side and copied into the work lambda, so the background read never calls
    // permitida.
    const model::TPainelGrupos g = grupos();
    // Tiles the user may no longer see go at once, before any figure is read.
    for (auto it = FTiles.cbegin(); it != FTiles.cend(); ++it)
        if (!permitida(telaDoTile().value(it.key())))
            it->Quadro->hide();
    FCarregando = true;
    FBtnAtualizar->setEnabled(false);
    FOcupado->show();
    FLblCarregando->show();

    // FHoje is called here and the day is copied into the work, so the model gets one fixed date.
    const QDate hoje = FHoje ? FHoje() : QDate::currentDate();
    // Shared between the work, which writes it, and the finish callback, which reads it. Either
    // may outlive the other.
    auto dados = std::make_shared<model::TPainelDados>();
    // Becomes null once the dashboard is destroyed, so a read that ends later returns early and
    // touches no widget.
    const QPointer<TViewPainel> self(this);
    // Held weakly, so the callback does not share ownership of the runner it belongs to.
    const std::weak_ptr<controllers::iControllerThread> runner = FThread;
    // The runner is set up in a chain: message, owner, finish callback, then Thread with the work
    // itself. The work captures only copies and the shared data, never this.
    FThread->Mesage(QStringLiteral("Painel"))
        ->Dono(this)
        ->OnFinalyProc([self, dados, runner] {
            if (!self)
                return;
            // If the runner is already gone, lock() gives null and the new figures are not shown.
            const auto r = runner.lock();
            self->FCarregando = false;
            self->FBtnAtualizar->setEnabled(true);
            self->FOcupado->hide();
            self->FLblCarregando->hide();
            // A failed read has been shown by the runner; the figures on screen stay as they were.
            if (r && !r->GetErroThread())
                self->mostrar(*dados);
            Q_EMIT self->Carregado();
            // exchange clears FDeNovo before the new read, so the rerun happens once per batch of
            // requests and does not loop.
            if (std::exchange(self->FDeNovo, false))
                self->Atualizar();
        })
        ->Thread([dados, hoje, g] { *dados = model::TModelPainel::New()->Carregar(hoje, g); });
}

void TViewPainel::Aguardar()
{
    // Blocks until the running read ends.
    if (FThread)
        FThread->WaitFor();
}

void TViewPainel::mostrar(const TPainelDados& d)
{
    // Kept so that Abrir can build its filters from the dates of the figures on screen.
    FDados = d;
    const auto mostra = [this](const QString& aTile, bool aVisivel) {
        // A tile is shown only if its group was read and permission still holds now. Permission is
        // checked again because it can change while the read runs.
        FTiles.value(aTile).Quadro->setVisible(aVisivel && permitida(telaDoTile().value(aTile)));
    };
    mostra(kReceberAberto, d.Receber);
    mostra(kReceberVencido, d.Receber);
    mostra(kVencidos, d.Receber);
    mostra(kPagar, d.Pagar);
    mostra(kFaturamento, d.Faturamento);
    mostra(kContas, d.Contas);
    mostra(kPropostas, d.Propostas);
    mostra(kSolicitacoes, d.Solicitacoes);
    mostra(kExpedicoes, d.Expedicoes);

    if (d.Receber) {
        FTiles[kReceberAberto].Valor->setText(d.ReceberAberto.toCurrencyString());
        FTiles[kReceberAberto].Detalhe->setText(parcelas(d.ReceberAbertoQtd));
        FTiles[kReceberVencido].Valor->setText(d.ReceberVencido.toCurrencyString());
        // Setting a dynamic property does not restyle the label by itself. polish applies the
        // sheet again so the [alerta="true"] rule takes effect.
        FTiles[kReceberVencido].Valor->setProperty("alerta", !d.ReceberVencido.isZero());
        FTiles[kReceberVencido].Valor->style()->polish(FTiles[kReceberVencido].Valor);
        FTiles[kReceberVencido].Detalhe->setText(parcelas(d.ReceberVencidoQtd));
        // On the chart tiles the big value label stays hidden. Here the detail lists each band,
        // e.g. "31–60 dias: " followed by that band's amount.
        FTiles[kVencidos].Valor->hide();
        QStringList faixas;
        for (int i = 0; i < TPainelDados::QtdFaixas; ++i)
            faixas << kFaixas.at(i) + QStringLiteral(" dias: ") + d.Faixa[i].toCurrencyString();
        FTiles[kVencidos].Detalhe->setText(faixas.join(u'\n'));
    }
    if (d.Pagar) {
        FTiles[kPagar].Valor->setText(d.PagarSemana.toCurrencyString());
        FTiles[kPagar].Detalhe->setText(parcelas(d.PagarSemanaQtd) + QStringLiteral(" até ") +
                                        d.PagarAte.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (d.Faturamento)
        FTiles[kFaturamento].Valor->hide();
    if (d.Contas) {
        FTiles[kContas].Valor->setText(d.SaldoTotal.toCurrencyString());
        QStringList linhas;
        for (const TPainelDados::TConta& c : d.ContasAtivas)
            linhas << c.Nome + QStringLiteral(": ") + c.Saldo.toCurrencyString();
        // An empty list of accounts shows a fixed message instead of a blank detail.
        FTiles[kContas].Detalhe->setText(linhas.isEmpty() ? QStringLiteral("Nenhuma conta ativa.")
                                                          : linhas.join(u'\n'));
    }
    if (d.Propostas) {
        FTiles[kPropostas].Valor->setText(QString::number(d.PropostasMes));
        FTiles[kPropostas].Detalhe->setText(QStringLiteral("Valor: ") +
                                            d.PropostasMesValor.toCurrencyString());
    }
    if (d.Solicitacoes) {
        // The value is the sum of both queues. For example, 3 waiting import and 2 waiting
        // collection show 5, with the split in the detail.
        FTiles[kSolicitacoes].Valor->setText(QString::number(d.AguardandoImportacao + d.AguardandoColeta));
        FTiles[kSolicitacoes].Detalhe->setText(
            QStringLiteral("Importação da proposta: ") + QString::number(d.AguardandoImportacao) +
            QStringLiteral("\nColeta: ") + QString::number(d.AguardandoColeta));
    }
    if (d.Expedicoes) {
        FTiles[kExpedicoes].Valor->setText(QString::number(d.ExpedicoesAbertas));
        QStringList linhas;
        for (const TPainelDados::TExpedicao& e : d.ExpedicoesMaisAntigas)
            linhas << QStringLiteral("Solicitação ") + e.Solicitacao + QStringLiteral(" · ") + e.Cliente +
                          QStringLiteral(" · saída em ") + e.Saida.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" · ") + QString::number(e.Dias) +
                          (e.Dias == 1 ? QStringLiteral(" dia fora") : QStringLiteral(" dias fora"));
        FTiles[kExpedicoes].Detalhe->setText(linhas.isEmpty() ? QStringLiteral("Nenhuma expedição em aberto.")
                                                              : linhas.join(u'\n'));
    }
    // The charts are rebuilt from the same data after the labels are set.
    mostrarGraficos(d);
}

void TViewPainel::mostrarGraficos(const TPainelDados& d)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (d.Receber) {
        QChart* chart = FGraficoVencidos->chart();
        // The series from the last refresh are removed, and the bar sets and their clicked
        // connections go with them. Each refresh therefore leaves exactly one handler per bar set.
        chart->removeAllSeries();
        for (QAbstractAxis* a : chart->axes())
            chart->removeAxis(a);
        auto* serie = new QBarSeries;
        auto* valores = new QBarSet(QStringLiteral("Vencido (dias)"));
        valores->setColor(QColor(0xdc, 0x26, 0x26));
        double maior = 0;
        for (int i = 0; i < TPainelDados::QtdFaixas; ++i) {
            valores->append(reais(d.Faixa[i]));
            maior = std::max(maior, reais(d.Faixa[i]));
        }
        serie->append(valores);
        chart->addSeries(serie);
        auto* eixoX = new QBarCategoryAxis;
        eixoX->setLabelsFont(fonteEixo());
        eixoX->setTruncateLabels(false);
        eixoX->append(kFaixas);
        chart->addAxis(eixoX, Qt::AlignBottom);
        serie->attachAxis(eixoX);
        auto* eixoY = new QValueAxis;
        // 10% headroom above the tallest bar. Bands of 100, 250, 0 and 50 give a range of 0 to
        // 275. All zeros give 0 to 1 with two ticks, so the axis never has an empty range.
        eixoY->setRange(0, maior > 0 ? maior * 1.1 : 1);
        eixoY->setTickCount(maior > 0 ? 5 : 2);
        // The amounts are written beside the chart; the narrow tile keeps its width for the bands.
        eixoY->setLabelsVisible(false);
        chart->addAxis(eixoY, Qt::AlignLeft);
        serie->attachAxis(eixoY);
        chart->legend()->hide();
        // The bar's index equals the band index, which Abrir turns into that band's date range.
        connect(valores, &QBarSet::clicked, this, [this](int aIndice) { Abrir(kVencidos, aIndice); });
    }
    if (d.Faturamento) {
        QChart* chart = FGraficoFaturamento->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* a : chart->axes())
            chart->removeAxis(a);
        auto* serie = new QBarSeries;
        auto* faturado = new QBarSet(QStringLiteral("Faturado"));
        faturado->setColor(QColor(0x0f, 0x76, 0x6e));
        auto* recebido = new QBarSet(QStringLiteral("Recebido"));
        recebido->setColor(QColor(0x60, 0xa5, 0xfa));
        QStringList meses;
        double maior = 0;
        // One category per entry in d.Meses, in that order, labelled with the short month name of
        // its first day.
        for (const TPainelDados::TMes& m : d.Meses) {
            faturado->append(reais(m.Faturado));
            recebido->append(reais(m.Recebido));
            maior = std::max({maior, reais(m.Faturado), reais(m.Recebido)});
            meses << mesCurto(m.Inicio);
        }
        serie->append(faturado);
        serie->append(recebido);
        chart->addSeries(serie);
        auto* eixoX = new QBarCategoryAxis;
        eixoX->setLabelsFont(fonteEixo());
        eixoX->setTruncateLabels(false);
        eixoX->append(meses);
        chart->addAxis(eixoX, Qt::AlignBottom);
        serie->attachAxis(eixoX);
        auto* eixoY = new QValueAxis;
        eixoY->setRange(0, maior > 0 ? maior * 1.1 : 1);
        eixoY->setTickCount(maior > 0 ? 5 : 2);
        // Whole numbers on the axis, localized by the Brazilian locale set below.
        eixoY->setLabelFormat(QStringLiteral("%.0f"));
        eixoY->setLabelsFont(fonteEixo());
        chart->addAxis(eixoY, Qt::AlignLeft);
        serie->attachAxis(eixoY);
        chart->legend()->show();
        chart->setLocale(br);
        chart->setLocalizeNumbers(true);
        connect(faturado, &QBarSet::clicked, this, [this](int aIndice) { Abrir(kFaturamento, aIndice); });
        // The offset lets Abrir tell the two sets apart. A "Recebido" bar at month 3 sends 103,
        // giving month 3. A "Faturado" bar at month 3 sends 3, and 3 - 100 = -97 falls outside the
        // months.
        connect(recebido, &QBarSet::clicked, this,
                [this](int aIndice) { Abrir(kFaturamento, kMesesRecebido + aIndice); });
    }
}

void TViewPainel::abrir(const QString& aChave, const TFiltroTela& aFiltro)
{
    // Does nothing when no opener is set or the user may not open the screen.
    if (FAbridor && permitida(aChave))
        FAbridor(aChave, aFiltro);
}

// Each branch passes a status word and a date range to the screen. Branches with no filter open
// the screen as it comes. Tiles not listed do nothing.
void TViewPainel::Abrir(const QString& aTile, int aIndice)
{
    const TPainelDados& d = FDados;
    if (aTile == kReceberAberto) {
        abrir(K::ContasReceber, {QStringLiteral("ABERTO"), kSempreDe, kSempreAte, {}});
    } else if (aTile == kReceberVencido) {
        abrir(K::ContasReceber, {QStringLiteral("VENCIDO"), kSempreDe, kSempreAte, {}});
    } else if (aTile == kVencidos) {
        // The default index of -1, which a click on the tile itself sends, opens every overdue
        // instalment instead of one band.
        if (aIndice < 0 || aIndice >= TPainelDados::QtdFaixas) {
            abrir(K::ContasReceber, {QStringLiteral("VENCIDO"), kSempreDe, kSempreAte, {}});
            return;
        }
        const auto faixa = static_cast<TPainelDados::TFaixa>(aIndice);
        // std::min keeps the band's upper date within kSempreAte.
        const QDate ate = std::min(d.FaixaAte(faixa), kSempreAte);
        abrir(K::ContasReceber, {QStringLiteral("VENCIDO"), d.FaixaDe(faixa), ate, {}});
    } else if (aTile == kPagar) {
        // The range runs from the day and end date of the figures last shown, not recomputed at
        // click time.
        abrir(K::ContasPagar, {QStringLiteral("ABERTO"), d.Hoje, d.PagarAte, {}});
    } else if (aTile == kFaturamento) {
        // A "Recebido" bar: the instalments paid in that month; a "Faturado" bar or the tile: billing.
        const int recebido = aIndice - kMesesRecebido;
        if (recebido >= 0 && recebido < d.Meses.size()) {
            const QDate inicio = d.Meses.at(recebido).Inicio;
            // From the month's first day to the day before the next month's first day, i.e. the
            // last day of that month.
            abrir(K::ContasReceber, {QStringLiteral("PAGO"), inicio, inicio.addMonths(1).addDays(-1), {}});
        } else {
            abrir(K::Faturamento);
        }
    } else if (aTile == kContas) {
        abrir(K::Contas);
    } else if (aTile == kPropostas) {
        abrir(K::Proposta);
    } else if (aTile == kSolicitacoes) {
        abrir(K::Solicitacao);
    } else if (aTile == kExpedicoes) {
        abrir(K::ExpedicaoSaida);
    }
}

// Only a left-button release counts as a click. The walk goes from the child under the cursor up
// to the frame.
bool TViewPainel::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        const QString nome = aWatched->objectName();
        // A click on a chart is the bar's (QBarSet::clicked), not the whole tile's.
        auto* quadro = qobject_cast<QWidget*>(aWatched);
        const QPoint onde = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        // If a chart view lies on that path, the filter returns false, so the click goes on to the
        // chart and QBarSet::clicked handles it. A watched object that is not a widget skips the
        // walk.
        for (QWidget* w = quadro ? quadro->childAt(onde) : nullptr; w && w != quadro; w = w->parentWidget())
            if (qobject_cast<QChartView*>(w))
                return false;
        // Only frames named as tile keys open anything, and the click is then consumed. Abrir gets
        // index -1, which opens the tile's general view.
        if (FTiles.contains(nome)) {
            Abrir(nome);
            return true;
        }
    }
    // Every other event gets the base class's handling.
    return QFrame::eventFilter(aWatched, aEvent);
}

} // namespace tervalis::views
