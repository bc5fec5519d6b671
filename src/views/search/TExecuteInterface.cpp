/*
 * Chaining setters of the search result holder. Each stores its text and returns
 * shared_from_this(), so Codigo("7")->Nome("x") writes both fields to one object. The object
 * therefore has to be owned by a shared_ptr, which New ensures.
 */
#include "views/search/TExecuteInterface.h"

namespace tervalis::views {

iExecuteInterfacePtr TExecuteInterface::New()
{
    // The constructor is private, so std::make_shared cannot reach it and the raw new is wrapped
    // directly.
    return std::shared_ptr<TExecuteInterface>(new TExecuteInterface());
}

iExecuteInterfacePtr TExecuteInterface::Codigo(const QString& AValue)
{
    FCodigo = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Id(const QString& AValue)
{
    FId = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Nome(const QString& AValue)
{
    FNome = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Descricao(const QString& AValue)
{
    FDescricao = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Campo1(const QString& AValue)
{
    FCampo1 = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Campo2(const QString& AValue)
{
    FCampo2 = AValue;
    return shared_from_this();
}

iExecuteInterfacePtr TExecuteInterface::Campo3(const QString& AValue)
{
    FCampo3 = AValue;
    return shared_from_this();
}

} // namespace tervalis::views
