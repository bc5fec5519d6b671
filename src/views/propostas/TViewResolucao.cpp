/*
 * Regulation screen on the TViewTemplate base. The constructor sets the entity, the search and
 * list column, one required field, two bar buttons and a progress bar. It also takes the back key,
 * so the parameter screen's return reaches it. Adicional1 opens the parameter detail for the
 * current regulation through an event notification. Adicional3 copies the regulation on
 * FControllerThread and uses FEmTarefa to refuse a second copy until the finish callback clears
 * it. Imprimir shows the regulation report.
 */
#include "views/propostas/TViewResolucao.h"

#include "controllers/events/TControllerEventForms.h"
#include "core/TTervalisExceptions.h"
#include "model/iModelFactory.h"
#include "model/operations/regulations/iModelPortaria.h"
#include "reports/documents/iModelRelatorio.h"
#include "views/input/TUtilsInputMensagem.h"
#include "views/propostas/TViewPropostasComum.h"
#include "views/template/TProgressoBarra.h"

#include <QAction>
#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>

namespace tervalis::views {

using propostas::CampoAtual;

TViewResolucao::TViewResolucao(QWidget* aParent) : TViewTemplate(aParent)
{
    FEvents = controllers::TControllerFormsByEvents::New(AbasMestre());
    // Taken at construction because a closing screen of the same kind may still hold the key.
    propostas::AssumirVoltar(kChaveVoltar, this);

    setWindowTitle(QStringLiteral("Resolução"));
    Titulo(QStringLiteral("Cadastro de Resolução"));
    Entidade(&model::IModelEntidadeFactory::Portaria);
    Pesquisa({QStringLiteral("DESCRICAO")});
    Linhas({QStringLiteral("DESCRICAO")});
    Campos({TCampoCadastro::Edit(QStringLiteral("Resolução"), QStringLiteral("DESCRICAO"))
                .Obrigatorio(QStringLiteral("Resolução"))});
    btnAddParametros = propostas::BotaoAcao(acAdicional1, QStringLiteral("btnAddParametros"),
                                            QStringLiteral("Add Parâmetros"));
    btnCopiarResolucao = propostas::BotaoAcao(acAdicional3, QStringLiteral("btnCopiarResolucao"),
                                              QStringLiteral("Copiar Resolução"));
    NaBarra({btnAddParametros, btnCopiarResolucao});
    Progresso = BarraProgresso(QStringLiteral("Progresso"));
    FormCreate();
}

TViewResolucao::~TViewResolucao()
{
    // Released only if this screen still holds the key. A running copy is then waited for, because
    // its finish callback captures this.
    propostas::LiberarVoltar(kChaveVoltar, this);
    if (FControllerThread)
        FControllerThread->WaitFor();
    // The parameter screen is not a child of this one: closed with it, so it stays subscribed to nothing.
    FEvents->RemoveViewPortaria();
}

void TViewResolucao::EventToBack()
{
    // The return from the parameter screen shows this screen's main page again and drops that
    // screen.
    MostrarPaginaPrincipal();
    FEvents->RemoveViewPortaria();
}

void TViewResolucao::Adicional1()
{
    // With no current record the code is empty and no parameter screen opens.
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    // Taken again on each open because another regulation screen may have taken the key since
    // construction.
    propostas::AssumirVoltar(kChaveVoltar, this);
    FEvents->GetViewPortaria();
    // The code text becomes a number, e.g. "12" → 12. Text that is not a number gives 0.
    FEvents->GetEvent()->EventPortaria()->CodigoPortaria(codigo.toInt())->NotifyPortaria();
}

void TViewResolucao::Adicional3()
{
    // One task at a time: the operation object is shared, and a second click must not start it again.
    if (FEmTarefa)
        return;
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    const QString antiga = CampoAtual(this, QStringLiteral("DESCRICAO"));
    iUtilsInputMensagemPtr entrada = TUtilsInputMensagem::New();
    entrada->Titulo(QStringLiteral("Resolução: ") + antiga + QStringLiteral(" esta sendo copiada."))
        ->Descricao(QStringLiteral("Digite uma nova descrição:"));
    // A cancelled input leaves FEmTarefa false and starts nothing.
    if (!entrada->ShowInput())
        return;
    const QString nova = entrada->GetResposta();
    model::iModelPortariaSalvarComo::Ptr copia = FController->Model()->Portaria()->SalvarComo();
    model::iProgresso::Ptr progresso = TProgressoBarra::New(Progresso);
    // Shared by both lambdas. The thread sets it only after CriarPortaria returns without
    // throwing, and the finish callback reads it.
    auto copiou = std::make_shared<std::atomic_bool>(false);
    // Set before the task starts and cleared only in the finish callback.
    FEmTarefa = true;
    FControllerThread->Mesage(kMensagemCopia)
        ->OnFinalyProc([this, copiou, antiga, nova] {
            FEmTarefa = false;
            // A failed copy is reported by the runner; it is never announced as done.
            if (*copiou)
                propostas::MensagemSucesso(kMensagemCopia, QStringLiteral("Criação de Resolução"),
                                           QStringLiteral("Dados da Resolução: ") + antiga +
                                               QStringLiteral(" copiados com sucesso para a Resolução: ") +
                                               nova);
            // The list refresh is skipped while the screen is editing. When it runs, it goes
            // through TTervalisExceptions::Guard.
            if (!EmEdicao())
                core::TTervalisExceptions::Guard(this, [this] {
                    Search();
                    ChekButtonsAdditional();
                });
        })
        ->Thread([copia, progresso, codigo, nova, copiou] {
            // Uses only captured copies and shared objects, never this, while it runs off the UI
            // thread.
            copia->OldIdPortaria(codigo)->Progresso(progresso)->Descricao(nova)->CriarPortaria();
            *copiou = true;
        });
}

void TViewResolucao::Imprimir()
{
    // Nothing to print without a current record. Otherwise the CODIGO parameter selects the
    // regulation.
    const QString codigo = CampoAtual(this, QStringLiteral("CODIGO"));
    if (codigo.isEmpty())
        return;
    FController->Relatorios()
        ->RelatorioCadPortaria()
        ->Params(QStringLiteral("CODIGO"), codigo)
        ->ShowReport(this);
}

} // namespace tervalis::views
