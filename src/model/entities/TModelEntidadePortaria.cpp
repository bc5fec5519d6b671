/*
 * Builds a regulation entity over Cad_PORTARIA whose delete first clears its parameter list, and
 * the entity over Cad_PORTARIA_PARAM that lists one regulation's parameters.
 */
#include "model/entities/TModelEntidadePortaria.h"

#include "model/operations/regulations/TModelPortaria.h"

namespace tervalis::model {

TModelEntidadePortaria::TModelEntidadePortaria()
    : TModelEntidadePropostaCascata(
          {kClassName, kUnitName, QStringLiteral("Cad_PORTARIA"),
           QStringLiteral(
               "SELECT \r p.* \rFROM Cad_PORTARIA p \rWHERE upper(p.DESCRICAO) LIKE UPPER(:DESCRICAO) "
               "order by p.DESCRICAO"),
           QStringLiteral("select * from Cad_PORTARIA order by DESCRICAO "), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadePortaria::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePortaria());
}

// The one cascade step runs TModelPortariaExcluirParams::kSQL with :CODIGO bound to the
// regulation's key; with no PrefixoCascata override, a failure message is this step's text
// followed by the server's error text.
QList<TModelEntidadePropostaCascata::TPassoCascata> TModelEntidadePortaria::Dependentes() const
{
    return {{TModelPortariaExcluirParams::kSQL,
             QStringLiteral("Erro ao deletar parâmetros da portaria. Retorno do servidor: ")}};
}

// Listed rows belong to the regulation in :Codigo and match :Consulta on PARAMETRO case-blind.
TModelEntidadePortariaParams::TModelEntidadePortariaParams()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("Cad_PORTARIA_PARAM"),
           QStringLiteral("SELECT * \rFROM Cad_PORTARIA_PARAM P where\rP.cod_portaria = :Codigo AND "
                          "UPPER(P.PARAMETRO) LIKE UPPER(:Consulta) \rORDER BY P.parametro"),
           QStringLiteral("select * from Cad_PORTARIA_PARAM order by parametro"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadePortariaParams::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePortariaParams());
}

} // namespace tervalis::model
