/*
 * Compresses a stream into gzip piece by piece over one zlib deflate stream the object owns; add
 * returns whatever compressed bytes are ready, and add with finish set flushes the rest and writes
 * the trailer.
 */
#include "protocol/GzipStream.h"

#include <zlib.h>

#include <stdexcept>

namespace tervalis::protocol {

GzipStream::GzipStream() : FStream(new z_stream{})
{
    // Adding 16 to the window bits makes zlib wrap the output as gzip rather than zlib.
    if (deflateInit2(FStream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        delete FStream;
        throw std::runtime_error("gzip indisponível");
    }
}

GzipStream::~GzipStream()
{
    deflateEnd(FStream);
    delete FStream;
}

std::string GzipStream::add(std::string_view data, bool finish)
{
    std::string out;
    FStream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    FStream->avail_in = static_cast<uInt>(data.size());
    char buf[16384];
    int rc;
    do {
        FStream->next_out = reinterpret_cast<Bytef*>(buf);
        FStream->avail_out = sizeof buf;
        rc = deflate(FStream, finish ? Z_FINISH : Z_NO_FLUSH);
        out.append(buf, sizeof buf - FStream->avail_out);
    } while (FStream->avail_out == 0 || (finish && rc != Z_STREAM_END));
    return out;
}

} // namespace tervalis::protocol
