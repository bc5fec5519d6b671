/*
 * Declares the company tax-number lookup. One owned client does the remote request, and one
 * QString member per answer field holds the last result, which the getters return unchanged.
 * Buscar refreshes all fields together, and every getter except Email reads a member. New must
 * create the object, because Buscar returns shared_from_this.
 */
#pragma once

#include "model/lookups/iModelUtilsConsultaCNPJ.h"

#include <memory>

namespace tervalis::model {

class TBrasilAPIClient;

class TModelUtilsConsultaCNPJ final : public iModelUtilsConsultaCNPJ,
                                      public std::enable_shared_from_this<TModelUtilsConsultaCNPJ>
{
public:
    static constexpr auto kClassName = "TModelUtilsConsultaCNPJ";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.ConsultaCNPJ";

    static iModelUtilsConsultaCNPJPtr New();
    TModelUtilsConsultaCNPJ();
    ~TModelUtilsConsultaCNPJ() override;

    // Replaces every field at once; on failure all fields are left empty and an ExceptionTervalis
    // is thrown.
    iModelUtilsConsultaCNPJPtr Buscar(const QString& aCNPJ) override;
    QString RazaoSocial() const override { return FRazaoSocial; }
    QString Fantasia() const override { return FFantasia; }
    QString Telefone() const override { return FTelefone; }
    // The service gives no e-mail; screens clear their e-mail field with it.
    QString Email() const override { return {}; }
    QString Logradouro() const override { return FLogradouro; }
    QString Numero() const override { return FNumero; }
    QString Bairro() const override { return FBairro; }
    QString CEP() const override { return FCEP; }
    QString Municipio() const override { return FMunicipio; }
    QString UF() const override { return FUF; }
    QString Complemento() const override { return FComplemento; }
    QString CNPJ() const override { return FCNPJ; }

private:
    // Owned for the object's whole life and reused by every Buscar; only forward-declared here, so
    // the destructor is defined in the source file where the type is complete.
    std::unique_ptr<TBrasilAPIClient> FClient;
    QString FRazaoSocial;
    QString FFantasia;
    QString FTelefone;
    QString FLogradouro;
    QString FNumero;
    QString FBairro;
    QString FCEP;
    QString FMunicipio;
    QString FUF;
    QString FComplemento;
    // Holds the number as the service returned it, not the key that was sent.
    QString FCNPJ;
};

} // namespace tervalis::model
