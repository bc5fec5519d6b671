#pragma once

#include "config/IniFile.h"
#include "config/TModelCriptografia.h"
#include "config/iModelConfiguracao.h"

#include <memory>

namespace tervalis::config {

class TModelConfiguracao final : public iModelConfiguracao,
                                 public std::enable_shared_from_this<TModelConfiguracao>
{
public:
    static constexpr auto kClassName = "TModelConfiguracao";
    static constexpr auto kUnitName = "Tervalis.Model.Configuracao";
    static constexpr auto kFileName = "appConfig.ini";
    static constexpr auto kSection = "RDW";
    // Overrides the directory of appConfig.ini (normally the executable's).
    static constexpr auto kDirectoryEnvironment = "TERVALIS_CONFIG_DIR";

    static std::shared_ptr<iModelConfiguracao> New();

    // Directory of appConfig.ini: the one set here, else the environment override, else the
    // executable's directory. Tests point it at a scratch folder; an empty text restores the default.
    static void SetDirectory(const QString& ADirectory);
    static QString Directory();
    static QString FilePath();

    bool VerificaConfig() override;
    bool VerificaPooler() override;
    std::shared_ptr<iModelConfiguracaoParams> Params() override { return FParams; }
    std::shared_ptr<iModelConfiguracao> Carregar() override;
    std::shared_ptr<iModelConfiguracao> Salvar() override;

private:
    TModelConfiguracao();
    QString read(const char* AKey) const;
    void write(const char* AKey, const QString& AValue);

    std::shared_ptr<iModelConfiguracaoParams> FParams;
    std::unique_ptr<IniFile> FConfig;
    std::shared_ptr<iModelCriptografia> FCriptografia;
};

} // namespace tervalis::config
