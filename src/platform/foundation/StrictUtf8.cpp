#include "platform/foundation/StrictUtf8.h"

#include <QStringDecoder>

namespace corvane {

std::optional<QString> strictUtf8Text(const QByteArray& bytes)
{
    // Stateless: a sequence cut at the end is an error, not a start kept for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace corvane
