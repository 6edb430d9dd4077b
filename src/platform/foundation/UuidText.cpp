/*
 * Converts UUIDs to and from their 36-character text. Reading checks the shape character by
 * character before Qt parses it, so looser spellings never reach the parser.
 */
#include "platform/foundation/UuidText.h"

namespace corvane {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QString uuidText(const QUuid& uuid)
{
    // Written in one go: a scan names tens of thousands of items this way.
    static constexpr char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = uuid.toRfc4122();
    QString text(36, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        // Sixteen bytes give 32 digits, and the hyphens before bytes 4, 6, 8 and 10 land at
        // positions 8, 13, 18 and 23, so all 36 uninitialized characters get written.
        if (index == 4 || index == 6 || index == 8 || index == 10)
            *out++ = QLatin1Char('-');
        const auto byte = static_cast<unsigned char>(bytes[index]);
        *out++ = QLatin1Char(digits[byte >> 4]);
        *out++ = QLatin1Char(digits[byte & 0x0f]);
    }
    return text;
}

std::optional<QUuid> uuidFromText(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != QLatin1Char('-') : !isHexDigit(c))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

} // namespace corvane
