// libFuzzer target: the pooler's request decoders must refuse bad input only with ProtocolError,
// and whatever they accept must survive being written and read again.
#include "protocol/Codec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tervalis::protocol;

namespace {

template <typename Parse> void roundTrip(std::string_view json, Parse parse)
{
    try {
        const auto request = parse(json);
        const std::string again = toJson(request);
        try {
            parse(again);
        } catch (const ProtocolError&) {
            std::abort(); // the codec wrote something it cannot read back
        }
    } catch (const ProtocolError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the request kind, the rest is the body.
    const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        roundTrip(json, parseStatementRequest);
        break;
    case 1:
        roundTrip(json, parseApplyRequest);
        break;
    case 2:
        roundTrip(json, parseBatchRequest);
        break;
    case 3:
        roundTrip(json, parseTransactionRequest);
        break;
    default:
        roundTrip(json, parseTokenRequest);
        break;
    }
    return 0;
}
