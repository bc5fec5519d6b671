#include "model/entities/TModelEntidadeFinanceiroComum.h"

#include "core/THDMessageDlg.h"

namespace tervalis::model::financeiro {

void MensagemParcelasGeradas(const QString& aCorpo)
{
    core::THDMessageDlg::New()
        ->MsgTitle(QStringLiteral("Sistema"))
        ->MsgQuestion(QStringLiteral("Geração de parcelas"))
        ->MsgBody(aCorpo)
        ->MsgIcon(core::TMsgIcon::Like)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

} // namespace tervalis::model::financeiro
