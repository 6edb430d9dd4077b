/*
 * Checks that raw file name bytes survive being turned into a QString and back. Valid UTF-8
 * becomes its characters, apart from the few that the table shows escaped, and a byte that does
 * not fit becomes one code unit of its own. Each name also travels through a file URL and through
 * JSON.
 */
#include "platform/foundation/PathText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace corvane {
namespace {

QString escaped(std::initializer_list<unsigned char> bytes)
{
    QString text;
    // Byte 0xE9 becomes U+F7E9, so the escapes fill U+F700 to U+F7FF.
    for (const unsigned char byte : bytes)
        text.append(QChar(char16_t(0xF700 + byte)));
    return text;
}

TEST(PathText, EveryNameComesBackAsItsOwnBytesAndNoTwoShareAText)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain", "notes.txt", QStringLiteral("notes.txt")},
        {"UTF-8", "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg", QStringLiteral("caf\u00e9 \U0001F4F7.jpg")},
        {"Latin-1", "caf\xe9.txt", QStringLiteral("caf") + escaped({0xE9}) + QStringLiteral(".txt")},
        {"a stray byte", "\xff.bin", escaped({0xFF}) + QStringLiteral(".bin")},
        // What a lossy reading of the two names above would make of both.
        {"U+FFFD itself", "\xef\xbf\xbd.bin", escaped({0xEF, 0xBF, 0xBD}) + QStringLiteral(".bin")},
        {"a character of the escapes themselves", "\xef\x9e\x80", escaped({0xEF, 0x9E, 0x80})},
        {"a sequence cut short", "a\xe2\x82", QStringLiteral("a") + escaped({0xE2, 0x82})},
        {"an overlong slash", "\xc0\xaf", escaped({0xC0, 0xAF})},
        {"an encoded surrogate", "\xed\xa0\x80x", escaped({0xED, 0xA0, 0x80}) + QStringLiteral("x")},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", escaped({0xF4, 0x90, 0x80, 0x80})},
        {"a valid sequence after a bad byte", "\x80\xc3\xa9", escaped({0x80}) + QStringLiteral("\u00e9")},
        {"empty", "", QString()},
    };
    QSet<QString> texts;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const QString text = pathText(example.bytes);
        EXPECT_EQ(text, example.text);
        EXPECT_EQ(pathBytes(text), example.bytes);
        EXPECT_TRUE(isExactPathText(text));
        // This is why characters from the escape range are escaped as well: the bytes EF 9E 80 are
        // valid UTF-8 for U+F780, which is already the text for the single byte 0x80.
        EXPECT_FALSE(texts.contains(text));
        texts.insert(text);
        // Through a URL and through JSON, as paths travel to the removal.
        EXPECT_EQ(pathBytes(QUrl::fromLocalFile(QStringLiteral("/home/") + text).toLocalFile()),
                  "/home/" + example.bytes);
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("path"), text}}).toJson();
        EXPECT_EQ(pathBytes(QJsonDocument::fromJson(json).object().value(QStringLiteral("path")).toString()),
                  example.bytes);
    }
}

TEST(PathText, ALossyReadingIsToldApart)
{
    // QString::fromUtf8 puts U+FFFD in place of a bad byte. Since pathText escapes that character
    // even when a name really holds it, finding it marks a lossy reading.
    EXPECT_FALSE(isExactPathText(QString::fromUtf8("\xff.bin")));
    EXPECT_FALSE(isExactPathText(QString::fromUtf8("caf\xe9.txt")));
    EXPECT_TRUE(isExactPathText(pathText("caf\xe9.txt")));
}

} // namespace
} // namespace corvane
