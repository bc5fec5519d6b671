#pragma once

#include <QString>

#include <memory>

namespace tervalis::model {

// Progress of a long operation, as the model reports it: a maximum, a position, a step text,
// shown and hidden. The model calls it from whatever thread runs the operation, usually a
// worker of the task runner.
//
// Implementations on screens must hand EVERY call over to the UI thread (the task runner's
// TControllerThread::Syncronize-style hand-over, or a queued invocation on the widget) and
// must never touch a widget from the calling thread. Calls arrive in order and the model
// does not wait on them for its result. An operation given no progress object reports nothing.
class iProgresso
{
public:
    using Ptr = std::shared_ptr<iProgresso>;
    virtual ~iProgresso() = default;

    virtual void Maximo(int AValue) = 0;
    virtual void Posicao(int AValue) = 0;
    // A short text naming the current step.
    virtual void Passo(const QString& AValue) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace tervalis::model
