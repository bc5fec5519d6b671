/*
 * Declares the factory that builds and keeps one expedition deleter and one status updater.
 */
#pragma once

#include "model/operations/expedition/iModelUtilsExpedicao.h"

namespace tervalis::model {

class TModelUtilsExpedicaoFactory final : public iModelUtilsExpedicaoFactory
{
public:
    static constexpr auto kClassName = "TModelUtilsExpedicaoFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Expedicao.Factory";
    static Ptr New();

    iModelUtilsExcluirExpedicao::Ptr ExcluirExpedicao() override;
    iModelUtilsExpedicaoStatus::Ptr UpdateExpedicao() override;

private:
    TModelUtilsExpedicaoFactory() = default;
    // Each stays null until it is first requested.
    iModelUtilsExcluirExpedicao::Ptr FExcluirExpedicao;
    iModelUtilsExpedicaoStatus::Ptr FUpdateExpedicao;
};

} // namespace tervalis::model
