/*
 * A user registration screen built on TViewTemplate. The constructor declares the title, search,
 * list columns, fields, layout and an extra "Permissões" button, calls FormCreate, and then
 * renames some generated controls it finds by name. The password box is a plain line edit
 * registered as an extra. limparSenha empties it on Novo, Editar and Salvar, and also on each
 * current-record change while the dataset is browsing. PreencherCampos writes a hash into SENHA
 * only when something was typed. Adicional1 sends the selected user's code through the event
 * controller. EventToBack, registered under kChaveRetorno, shows the main page again and removes
 * the permissions view.
 */
#include "views/usuarios/TViewUsuario.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/TervalisTag.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/access/TModelLogin.h"
#include "model/search/TTipoPesquisa.h"
#include "views/search/TUtilsPesquisa.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace tervalis::views {

namespace {
// Passed to core::SetRequired when a new user makes the password mandatory.
const QString kHintSenha = QStringLiteral("Senha");
} // namespace

TViewUsuario::TViewUsuario(QWidget* aParent) : TViewTemplate(aParent)
{
    Tela(controllers::FormKeys::Usuario);
    Titulo(QStringLiteral("Cadastro de Usuários"));
    Pesquisa({QStringLiteral("Consulta")}, true);
    Linhas({QStringLiteral("NOME_COMPLETO"), QStringLiteral("USUARIO")});

    // Not bound to SENHA: the stored hash is never shown, and what is typed is hashed on saving.
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // The checkable trailing action switches the box between plain and masked echo. Unchecking it
    // goes back to Password mode.
    QAction* mostrar = edtSenha->addAction(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic")),
                                           QLineEdit::TrailingPosition);
    mostrar->setObjectName(QStringLiteral("acMostrarSenha"));
    mostrar->setCheckable(true);
    mostrar->setText(QStringLiteral("Mostrar senha"));
    mostrar->setToolTip(QStringLiteral("Mostrar senha"));
    connect(mostrar, &QAction::toggled, edtSenha, [this](bool aMostrar) {
        edtSenha->setEchoMode(aMostrar ? QLineEdit::Normal : QLineEdit::Password);
    });

    Campos(
        {TCampoCadastro::Edit(QStringLiteral("Usuário"), QStringLiteral("USUARIO"))
             .Obrigatorio(QStringLiteral("Usuário")),
         TCampoCadastro::Edit(QStringLiteral("Função"), QStringLiteral("FUNCAO"))
             .Obrigatorio(QStringLiteral("Função")),
         TCampoCadastro::Pesquisa(QStringLiteral("Nome Completo Funcionário"), QStringLiteral("FUNCIONARIO"),
                                  QStringLiteral("NOME_COMPLETO"), [this] { recFuncionarioClick(); })
             .Obrigatorio(QStringLiteral("Funcionário"))
             .Nome(QStringLiteral("edtFuncionario")),
         TCampoCadastro::Status()});
    // Registered under SENHA so the layout row "SENHA STATUS" can place it. PreencherCampos still
    // decides what reaches the SENHA field.
    Formulario().Extra(QStringLiteral("SENHA"), edtSenha, QStringLiteral("Senha"));
    Disposicao(
        {QStringLiteral("USUARIO FUNCAO"), QStringLiteral("FUNCIONARIO:2"), QStringLiteral("SENHA STATUS")});

    // No report for users.
    SemImpressao();

    // The button is tied to acAdicional1, and Adicional1 is the override that handles the
    // permissions request.
    btnPermissoes = BotaoExtra(acAdicional1, QStringLiteral("btnPermissoes"), QStringLiteral("Permissões"));

    FormCreate();

    // The generated search button and description label are renamed recFuncionario and
    // lblNomeFuncionario. Each rename is skipped when findChild returns null.
    if (auto* botao = findChild<QToolButton*>(QStringLiteral("btnPesquisaFUNCIONARIO"))) {
        botao->setObjectName(QStringLiteral("recFuncionario"));
        botao->setToolTip(QStringLiteral("Buscar Funcionário Responsável"));
    }
    if (auto* nome = findChild<QLabel*>(QStringLiteral("lblFUNCIONARIODescricao")))
        nome->setObjectName(QStringLiteral("lblNomeFuncionario"));
    for (auto* edit : {Formulario().Controle(QStringLiteral("USUARIO")),
                       Formulario().Controle(QStringLiteral("FUNCAO")), static_cast<QWidget*>(edtSenha)})
        if (edit)
            SetKeyDown(edit);

    // Adicional1 and EventToBack both dereference _GerenciadorForms, so it is set here before the
    // back handler is registered.
    _GerenciadorForms = FController->Events(AbasMestre());
    controllers::TExecuteOnClose::Instance()->RegisterEventToBack(kChaveRetorno, this);

    // With no dataset nothing is connected, but the direct call below sets the password box's
    // starting state either way.
    if (data::DataSet* ds = DataSource.DataSet())
        connect(ds, &data::DataSet::currentChanged, this, [this] { ListViewChange(); });
    ListViewChange();
}

TViewUsuario::~TViewUsuario()
{
    auto registro = controllers::TExecuteOnClose::Instance();
    // If another instance registered the same key later, its registration is left in place.
    if (registro->IsRegisterEvent(kChaveRetorno) == this)
        registro->UnRegisterEventToBack(kChaveRetorno);
}

// FSenha is cleared too, so a value held during an employee search cannot come back later.
void TViewUsuario::limparSenha(bool aObrigatoria)
{
    edtSenha->clear();
    FSenha.clear();
    // Required only for a new user: an existing one keeps its password when the box is left empty,
    // and only then does the hint say so.
    edtSenha->setPlaceholderText(aObrigatoria ? QString() : QStringLiteral("Em branco mantém a senha atual"));
    if (aObrigatoria)
        core::SetRequired(edtSenha, kHintSenha);
    else
        core::SetTag(edtSenha, 0);
}

void TViewUsuario::Novo()
{
    TViewTemplate::Novo();
    // After the base Novo the box is emptied and marked required, because a new user has no stored
    // hash to keep.
    limparSenha(true);
}

void TViewUsuario::Editar()
{
    TViewTemplate::Editar();
    limparSenha(false);
}

void TViewUsuario::Salvar()
{
    // After saving, the typed password is dropped and the box goes back to optional, as for any
    // existing record.
    TViewTemplate::Salvar();
    limparSenha(false);
}

void TViewUsuario::PreencherCampos()
{
    data::DataSet* ds = DataSource.DataSet();
    // Only a typed password reaches SENHA, and only as TModelLogin::HashSenha of it. An empty box
    // leaves the stored hash alone, so editing just FUNCAO keeps the old password.
    if (!edtSenha->text().isEmpty())
        ds->FieldByName(QStringLiteral("SENHA"))->AsString(model::TModelLogin::HashSenha(edtSenha->text()));
}

void TViewUsuario::recFuncionarioClick()
{
    // Only active employees are offered.
    TUtilsPesquisa::New()
        ->TituloPesquisa(QStringLiteral("Pesquisa de Funcionários"))
        ->ParamStatus(model::TParamStatus::sAtivo, true)
        ->Execute(Fundo(), model::TTipoPesquisa::PFuncionarios, [this](iExecuteInterfacePtr aEscolha) {
            // Writing fields refreshes the bound controls; the typed password must survive it.
            FSenha = edtSenha->text();
            // The employee search has no Id nor description: the picked employee is its code and
            // its name.
            SetCampo(QStringLiteral("FUNCIONARIO"), aEscolha->Codigo().toLongLong());
            // NOME_COMPLETO is filled as well; it is one of the list columns set by Linhas.
            SetCampo(QStringLiteral("NOME_COMPLETO"), aEscolha->Nome());
            edtSenha->setText(FSenha);
        });
}

void TViewUsuario::ListViewChange()
{
    // The check is for Browse only: while a record is being inserted or edited, a current change
    // does not wipe the typed password.
    data::DataSet* ds = DataSource.DataSet();
    // Opening another user never shows what was typed for the previous one.
    if (ds && ds->state() == data::DataSet::State::Browse)
        limparSenha(false);
}

void TViewUsuario::Adicional1()
{
    // Without a record, as ChekRecord reports, nothing happens.
    if (!ChekRecord())
        return;
    const QString codigo = DataSource.DataSet()->FieldByName(QStringLiteral("CODIGO"))->AsString();
    // The detail view is requested before NotifyUsuario sends the code, so the subscriber that
    // gets it can already exist.
    _GerenciadorForms->GetViewUsuario();
    _GerenciadorForms->GetEvent()->EventUsuario()->CodigoUsuario(codigo)->NotifyUsuario();
}

void TViewUsuario::EventToBack()
{
    // The main page is shown before the permissions view is removed.
    MostrarPaginaPrincipal();
    _GerenciadorForms->RemoveViewUsuario();
}

} // namespace tervalis::views
