#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tervalis::config {

// Reversible scrambler for the pooler password in appConfig.ini and the users' passwords in
// cad_usuario.SENHA. It only keeps the text from standing in clear; it is not encryption.
class iModelCriptografia
{
public:
    virtual ~iModelCriptografia() = default;
    virtual QString Cryptography(const QString& AValue) const = 0;
    virtual QString Decryption(const QString& AValue) const = 0;
};

class TModelCriptografia final : public iModelCriptografia
{
public:
    static constexpr auto kClassName = "TModelCriptografia";
    static constexpr auto kUnitName = "Tervalis.Model.Criptografia";
    // Length every key must have; the scrambled text repeats the key every kKeyLength characters.
    static constexpr int kKeyLength = 19;
    // Environment variable that overrides the key; everyone sharing a database must use the same.
    static constexpr auto kKeyEnvironment = "TERVALIS_SCRAMBLER_KEY";

    static std::shared_ptr<iModelCriptografia> New();
    // A scrambler with an explicit key (kKeyLength characters; otherwise the configured key is used).
    static std::shared_ptr<iModelCriptografia> New(const QString& AKey);

    // The configured key: the environment override when it has kKeyLength characters,
    // the installation default otherwise.
    static QString ConfiguredKey();

    QString Cryptography(const QString& AValue) const override;
    QString Decryption(const QString& AValue) const override;

private:
    explicit TModelCriptografia(const QString& AKey);
    QByteArray FKey; // low bytes of the key characters
};

} // namespace tervalis::config
