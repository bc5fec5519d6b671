// libFuzzer target: the client's binary rows reader must refuse bad input only with ProtocolError
// (or the error the answer carries), however the bytes are cut, and whatever it accepts must survive
// being written and read again.
#include "protocol/Codec.h"
#include "protocol/RowEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tervalis::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says where the answer is cut in two pieces.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    QueryResult read;
    try {
        QueryResultSink sink;
        RowDecoder decoder(sink);
        decoder.feed(bytes.substr(0, cut));
        decoder.feed(bytes.substr(cut));
        sink.result.handle = decoder.finish();
        read = std::move(sink.result);
    } catch (const ProtocolError&) {
        return 0;
    } catch (const ErrorReplyError&) {
        return 0;
    }
    std::string again;
    BinaryResultWriter(read.columns).write(again, read);
    try {
        const QueryResult back = parseRows(again);
        if (back.columns != read.columns || back.rows != read.rows || back.handle != read.handle)
            std::abort();
    } catch (const ProtocolError&) {
        std::abort(); // the writer wrote something the reader cannot read back
    }
    return 0;
}
