/*
 * Defines the settings entity over configuracoes. Its filtered SELECT returns the rows whose
 * codigo equals :codigo, while the plain one returns every row in codigo order; Post uses the
 * Stamped form.
 */
#include "model/entities/TModelEntidadeConfiguracao.h"

namespace tervalis::model {

TModelEntidadeConfiguracao::TModelEntidadeConfiguracao()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("configuracoes"),
                      QStringLiteral("select * from configuracoes where \rcodigo = :codigo order by codigo"),
                      QStringLiteral("select * from configuracoes order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeConfiguracao::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeConfiguracao());
}

} // namespace tervalis::model
