// The App Store's lookup answer, as it comes from the network.
#include "platform/foundation/AppError.h"
#include "tools/updates/AppStoreLookupResponse.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        (void)corvane::AppStoreLookupResponse::decode(bytes);
    } catch (const corvane::AppError&) {
        // An answer of another shape.
    }
    return 0;
}
