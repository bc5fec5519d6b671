/*
 * Sets up the client registry screen and adds its own actions: opening the client's engineers,
 * copying a client in the background and printing one client. The constructor declares fields,
 * look-up buttons and layout before FormCreate, and it wires the CNPJ box after it. codigoAtual
 * feeds the three actions, and each one does nothing when no record is current. Going back from
 * the engineers screen arrives through the kChaveVoltar event registered here and removed in the
 * destructor.
 */
#include "views/people/TViewCliente.h"

#include "controllers/iControllerForms.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/THDMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"
#include "model/operations/clients/iModelUtilsCliente.h"
#include "reports/documents/iModelRelatorio.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>

namespace tervalis::views {

TViewCliente::TViewCliente(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    // The event controller is built on the master tabs; Adicional1 and EventToBack both go through
    // it.
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    // Registers EventToBack under kChaveVoltar, the key that TViewClientesEngenheiro::VoltarForm
    // notifies.
    controllers::TExecuteOnClose::Instance()->RegisterEventToBack(kChaveVoltar, this);

    Tela(controllers::FormKeys::Clientes);
    Titulo(QStringLiteral("Cadastro de Clientes"));
    Pesquisa({QStringLiteral("CONSULTA")});
    Linhas({QStringLiteral("NOME_LISTA"), QStringLiteral("CNPJ"), QStringLiteral("CONTATO")});
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        edit("Código Interno", "COD_INTERNO").Obrigatorio(QStringLiteral("Código Interno")),
        edit("Nome Fantasia", "NOME_FANTASIA"),
        edit("Razão Social ", "RAZAO_SOCIAL"),
        edit("Nome do Cliente", "NOME_DO_CLIENTE").Obrigatorio(QStringLiteral("Nome do Cliente")),
        edit("CNPJ", "CNPJ"),
        edit("Insc. Municipal", "INSCRICAO_MUNICIPAL"),
        edit("Insc. Estadual", "INSCRICAO_ESTADUAL"),
        TCampoCadastro::ComboBox(QStringLiteral("Pessoa"), QStringLiteral("PESSOA"),
                                 {{QStringLiteral("JURÍDICA"), {}}, {QStringLiteral("FÍSICA"), {}}}),
        edit("CEP", "CEP"),
        edit("Endereço", "ENDERECO"),
        edit("Nº", "NUMERO"),
        edit("Complemento", "COMPLEMENTO"),
        edit("Bairro", "BAIRRO"),
        edit("Cidade", "CIDADE"),
        edit("UF", "UF"),
        edit("Telefone", "TELEFONE"),
        edit("Celular", "CELULAR"),
        edit("E-mail", "EMAIL"),
        edit("Contato", "CONTATO").Obrigatorio(QStringLiteral("Contato")),
    });
    // Both look-up buttons are created before Disposicao, whose rows place them by the names
    // recCNPJ and recCEP.
    CriarBuscaCNPJ();
    CriarBuscaCEP();
    Disposicao({QStringLiteral("COD_INTERNO NOME_DO_CLIENTE:3"),
                QStringLiteral("NOME_FANTASIA:2 RAZAO_SOCIAL:2"), QStringLiteral("CNPJ:2 recCNPJ PESSOA"),
                QStringLiteral("INSCRICAO_MUNICIPAL:2 INSCRICAO_ESTADUAL:2"),
                QStringLiteral("CEP recCEP ENDERECO:2"), QStringLiteral("NUMERO COMPLEMENTO BAIRRO:2"),
                QStringLiteral("CIDADE:3 UF"), QStringLiteral("TELEFONE:2 CELULAR:2"),
                QStringLiteral("EMAIL:2 CONTATO:2")});

    btnAddEngenheiro =
        BotaoExtra(acAdicional1, QStringLiteral("btnAddEngenheiro"), QStringLiteral("Add Engenheiro"));
    btnCopiarCliente =
        BotaoExtra(acAdicional3, QStringLiteral("btnCopiarCliente"), QStringLiteral("Copiar Cliente"));
    FormCreate();
    // Follows FormCreate because it looks up the created CNPJ edit, returning without effect when
    // that control is not found.
    CampoCNPJ();
}

TViewCliente::~TViewCliente()
{
    controllers::TExecuteOnClose::Instance()->UnRegisterEventToBack(kChaveVoltar);
    // Waited on before destruction, because the copy's callbacks capture this view.
    if (FControllerThread)
        FControllerThread->WaitFor();
}

QString TViewCliente::codigoAtual() const
{
    data::DataSet* ds = const_cast<TViewCliente*>(this)->DataSource.DataSet();
    // An empty code means there is no record, and every caller below treats it as nothing to act
    // on.
    if (!ds || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
}

void TViewCliente::EventToBack()
{
    MostrarPaginaPrincipal();
    FEvents->RemoveViewCliente();
}

void TViewCliente::Adicional1()
{
    const QString codigo = codigoAtual();
    if (codigo.isEmpty())
        return;
    FEvents->GetViewCliente();
    data::DataSet* ds = DataSource.DataSet();
    // The name sent falls back to NOME_DO_CLIENTE when the trimmed company name is empty, e.g. a
    // RAZAO_SOCIAL made only of spaces.
    QString nome = ds->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString().trimmed();
    if (nome.isEmpty())
        nome = ds->FieldByName(QStringLiteral("NOME_DO_CLIENTE"))->AsString().trimmed();
    // toInt() gives 0 for a code that is not a whole number.
    FEvents->GetEvent()->EventCliente()->CodigoCliente(codigo.toInt())->NomeCliente(nome)->NotifyCliente();
}

void TViewCliente::Adicional3()
{
    const QString codigo = codigoAtual();
    if (codigo.isEmpty())
        return;
    // Made here, on the UI thread; only the copy itself runs on the worker.
    model::iModelUtilsClienteSalvarComo::Ptr copia = FController->Model()->Cliente()->SalvarComo();
    // Shared so that both lambdas hold the flag whichever runs last; atomic because the worker
    // sets it and the finishing callback reads it.
    auto copiou = std::make_shared<std::atomic_bool>(false);
    FControllerThread->Mesage(kMensagemCopia)
        ->OnFinalyProc([this, copiou] {
            // A failed copy is reported by the runner; it is never announced as done.
            if (*copiou)
                core::THDMessageDlg::New()
                    ->MsgTitle(QStringLiteral("Salvar como"))
                    ->MsgBody(QStringLiteral("Cliente copiado com sucesso!"))
                    ->MsgIcon(core::TMsgIcon::Like)
                    ->MsgType(core::TMsgType::OK)
                    ->DisplayMessage();
            // The list is searched again whether or not the copy succeeded, with the search run
            // under Guard.
            core::TTervalisExceptions::Guard(this, [this] { Search(); });
        })
        ->Thread([copia, codigo, copiou] {
            // copiou becomes true only if SalvarComo returns; a throw skips the assignment, so the
            // success message is not shown.
            copia->IdClientePesquisa(codigo)->SalvarComo();
            *copiou = true;
        });
}

bool TViewCliente::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == Fundo() && aEvent->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(aEvent)->key();
        // A long client record is typed here: Escape must not close the tab and lose the typing.
        if (tecla == Qt::Key_Escape)
            return true;
        // Enter on any control of the record page (the selector too) moves on, as in the edits;
        // the list page keeps its own Enter (search, open the record).
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Only controls inside the record page are redirected; focus on the list page falls
            // through to the base filter.
            auto* pagina = Fundo()->findChild<QWidget*>(QStringLiteral("LayoutCadastroEdit"));
            QWidget* foco = Fundo()->window()->focusWidget();
            if (pagina && foco && pagina->isAncestorOf(foco)) {
                // A synthetic Tab press sent to the focused control moves focus on, and returning
                // true swallows the Enter.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(foco, &tab);
                return true;
            }
        }
    }
    return TViewCadastroPessoa::eventFilter(aWatched, aEvent);
}

void TViewCliente::Imprimir()
{
    const QString codigo = codigoAtual();
    if (codigo.isEmpty())
        return;
    // Prints the current client only, passing its code as the report's Codigo parameter.
    FController->Relatorios()
        ->RelatorioCadClientes()
        ->Params(QStringLiteral("Codigo"), codigo)
        ->ShowReport(this);
}

} // namespace tervalis::views
