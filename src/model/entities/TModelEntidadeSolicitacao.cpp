#include "model/entities/TModelEntidadeSolicitacao.h"

#include "data/DataSet.h"
#include "model/entities/TNomeCliente.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirSolicitacao.h"

namespace tervalis::model {

TModelEntidadeSolicitacao::TModelEntidadeSolicitacao()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_ensaio"),
           QStringLiteral("select P.*, \r") + NomeClienteSql(QStringLiteral("C")) +
               QStringLiteral(
                   " as Razao_Social, \rC.CNPJ, \rC.ENDERECO, \rC.NUMERO, \rC.CIDADE, \rC.UF, "
                   "\rC.COD_INTERNO, \rC.BAIRRO, \rC.CONTATO, \rC.TELEFONE, \rC.CEP, \rC.COMPLEMENTO, "
                   "\rC.CELULAR, \rC.EMAIL, \rCE.NOME NOME_ENGENHEIRO \rfrom solicitacao_ensaio p \rleft "
                   "join "
                   "cad_clientes as C on C.Codigo = P.SOLICIT_CLIENTE \rleft join cad_engenheiro as CE on "
                   "CE.Codigo = P.ID_ENGENHEIRO \rwhere ") +
               NomeClienteSql(QStringLiteral("C")) +
               QStringLiteral(
                   " like :Consulta and Data between "
                   ":DataInicial AND :DataFinal or \rCNPJ like :Consulta and Data between :DataInicial AND "
                   ":DataFinal or \rNUMERO_SOLICIT like :Consulta and Data between :DataInicial AND "
                   ":DataFinal "
                   "\rorder by NUMERO_SOLICIT desc, Data"),
           QStringLiteral("select * from solicitacao_ensaio order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeSolicitacao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeSolicitacao());
}

void TModelEntidadeSolicitacao::ConfigCampos()
{
    FormatoMoeda(QStringLiteral("VALOR_TOTAL"));
    // Joined columns, so the screen can show a client or engineer just chosen.
    Gravavel(QStringLiteral("Razao_Social"));
    Gravavel(QStringLiteral("CONTATO"));
    Gravavel(QStringLiteral("NOME_ENGENHEIRO"));
    if (FSQl->FindField(QStringLiteral("COD_INTERNO")))
        Gravavel(QStringLiteral("COD_INTERNO")); // the proposal search shows the client's code
}

void TModelEntidadeSolicitacao::ExcluirDependentes()
{
    // A row the server never saw has no dependants; an empty code would match rows stored with 0.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    if (!FExcluir)
        FExcluir = TModelUtilsSolicitacaoExcluirSolicitacao::New();
    // Dependants and the request row go in one transaction; the delete the dataset sends
    // afterwards finds the row already gone, which the server accepts.
    FExcluir->IdSolicitacao(codigo->AsString())->ExcluirComSolicitacao();
}

} // namespace tervalis::model
