/*
 * Reads and writes the pooler connection settings in the RDW section of appConfig.ini through a
 * params object that is created right after this object. Directory picks the folder in this order:
 * a value set by SetDirectory, the environment variable, the executable's folder, and otherwise
 * the working directory. Carregar copies every entry into the params and decrypts the password;
 * Salvar writes them back, encrypts the password and wraps any std::exception in
 * ExceptionTervalis. The IniFile is opened on the path computed at construction, so SetDirectory
 * affects only objects created afterwards.
 */
#include "config/TModelConfiguracao.h"

#include "config/TModelConfiguracaoParams.h"
#include "core/ExceptionTervalis.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

#include <exception>

namespace tervalis::config {

namespace {
// Serialises access to gDirectory between SetDirectory and Directory.
QMutex gDirectoryMutex;
QString gDirectory;
} // namespace

void TModelConfiguracao::SetDirectory(const QString& ADirectory)
{
    QMutexLocker lock(&gDirectoryMutex);
    gDirectory = ADirectory;
}

QString TModelConfiguracao::Directory()
{
    {
        // The lock is held only inside this block, so the environment and Qt lookups below run
        // without it.
        QMutexLocker lock(&gDirectoryMutex);
        if (!gDirectory.isEmpty())
            return gDirectory;
    }
    const QString fromEnv = qEnvironmentVariable(kDirectoryEnvironment);
    if (!fromEnv.isEmpty())
        return fromEnv;
    // applicationDirPath needs a QCoreApplication instance; without one the working directory is
    // used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString TModelConfiguracao::FilePath()
{
    return QDir(Directory()).filePath(QString::fromLatin1(kFileName));
}

TModelConfiguracao::TModelConfiguracao()
    : FConfig(std::make_unique<IniFile>(FilePath())), FCriptografia(TModelCriptografia::New())
{
}

std::shared_ptr<iModelConfiguracao> TModelConfiguracao::New()
{
    // Params is attached only after the shared_ptr exists, because TModelConfiguracaoParams::New
    // takes that pointer as its parent. Until then FParams is null.
    std::shared_ptr<TModelConfiguracao> self(new TModelConfiguracao());
    self->FParams = TModelConfiguracaoParams::New(self);
    return self;
}

QString TModelConfiguracao::read(const char* AKey) const
{
    return FConfig->ReadString(QString::fromLatin1(kSection), QString::fromLatin1(AKey));
}

void TModelConfiguracao::write(const char* AKey, const QString& AValue)
{
    FConfig->WriteString(QString::fromLatin1(kSection), QString::fromLatin1(AKey), AValue);
}

bool TModelConfiguracao::VerificaConfig()
{
    // Checks only that the file exists, not which entries it holds.
    return FConfig->Exists();
}

bool TModelConfiguracao::VerificaPooler()
{
    // The raw (scrambled) password is enough to tell whether one was stored.
    return FConfig->Exists() && !read("UserName").isEmpty() && !read("Password").isEmpty() &&
           !read("PoolerName").isEmpty();
}

std::shared_ptr<iModelConfiguracao> TModelConfiguracao::Carregar()
{
    // Every entry is read as text and passed to the params unchanged, except Password, which is
    // stored encrypted and decrypted here. Each setter returns the params, so the whole chain runs
    // on FParams.
    FParams->AuthOptions(read("AuthOptions"))
        ->Compression(read("Compression"))
        ->Encoding(read("Encoding"))
        ->GrantCodeEvent(read("GrantCodeEvent"))
        ->GrantTokenEvent(read("GrantTokenEvent"))
        ->Key(read("Key"))
        ->Password(FCriptografia->Decryption(read("Password")))
        ->PoolerName(read("PoolerName"))
        ->PoolerPort(read("PoolerPort"))
        ->PoolerService(read("PoolerService"))
        ->Token(read("Token"))
        ->TokenEvent(read("TokenEvent"))
        ->TokenType(read("TokenType"))
        ->TokenRequestType(read("TokenRequestType"))
        ->UserName(read("UserName"))
        ->RequestTimeout(read("RequestTimeout"));
    return shared_from_this();
}

std::shared_ptr<iModelConfiguracao> TModelConfiguracao::Salvar()
{
    // Any std::exception from encrypting or writing stops the remaining writes. Entries written
    // before the failure are not undone here.
    try {
        write("AuthOptions", FParams->AuthOptions());
        write("Compression", FParams->Compression());
        write("Encoding", FParams->Encoding());
        write("GrantCodeEvent", FParams->GrantCodeEvent());
        write("GrantTokenEvent", FParams->GrantTokenEvent());
        write("Key", FParams->Key());
        write("Password", FCriptografia->Cryptography(FParams->Password()));
        write("PoolerName", FParams->PoolerName());
        write("PoolerPort", FParams->PoolerPort());
        write("PoolerService", FParams->PoolerService());
        write("Token", FParams->Token());
        write("TokenType", FParams->TokenType());
        write("TokenEvent", FParams->TokenEvent());
        write("TokenRequestType", FParams->TokenRequestType());
        write("UserName", FParams->UserName());
        // Written only when set, so files without it keep their shape.
        if (!FParams->RequestTimeout().isEmpty())
            write("RequestTimeout", FParams->RequestTimeout());
    } catch (const std::exception& e) {
        // Keeps the original what() text after a fixed prefix and tags the error with this class
        // and unit name.
        throw core::ExceptionTervalis(QStringLiteral("Erro ao salvar as configurações. ") +
                                          QString::fromUtf8(e.what()),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    return shared_from_this();
}

} // namespace tervalis::config
