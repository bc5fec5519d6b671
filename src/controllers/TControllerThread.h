/*
 * Declares the thread controller behind the iControllerThread interface. Setters such as Mesage,
 * Dono and OnFinalyProc return the controller as iControllerThreadPtr, so calls can be chained
 * before Thread starts the work. Instances come only from New, and the class derives from
 * enable_shared_from_this.
 */
#pragma once

#include "controllers/iControllerThread.h"

#include <QPointer>
#include <QStringList>

namespace tervalis::core {
class ExceptionTervalis;
}

namespace tervalis::controllers {

struct TControllerThreadTask;

class TControllerThread final : public iControllerThread,
                                public std::enable_shared_from_this<TControllerThread>
{
public:
    static iControllerThreadPtr New();
    ~TControllerThread() override;

    bool GetErroThread() override;
    QThread* GetThread() override;
    iControllerThreadPtr Mesage(const QString& aValue) override;
    iControllerThreadPtr Dono(QObject* aOwner) override;
    iControllerThreadPtr OnFinalyProc(std::function<void()> aOnFinalyProc) override;
    void Syncronize(const std::function<void()>& aProc) override;
    void Thread(std::function<void()> aThreadProc) override;
    void WaitFor() override;

    // The lines of a failed task's log record after its time stamp.
    static QStringList ThreadErrorLines(const core::ExceptionTervalis& E);

private:
    // Private, so New is the only way to make one and every instance is owned by a shared_ptr,
    // which shared_from_this needs.
    TControllerThread() = default;

    std::shared_ptr<TControllerThreadTask> FThread;
    QString FMesage;
    std::function<void()> FOnFinalyProc;
    QPointer<QObject> FDono;
    bool FTemDono = false;
    bool FGetErroThread = false;
};

} // namespace tervalis::controllers
