#include "model/entities/TModelEntidadeSolicitacaoParametros.h"

namespace tervalis::model {

// Without a point there are no rows of a point to list, and no statement may go out with an
// unbound name: the plain open lists the table.
TModelEntidadeSolicitacaoParametros::TModelEntidadeSolicitacaoParametros()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("solicitacao_parametro"),
           QStringLiteral("SELECT *, p.PARAMETRO, p.METODOLOGIA, p.UNIDADE \rFROM "
                          "solicitacao_parametro sp \rLEFT JOIN cad_parametros p ON p.CODIGO = "
                          "sp.COD_PARAMETRO \rWHERE sp.cod_solicitacao_ponto_coleta = :codigo order "
                          "by sp.cod_solicitacao_ponto_coleta"),
           QStringLiteral("select * from solicitacao_parametro order by codigo"), TPostForm::UserOnly})
{
}

IModelEntidade::Ptr TModelEntidadeSolicitacaoParametros::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeSolicitacaoParametros());
}

void TModelEntidadeSolicitacaoParametros::ConfigCampos()
{
    Gravavel(QStringLiteral("PARAMETRO"));
    Gravavel(QStringLiteral("UNIDADE"));
    Gravavel(QStringLiteral("METODOLOGIA"));
}

} // namespace tervalis::model
