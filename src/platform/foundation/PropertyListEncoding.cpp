/*
 * Rewrites an XML property list declared in one of two single-byte encodings as UTF-8 and hands
 * other bytes back unchanged. The entry point at the end has declaredEncoding locate the
 * encoding's value as offsets into the bytes, then matches that value against the known names.
 * Only when both steps succeed is the text decoded, the name replaced and the result encoded
 * again.
 */
#include "platform/foundation/PropertyListEncoding.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace corvane {

namespace {

enum class SingleByte { latin1, windows1252 };

// windows-1252 sets its own characters at 0x80 to 0x9F; the five it leaves undefined keep the
// control character Latin-1 has there.
constexpr std::array<char16_t, 32> windows1252High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<SingleByte> singleByteNamed(QByteArrayView name)
{
    // Lowered once here, so every name in the two lists below has to be written in lower case to
    // match.
    const QByteArray lower = name.toByteArray().toLower();
    for (const char* latin1 : {"iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987", "latin1", "latin-1", "l1",
                               "cp819", "ibm819", "iso-ir-100", "csisolatin1"}) {
        if (lower == latin1)
            return SingleByte::latin1;
    }
    for (const char* windows : {"windows-1252", "cp1252", "x-cp1252"}) {
        if (lower == windows)
            return SingleByte::windows1252;
    }
    return std::nullopt;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWithIgnoringCase(QByteArrayView text, qsizetype at, QByteArrayView prefix)
{
    // The length test comes first because sliced needs a range inside the view; too few bytes left
    // is simply no match.
    return text.size() - at >= prefix.size()
        && text.sliced(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Where the declaration starts and where the value of its encoding lies, quotes left out.
struct EncodingValue {
    qsizetype declaration = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};

std::optional<EncodingValue> declaredEncoding(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && isSpace(bytes[at]))
        ++at;
    // White space must follow the five characters, so a processing instruction such as
    // <?xml-stylesheet is not taken for the declaration.
    if (!startsWithIgnoringCase(bytes, at, "<?xml") || at + 5 >= bytes.size() || !isSpace(bytes[at + 5]))
        return std::nullopt;
    const qsizetype end = bytes.indexOf(QByteArrayView("?>"), at);
    if (end < 0)
        return std::nullopt;
    const QByteArrayView declaration = bytes.first(end);
    for (qsizetype name = at + 5; name < end; ++name) {
        // Requiring white space in front skips names that merely end in "encoding".
        if (!isSpace(declaration[name - 1]) || !startsWithIgnoringCase(declaration, name, "encoding"))
            continue;
        qsizetype next = name + 8;
        while (next < end && isSpace(declaration[next]))
            ++next;
        if (next >= end || declaration[next] != '=')
            return std::nullopt;
        ++next;
        while (next < end && isSpace(declaration[next]))
            ++next;
        if (next >= end || (declaration[next] != '"' && declaration[next] != '\''))
            return std::nullopt;
        // The closing quote must be the same character as the opening one, and the view ends
        // before "?>", so a match cannot come from the document's body.
        const qsizetype closing = declaration.indexOf(declaration[next], next + 1);
        if (closing < 0)
            return std::nullopt;
        // For <?xml version="1.0" encoding="latin1"?> this gives declaration 0, start 30 and
        // length 6.
        return EncodingValue{at, next + 1, closing - next - 1};
    }
    return std::nullopt;
}

} // namespace

QByteArray xmlPropertyListInUtf8(const QByteArray& bytes)
{
    const std::optional<EncodingValue> value = declaredEncoding(bytes);
    if (!value)
        return bytes;
    const std::optional<SingleByte> encoding =
        singleByteNamed(QByteArrayView(bytes).sliced(value->start, value->length));
    if (!encoding)
        return bytes;
    // One character a byte, so the declaration's value keeps its place in the text.
    QString text = QString::fromLatin1(bytes);
    if (*encoding == SingleByte::windows1252) {
        // Latin-1 decoding left each byte as its own code, so 0x80 picks entry 0 (U+20AC) and 0x99
        // entry 25 (U+2122).
        std::transform(text.begin(), text.end(), text.begin(), [](QChar c) {
            return c.unicode() >= 0x80 && c.unicode() <= 0x9F ? QChar(windows1252High[c.unicode() - 0x80]) : c;
        });
    }
    // Done before the leading white space is cut off, because start counts from the first byte of
    // the input.
    text.replace(value->start, value->length, QStringLiteral("UTF-8"));
    // XML has nothing before its declaration, and the readers after this one refuse it.
    return text.sliced(value->declaration).toUtf8();
}

} // namespace corvane
