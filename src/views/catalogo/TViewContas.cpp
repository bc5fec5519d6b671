/*
 * Sets up the accounts screen. Its bank fields are shown and required only while the
 * CONTA_BANCARIA box is checked. After FormCreate has built the widgets, the constructor gathers
 * the bank group's controls, labels, descriptions and search button into FGrupoBanco.
 * ContaBancariaChange then shows or hides that group and sets or clears the required hints. It
 * runs when the box is toggled, when the current record changes, and once at the end of
 * construction. The balance fields are disabled while an account is being edited and enabled again
 * after saving or cancelling.
 */
#include "views/catalogo/TViewContas.h"

#include "controllers/iControllerForms.h"

#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "views/search/TUtilsPesquisa.h"

#include <QFrame>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace tervalis::views {

namespace {
// The bank group's fields and the hints their required check names.
const QList<QPair<QString, QString>> kCamposBanco{{u"AGENCIA"_qs, u"Agência"_qs},
                                                  {u"NUMERO_CONTA"_qs, u"Número da Conta"_qs},
                                                  {u"LIMITE"_qs, u"Limite da Conta"_qs},
                                                  {u"banco"_qs, u"Banco"_qs}};
} // namespace

TViewContas::TViewContas(QWidget* aParent) : TViewCatalogo(aParent)
{
    Tela(controllers::FormKeys::Contas);
    Titulo(u"Cadastro de Contas"_qs);
    Pesquisa({u"CONSULTA"_qs}, true);
    Linhas({u"NOME_CONTA"_qs, u"TIPO_CONTA"_qs, u"Saldo atual: {SALDO_ATUAL}"_qs});
    QList<TItemCombo> tipos;
    // Each account type is added with empty data, converted from UTF-16.
    for (const char16_t* t : {u"APLICAÇÃO", u"CAIXA", u"COBRANÇA", u"CORRENTE", u"OUTROS", u"POUPANÇA"})
        tipos.append({QString::fromUtf16(t), {}});
    Campos({
        TCampoCadastro::Edit(u"Nome da Conta"_qs, u"NOME_CONTA"_qs).Obrigatorio(u"Nome da Conta"_qs),
        TCampoCadastro::ComboBox(u"Tipo da Conta"_qs, u"TIPO_CONTA"_qs, tipos)
            .Obrigatorio(u"Tipo da Conta"_qs),
        TCampoCadastro::CheckBox(u"Conta Bancária? \"Não\""_qs, u"CONTA_BANCARIA"_qs),
        TCampoCadastro::Edit(u"Saldo Inicial"_qs, u"SALDO_INICIAL"_qs).Obrigatorio(u"Saldo Inicial"_qs),
        TCampoCadastro::Edit(u"Saldo Atual"_qs, u"SALDO_ATUAL"_qs),
        TCampoCadastro::Edit(u"Agência"_qs, u"AGENCIA"_qs).Obrigatorio(u"Agência"_qs),
        TCampoCadastro::Edit(u"Nº da Conta"_qs, u"NUMERO_CONTA"_qs).Obrigatorio(u"Número da Conta"_qs),
        TCampoCadastro::Edit(u"Limite da Conta"_qs, u"LIMITE"_qs).Obrigatorio(u"Limite da Conta"_qs),
        TCampoCadastro::Pesquisa(u"Banco"_qs, u"banco"_qs, u"nomeBanco"_qs, [this] { PesquisarBancos(); })
            .Obrigatorio(u"Banco"_qs)
            .TextoBotao(u"Pesquisar Bancos"_qs),
        TCampoCadastro::Status(QString(), u"Essa conta está ativa? \"Sim\""_qs,
                               u"Essa conta está ativa? \"Não\""_qs),
    });
    Disposicao({u"NOME_CONTA:2 TIPO_CONTA"_qs, u"SALDO_INICIAL SALDO_ATUAL CONTA_BANCARIA"_qs,
                u"AGENCIA NUMERO_CONTA LIMITE"_qs, u"banco:3"_qs, u"STATUS"_qs});
    FormCreate();

    // This must run after FormCreate, because the controls and labels only exist then. For banco,
    // the group takes its label and description but not its control; the search button is added
    // below.
    for (const auto& [campo, hint] : kCamposBanco) {
        if (campo != u"banco")
            FGrupoBanco << Formulario().Controle(campo);
        FGrupoBanco << Formulario().Rotulo(campo) << Formulario().Descricao(campo);
    }
    FGrupoBanco << findChild<QToolButton*>(u"btnPesquisabanco"_qs);
    // Any lookup that found no widget left a null entry. Removing those entries keeps the loop in
    // ContaBancariaChange from dereferencing null.
    FGrupoBanco.removeAll(nullptr);
    auto* box = qobject_cast<QCheckBox*>(Formulario().Controle(u"CONTA_BANCARIA"_qs));
    connect(box, &QCheckBox::toggled, this, [this] { ContaBancariaChange(); });
    // Whichever record is opened, the group matches its bank box.
    if (data::DataSet* ds = DataSource.DataSet())
        connect(ds, &data::DataSet::currentChanged, this, [this] { ContaBancariaChange(); });
    // The group is brought in line with the first record's box before the screen is shown.
    ContaBancariaChange();
}

void TViewContas::ContaBancariaChange()
{
    auto* box = qobject_cast<QCheckBox*>(Formulario().Controle(u"CONTA_BANCARIA"_qs));
    const bool bancaria = box->isChecked();
    // The box's caption shows the current state as "Sim" or "Não".
    box->setText(bancaria ? u"Conta Bancária? \"Sim\""_qs : u"Conta Bancária? \"Não\""_qs);
    for (QWidget* w : std::as_const(FGrupoBanco))
        w->setVisible(bancaria);
    // This loop also covers banco's control, which is not in FGrupoBanco. For example, unchecking
    // the box hides Agência and its peers and sets the tag of all four controls to 0 instead of
    // marking them required.
    for (const auto& [campo, hint] : kCamposBanco) {
        QWidget* controle = Formulario().Controle(campo);
        if (bancaria)
            core::SetRequired(controle, hint);
        else
            core::SetTag(controle, 0);
    }
}

void TViewContas::PesquisarBancos()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(u"Pesquisa de Bancos"_qs)
        ->ParamStatus(TParamStatus::sInativo, false)
        ->Execute(Fundo(), TTipoPesquisa::PBancos, [this](iExecuteInterfacePtr aEscolha) {
            // A code that is not numeric becomes 0 through QString::toInt.
            SetCampo(u"banco"_qs, aEscolha->Codigo().toInt());
            SetCampo(u"nomeBanco"_qs, aEscolha->Nome());
        });
}

// Both balance controls are switched together.
void TViewContas::saldos(bool aHabilitar)
{
    for (const QString& campo : {u"SALDO_INICIAL"_qs, u"SALDO_ATUAL"_qs})
        Formulario().Controle(campo)->setEnabled(aHabilitar);
}

void TViewContas::Editar()
{
    TViewCatalogo::Editar();
    // The balances of an existing account move only through its transactions.
    saldos(false);
}

void TViewContas::Salvar()
{
    TViewCatalogo::Salvar();
    // The balances are enabled again only after the base save has run, so a new account's balances
    // can be typed.
    saldos(true);
}

void TViewContas::Cancelar()
{
    TViewCatalogo::Cancelar();
    // Cancelling also re-enables the balances, so the next new record is not left locked.
    saldos(true);
}

} // namespace tervalis::views
