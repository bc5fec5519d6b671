/*
 * Builds the modal finishing window and drives it from an expedition-finishing model.
 * CodigoExpedicao loads the expedition, and each Enter in the serial edit passes the typed serial
 * to the model's LerSerie. After every change, mostrar repaints the header labels, the piece list,
 * the count still out and the finish button from the model's dataset. Finalizar asks for
 * confirmation and accepts only after the model's Finalizar succeeds, while reject asks the model
 * to Cancelar first. Model calls run inside TTervalisExceptions::Guard with this window as parent,
 * so a failure is reported in place of leaving the slot.
 */
#include "views/expedicao/TViewFinalizarExpedicao.h"

#include "controllers/TController.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/expedition/TModelExpedicaoFinalizar.h"
#include "views/solicitacoes/TIconesSituacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tervalis::views {

TViewFinalizarExpedicao::TViewFinalizarExpedicao(QWidget* aParent) : QDialog(aParent)
{
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(QStringLiteral("Finalização de Expedição"));
    setModal(true);
    resize(560, 560);
    setStyleSheet(QStringLiteral(
        "QDialog { background: #f1f5f9; } #lblTitulo { font-size: 15pt; font-weight: 700; color: #0f172a; }"
        "QLabel[class=\"rotulo\"] { color: #475569; font-weight: 600; }"
        "#lblQtdRetornar { font-size: 12pt; font-weight: 700; color: #b45309; }"
        "#ListaPatrimonios { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 10px; }"
        "#edtSerie { padding: 8px; border: 1px solid #94a3b8; border-radius: 8px; background: #ffffff; }"
        "#btnFinalizar { background: #0f766e; color: #ffffff; border: none; padding: 8px 14px; }"));
    // The finishing model wraps the expedition model reached through a controller made for this
    // window and held in FController for the window's lifetime.
    FController = controllers::TController::New();
    FModelo = model::TModelExpedicaoFinalizar::New(FController->Model()->Expedicao());

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(10);
    auto* titulo = new QLabel(QStringLiteral("Finalização de Expedição"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    raiz->addWidget(titulo);
    // Adds one row of a caption label and an expanding value label named ANome, and returns the
    // value label for the caller to keep; capturing by reference holds because it is only called
    // inside the constructor.
    const auto info = [&](const QString& ARotulo, const char* ANome) {
        auto* linha = new QHBoxLayout;
        auto* r = new QLabel(ARotulo, this);
        r->setProperty("class", QStringLiteral("rotulo"));
        auto* v = new QLabel(this);
        v->setObjectName(QString::fromLatin1(ANome));
        linha->addWidget(r);
        linha->addWidget(v, 1);
        raiz->addLayout(linha);
        return v;
    };
    lblFuncionario = info(QStringLiteral("Funcionário Responsável:"), "lblFuncionario");
    lblSolicitacao = info(QStringLiteral("Nº da Solicitação:"), "lblSolicitacao");
    lblDataSaida = info(QStringLiteral("Data da Saída:"), "lblDataSaida");
    auto* rotuloLista = new QLabel(QStringLiteral("Lista de Patrimônios"), this);
    rotuloLista->setProperty("class", QStringLiteral("rotulo"));
    raiz->addWidget(rotuloLista);
    ListaPatrimonios = new QListWidget(this);
    ListaPatrimonios->setObjectName(QStringLiteral("ListaPatrimonios"));
    ListaPatrimonios->setIconSize(QSize(22, 22));
    ListaPatrimonios->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(ListaPatrimonios, 1);
    // Shows 0 until an expedition is loaded; mostrar later rewrites it as kContador followed by
    // the model's count.
    lblQtdRetornar = new QLabel(kContador + QStringLiteral("0"), this);
    lblQtdRetornar->setObjectName(QStringLiteral("lblQtdRetornar"));
    raiz->addWidget(lblQtdRetornar);
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setPlaceholderText(QStringLiteral("Digite a Série do Patrimônio e pressione ENTER"));
    // Enter is the only trigger for reading a serial, so a reader that ends each scan with Enter
    // drives the check-in directly.
    connect(edtSerie, &QLineEdit::returnPressed, this, [this] { LerSerie(); });
    raiz->addWidget(edtSerie);
    auto* botoes = new QHBoxLayout;
    btnCancelar = new QPushButton(QStringLiteral("Cancelar Finalização"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Both buttons have auto-default off, so Enter pressed in the serial edit never also clicks
    // one of them.
    btnCancelar->setAutoDefault(false);
    // Routed to the overridden reject, so the model's Cancelar runs before the window closes.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    btnFinalizar = new QPushButton(QStringLiteral("Finalizar Expedição"), this);
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    btnFinalizar->setAutoDefault(false);
    // Hidden until mostrar finds PodeFinalizar true.
    btnFinalizar->hide();
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { Finalizar(); });
    botoes->addStretch(1);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnFinalizar);
    raiz->addLayout(botoes);

    // The reader types into the serial edit whatever else was clicked.
    TimerFoco = new QTimer(this);
    // Every 500 ms, while the window is visible, focus is pulled back to the serial edit if
    // anything else holds it; the timer is a child of the dialog and is deleted with it.
    TimerFoco->setInterval(500);
    connect(TimerFoco, &QTimer::timeout, this, [this] {
        if (isVisible() && !edtSerie->hasFocus())
            edtSerie->setFocus();
    });
    TimerFoco->start();
}

TViewFinalizarExpedicao::~TViewFinalizarExpedicao() = default;

void TViewFinalizarExpedicao::reject()
{
    // A failure is told; the window closes all the same (nothing was half undone).
    core::TTervalisExceptions::Guard(this, [this] { FModelo->Cancelar(); });
    QDialog::reject();
}

void TViewFinalizarExpedicao::CodigoExpedicao(const QString& ACodigo)
{
    core::TTervalisExceptions::Guard(this, [&] {
        // If loading throws, mostrar is skipped and the labels and list keep whatever they showed
        // before.
        FModelo->CodigoExpedicao(ACodigo);
        mostrar();
    });
}

void TViewFinalizarExpedicao::mostrar()
{
    // The list is rebuilt from scratch on each call, so repeated reads never duplicate items.
    ListaPatrimonios->clear();
    data::DataSet* ds = FModelo->DataSet();
    const auto texto = [ds](const char* ACampo) {
        const data::Field* f = ds->FindField(QString::fromLatin1(ACampo));
        return (!f || f->IsNull()) ? QString() : f->DisplayText();
    };
    // With no dataset, an inactive one or no rows, the header labels keep their text and the list
    // stays empty, but the count and finish button are still taken from the model.
    if (ds && ds->Active() && !ds->IsEmpty()) {
        // The cursor is saved here and restored at the end, so walking every row leaves the
        // dataset on the record it was on.
        const int atual = ds->RecNo();
        ds->First();
        // Header fields are read from the first row.
        lblFuncionario->setText(texto("NOME_FUNCIONARIO"));
        lblSolicitacao->setText(texto("NUMERO_SOLICITACAO"));
        lblDataSaida->setText(texto("datasaida"));
        for (; !ds->Eof(); ds->Next()) {
            const data::Field* voltou = ds->FieldByName(QStringLiteral("VOLTOU"));
            // A null VOLTOU counts as not returned; e.g. null gives the unchecked state and the
            // unCheck text, while true gives Checked and Checkd, and the icon follows the same
            // flag.
            const bool volta = !voltou->IsNull() && voltou->AsBoolean();
            auto* item = new QListWidgetItem(IconeSituacao(volta),
                                             texto("objeto") + QStringLiteral(" - ") + texto("serie"),
                                             ListaPatrimonios);
            // Enabled but not user-checkable, so the check marks change only through serial reads,
            // never by clicking.
            item->setFlags(Qt::ItemIsEnabled);
            item->setCheckState(volta ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, volta ? QStringLiteral("Checkd") : QStringLiteral("unCheck"));
        }
        ds->RecNo(atual);
    }
    // The count and the button's visibility come from the model, not from the rows just listed.
    const int fora = FModelo->QtdRetornar();
    lblQtdRetornar->setText(kContador + QString::number(fora));
    btnFinalizar->setVisible(FModelo->PodeFinalizar());
}

void TViewFinalizarExpedicao::LerSerie()
{
    // The edit is cleared before the read, so the next scan starts empty even when the read
    // throws.
    const QString serie = edtSerie->text();
    edtSerie->clear();
    core::TTervalisExceptions::Guard(this, [&] {
        const model::TLeituraSerie lido = FModelo->LerSerie(serie);
        // The list is repainted before any message, so the result of the read is already visible
        // behind it.
        mostrar();
        // Only NaoEncontrado gets a message; any other result shows only through the repainted
        // list.
        if (lido == model::TLeituraSerie::NaoEncontrado)
            core::THDMessageDlg::New()
                ->MsgTitle(QStringLiteral("Banco de Dados"))
                ->MsgQuestion(QStringLiteral("Patrimônio não encontrado!"))
                ->MsgBody(QStringLiteral("Verifique e tente novamente."))
                ->MsgIcon(core::TMsgIcon::Error)
                ->MsgType(core::TMsgType::OK)
                ->DisplayMessage();
    });
}

void TViewFinalizarExpedicao::Finalizar()
{
    core::TTervalisExceptions::Guard(this, [&] {
        const bool sim =
            core::THDMessageDlg::New()
                ->MsgTitle(QStringLiteral("Banco de dados"))
                ->MsgQuestion(QStringLiteral("Deseja realmente Finalizar essa Expedição?"))
                ->MsgBody(QStringLiteral("Caso confirme, você não poderá mais fazer alterações!"))
                ->MsgIcon(core::TMsgIcon::Attention)
                ->MsgType(core::TMsgType::Question)
                ->DisplayQuestion();
        // Answering no leaves the expedition and the window untouched.
        if (!sim)
            return;
        try {
            FModelo->Finalizar(); // re-counts in the database: another station may have added a piece
        } catch (...) {
            // On failure the list is repainted with what the model now holds before the error goes
            // on to Guard; accept is not reached, so the window stays open.
            mostrar();
            throw;
        }
        // accept does not pass through the overridden reject, so Cancelar is not called after a
        // successful finish.
        accept();
    });
}

} // namespace tervalis::views
