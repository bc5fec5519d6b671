#pragma once

#include "model/lookups/iModelUtilsConsultaCEP.h"
#include "model/lookups/iModelUtilsConsultaCNPJ.h"

#include <QString>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::model {

// Writes the answer of a lookup into the current record of a registry dataset, which must be in
// insert or edit state (otherwise the dataset's own error is raised). All or nothing: if any write
// fails, the fields already written get their previous values back.
class TModelUtilsConsultaPreenche final
{
public:
    // ENDERECO, BAIRRO, CEP, CIDADE, UF (unless aComUF is false), COMPLEMENTO.
    static void Endereco(data::DataSet& aDataSet, const iModelUtilsConsultaCEP& aCep, bool aComUF = true);
    // RAZAO_SOCIAL, NOME_FANTASIA, CELULAR, <aCampoEmail>, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF,
    // COMPLEMENTO, CNPJ. The issuer's table names its e-mail column EMIAL.
    static void Empresa(data::DataSet& aDataSet, const iModelUtilsConsultaCNPJ& aCnpj,
                        const QString& aCampoEmail = QStringLiteral("EMAIL"));

    // Search, then write: a failed search writes nothing.
    static void BuscarCEP(data::DataSet& aDataSet, const QString& aCep, bool aComUF = true);
    static void BuscarCNPJ(data::DataSet& aDataSet, const QString& aCNPJ,
                           const QString& aCampoEmail = QStringLiteral("EMAIL"));
};

} // namespace tervalis::model
