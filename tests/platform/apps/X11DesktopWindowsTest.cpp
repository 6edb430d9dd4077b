/*
 * Checks what X11DesktopWindows reads from an X server, using a private Xvfb display for each test
 * of the fixture. The test has its own connection, on which it creates windows and sets the
 * properties a window manager would publish, and the object under test reads them over another
 * connection. Changes therefore have to be followed by sync() before they are checked. Two further
 * tests cover the absence of a display and the search for the bundle of a running process.
 */
#include "platform/apps/X11DesktopWindows.h"

#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"
#include "support/TestConstants.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace corvane {
namespace {

// A virtual X server of the test's own, with one 1280×800 screen and no window manager: the
// test publishes the window manager's properties itself.
class VirtualDisplay {
public:
    // name_ stays empty if Xvfb is not installed, the pipe cannot be made or the server ends
    // without reporting a number; the fixture then skips its tests.
    VirtualDisplay()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        process_.setProgram(server);
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, so parallel runs do not compete for a fixed number.
        process_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        process_.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
        process_.start();
        ::close(fds[1]);
        // This side's copy of the write end is already closed, so a server that dies early ends
        // the loop with end of file instead of blocking it. A report of "99" and a newline gives
        // the name ":99".
        QByteArray number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        ::close(fds[0]);
        if (!number.isEmpty())
            name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        process_.terminate();
        process_.waitForFinished(test::waitMs);
    }

    // Empty when no server could be started.
    QByteArray name() const { return name_; }

private:
    QProcess process_;
    QByteArray name_;
};

class X11DesktopWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (display.name().isEmpty())
            GTEST_SKIP() << "no Xvfb to run a display";
        connection = xcb_connect(display.name().constData(), nullptr);
        // xcb_connect returns an object even when it fails, so the error has to be asked for
        // separately.
        ASSERT_FALSE(xcb_connection_has_error(connection));
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has skipped, when there is no connection yet.
        if (connection)
            xcb_disconnect(connection);
    }

    xcb_atom_t atom(const char* name)
    {
        // The 0 asks the server to create the atom if it does not exist yet. The reply is
        // allocated by xcb and must be freed by the caller.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }
    void setProperty(xcb_window_t window, const char* name, xcb_atom_t type, const QList<uint32_t>& values)
    {
        // The length counts 32-bit values, not bytes. Replace mode lets a test set the same
        // property again, as is done with the active window.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, uint32_t(values.size()),
                            values.constData());
    }
    xcb_window_t addWindow(uint16_t width, uint16_t height, std::optional<uint32_t> process, bool mapped = true)
    {
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        // Without a process the property is left out altogether, which makes a window with no
        // known owner.
        if (process)
            setProperty(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, {*process});
        if (mapped)
            xcb_map_window(connection, window);
        return window;
    }
    // Requests are buffered and sent without waiting. Asking for any reply forces a round trip,
    // after which the server has handled everything sent before it, so the other connection sees
    // the changes.
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    VirtualDisplay display;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
};

TEST_F(X11DesktopWindowsTest, ListsTheVisibleWindowsFrontToBackWithTheirOwners)
{
    const std::unique_ptr<X11DesktopWindows> windows = X11DesktopWindows::connect(display.name());
    ASSERT_TRUE(windows);
    EXPECT_FALSE(windows->onScreenWindows()) << "no window manager list yet";
    EXPECT_FALSE(windows->activeWindowProcess());

    const xcb_window_t fullScreen = addWindow(1280, 800, 111);
    const xcb_window_t editor = addWindow(640, 480, 222);
    const xcb_window_t panel = addWindow(1280, 30, 333);
    setProperty(panel, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom("_NET_WM_WINDOW_TYPE_DOCK")});
    const xcb_window_t minimised = addWindow(800, 600, 444);
    setProperty(minimised, "_NET_WM_STATE", XCB_ATOM_ATOM, {atom("_NET_WM_STATE_HIDDEN")});
    const xcb_window_t unmapped = addWindow(800, 600, 555, false);
    const xcb_window_t palette = addWindow(200, 300, 666);
    setProperty(palette, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom("_NET_WM_WINDOW_TYPE_UTILITY")});
    const xcb_window_t anonymous = addWindow(100, 100, std::nullopt);
    // This property lists windows from bottom to top, the reverse of the order expected below.
    setProperty(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW,
                {fullScreen, editor, panel, minimised, unmapped, palette, anonymous});
    setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {editor});
    sync();

    // Of seven windows four remain: the dock panel, the hidden window and the unmapped one are
    // left out. The utility window 666 has 1 as its second value and the others 0, and the window
    // without an owner is kept with no process.
    const QList<DesktopWindow> expected{
        {std::nullopt, 0, 100.0, 100.0},
        {666, 1, 200.0, 300.0},
        {222, 0, 640.0, 480.0},
        {111, 0, 1280.0, 800.0},
    };
    EXPECT_EQ(windows->onScreenWindows(), expected);
    EXPECT_EQ(windows->activeWindowProcess(), 222);

    setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {anonymous});
    sync();
    EXPECT_FALSE(windows->activeWindowProcess()) << "an active window that names no process";
}

TEST(X11DesktopWindows, NoDisplayNoWindows)
{
    EXPECT_FALSE(X11DesktopWindows::connect(QByteArrayLiteral(":65000")));
    test::ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", QByteArrayLiteral("wayland-0"));
    EXPECT_FALSE(X11DesktopWindows::connectToSession()) << "a Wayland session has no frontmost application here";
}

TEST(ApplicationBundleOfProcess, FindsTheBundleOfARunningApp)
{
    test::HomeFixture home;
    test::FakeToolSignal signal(home.path(QStringLiteral("ready.pipe")));
    test::AppBundleDescription app;
    app.name = QStringLiteral("Notes");
    app.bundleIdentifier = QStringLiteral("com.example.notes");
    app.script = test::fixtureAppScript(signal.path(), test::OnTerminate::quit);
    // Made canonical because it is compared as text with the path found from the running process.
    const QString bundle = QFileInfo(home.addApplication(app)).canonicalFilePath();
    test::FixtureAppProcess notes(bundle + QStringLiteral("/Contents/MacOS/Notes"), {}, signal);

    EXPECT_EQ(applicationBundleOfProcess(notes.processIdentifier()), bundle);
    EXPECT_FALSE(applicationBundleOfProcess(::getpid())) << "the test runs in no bundle";
}

} // namespace
} // namespace corvane
