#pragma once

#include <map>
#include <string>

namespace httplib {
class Server;
}

namespace tervalis::server {

class Authenticator;
class NamedPooler;

// The pooler's administrative endpoints, behind the same authentication as the data endpoints:
//   GET/POST /v1/status        every pooler's backup state ("ok": false while a backup failure stands)
//   POST     /v1/admin/backup  {"pooler": "tervalis"}: a backup of that managed database, now
void addAdminRoutes(httplib::Server& server, Authenticator& auth,
                    const std::map<std::string, NamedPooler*>& poolers);

inline constexpr const char* kStatusPath = "/v1/status";
inline constexpr const char* kAdminBackupPath = "/v1/admin/backup";

} // namespace tervalis::server
