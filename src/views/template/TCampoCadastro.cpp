/*
 * Builds field descriptions for record pages. Each static maker runs the private constructor with
 * the kind, caption and field name, then fills only the members that kind uses. The chained
 * setters return the same object, so calls like Edit(...).Obrigatorio() can be strung together.
 * NomeEfetivo turns the finished description into the control's objectName.
 */
#include "views/template/TCampoCadastro.h"

namespace tervalis::views {

// EnterTab starts on for every kind except Memo, so Enter in a multi-line box still breaks the
// line; Status turns it off again after construction.
TCampoCadastro::TCampoCadastro(TTipoCampo aTipo, const QString& aRotulo, const QString& aCampo)
    : Tipo(aTipo), Rotulo(aRotulo), Campo(aCampo), EnterTab(aTipo != TTipoCampo::Memo)
{
}

TCampoCadastro TCampoCadastro::Edit(const QString& aRotulo, const QString& aCampo)
{
    // The name is compared case-insensitively, so a field called "cpf" or "Cnpj" also gets the
    // check; CpfCnpj(false) can switch it off afterwards.
    TCampoCadastro c(TTipoCampo::Edit, aRotulo, aCampo);
    // Every registry keeps its tax number under one of these two names.
    c.Documento =
        aCampo.compare(u"CNPJ", Qt::CaseInsensitive) == 0 || aCampo.compare(u"CPF", Qt::CaseInsensitive) == 0;
    return c;
}

TCampoCadastro& TCampoCadastro::CpfCnpj(bool aValor)
{
    Documento = aValor;
    return *this;
}

TCampoCadastro TCampoCadastro::MaskEdit(const QString& aRotulo, const QString& aCampo,
                                        const QString& aMascara)
{
    TCampoCadastro c(TTipoCampo::MaskEdit, aRotulo, aCampo);
    c.Mascara = aMascara;
    return c;
}

TCampoCadastro TCampoCadastro::Memo(const QString& aRotulo, const QString& aCampo)
{
    // Memo, Date and DateTime need nothing beyond what the constructor sets, so braced
    // initialisation calls the private constructor directly.
    return {TTipoCampo::Memo, aRotulo, aCampo};
}

TCampoCadastro TCampoCadastro::Date(const QString& aRotulo, const QString& aCampo)
{
    return {TTipoCampo::Date, aRotulo, aCampo};
}

TCampoCadastro TCampoCadastro::DateTime(const QString& aRotulo, const QString& aCampo)
{
    return {TTipoCampo::DateTime, aRotulo, aCampo};
}

TCampoCadastro TCampoCadastro::CheckBox(const QString& aRotulo, const QString& aCampo,
                                        const QVariant& aMarcado, const QVariant& aDesmarcado)
{
    TCampoCadastro c(TTipoCampo::CheckBox, aRotulo, aCampo);
    c.ValorMarcado = aMarcado;
    c.ValorDesmarcado = aDesmarcado;
    return c;
}

TCampoCadastro TCampoCadastro::ComboBox(const QString& aRotulo, const QString& aCampo,
                                        const QList<TItemCombo>& aItens)
{
    TCampoCadastro c(TTipoCampo::ComboBox, aRotulo, aCampo);
    c.Itens = aItens;
    return c;
}

TCampoCadastro TCampoCadastro::Pesquisa(const QString& aRotulo, const QString& aCampo,
                                        const QString& aCampoDescricao, std::function<void()> aAbrir)
{
    TCampoCadastro c(TTipoCampo::Pesquisa, aRotulo, aCampo);
    c.CampoDescricao = aCampoDescricao;
    c.Abrir = std::move(aAbrir);
    return c;
}

TCampoCadastro TCampoCadastro::Status(const QString& aRotulo, const QString& aAtivado,
                                      const QString& aDesativado, const QString& aCampo)
{
    TCampoCadastro c(TTipoCampo::Status, aRotulo, aCampo);
    c.TextoAtivo = aAtivado;
    c.TextoInativo = aDesativado;
    // Enter on the status box does not move the focus, even though the constructor turned it on
    // for this kind.
    c.EnterTab = false;
    return c;
}

TCampoCadastro& TCampoCadastro::NovoInativo()
{
    NovoAtivo = false;
    return *this;
}

TCampoCadastro& TCampoCadastro::Obrigatorio(const QString& aHint)
{
    Requerido = true;
    // An empty hint falls back to the caption, so Edit("Descrição", ...).Obrigatorio() gets the
    // hint "Descrição"; the makers always set Rotulo before any setter can run.
    Hint = aHint.isEmpty() ? Rotulo : aHint;
    return *this;
}

TCampoCadastro& TCampoCadastro::EnterComoTab(bool aValor)
{
    EnterTab = aValor;
    return *this;
}

TCampoCadastro& TCampoCadastro::SomenteLeitura(bool aValor)
{
    ApenasLeitura = aValor;
    return *this;
}

TCampoCadastro& TCampoCadastro::Nome(const QString& aNome)
{
    NomeControle = aNome;
    return *this;
}

TCampoCadastro& TCampoCadastro::TextoBotao(const QString& aTexto)
{
    TextoDoBotao = aTexto;
    return *this;
}

// A name given through Nome wins. Otherwise Date on "DT_CADASTRO" gives "dtDT_CADASTRO", and Edit,
// MaskEdit and Pesquisa all fall through to the "edt" prefix.
QString TCampoCadastro::NomeEfetivo() const
{
    if (!NomeControle.isEmpty())
        return NomeControle;
    switch (Tipo) {
    case TTipoCampo::Memo:
        return QStringLiteral("mm") + Campo;
    case TTipoCampo::Date:
    case TTipoCampo::DateTime:
        return QStringLiteral("dt") + Campo;
    case TTipoCampo::CheckBox:
        return QStringLiteral("chk") + Campo;
    case TTipoCampo::Status:
        // The status box gets this one fixed name whatever field it writes.
        return QStringLiteral("CheckBoxStatus");
    case TTipoCampo::ComboBox:
        return QStringLiteral("cb") + Campo;
    default:
        return QStringLiteral("edt") + Campo;
    }
}

} // namespace tervalis::views
