/*
 * Builds the look-up buttons and the CNPJ box behaviour shared by the person and company registry
 * screens, and copies look-up answers into the current record. CriarBuscaCEP and CriarBuscaCNPJ
 * store their options and register a button whose click runs BuscarCEP or BuscarCNPJ through
 * Executar. Each look-up reads the typed text with textoDe and asks either the replacement
 * TConsulta or the model. It then renames the answer's keys to field names and hands the pairs to
 * escrever. The two TConsulta slots are function-local statics, so a setter call affects every
 * screen of this family at once.
 */
#include "views/people/TViewCadastroPessoa.h"

#include "core/TTervalisFormat.h"

#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/lookups/iModelUtilsConsultaCEP.h"
#include "model/lookups/iModelUtilsConsultaCNPJ.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace tervalis::views {

namespace {

// Holds the replacement CEP look-up; while it is an empty std::function, BuscarCEP falls back to
// the model's look-up.
TConsulta& consultaCEP()
{
    static TConsulta consulta;
    return consulta;
}

TConsulta& consultaCNPJ()
{
    static TConsulta consulta;
    return consulta;
}

// Creates a text-only look-up button; the object name given here is the same name the layout rows
// use for it, such as recCEP.
QToolButton* botaoBusca(const QString& aNome, const QString& aTexto)
{
    auto* b = new QToolButton;
    b->setObjectName(aNome);
    b->setText(aTexto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("class", QStringLiteral("acaoExtra")); // drawn like the screen's other buttons
    return b;
}

} // namespace

TViewCadastroPessoa::TViewCadastroPessoa(QWidget* aParent) : TViewTemplate(aParent) {}

void TViewCadastroPessoa::SetConsultaCEP(TConsulta aConsulta)
{
    // Replaces the look-up for every instance; assigning an empty function restores the model's
    // look-up.
    consultaCEP() = std::move(aConsulta);
}
void TViewCadastroPessoa::SetConsultaCNPJ(TConsulta aConsulta)
{
    consultaCNPJ() = std::move(aConsulta);
}

void TViewCadastroPessoa::CriarBuscaCEP(bool aComUF)
{
    // Kept for BuscarCEP, which appends the UF pair only when this is true.
    FComUF = aComUF;
    recCEP = botaoBusca(QStringLiteral("recCEP"), QStringLiteral("Buscar CEP"));
    // The view is the connection context, so the lambda is dropped when the view is destroyed.
    connect(recCEP, &QToolButton::clicked, this, [this] { Executar([this] { BuscarCEP(); }); });
    Formulario().Extra(QStringLiteral("recCEP"), recCEP);
}

void TViewCadastroPessoa::CriarBuscaCNPJ(const QString& aCampoEmail)
{
    FCampoEmail = aCampoEmail;
    recCNPJ = botaoBusca(QStringLiteral("recCNPJ"), QStringLiteral("Buscar CNPJ"));
    connect(recCNPJ, &QToolButton::clicked, this, [this] { Executar([this] { BuscarCNPJ(); }); });
    Formulario().Extra(QStringLiteral("recCNPJ"), recCNPJ);
}

QString TViewCadastroPessoa::textoDe(const QString& aCampo) const
{
    // Formulario() is not const, hence the cast. A control that is missing or is not a QLineEdit
    // yields an empty string, which is then passed to the look-up as is.
    if (auto* e =
            qobject_cast<QLineEdit*>(const_cast<TViewCadastroPessoa*>(this)->Formulario().Controle(aCampo)))
        return e->text();
    return {};
}

void TViewCadastroPessoa::BuscarCEP()
{
    // The answer is complete before anything is written: a failed look-up leaves the record alone.
    const QString cep = textoDe(QStringLiteral("CEP"));
    TResultadoConsulta r;
    // A replacement look-up answers with its own map; any key it leaves out comes back from
    // value() as an empty string and blanks the matching field.
    if (consultaCEP())
        r = consultaCEP()(cep);
    else {
        const auto c = FController->Model()->ConsultaCEP()->Buscar(cep);
        r = {{QStringLiteral("Rua"), c->Rua()}, {QStringLiteral("Bairro"), c->Bairro()},
             {QStringLiteral("CEP"), c->CEP()}, {QStringLiteral("Cidade"), c->Cidade()},
             {QStringLiteral("UF"), c->UF()},   {QStringLiteral("Complemento"), c->Complemento()}};
    }
    // Answer keys are mapped to record fields, e.g. Rua goes to ENDERECO; with FComUF false, five
    // pairs are written and the record's UF is left as it was.
    QList<QPair<QString, QString>> valores{{QStringLiteral("ENDERECO"), r.value(QStringLiteral("Rua"))},
                                           {QStringLiteral("BAIRRO"), r.value(QStringLiteral("Bairro"))},
                                           {QStringLiteral("CEP"), r.value(QStringLiteral("CEP"))},
                                           {QStringLiteral("CIDADE"), r.value(QStringLiteral("Cidade"))}};
    if (FComUF)
        valores.append({QStringLiteral("UF"), r.value(QStringLiteral("UF"))});
    valores.append({QStringLiteral("COMPLEMENTO"), r.value(QStringLiteral("Complemento"))});
    escrever(valores);
}

void TViewCadastroPessoa::CampoCNPJ()
{
    // Runs after FormCreate in every constructor here, because it needs the created CNPJ edit;
    // when none is found it returns without effect.
    auto* cnpj = qobject_cast<QLineEdit*>(Formulario().Controle(QStringLiteral("CNPJ")));
    if (!cnpj)
        return;
    // Eighteen is the formatted length: 14 letters and digits plus two dots, a slash and a hyphen.
    cnpj->setMaxLength(18);
    connect(cnpj, &QLineEdit::textEdited, cnpj, [cnpj](const QString& aTexto) {
        const QString maiusculas = aTexto.toUpper();
        if (maiusculas != aTexto) {
            // setText moves the cursor to the end, so its position is saved and restored to let
            // typing continue mid-text.
            const int cursor = cnpj->cursorPosition();
            cnpj->setText(maiusculas);
            cnpj->setCursorPosition(cursor);
        }
    });
    connect(cnpj, &QLineEdit::editingFinished, this, [this, cnpj] {
        const QString formatado = core::TTervalisFormat::CNPJ(cnpj->text());
        // An already formatted text is left alone, so leaving the box unchanged does not touch the
        // record.
        if (formatado == cnpj->text())
            return;
        cnpj->setText(formatado);
        data::DataSet* ds = DataSource.DataSet();
        // The field is written directly only while the record is being edited or inserted; in any
        // other state only the box shows the new text.
        if (ds && (ds->state() == data::DataSet::State::Edit || ds->state() == data::DataSet::State::Insert))
            ds->FieldByName(QStringLiteral("CNPJ"))->AsString(formatado);
    });
}

void TViewCadastroPessoa::BuscarCNPJ()
{
    const QString cnpj = textoDe(QStringLiteral("CNPJ"));
    TResultadoConsulta r;
    if (consultaCNPJ())
        r = consultaCNPJ()(cnpj);
    else {
        const auto c = FController->Model()->ConsultaCNPJ()->Buscar(cnpj);
        r = {{QStringLiteral("RazaoSocial"), c->RazaoSocial()}, {QStringLiteral("Fantasia"), c->Fantasia()},
             {QStringLiteral("Telefone"), c->Telefone()},       {QStringLiteral("Email"), c->Email()},
             {QStringLiteral("Logradouro"), c->Logradouro()},   {QStringLiteral("Numero"), c->Numero()},
             {QStringLiteral("Bairro"), c->Bairro()},           {QStringLiteral("CEP"), c->CEP()},
             {QStringLiteral("Municipio"), c->Municipio()},     {QStringLiteral("UF"), c->UF()},
             {QStringLiteral("Complemento"), c->Complemento()}, {QStringLiteral("CNPJ"), c->CNPJ()}};
    }
    // The e-mail goes to the field chosen in CriarBuscaCNPJ, which is EMAIL unless a screen passed
    // another name.
    escrever({{QStringLiteral("RAZAO_SOCIAL"), r.value(QStringLiteral("RazaoSocial"))},
              {QStringLiteral("NOME_FANTASIA"), r.value(QStringLiteral("Fantasia"))},
              {QStringLiteral("CELULAR"), r.value(QStringLiteral("Telefone"))},
              {FCampoEmail, r.value(QStringLiteral("Email"))},
              {QStringLiteral("ENDERECO"), r.value(QStringLiteral("Logradouro"))},
              {QStringLiteral("NUMERO"), r.value(QStringLiteral("Numero"))},
              {QStringLiteral("BAIRRO"), r.value(QStringLiteral("Bairro"))},
              {QStringLiteral("CEP"), r.value(QStringLiteral("CEP"))},
              {QStringLiteral("CIDADE"), r.value(QStringLiteral("Municipio"))},
              {QStringLiteral("UF"), r.value(QStringLiteral("UF"))},
              {QStringLiteral("COMPLEMENTO"), r.value(QStringLiteral("Complemento"))},
              {QStringLiteral("CNPJ"), r.value(QStringLiteral("CNPJ"))}});
}

void TViewCadastroPessoa::escrever(const QList<QPair<QString, QString>>& aValores)
{
    data::DataSet* ds = DataSource.DataSet();
    if (!ds)
        return;
    // Every field is looked up first, so a missing one stops the write before any value changed.
    QList<data::Field*> campos;
    for (const auto& [nome, valor] : aValores)
        campos << ds->FieldByName(nome);
    // The indexes line up because campos was filled in the same order as aValores.
    for (qsizetype i = 0; i < aValores.size(); ++i)
        campos[i]->Value(aValores[i].second);
}

} // namespace tervalis::views
