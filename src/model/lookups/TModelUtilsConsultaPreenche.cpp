/*
 * Fills the current record of a dataset from a postal-code or company lookup. Endereco and Empresa
 * list field names with values, and escrever writes them in that order; if any write throws, the
 * fields already written get their earlier values back. BuscarCEP and BuscarCNPJ make a new lookup
 * object, search, and write only after the search returned, so a throwing search touches no field.
 */
#include "model/lookups/TModelUtilsConsultaPreenche.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "model/lookups/TModelUtilsConsultaCEP.h"
#include "model/lookups/TModelUtilsConsultaCNPJ.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace tervalis::model {

namespace {

using Escritas = QList<QPair<QString, QString>>;

// Reads each field's old value before writing it, and records the pair only after the write
// succeeded. A field whose write threw is therefore not restored, and no field is restored twice.
void escrever(data::DataSet& aDataSet, const Escritas& aEscritas)
{
    QList<QPair<data::Field*, QVariant>> anteriores;
    try {
        for (const auto& [campo, valor] : aEscritas) {
            data::Field* field = aDataSet.FieldByName(campo);
            const QVariant anterior = field->Value();
            field->AsString(valor);
            anteriores.append({field, anterior});
        }
    } catch (...) {
        // Restores in reverse order. If the writes to A and B succeed and C throws, B gets its old
        // value back first and then A; the original exception is then rethrown unchanged.
        for (auto it = anteriores.crbegin(); it != anteriores.crend(); ++it)
            it->first->Value(it->second);
        throw;
    }
}

} // namespace

void TModelUtilsConsultaPreenche::Endereco(data::DataSet& aDataSet, const iModelUtilsConsultaCEP& aCep,
                                           bool aComUF)
{
    Escritas escritas{{QStringLiteral("ENDERECO"), aCep.Rua()},
                      {QStringLiteral("BAIRRO"), aCep.Bairro()},
                      {QStringLiteral("CEP"), aCep.CEP()},
                      {QStringLiteral("CIDADE"), aCep.Cidade()}};
    // Without aComUF the UF field is never touched, so a form without that column or with its own
    // UF choice keeps it.
    if (aComUF)
        escritas.append({QStringLiteral("UF"), aCep.UF()});
    // COMPLEMENTO is always written, even though the CEP lookup gives an empty value for it.
    escritas.append({QStringLiteral("COMPLEMENTO"), aCep.Complemento()});
    escrever(aDataSet, escritas);
}

void TModelUtilsConsultaPreenche::Empresa(data::DataSet& aDataSet, const iModelUtilsConsultaCNPJ& aCnpj,
                                          const QString& aCampoEmail)
{
    // The e-mail column's name comes from the caller, and it is written with Email(), which
    // TModelUtilsConsultaCNPJ leaves empty, so that column is cleared.
    escrever(aDataSet, {{QStringLiteral("RAZAO_SOCIAL"), aCnpj.RazaoSocial()},
                        {QStringLiteral("NOME_FANTASIA"), aCnpj.Fantasia()},
                        {QStringLiteral("CELULAR"), aCnpj.Telefone()},
                        {aCampoEmail, aCnpj.Email()},
                        {QStringLiteral("ENDERECO"), aCnpj.Logradouro()},
                        {QStringLiteral("NUMERO"), aCnpj.Numero()},
                        {QStringLiteral("BAIRRO"), aCnpj.Bairro()},
                        {QStringLiteral("CEP"), aCnpj.CEP()},
                        {QStringLiteral("CIDADE"), aCnpj.Municipio()},
                        {QStringLiteral("UF"), aCnpj.UF()},
                        {QStringLiteral("COMPLEMENTO"), aCnpj.Complemento()},
                        {QStringLiteral("CNPJ"), aCnpj.CNPJ()}});
}

void TModelUtilsConsultaPreenche::BuscarCEP(data::DataSet& aDataSet, const QString& aCep, bool aComUF)
{
    // A fresh lookup per call, so no answer from an earlier search can be written here; if Buscar
    // throws, Endereco never runs.
    const auto consulta = TModelUtilsConsultaCEP::New();
    consulta->Buscar(aCep);
    Endereco(aDataSet, *consulta, aComUF);
}

void TModelUtilsConsultaPreenche::BuscarCNPJ(data::DataSet& aDataSet, const QString& aCNPJ,
                                             const QString& aCampoEmail)
{
    const auto consulta = TModelUtilsConsultaCNPJ::New();
    consulta->Buscar(aCNPJ);
    Empresa(aDataSet, *consulta, aCampoEmail);
}

} // namespace tervalis::model
