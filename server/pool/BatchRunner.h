#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "protocol/Messages.h"

namespace tervalis::server {

class NamedPooler;

// Runs a batch's steps in one database transaction: all or nothing. A batch is self-contained, so
// when the database undoes it (deadlock 1213: on a Galera cluster also a certification conflict at
// COMMIT; lock wait time-out) or its connection is lost before COMMIT was sent, it is run again
// from the start on a fresh connection, up to the pooler's batch_retries times with a growing
// pause. A connection lost during COMMIT is not retried: the batch may have been committed.
// `pause` waits between attempts (tests pass their own).
protocol::BatchResult runBatch(NamedPooler& pooler, const std::vector<protocol::BatchStep>& steps,
                               const std::function<void(std::chrono::milliseconds)>& pause = {});

} // namespace tervalis::server
