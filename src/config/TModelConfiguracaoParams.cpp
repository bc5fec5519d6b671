/*
 * Lists the pooler names for the user to pick from. ClientPoolerName builds a
 * TModelClientPoolerRDW from the stored connection settings and asks it for the names. It passes
 * each name to AAdd and selects the stored PoolerName through ASelect. FSelf lets methods return a
 * shared_ptr to this object, so objects must be made through New, which sets it.
 */
#include "config/TModelConfiguracaoParams.h"

#include "config/TModelClientPoolerRDW.h"
#include "core/ExceptionTervalis.h"

#include <exception>

namespace tervalis::config {

iModelConfiguracaoParams::Ptr
TModelConfiguracaoParams::New(const std::shared_ptr<iModelConfiguracao>& AParent)
{
    std::shared_ptr<TModelConfiguracaoParams> self(new TModelConfiguracaoParams());
    self->FParent = AParent;
    // A weak self-reference set after construction, so ClientPoolerName can return this object
    // with FSelf.lock().
    self->FSelf = self;
    return self;
}

iModelConfiguracaoParams::Ptr
TModelConfiguracaoParams::ClientPoolerName(const std::function<void(const QString&)>& AAdd,
                                           const std::function<void(int)>& ASelect)
{
    try {
        FPoolerList = TModelClientPoolerRDW::New();
        // The host is the PoolerService entry, not PoolerName: PoolerName is the choice among the
        // names this request returns. GrantCodeEvent goes into GrantType and TokenEvent into
        // GetTokenEvent.
        FPoolerList->AuthOption(FAuthOptions)
            ->Encoding(FEncoding)
            ->GrantType(FGrantCodeEvent)
            ->GetTokenEvent(FTokenEvent)
            ->Host(FPoolerService)
            ->Key(FKey)
            ->Port(FPoolerPort)
            ->Password(FPassword)
            ->Token(FToken)
            ->TokenType(FTokenType)
            ->TokenRequestType(FTokenRequestType)
            ->UserName(FUserName);
        const QStringList& names = FPoolerList->Poolers();
        // Items are only added: positions count from the first received name, which is where the
        // combo box starts when it was empty beforehand.
        for (const QString& name : names)
            AAdd(name);
        // With no stored name, the first item is selected when any came back. For example, names A
        // and B with a stored B select 1, while a stored C that is not in the list leaves the
        // selection untouched.
        if (FPoolerName.isEmpty()) {
            if (!names.isEmpty())
                ASelect(0);
        } else {
            const qsizetype at = names.indexOf(FPoolerName);
            if (at >= 0)
                ASelect(static_cast<int>(at));
        }
    } catch (const std::exception& e) {
        // An ExceptionTervalis gives its message(); any other exception gives its what() text,
        // read as UTF-8.
        const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e);
        const QString text = app ? app->message() : QString::fromUtf8(e.what());
        throw core::ExceptionTervalis(QStringLiteral("Erro ao carregar servidores. Retorno do Servidor: ") +
                                          text,
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
    return FSelf.lock();
}

} // namespace tervalis::config
