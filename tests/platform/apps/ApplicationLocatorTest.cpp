/*
 * Lays out small bundles under several root folders and asks one ApplicationLocator for their
 * paths by identifier. The rows pin down the order of the roots, how deep the search goes and that
 * letter case is ignored.
 */
#include "platform/apps/ApplicationLocator.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

void makeBundle(const test::TemporaryDirectory& dir, const QString& relative, const QString& identifier)
{
    dir.writeFile(relative + "/Contents/Info.plist",
                  QStringLiteral("<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                                 "<string>%1</string></dict></plist>")
                      .arg(identifier)
                      .toUtf8());
}

} // namespace

TEST(ApplicationLocator, FindsBundlesByIdentifier)
{
    test::TemporaryDirectory dir;
    // Both roots hold this identifier. The System copy is written first, so the win of Apps below
    // follows from the order of the roots and not from the order of creation.
    makeBundle(dir, "System/Mail.app", "com.example.mail");
    makeBundle(dir, "Apps/Mail.app", "com.example.mail");
    makeBundle(dir, "Apps/Utilities/Terminal.app", "com.example.Terminal");
    makeBundle(dir, "Apps/Vendor/Deep/Hidden.app", "com.example.hidden");
    makeBundle(dir, "Apps/Outer.app/Contents/Inner.app", "com.example.inner");
    // An unreadable bundle and, in the next line, a root that does not exist both lie in the
    // search's way; neither may end it early.
    dir.writeFile("Apps/Broken.app/Contents/Info.plist", "garbage");
    const ApplicationLocator locator({dir.filePath("Apps"), dir.filePath("System"), dir.filePath("Missing")});

    struct Case {
        const char* identifier;
        const char* expected; // empty: not found
    };
    const Case cases[] = {
        {"com.example.mail", "Apps/Mail.app"}, // first root wins
        {"COM.EXAMPLE.TERMINAL", "Apps/Utilities/Terminal.app"}, // one level down, any case
        {"com.example.hidden", ""}, // two levels down is not searched
        {"com.example.inner", ""}, // bundles are not searched inside
        {"com.example.absent", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const auto found = locator.bundlePath(QString::fromLatin1(c.identifier));
        // A miss has to be an empty optional, not an empty path. In the other branch value_or
        // turns a miss into a readable mismatch.
        if (*c.expected == '\0')
            EXPECT_FALSE(found.has_value()) << c.identifier;
        else
            EXPECT_EQ(found.value_or(QString()), dir.filePath(QString::fromLatin1(c.expected))) << c.identifier;
    }
}
