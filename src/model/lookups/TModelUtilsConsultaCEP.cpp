/*
 * Looks up a postal code through TBrasilAPIClient on resource "cep/v2" and keeps the code, state,
 * city, neighbourhood and street as text. Buscar clears the previous result first, then fills
 * every field from the answer. Any client failure is rethrown as ExceptionTervalis, with the
 * shared error prefix and the client's text.
 */
#include "model/lookups/TModelUtilsConsultaCEP.h"

#include "core/ExceptionTervalis.h"
#include "model/lookups/ConsultaErro.h"
#include "model/lookups/TBrasilAPIClient.h"

#include <stdexcept>

namespace tervalis::model {

using lookups_detail::texto;

iModelUtilsConsultaCEPPtr TModelUtilsConsultaCEP::New()
{
    return std::make_shared<TModelUtilsConsultaCEP>();
}

TModelUtilsConsultaCEP::TModelUtilsConsultaCEP() : FClient(std::make_unique<TBrasilAPIClient>()) {}

TModelUtilsConsultaCEP::~TModelUtilsConsultaCEP() = default;

iModelUtilsConsultaCEPPtr TModelUtilsConsultaCEP::Buscar(const QString& aCep)
{
    // Clearing first means a failed lookup leaves no part of the previous address.
    FBairro.clear();
    FRua.clear();
    FCEP.clear();
    FCidade.clear();
    FUF.clear();
    QJsonObject answer;
    try {
        answer = FClient->Get(QStringLiteral("cep/v2"), aCep);
    } catch (const std::exception& e) {
        // The client's runtime_error text is kept after kMensagemErro, so the user sees the
        // service's reason.
        throw core::ExceptionTervalis(QString::fromUtf8(lookups_detail::kMensagemErro) +
                                          QString::fromUtf8(e.what()),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    // A missing or null member gives an empty field. A number is turned into text.
    FCEP = texto(answer, "cep");
    FUF = texto(answer, "state");
    FCidade = texto(answer, "city");
    FBairro = texto(answer, "neighborhood");
    FRua = texto(answer, "street");
    // Returns itself, so a caller can read the fields directly after the call.
    return shared_from_this();
}

} // namespace tervalis::model
