// The key decoder on arbitrary input: it must not crash, hand out anything
// but a valid key code, or keep waiting once its timeouts have run out.
//
// The input is cut into reads: each read starts with one byte giving the
// milliseconds since the previous read (so the Esc and sequence timeouts are
// crossed both ways) and one byte giving its length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void takeAll(kt3::KeyDecoder& decoder) {
    while (decoder.hasKey()) check(kt3::isDecodedKey(decoder.takeKey()));
    check(decoder.takeKey() == kt3::kNoKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kt3::KeyDecoder decoder;
    std::uint64_t now = 1000;
    std::size_t i = 0;
    while (i + 2 <= size) {
        now += data[i];
        const std::size_t length = std::min<std::size_t>(data[i + 1], size - i - 2);
        i += 2;
        const int due = decoder.msUntilExpiry(now);
        check(due >= -1 && due <= kt3::KeyDecoder::kSequenceTimeoutMs);
        decoder.expire(now);
        decoder.feed({reinterpret_cast<const char*>(data + i), length}, now);
        i += length;
        takeAll(decoder);
    }
    decoder.expire(now + kt3::KeyDecoder::kSequenceTimeoutMs);
    takeAll(decoder);
    check(decoder.msUntilExpiry(now + kt3::KeyDecoder::kSequenceTimeoutMs) == -1);
    return 0;
}
