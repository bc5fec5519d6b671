/*
 * Declares the postal-code lookup. It owns a client for the remote service and keeps one member
 * per address field. The getters return those members until the next search. Every object is made
 * through New, so the shared ownership that enable_shared_from_this needs is in place before any
 * member calls shared_from_this.
 */
#pragma once

#include "model/lookups/iModelUtilsConsultaCEP.h"

#include <memory>

namespace tervalis::model {

class TBrasilAPIClient;

class TModelUtilsConsultaCEP final : public iModelUtilsConsultaCEP,
                                     public std::enable_shared_from_this<TModelUtilsConsultaCEP>
{
public:
    static constexpr auto kClassName = "TModelUtilsConsultaCEP";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.ConsultaCEP";

    static iModelUtilsConsultaCEPPtr New();
    TModelUtilsConsultaCEP();
    ~TModelUtilsConsultaCEP() override;

    iModelUtilsConsultaCEPPtr Buscar(const QString& aCep) override;
    QString Bairro() const override { return FBairro; }
    QString Rua() const override { return FRua; }
    QString CEP() const override { return FCEP; }
    QString Cidade() const override { return FCidade; }
    QString UF() const override { return FUF; }
    // Complemento always comes back empty. TModelUtilsConsultaPreenche::Endereco still writes it,
    // so a filled form gets its COMPLEMENTO field cleared.
    QString Complemento() const override { return {}; }

private:
    std::unique_ptr<TBrasilAPIClient> FClient;
    QString FBairro;
    QString FRua;
    QString FCEP;
    QString FCidade;
    QString FUF;
};

} // namespace tervalis::model
