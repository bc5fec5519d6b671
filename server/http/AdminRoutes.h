#pragma once

#include <map>
#include <string>

namespace tervalis::server {

class NamedPooler;

// The pooler's administrative endpoints, behind the same authentication as the data endpoints:
//   GET/POST /v1/status        every pooler's backup state ("ok": false while a backup failure stands)
//   POST     /v1/admin/backup  {"pooler": "tervalis"}: a backup of that managed database, now
inline constexpr const char* kStatusPath = "/v1/status";
inline constexpr const char* kAdminBackupPath = "/v1/admin/backup";

// The answer of /v1/status.
std::string statusJson(const std::map<std::string, NamedPooler*>& poolers);
// Runs a backup of the named pooler's database (the only one when `pooler` is empty) and answers
// what it wrote. Throws PoolerError (Throttled past the hourly limit of on-demand backups), or
// BackupBusy while another backup runs.
std::string runBackupJson(const std::map<std::string, NamedPooler*>& poolers, const std::string& pooler);

} // namespace tervalis::server
