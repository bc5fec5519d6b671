#pragma once

#include <QString>

#include <memory>

namespace tervalis::model {

// Address of a postal code (CEP); the getters give the last answer until the next search.
class iModelUtilsConsultaCEP
{
public:
    virtual ~iModelUtilsConsultaCEP() = default;

    // Throws ExceptionTervalis on any failure; the previous answer is then cleared.
    virtual std::shared_ptr<iModelUtilsConsultaCEP> Buscar(const QString& aCep) = 0;
    virtual QString Bairro() const = 0;
    virtual QString Rua() const = 0;
    virtual QString CEP() const = 0;
    virtual QString Cidade() const = 0;
    virtual QString UF() const = 0;
    virtual QString Complemento() const = 0;
};
using iModelUtilsConsultaCEPPtr = std::shared_ptr<iModelUtilsConsultaCEP>;

} // namespace tervalis::model
