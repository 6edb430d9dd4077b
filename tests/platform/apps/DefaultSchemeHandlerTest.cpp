#include "platform/apps/DefaultSchemeHandler.h"

#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Points the desktop's application and default-handler lookup at a fixture for the whole
// process: GLib reads these folders once, so no other test here may ask GIO first.
class DesktopFolders {
public:
    explicit DesktopFolders(const test::TemporaryDirectory& root)
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            qputenv(name, root.makeDirectory(QString::fromLatin1(name)).toUtf8());
        }
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
};

TEST(DefaultSchemeHandler, HandsTheLinkToTheSchemesDefaultApplicationOnly)
{
    const test::TemporaryDirectory root;
    const DesktopFolders folders(root);
    test::FakeToolSignal signal(root.filePath(QStringLiteral("mail-signal")));
    const QString tool = test::makeFakeTool(root, QStringLiteral("bin/fake-mail"),
                                            "printf '%s\\n' \"$1\" > '" + signal.path().toUtf8() + "'\n");
    root.writeFile(QStringLiteral("XDG_DATA_HOME/applications/corvane-test-mail.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Test Mail\nExec=" + tool.toUtf8()
                       + " %u\nMimeType=x-scheme-handler/mailto;\n");
    root.writeFile(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list"),
                   "[Default Applications]\nx-scheme-handler/mailto=corvane-test-mail.desktop\n");

    // The whole link reaches the program as one argument, query delimiters and all.
    const QUrl link(QStringLiteral("mailto:help@corvane.invalid?subject=a%26b%20%231%2B2&body=x%0Ay;$(true)"));
    ASSERT_TRUE(openWithDefaultSchemeHandler(link));
    EXPECT_EQ(signal.waitForLine(), std::optional<QByteArray>(link.toEncoded()));

    EXPECT_FALSE(openWithDefaultSchemeHandler(QUrl(QStringLiteral("x-corvane-nothing:here"))));
    EXPECT_FALSE(openWithDefaultSchemeHandler(QUrl(QStringLiteral("no-scheme"))));
}

} // namespace
} // namespace corvane
