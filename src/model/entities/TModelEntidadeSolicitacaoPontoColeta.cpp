/*
 * Builds the collection-point entity of a request. It lists the points of the request in :Codigo
 * with their matrix and regulation descriptions and gives each point an identifier code on Post.
 * On delete it hands the point's code to a utility that removes its parameter rows and the point
 * together.
 */
#include "model/entities/TModelEntidadeSolicitacaoPontoColeta.h"

#include "data/DataSet.h"
#include "model/codes/TCodIdentificador.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirPontoColeta.h"

namespace tervalis::model {

// Left joins keep points whose matrix or regulation finds no row, with DESC_MATRIZ or
// DESC_PORTARIA then null; ICONE is 1 for add_parametro 'S', 2 for 'N', otherwise null.
TModelEntidadeSolicitacaoPontoColeta::TModelEntidadeSolicitacaoPontoColeta()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_ponto_coleta"),
           QStringLiteral("select \rsp.*, \rm.descricao DESC_MATRIZ, \rpo.descricao DESC_PORTARIA, \rcase "
                          "\rwhen sp.add_parametro = 'S' then 1 \rwhen sp.add_parametro = 'N' then 2 \rEND "
                          "ICONE \rfrom solicitacao_ponto_coleta sp \rleft join cad_matriz m on m.codigo = "
                          "sp.cod_matriz \rleft join cad_portaria po on po.codigo = sp.cod_portaria \rWHERE "
                          "sp.COD_SOLICITACAO_ENSAIO = :Codigo \rorder by local_coleta"),
           QStringLiteral("select * from solicitacao_ponto_coleta order by codigo"), TPostForm::UserOnly})
{
}

IModelEntidade::Ptr TModelEntidadeSolicitacaoPontoColeta::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeSolicitacaoPontoColeta());
}

void TModelEntidadeSolicitacaoPontoColeta::ConfigCampos()
{
    Gravavel(QStringLiteral("DESC_MATRIZ"));
    Gravavel(QStringLiteral("DESC_PORTARIA"));
    FormatoMoeda(QStringLiteral("VALOR_AMOSTRA"));
}

IModelEntidade::Ptr TModelEntidadeSolicitacaoPontoColeta::Post()
{
    data::Field* codigo = FSQl->FieldByName(QStringLiteral("COD_IDENTIFICADOR"));
    const auto estado = FSQl->state();
    // A code is set on insert, or on edit when the current one is blank or only spaces; in any
    // other state, or with a filled code, the field is left as it is.
    if (estado == data::DataSet::State::Insert ||
        (estado == data::DataSet::State::Edit && codigo->AsString().trimmed().isEmpty())) {
        // The code source is made on first need and reused by later posts.
        if (!FCodIdentificador)
            FCodIdentificador = TCodIdentificador::New();
        codigo->AsString(FCodIdentificador->GetCodIdentificador());
    }
    return TModelEntidade::Post();
}

void TModelEntidadeSolicitacaoPontoColeta::ExcluirDependentes()
{
    // A row the server never saw has no parameter rows; an empty code would match rows stored with 0.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    // The parameter rows and the point row go in one transaction; the delete the dataset sends
    // afterwards finds the row already gone, which the server accepts.
    if (!FExcluirPonto)
        FExcluirPonto = TModelUtilsSolicitacaoExcluirPontoColeta::New();
    FExcluirPonto->IdSolicitacao(codigo->AsString())->ExcluirPonto();
}

} // namespace tervalis::model
