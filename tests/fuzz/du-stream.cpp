// The output of GNU du as the Space Map reads it, in chunks split where the input says.
#include "tools/veviroduz/VevirOduzDUStreamParser.h"

#include <QByteArray>
#include <QUrl>
#include <QUuid>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the separator, the second how long the chunks are.
    using Parser = corvane::VevirOduzDUStreamParser;
    const Parser::RecordSeparator separator =
        (data[0] & 1) != 0 ? Parser::RecordSeparator::nul : Parser::RecordSeparator::lineFeed;
    const size_t chunk = 1 + data[1];
    data += 2;
    size -= 2;
    QHash<QString, qint64> loose;
    loose.insert(QStringLiteral("a"), 4096);
    Parser parser(QUrl::fromLocalFile(QStringLiteral("/fuzz/root")), QUuid(), std::nullopt, loose, separator);
    for (size_t offset = 0; offset < size; offset += chunk) {
        const size_t length = std::min(chunk, size - offset);
        parser.consume(QByteArrayView(reinterpret_cast<const char*>(data + offset), static_cast<qsizetype>(length)));
    }
    (void)parser.finish();
    return 0;
}
