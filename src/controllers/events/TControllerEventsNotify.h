#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

class QObject;

namespace tervalis::controllers {

// The back handler of a master: what a back-notification under its key calls. A master screen has
// exactly one.
class iEventToBack
{
public:
    virtual ~iEventToBack() = default;
    virtual void EventToBack() = 0;
};

class iControllerEventsRegisterExecuteOnClose;
using iControllerEventsRegisterExecuteOnClosePtr = std::shared_ptr<iControllerEventsRegisterExecuteOnClose>;

// The masters that take back-notifications, by key. The registry does not own the screens.
class iControllerEventsRegisterExecuteOnClose
{
public:
    virtual ~iControllerEventsRegisterExecuteOnClose() = default;
    // The first registration under a key wins; later ones are ignored.
    virtual void RegisterEventToBack(const QString& Key, QObject* ASubscriber) = 0;
    virtual void UnRegisterEventToBack(const QString& Key) = 0;
    // The screen under the key, or null (also once that screen has been destroyed).
    virtual QObject* IsRegisterEvent(const QString& Key) = 0;
};

class TExecuteOnClose final : public iControllerEventsRegisterExecuteOnClose
{
public:
    // The process's registry.
    static iControllerEventsRegisterExecuteOnClosePtr Instance();

    void RegisterEventToBack(const QString& Key, QObject* ASubscriber) override;
    void UnRegisterEventToBack(const QString& Key) override;
    QObject* IsRegisterEvent(const QString& Key) override;

private:
    TExecuteOnClose() = default;
    QHash<QString, QPointer<QObject>> FListSubscriber;
};

class iControllerEventsNotify;
using iControllerEventsNotifyPtr = std::shared_ptr<iControllerEventsNotify>;

class iControllerEventsNotify
{
public:
    virtual ~iControllerEventsNotify() = default;
    // Calls the back handler of the master registered under AKey; raises when there is none.
    virtual void NotiFyEvent(const QString& AKey) = 0;
};

class TControllerEventsNotify final : public iControllerEventsNotify
{
public:
    static constexpr auto kClassName = "TControllerEventsNotify";
    static constexpr auto kUnitName = "Tervalis.Controller.Events.Notify";
    static inline const QString kNaoRegistrado = QStringLiteral(" Não registrado para receber o evento!");

    // The process's notifier, over the process's registry.
    static iControllerEventsNotifyPtr Instance();

    void NotiFyEvent(const QString& AKey) override;

private:
    TControllerEventsNotify() = default;
};

} // namespace tervalis::controllers
