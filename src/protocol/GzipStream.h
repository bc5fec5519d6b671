#pragma once

#include <string>
#include <string_view>

typedef struct z_stream_s z_stream;

namespace tervalis::protocol {

// Incremental gzip, for the pooler's streamed answers (its HTTP layer compresses nothing itself) and
// the client's big request bodies.
class GzipStream final
{
public:
    GzipStream();
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    std::string add(std::string_view data, bool finish);

private:
    z_stream* FStream;
};

} // namespace tervalis::protocol
