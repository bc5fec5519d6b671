/*
 * Looks up a company tax number through the owned TBrasilAPIClient and copies the answer's fields
 * into the members the getters return. Buscar clears every member first, then normalises the key,
 * asks the cnpj/v1 service and reads each field by its JSON name. The members therefore hold
 * either the whole new answer or nothing: a failed search never leaves the previous company's data
 * readable.
 */
#include "model/lookups/TModelUtilsConsultaCNPJ.h"

#include "core/ExceptionTervalis.h"
#include "model/lookups/ConsultaErro.h"
#include "model/lookups/TBrasilAPIClient.h"

#include <stdexcept>

namespace tervalis::model {

using lookups_detail::texto;

iModelUtilsConsultaCNPJPtr TModelUtilsConsultaCNPJ::New()
{
    return std::make_shared<TModelUtilsConsultaCNPJ>();
}

TModelUtilsConsultaCNPJ::TModelUtilsConsultaCNPJ() : FClient(std::make_unique<TBrasilAPIClient>()) {}

TModelUtilsConsultaCNPJ::~TModelUtilsConsultaCNPJ() = default;

iModelUtilsConsultaCNPJPtr TModelUtilsConsultaCNPJ::Buscar(const QString& aCNPJ)
{
    // Clearing comes before the request, so when Get throws below, each getter returns an empty
    // string rather than the earlier answer.
    for (QString* member : {&FRazaoSocial, &FFantasia, &FTelefone, &FLogradouro, &FNumero, &FBairro, &FCEP,
                            &FMunicipio, &FUF, &FComplemento, &FCNPJ})
        member->clear();
    // Alphanumeric CNPJs carry letters; the service knows them in upper case.
    QString key = aCNPJ.toUpper();
    // Only the slash is dropped, and the rest of the punctuation stays as typed: "ab/12" becomes
    // "AB12".
    key.remove(u'/');
    QJsonObject answer;
    try {
        answer = FClient->Get(QStringLiteral("cnpj/v1"), key);
    } catch (const std::exception& e) {
        throw core::ExceptionTervalis(QString::fromUtf8(lookups_detail::kMensagemErro) +
                                          QString::fromUtf8(e.what()),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    FCNPJ = texto(answer, "cnpj");
    FRazaoSocial = texto(answer, "razao_social");
    FFantasia = texto(answer, "nome_fantasia");
    FTelefone = texto(answer, "ddd_telefone_1");
    FLogradouro = texto(answer, "logradouro");
    FNumero = texto(answer, "numero");
    FBairro = texto(answer, "bairro");
    FCEP = texto(answer, "cep");
    FMunicipio = texto(answer, "municipio");
    FUF = texto(answer, "uf");
    FComplemento = texto(answer, "complemento");
    // Returns the object itself so calls can chain; this needs the object to be owned by a
    // shared_ptr, as New makes it.
    return shared_from_this();
}

} // namespace tervalis::model
