/*
 * Defines the four entities of a commercial proposal: the proposal, its collection points, each
 * point's parameters and its considerations. The proposal and point entities derive from
 * TModelEntidadePropostaCascata, so deleting them first runs the statements their Dependentes
 * lists, keyed by the row's code. The list statements join names and descriptions from other
 * tables, and ConfigCampos opens those columns up through seExistir. A point gets an identifier
 * code on Post that later edits keep.
 */
#include "model/entities/TModelEntidadeProposta.h"

#include "data/DataSet.h"
#include "model/codes/TCodIdentificador.h"
#include "model/entities/TNomeCliente.h"
#include "model/operations/proposals/TModelUtilsPropostaExcluir.h"

#include <functional>

namespace tervalis::model {

namespace {
// Joined columns exist only after the filtered open.
void seExistir(data::DataSet* ADataSet, const char* ANome, const std::function<void(data::Field*)>& AFaz)
{
    // Looks the column up by name and calls AFaz only when it is found, so the plain open, which
    // lacks the joined columns, simply skips the action.
    if (data::Field* f = ADataSet->FindField(QString::fromLatin1(ANome)))
        AFaz(f);
}
} // namespace

// --- proposal
// The list also selects DATA_ALTERACAO: an edit opened from the list is stamped there on save.

TModelEntidadeProposta::TModelEntidadeProposta()
    : TModelEntidadePropostaCascata(
          {kClassName, kUnitName, QStringLiteral("proposta_comercial"),
           QStringLiteral("select \rP.CODIGO, \rP.N_PROPOSTA, \rP.DATA, \rP.COD_CLIENTE, \r") +
               NomeClienteSql(QStringLiteral("C")) +
               QStringLiteral(
                   " as Razao_Social, \rC.CNPJ, "
                   "\rC.COD_INTERNO, \rP.DIST_LABORATORIO, \rP.MOTIVO_SOLICITA, \rP.QTD_PONTO, \rP.OBS, "
                   "\rP.ID_USUARIO, \rP.DATA_ALTERACAO, \rP.VLOR_PROPOSTA \rfrom proposta_comercial p \rjoin "
                   "cad_clientes C on C.Codigo "
                   "= P.Cod_Cliente where \rUPPER(") +
               NomeClienteSql(QStringLiteral("C")) +
               QStringLiteral(
                   ") like UPPER(:Consulta) and p.DATA between "
                   ":DataInicial AND :Datafinal or \rC.CNPJ like :Consulta and p.DATA between :DataInicial "
                   "AND "
                   ":Datafinal or \rN_PROPOSTA like :Consulta and p.DATA between :DataInicial AND :Datafinal "
                   "\rorder by Data, N_Proposta"),
           QStringLiteral("select * from proposta_comercial order by codigo"), TPostForm::Stamped})
{
    // In the filtered open above, AND binds before OR, so each alternative (client name
    // case-blind, CNPJ or N_PROPOSTA as given) is tied to the :DataInicial to :Datafinal range;
    // the inner join leaves out proposals whose client row is missing.
    Unico(QStringLiteral("N_PROPOSTA"), kNumeroRepetido);
}

IModelEntidade::Ptr TModelEntidadeProposta::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeProposta());
}

void TModelEntidadeProposta::ConfigCampos()
{
    FormatoMoeda(QStringLiteral("VLOR_PROPOSTA"));
    // Razao_Social is the client name from the join; it is opened up only when the filtered open
    // returned it.
    seExistir(FSQl, "Razao_Social", [](data::Field* f) { f->ReadOnly(false); });
}

QList<TModelEntidadePropostaCascata::TPassoCascata> TModelEntidadeProposta::Dependentes() const
{
    // Steps run in this order inside the transaction ExcluirDependentes starts, each with :CODIGO
    // bound to the proposal's code; the first failure raises, and the remaining steps do not run.
    return {
        {TModelUtilsPropostaExcluirConsideracoes::kSQL, TModelUtilsPropostaExcluirConsideracoes::kPrefixo},
        {TModelUtilsPropostaExcluirParametros::kSQL, TModelUtilsPropostaExcluirParametros::kPrefixo},
        {TModelUtilsPropostaExcluirPontoColeta::kSQL, TModelUtilsPropostaExcluirPontoColeta::kPrefixo}};
}

QString TModelEntidadeProposta::PrefixoCascata() const
{
    // Prepended to every step's prefix, so a failed step reads this text, then the step's own
    // prefix, then the server's error.
    return TModelUtilsPropostaExcluirProposta::kPrefixo;
}

// --- collection point

TModelEntidadePropostaPontoColeta::TModelEntidadePropostaPontoColeta()
    : TModelEntidadePropostaCascata(
          {kClassName, kUnitName, QStringLiteral("proposta_ponto_coleta"),
           QStringLiteral(
               "select \rpc.*, \rcm.descricao Matriz, \rpo.descricao Portaria, \rcase \rwhen "
               "PC.add_parametro = 'S' then 1 \rwhen PC.add_parametro = 'N' then 2 \rEND ICONE \rfrom "
               "proposta_ponto_coleta pc \rjoin cad_matriz cm on cm.codigo = pc.cod_matriz \rjoin "
               "cad_portaria po on po.codigo = pc.cod_portaria \rWHERE pc.COD_PROPOSTA_COMERCIAL = "
               ":codigo \rorder by pc.codigo"),
           QStringLiteral("select * from proposta_ponto_coleta order by codigo"), TPostForm::UserOnly}),
      FCodigos(TCodIdentificador::New())
{
}

IModelEntidade::Ptr TModelEntidadePropostaPontoColeta::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePropostaPontoColeta());
}

void TModelEntidadePropostaPontoColeta::ConfigCampos()
{
    // Matriz and Portaria come from inner joins, so a point whose matrix or regulation code finds
    // no row is not listed; ICONE is 1 for add_parametro 'S', 2 for 'N' and null otherwise.
    seExistir(FSQl, "Matriz", [](data::Field* f) { f->ReadOnly(false); });
    seExistir(FSQl, "Portaria", [](data::Field* f) { f->ReadOnly(false); });
    FormatoMoeda(QStringLiteral("VLR_UNITARIO"));
    FormatoMoeda(QStringLiteral("VLR_TOTAL"));
}

IModelEntidade::Ptr TModelEntidadePropostaPontoColeta::Post()
{
    // The point's parameter rows carry its code: an edit must not change it.
    data::Field* codigo = FSQl->FieldByName(QStringLiteral("COD_IDENTIFICADOR"));
    // A blank or spaces-only code counts as missing: an insert always takes a new code, an edit of
    // a point whose code is only spaces gets one, and a filled code stays.
    if (FSQl->state() == data::DataSet::State::Insert || codigo->AsString().trimmed().isEmpty())
        codigo->AsString(FCodigos->GetCodIdentificador());
    // The row then goes to the base Post with the code in place.
    return TModelEntidade::Post();
}

QList<TModelEntidadePropostaCascata::TPassoCascata> TModelEntidadePropostaPontoColeta::Dependentes() const
{
    // Removes rows whose COD_PROPOSTA_PONTO_COLETA equals this point's code; with no
    // PrefixoCascata here, a failure starts with the step's own prefix.
    return {{kSQLExcluirParametros, TModelUtilsPropostaExcluirParametros::kPrefixo}};
}

// --- parameters

TModelEntidadePropostaParametros::TModelEntidadePropostaParametros()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("proposta_parametro"),
           QStringLiteral("select P.*, \rR.PARAMETRO, \rR.METODOLOGIA, \rR.CUSTO \rfrom proposta_parametro "
                          "P \rleft join cad_parametros R ON R.CODIGO = P.COD_PARAMETRO \rWHERE "
                          "UPPER(PARAMETRO) LIKE UPPER(:CONSULTA) and \rP.COD_PROPOSTA_PONTO_COLETA = "
                          ":CODIGO \rorder by P.COD_PROPOSTA_PONTO_COLETA, R.PARAMETRO"),
           QStringLiteral("select * from proposta_parametro order by codigo"), TPostForm::UserOnly})
{
}

IModelEntidade::Ptr TModelEntidadePropostaParametros::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePropostaParametros());
}

void TModelEntidadePropostaParametros::ConfigCampos()
{
    // PARAMETRO, METODOLOGIA and CUSTO come from the left join on cad_parametros; rows are limited
    // to the point in :CODIGO and filtered by :CONSULTA.
    seExistir(FSQl, "PARAMETRO", [](data::Field* f) { f->ReadOnly(false); });
    seExistir(FSQl, "METODOLOGIA", [](data::Field* f) { f->ReadOnly(false); });
    // One lookup serves both settings of CUSTO: writable and shown with kMoneyFormat.
    seExistir(FSQl, "CUSTO", [](data::Field* f) {
        f->ReadOnly(false);
        f->DisplayFormat(QString::fromLatin1(kMoneyFormat));
    });
}

// --- considerations

TModelEntidadePropostaConsideracao::TModelEntidadePropostaConsideracao()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("proposta_consideracao"),
           QStringLiteral("select \rpc.* \rfrom proposta_consideracao pc \rWHERE pc.cod_proposta = :codigo "
                          "\rORDER BY pc.COD_CONSIDERACAO"),
           QStringLiteral("select * from proposta_consideracao order by codigo"), TPostForm::UserOnly})
{
}

IModelEntidade::Ptr TModelEntidadePropostaConsideracao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePropostaConsideracao());
}

// Rows are those of the proposal in :codigo, ordered by COD_CONSIDERACAO.
void TModelEntidadePropostaConsideracao::ConfigCampos()
{
    Gravavel(QStringLiteral("CONSIDERACAO"));
}

} // namespace tervalis::model
