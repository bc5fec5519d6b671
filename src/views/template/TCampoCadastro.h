#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace tervalis::views {

// The kinds of control a record page is made of.
enum class TTipoCampo {
    Edit,     // QLineEdit
    MaskEdit, // QLineEdit with an input mask
    Memo,     // QPlainTextEdit
    Date,     // QDateEdit (blank when the field is null)
    DateTime, // QDateTimeEdit (blank when the field is null)
    CheckBox, // QCheckBox writing its checked/unchecked values
    ComboBox, // QComboBox with fixed items
    Pesquisa, // hidden edit holding the key + label showing a description + search button
    Status    // QCheckBox "CheckBoxStatus": the record's active flag, written "1"/"0" on save
};

// One item of a selector: the text shown and the value written (the text when no value is given).
struct TItemCombo
{
    QString Texto;
    QVariant Valor;
};

// One field of a record page, described rather than built: the template makes the control,
// names it, marks it required and binds it to the field of the current record.
//
//   TCampoCadastro::Edit(u"Descrição"_s, u"DESCRICAO"_s).Obrigatorio()
//   TCampoCadastro::ComboBox(u"Situação"_s, u"STATUS"_s, {{u"Ativo"_s, 1}, {u"Inativo"_s, 0}})
//   TCampoCadastro::Pesquisa(u"Cliente"_s, u"COD_CLIENTE"_s, u"NOME_CLIENTE"_s, [this] { ... })
class TCampoCadastro final
{
public:
    static TCampoCadastro Edit(const QString& aRotulo, const QString& aCampo);
    static TCampoCadastro MaskEdit(const QString& aRotulo, const QString& aCampo, const QString& aMascara);
    static TCampoCadastro Memo(const QString& aRotulo, const QString& aCampo);
    static TCampoCadastro Date(const QString& aRotulo, const QString& aCampo);
    static TCampoCadastro DateTime(const QString& aRotulo, const QString& aCampo);
    // aRotulo is the box's own caption.
    static TCampoCadastro CheckBox(const QString& aRotulo, const QString& aCampo,
                                   const QVariant& aMarcado = QStringLiteral("1"),
                                   const QVariant& aDesmarcado = QStringLiteral("0"));
    static TCampoCadastro ComboBox(const QString& aRotulo, const QString& aCampo,
                                   const QList<TItemCombo>& aItens);
    // aAbrir opens the screen's search; what it picks is written into the record's fields
    // (TViewTemplate::SetCampo), and the hidden edit and the label follow.
    static TCampoCadastro Pesquisa(const QString& aRotulo, const QString& aCampo,
                                   const QString& aCampoDescricao, std::function<void()> aAbrir);

    // The record's status box: it follows the browsed record ("0" unticked, anything else ticked),
    // its caption follows its tick, and save writes "1" or "0" into aCampo. A new record starts
    // ticked unless NovoInativo.
    static TCampoCadastro Status(const QString& aRotulo = QStringLiteral("Status"),
                                 const QString& aAtivado = QStringLiteral("Ativado"),
                                 const QString& aDesativado = QStringLiteral("Desativado"),
                                 const QString& aCampo = QStringLiteral("STATUS"));
    // A new record starts inactive (status kind).
    TCampoCadastro& NovoInativo();

    // Required: tag 2 and a hint naming the field (the label when no hint is given).
    TCampoCadastro& Obrigatorio(const QString& aHint = QString());
    // Enter moves the focus to the next control (on by default except for memos).
    TCampoCadastro& EnterComoTab(bool aValor);
    // Shown but never typed into (a code the server assigns, a computed value).
    TCampoCadastro& SomenteLeitura(bool aValor = true);
    // The control's objectName; by default the kind's prefix and the field name ("edtDESCRICAO").
    TCampoCadastro& Nome(const QString& aNome);
    // A CPF or CNPJ (on by default for the fields named CPF and CNPJ): checked on leaving the box
    // and on save, which asks before storing an invalid number.
    TCampoCadastro& CpfCnpj(bool aValor = true);
    // The look-up button's caption (search kind); by default "…" with the hint "Pesquisar <label>".
    TCampoCadastro& TextoBotao(const QString& aTexto);

    TTipoCampo Tipo = TTipoCampo::Edit;
    QString Rotulo;
    QString Campo;
    QString Hint;
    bool Requerido = false;
    bool EnterTab = true;
    bool ApenasLeitura = false;
    bool Documento = false;
    QString NomeControle;
    QString Mascara;
    QList<TItemCombo> Itens;
    QVariant ValorMarcado;
    QVariant ValorDesmarcado;
    QString CampoDescricao;
    std::function<void()> Abrir;
    QString TextoDoBotao;
    QString TextoAtivo;
    QString TextoInativo;
    bool NovoAtivo = true;

    // The objectName the control gets.
    QString NomeEfetivo() const;

private:
    TCampoCadastro(TTipoCampo aTipo, const QString& aRotulo, const QString& aCampo);
};

} // namespace tervalis::views
