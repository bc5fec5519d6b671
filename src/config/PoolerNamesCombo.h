#pragma once

#include "config/iModelConfiguracao.h"

#include <QComboBox>

namespace tervalis::config {

// The server's pooler names into a combo box (header only: config itself stays free of widgets).
inline iModelConfiguracaoParams::Ptr ClientPoolerName(iModelConfiguracaoParams& AParams, QComboBox* ABox)
{
    return AParams.ClientPoolerName([ABox](const QString& AName) { ABox->addItem(AName); },
                                    [ABox](int AIndex) { ABox->setCurrentIndex(AIndex); });
}

} // namespace tervalis::config
