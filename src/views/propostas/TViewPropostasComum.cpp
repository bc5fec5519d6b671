/*
 * Helpers shared by the proposal screens: reading a field of a screen's current record, a success
 * message box, and taking or dropping a back-notification key in the TExecuteOnClose registry. The
 * two key helpers only change the registry when it does not already point at aView, or when it
 * does.
 */
#include "views/propostas/TViewPropostasComum.h"

#include "controllers/events/TControllerEventsNotify.h"
#include "core/THDMessageDlg.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "views/template/TBotoesTela.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views::propostas {

QString CampoAtual(TViewTemplate* aView, const QString& aCampo)
{
    // No entity, no dataset, an inactive dataset or no rows all give an empty string, the same as
    // a missing field.
    data::DataSet* ds = aView->Entidade() ? aView->Entidade()->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    data::Field* f = ds->FindField(aCampo);
    return f ? f->AsString() : QString();
}

void MensagemSucesso(const QString& aTitulo, const QString& aQuestao, const QString& aCorpo)
{
    core::THDMessageDlg::New()
        ->MsgTitle(aTitulo)
        ->MsgQuestion(aQuestao)
        ->MsgBody(aCorpo)
        ->MsgIcon(core::TMsgIcon::Like)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

void AssumirVoltar(const QString& aChave, QObject* aView)
{
    auto registro = controllers::TExecuteOnClose::Instance();
    // Already held by this view: nothing to do.
    if (registro->IsRegisterEvent(aChave) == aView)
        return;
    // Whichever view holds the key is dropped before this one is registered.
    registro->UnRegisterEventToBack(aChave);
    registro->RegisterEventToBack(aChave, aView);
}

void LiberarVoltar(const QString& aChave, QObject* aView)
{
    auto registro = controllers::TExecuteOnClose::Instance();
    // A newer screen that has taken the key keeps it when an older one is destroyed.
    if (registro->IsRegisterEvent(aChave) == aView)
        registro->UnRegisterEventToBack(aChave);
}

} // namespace tervalis::views::propostas
