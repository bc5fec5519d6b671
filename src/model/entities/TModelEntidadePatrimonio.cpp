/*
 * Builds the entity over cad_patrimonio, whose filtered open adds the responsible employee's name
 * and whose plain open lists the bare table by codigo.
 */
#include "model/entities/TModelEntidadePatrimonio.h"

namespace tervalis::model {

// The left join keeps items with no matching employee, NOME_RESPONSAVEL then null; AND binds
// before OR, so both the objeto and the serie LIKE also require :STATUS.
TModelEntidadePatrimonio::TModelEntidadePatrimonio()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("cad_patrimonio"),
           QStringLiteral("select \rp.*, \rf.nome NOME_RESPONSAVEL \rfrom cad_patrimonio p \rleft join "
                          "cad_funcionarios f on f.codigo = p.responsavel where \rUPPER(p.objeto) LIKE "
                          "UPPER(:Consulta) and p.status = :STATUS or \rUPPER(p.serie) LIKE UPPER(:Consulta) "
                          "and p.status = :STATUS \rorder by p.codigo"),
           QStringLiteral("select * from cad_patrimonio order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadePatrimonio::New()
{
    return IModelEntidade::Ptr(new TModelEntidadePatrimonio());
}

void TModelEntidadePatrimonio::ConfigCampos()
{
    // A joined column, present only in the filtered open.
    Gravavel(QStringLiteral("NOME_RESPONSAVEL"));
    FormatoMoeda(QStringLiteral("CUSTO_ULTIMA_COMPRA"));
    FormatoMoeda(QStringLiteral("CUSTO_ATUAL"));
}

} // namespace tervalis::model
