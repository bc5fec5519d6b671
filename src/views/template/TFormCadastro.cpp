/*
 * Builds a record page from a list of field descriptions and binds it to a dataset. Campos,
 * Disposicao and Extra only store the description. Construir lays the controls and captions out on
 * a grid from the layout lines, and does nothing after its first call. Vincular then ties each
 * built control to its field through a new FieldBinder, along with the CPF/CNPJ check and the
 * status box. Every map is keyed by the upper-cased name, so names match whatever their case.
 */
#include "views/template/TFormCadastro.h"

#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TValidCPF.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "data/FieldBinder.h"
#include "views/template/TCaixaData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tervalis::views {

namespace {
// Upper-cased, so "descricao" in a layout line finds the field "DESCRICAO".
QString chave(const QString& aNome)
{
    return aNome.toUpper();
}

// A date control that can show "no date": the minimum stands for null and shows blank, which is
// how the binder and the required-field check read it.
void prepararData(QDateTimeEdit* aEdit, const QString& aFormato)
{
    aEdit->setCalendarPopup(true);
    aEdit->setDisplayFormat(aFormato);
    // The minimum together with the one-space special value text displays as blank. Starting the
    // box at the minimum makes a fresh control read as null.
    aEdit->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    aEdit->setSpecialValueText(QStringLiteral(" "));
    aEdit->setDateTime(aEdit->minimumDateTime());
}
} // namespace

TFormCadastro::TFormCadastro(QWidget* aContainer) : FContainer(aContainer) {}

TFormCadastro::~TFormCadastro() = default;

void TFormCadastro::Campos(const QList<TCampoCadastro>& aCampos)
{
    FCampos = aCampos;
}

void TFormCadastro::Disposicao(const QStringList& aLinhas)
{
    FDisposicao = aLinhas;
}

void TFormCadastro::Extra(const QString& aNome, QWidget* aWidget, const QString& aRotulo)
{
    // A later Extra under the same name, in any case, replaces the earlier one. The widget is only
    // reparented when Construir places it.
    FExtras.insert(chave(aNome), ExtraWidget{aWidget, aRotulo});
}

QLabel* TFormCadastro::criarRotulo(const QString& aTexto, bool aRequerido, const QString& aNome)
{
    auto* rotulo = new QLabel(FContainer);
    rotulo->setObjectName(aNome);
    rotulo->setProperty("class", QStringLiteral("rotuloCampo"));
    rotulo->setTextFormat(Qt::RichText);
    // The caption is escaped, so '<' or '&' in a label shows as text under the rich-text format.
    // The red asterisk for required fields is added outside the escaping.
    rotulo->setText(aTexto.toHtmlEscaped() +
                    (aRequerido ? QStringLiteral(" <span style='color:#dc2626'>*</span>") : QString()));
    return rotulo;
}

QWidget* TFormCadastro::criarControle(const TCampoCadastro& aCampo)
{
    QWidget* controle = nullptr;
    switch (aCampo.Tipo) {
    case TTipoCampo::Edit:
    case TTipoCampo::MaskEdit:
    // Pesquisa also gets a plain line edit; Construir hides it and shows a description label and a
    // button in its place.
    case TTipoCampo::Pesquisa: {
        auto* edit = new QLineEdit(FContainer);
        if (aCampo.Tipo == TTipoCampo::MaskEdit)
            edit->setInputMask(aCampo.Mascara);
        edit->setReadOnly(aCampo.ApenasLeitura);
        controle = edit;
        break;
    }
    case TTipoCampo::Memo: {
        auto* memo = new QPlainTextEdit(FContainer);
        memo->setReadOnly(aCampo.ApenasLeitura);
        // Tab leaves the memo rather than inserting a tab character.
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(90);
        controle = memo;
        break;
    }
    case TTipoCampo::Date: {
        // TCaixaData keeps an impossible typed date in the box instead of letting the control
        // change it.
        auto* data = new TCaixaData<QDateEdit>(FContainer);
        prepararData(data, QStringLiteral("dd/MM/yyyy"));
        data->setReadOnly(aCampo.ApenasLeitura);
        controle = data;
        break;
    }
    case TTipoCampo::DateTime: {
        auto* data = new TCaixaData<QDateTimeEdit>(FContainer);
        prepararData(data, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        data->setReadOnly(aCampo.ApenasLeitura);
        controle = data;
        break;
    }
    case TTipoCampo::CheckBox: {
        auto* box = new QCheckBox(aCampo.Rotulo, FContainer);
        // Check boxes and combos have no read-only mode, so a read-only field disables them
        // instead.
        box->setEnabled(!aCampo.ApenasLeitura);
        controle = box;
        break;
    }
    case TTipoCampo::Status: {
        auto* box = new QCheckBox(aCampo.TextoAtivo, FContainer);
        // A new status box starts ticked, and its caption already matches. The toggled handler
        // keeps the caption in step from then on.
        box->setChecked(true);
        box->setEnabled(!aCampo.ApenasLeitura);
        const QString ativo = aCampo.TextoAtivo;
        const QString inativo = aCampo.TextoInativo;
        QObject::connect(box, &QCheckBox::toggled, box,
                         [box, ativo, inativo](bool aMarcado) { box->setText(aMarcado ? ativo : inativo); });
        // Only one status box is kept; if several Status fields are built, the last one wins.
        FStatus = box;
        controle = box;
        break;
    }
    case TTipoCampo::ComboBox: {
        auto* combo = new QComboBox(FContainer);
        for (const TItemCombo& item : aCampo.Itens)
            combo->addItem(item.Texto, item.Valor.isValid() ? item.Valor : QVariant(item.Texto));
        // Index -1 leaves no item selected until the binder or the user picks one.
        combo->setCurrentIndex(-1);
        combo->setEnabled(!aCampo.ApenasLeitura);
        controle = combo;
        break;
    }
    }
    controle->setObjectName(aCampo.NomeEfetivo());
    if (aCampo.Requerido)
        core::SetRequired(controle, aCampo.Hint);
    return controle;
}

// Parses the layout lines into rows of cells, splitting each line on spaces. "NOME:2" gives width
// 2, while "NOME", "NOME:0" and "NOME:x" all give width 1. Every field that no line names then
// gets its own row, in FCampos order, with width 0.
std::vector<std::vector<TFormCadastro::Celula>> TFormCadastro::linhas() const
{
    std::vector<std::vector<Celula>> out;
    QSet<QString> colocados;
    for (const QString& linha : FDisposicao) {
        std::vector<Celula> celulas;
        for (const QString& token : linha.split(u' ', Qt::SkipEmptyParts)) {
            Celula c;
            const qsizetype sep = token.indexOf(u':');
            c.Nome = sep < 0 ? token : token.left(sep);
            c.Largura = sep < 0 ? 1 : std::max(1, token.mid(sep + 1).toInt());
            colocados.insert(chave(c.Nome));
            celulas.push_back(c);
        }
        if (!celulas.empty())
            out.push_back(std::move(celulas));
    }
    for (const TCampoCadastro& campo : FCampos)
        if (!colocados.contains(chave(campo.Campo)))
            out.push_back({Celula{campo.Campo, 0}}); // 0: the whole row
    return out;
}

void TFormCadastro::Construir(const std::function<void(QWidget*)>& aEnterTab)
{
    if (!FContainer || FGrade)
        return;
    FGrade = new QGridLayout(FContainer);
    FGrade->setContentsMargins(24, 20, 24, 20);
    FGrade->setHorizontalSpacing(16);
    FGrade->setVerticalSpacing(4);

    const auto grade = linhas();
    // The grid has as many columns as the widest row's sum of widths, at least 1: rows "A:2 B" and
    // "C" give 3 columns.
    int colunas = 1;
    for (const auto& linha : grade) {
        int soma = 0;
        for (const Celula& c : linha)
            soma += c.Largura;
        colunas = std::max(colunas, soma);
    }

    // Each layout row takes three grid rows (caption, control, spacer), so linhaGrade advances by
    // 3.
    int linhaGrade = 0;
    bool temMemo = false;
    for (const auto& linha : grade) {
        int coluna = 0;
        for (const Celula& c : linha) {
            const int largura = c.Largura == 0 ? colunas : c.Largura;
            // A cell names a field first. Only when no field matches does it look for an extra
            // widget, and any other name throws, so a misspelt layout name stops the build.
            const auto campo = std::find_if(FCampos.cbegin(), FCampos.cend(), [&](const TCampoCadastro& f) {
                return chave(f.Campo) == chave(c.Nome);
            });
            QWidget* celula = nullptr; // what goes below the caption
            QWidget* controle = nullptr;
            QString rotulo;
            bool requerido = false;
            if (campo != FCampos.cend()) {
                controle = criarControle(*campo);
                FControles.insert(chave(campo->Campo), controle);
                requerido = campo->Requerido;
                // A check box carries its caption in the box itself, so no label goes above it. A
                // status box still gets one.
                if (campo->Tipo != TTipoCampo::CheckBox)
                    rotulo = campo->Rotulo;
                // aEnterTab receives only controls whose description keeps EnterTab on, and only
                // when a callback was given.
                if (campo->EnterTab && aEnterTab)
                    aEnterTab(controle);
                temMemo = temMemo || campo->Tipo == TTipoCampo::Memo;
                celula = controle;
            } else if (const auto extra = FExtras.constFind(chave(c.Nome));
                       extra != FExtras.cend() && extra->Widget) {
                celula = extra->Widget;
                celula->setParent(FContainer);
                rotulo = extra->Rotulo;
            } else {
                throw core::ExceptionTervalis(
                    QStringLiteral("Disposição da tela: \"%1\" não é um campo nem um "
                                   "controle da tela.")
                        .arg(c.Nome),
                    QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
            }
            // Cells without a caption, such as check boxes or extras registered without one, leave
            // the caption row empty at that column.
            if (!rotulo.isEmpty()) {
                QLabel* label = criarRotulo(rotulo, requerido, QStringLiteral("lbl") + c.Nome);
                FRotulos.insert(chave(c.Nome), label);
                FGrade->addWidget(label, linhaGrade, coluna, 1, largura);
            }
            if (campo != FCampos.cend() && campo->Tipo == TTipoCampo::Pesquisa) {
                // The key lives in a hidden edit (bound and checked like any other); the user sees
                // the description and picks with the button.
                controle->hide();
                auto* descricao = new QLabel(FContainer);
                descricao->setObjectName(QStringLiteral("lbl") + campo->Campo + QStringLiteral("Descricao"));
                descricao->setProperty("class", QStringLiteral("descricaoPesquisa"));
                descricao->setMinimumHeight(36);
                FDescricoes.insert(chave(campo->Campo), descricao);
                auto* botao = new QToolButton(FContainer);
                botao->setObjectName(QStringLiteral("btnPesquisa") + campo->Campo);
                botao->setProperty("pesquisa", true); // opens the search dialog (found by tests)
                if (campo->TextoDoBotao.isEmpty()) {
                    botao->setText(QStringLiteral("…"));
                    botao->setToolTip(QStringLiteral("Pesquisar ") + campo->Rotulo);
                } else {
                    botao->setText(campo->TextoDoBotao);
                }
                botao->setCursor(Qt::PointingHandCursor);
                botao->setEnabled(!campo->ApenasLeitura);
                const auto abrir = campo->Abrir;
                // The function is copied into the lambda, so the button does not depend on the
                // FCampos entry; an empty function makes the click do nothing.
                QObject::connect(botao, &QToolButton::clicked, botao, [abrir] {
                    if (abrir)
                        abrir();
                });
                auto* linhaPesquisa = new QHBoxLayout;
                linhaPesquisa->setSpacing(6);
                linhaPesquisa->addWidget(descricao, 1);
                linhaPesquisa->addWidget(botao);
                // The hidden key edit stays in the layout so it keeps its parent and its place in
                // the focus chain.
                linhaPesquisa->addWidget(controle);
                FGrade->addLayout(linhaPesquisa, linhaGrade + 1, coluna, 1, largura);
            } else {
                FGrade->addWidget(celula, linhaGrade + 1, coluna, 1, largura);
            }
            coluna += largura;
        }
        FGrade->setRowMinimumHeight(linhaGrade + 1, 0);
        // Space between one field row and the caption of the next.
        FGrade->addItem(new QSpacerItem(0, 10), linhaGrade + 2, 0);
        linhaGrade += 3;
    }
    for (int c = 0; c < colunas; ++c)
        FGrade->setColumnStretch(c, 1);
    // Without a memo, the row below the last fields takes the spare height so the fields stay
    // packed at the top; with a memo, no row gets this stretch.
    if (!temMemo)
        FGrade->setRowStretch(linhaGrade, 1);
}

void TFormCadastro::Vincular(data::DataSet* aDataSet)
{
    // Deleting the old binder also drops the connections made with it as context (status tracking
    // and the document warning), so calling Vincular again does not double them. A null dataset
    // leaves the page unbound.
    delete FBinder.data();
    if (!aDataSet || !FContainer)
        return;
    FBinder = new data::FieldBinder(aDataSet, FContainer);
    seguirStatus(aDataSet);
    for (const TCampoCadastro& campo : FCampos) {
        QWidget* controle = FControles.value(chave(campo.Campo));
        // Status is left to seguirStatus and EscreverStatus. Before Construir has run there are no
        // controls, so nothing is bound.
        if (!controle || campo.Tipo == TTipoCampo::Status)
            continue;
        if (campo.Tipo == TTipoCampo::CheckBox)
            FBinder->Bind(controle, campo.Campo, campo.ValorMarcado, campo.ValorDesmarcado);
        else
            FBinder->Bind(controle, campo.Campo);
        FBinder->Rotulo(controle, campo.Rotulo.trimmed());
        if (campo.Documento)
            verificarDocumento(qobject_cast<QLineEdit*>(controle));
        // Only Pesquisa fields have a description label; it shows the description field of the
        // current record.
        if (QLabel* descricao = FDescricoes.value(chave(campo.Campo)))
            FBinder->Bind(descricao, campo.CampoDescricao);
    }
}

// A CPF/CNPJ is checked as it is stored; leaving the box with an invalid number says so once for
// that number (after the focus has moved on), and the box stays drawn invalid.
void TFormCadastro::verificarDocumento(QLineEdit* aEdit)
{
    if (!aEdit)
        return;
    // The binder runs the check as the text is stored and keeps the warning that Aviso returns.
    FBinder->Verificar(aEdit, [](const QString& aTexto) { return core::ProblemaCpfCnpj(aTexto); });
    const QPointer<data::FieldBinder> binder = FBinder;
    // The binder is the context, so this connection goes with it. The zero-delay timer holds the
    // message until the focus has moved on.
    QObject::connect(aEdit, &QLineEdit::editingFinished, FBinder, [aEdit, binder] {
        QTimer::singleShot(0, aEdit, [aEdit, binder] {
            const QString aviso = binder ? binder->Aviso(aEdit) : QString();
            const QString texto = aEdit->text().trimmed();
            if (aviso.isEmpty() || aEdit->property("avisado").toString() == texto)
                return;
            // "avisado" remembers the last text warned about. Leaving the box again with the same
            // invalid number says nothing, while a changed number warns again.
            aEdit->setProperty("avisado", texto);
            core::THDMessageDlg::New()
                ->MsgTitle(QStringLiteral("Tervalis"))
                ->MsgQuestion(aviso)
                ->MsgBody(texto)
                ->MsgIcon(core::TMsgIcon::Attention)
                ->MsgType(core::TMsgType::OK)
                ->DisplayMessage();
        });
    });
}

// Returns the first document field, in FCampos order, whose binder warning is not empty, and
// writes that warning to aMotivo when one is given. Without a binder the result is null.
QWidget* TFormCadastro::DocumentoInvalido(QString* aMotivo) const
{
    if (!FBinder)
        return nullptr;
    for (const TCampoCadastro& campo : FCampos) {
        QWidget* controle = FControles.value(chave(campo.Campo));
        if (!campo.Documento || !controle)
            continue;
        if (const QString aviso = FBinder->Aviso(controle); !aviso.isEmpty()) {
            if (aMotivo)
                *aMotivo = aviso;
            return controle;
        }
    }
    return nullptr;
}

const TCampoCadastro* TFormCadastro::statusCampo() const
{
    for (const TCampoCadastro& campo : FCampos)
        if (campo.Tipo == TTipoCampo::Status)
            return &campo;
    return nullptr;
}

void TFormCadastro::seguirStatus(data::DataSet* aDataSet)
{
    // With no Status field, or no box built for it, there is nothing to follow.
    const TCampoCadastro* campo = statusCampo();
    if (!campo || !FStatus)
        return;
    const QString nome = campo->Campo;
    // Only a record being browsed sets the box: a new or edited one keeps what the user chose.
    const auto seguir = [this, aDataSet, nome] {
        if (!FStatus || aDataSet->state() != data::DataSet::State::Browse || aDataSet->IsEmpty())
            return;
        const data::Field* f = aDataSet->FindField(nome);
        const QVariant v = f ? f->Value() : QVariant();
        // Inactive only when the value is a boolean false or its text is "0"; a missing field or
        // any other text ticks the box.
        const bool inativo = f && ((v.typeId() == QMetaType::Bool && !v.toBool()) || f->AsString() == u"0");
        FStatus->setChecked(!inativo);
    };
    // The binder is the connections' context: a new binding drops them.
    QObject::connect(aDataSet, &data::DataSet::currentChanged, FBinder, seguir);
    // rowsReset covers a new search, where the current row may not change but its values do.
    QObject::connect(aDataSet, &data::DataSet::rowsReset, FBinder, seguir);
    seguir();
}

QCheckBox* TFormCadastro::Status() const
{
    return FStatus;
}

void TFormCadastro::StatusNovo()
{
    // Called for a new record: the box takes NovoAtivo, which is ticked unless NovoInativo was
    // used.
    if (const TCampoCadastro* campo = statusCampo(); campo && FStatus)
        FStatus->setChecked(campo->NovoAtivo);
}

void TFormCadastro::EscreverStatus(data::DataSet* aDataSet) const
{
    const TCampoCadastro* campo = statusCampo();
    if (!campo || !FStatus || !aDataSet)
        return;
    // The dataset must have the status field, because FieldByName's result is used without a
    // check.
    aDataSet->FieldByName(campo->Campo)
        ->Value(FStatus->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QWidget* TFormCadastro::Controle(const QString& aCampo) const
{
    return FControles.value(chave(aCampo));
}

QLabel* TFormCadastro::Rotulo(const QString& aCampo) const
{
    return FRotulos.value(chave(aCampo));
}

QLabel* TFormCadastro::Descricao(const QString& aCampo) const
{
    return FDescricoes.value(chave(aCampo));
}

} // namespace tervalis::views
