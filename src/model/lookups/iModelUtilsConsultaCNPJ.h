#pragma once

#include <QString>

#include <memory>

namespace tervalis::model {

// Registered data of a company tax number (CNPJ); the getters give the last answer until the next
// search.
class iModelUtilsConsultaCNPJ
{
public:
    virtual ~iModelUtilsConsultaCNPJ() = default;

    // Throws ExceptionTervalis on any failure; the previous answer is then cleared.
    virtual std::shared_ptr<iModelUtilsConsultaCNPJ> Buscar(const QString& aCNPJ) = 0;
    virtual QString RazaoSocial() const = 0;
    virtual QString Fantasia() const = 0;
    virtual QString Telefone() const = 0;
    virtual QString Email() const = 0;
    virtual QString Logradouro() const = 0;
    virtual QString Numero() const = 0;
    virtual QString Bairro() const = 0;
    virtual QString CEP() const = 0;
    virtual QString Municipio() const = 0;
    virtual QString UF() const = 0;
    virtual QString Complemento() const = 0;
    virtual QString CNPJ() const = 0;
};
using iModelUtilsConsultaCNPJPtr = std::shared_ptr<iModelUtilsConsultaCNPJ>;

} // namespace tervalis::model
