#pragma once

#include <string>
#include <string_view>

typedef struct z_stream_s z_stream;

namespace tervalis::protocol {

// Incremental gzip: the pooler's answers httplib does not compress itself (it compresses only a
// plain "application/json" content type; Latin-1 answers carry a charset) and the client's big
// request bodies.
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
