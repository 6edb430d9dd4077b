#include "platform/apps/X11DesktopWindows.h"

#include "platform/apps/RunningApplicationDiscovery.h"
#include "platform/system/ProcessTable.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace corvane {

namespace {

struct X11Atoms {
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t clientListStacking = XCB_ATOM_NONE;
    xcb_atom_t processIdentifier = XCB_ATOM_NONE;
    xcb_atom_t windowType = XCB_ATOM_NONE;
    xcb_atom_t typeNormal = XCB_ATOM_NONE;
    xcb_atom_t typeDialog = XCB_ATOM_NONE;
    xcb_atom_t typeDesktop = XCB_ATOM_NONE;
    xcb_atom_t typeDock = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t stateHidden = XCB_ATOM_NONE;
};

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The 32-bit values of a property of that type; none when it is absent or of another form.
std::optional<QList<uint32_t>> x11Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                             xcb_atom_t type)
{
    // Enough for the longest window list a desktop keeps; the rest would be cut, not misread.
    constexpr uint32_t longestValues = 1 << 16;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, longestValues);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QList<uint32_t>> values;
    if (reply->type == type && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        values = QList<uint32_t>(data, data + count);
    }
    std::free(reply);
    return values;
}

std::optional<qint64> x11WindowProcess(xcb_connection_t* connection, const X11Atoms& atoms, xcb_window_t window)
{
    const std::optional<QList<uint32_t>> values =
        x11Property32(connection, window, atoms.processIdentifier, XCB_ATOM_CARDINAL);
    if (!values || values->isEmpty() || values->first() == 0)
        return std::nullopt;
    return static_cast<qint64>(values->first());
}

} // namespace

struct X11DesktopWindows::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    X11Atoms atoms;

    ~Connection()
    {
        if (connection)
            xcb_disconnect(connection);
    }
};

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::connect(const QByteArray& displayName)
{
    auto state = std::make_unique<Connection>();
    int screenNumber = 0;
    state->connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(state->connection))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(state->connection));
    for (int index = 0; screens.rem > 0 && index < screenNumber; ++index)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return nullptr;
    state->root = screens.data->root;
    xcb_connection_t* c = state->connection;
    X11Atoms& atoms = state->atoms;
    atoms.activeWindow = x11Atom(c, "_NET_ACTIVE_WINDOW");
    atoms.clientListStacking = x11Atom(c, "_NET_CLIENT_LIST_STACKING");
    atoms.processIdentifier = x11Atom(c, "_NET_WM_PID");
    atoms.windowType = x11Atom(c, "_NET_WM_WINDOW_TYPE");
    atoms.typeNormal = x11Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    atoms.typeDialog = x11Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    atoms.typeDesktop = x11Atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    atoms.typeDock = x11Atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    atoms.state = x11Atom(c, "_NET_WM_STATE");
    atoms.stateHidden = x11Atom(c, "_NET_WM_STATE_HIDDEN");
    return std::unique_ptr<X11DesktopWindows>(new X11DesktopWindows(std::move(state)));
}

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::connectToSession()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland"))
        return nullptr;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    return connect();
}

X11DesktopWindows::X11DesktopWindows(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection))
{
}

X11DesktopWindows::~X11DesktopWindows() = default;

std::optional<qint64> X11DesktopWindows::activeWindowProcess() const
{
    xcb_connection_t* c = connection_->connection;
    const std::optional<QList<uint32_t>> active =
        x11Property32(c, connection_->root, connection_->atoms.activeWindow, XCB_ATOM_WINDOW);
    if (!active || active->isEmpty() || active->first() == XCB_WINDOW_NONE)
        return std::nullopt;
    return x11WindowProcess(c, connection_->atoms, active->first());
}

std::optional<QList<DesktopWindow>> X11DesktopWindows::onScreenWindows() const
{
    xcb_connection_t* c = connection_->connection;
    const X11Atoms& atoms = connection_->atoms;
    const std::optional<QList<uint32_t>> stacking =
        x11Property32(c, connection_->root, atoms.clientListStacking, XCB_ATOM_WINDOW);
    if (!stacking)
        return std::nullopt;

    QList<DesktopWindow> windows;
    // The list runs bottom to top.
    for (auto it = stacking->crbegin(); it != stacking->crend(); ++it) {
        const xcb_window_t window = *it;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        if (!attributes)
            continue;
        const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        const QList<uint32_t> states = x11Property32(c, window, atoms.state, XCB_ATOM_ATOM).value_or(QList<uint32_t>());
        if (!viewable || states.contains(atoms.stateHidden))
            continue;
        const QList<uint32_t> types =
            x11Property32(c, window, atoms.windowType, XCB_ATOM_ATOM).value_or(QList<uint32_t>());
        if (types.contains(atoms.typeDesktop) || types.contains(atoms.typeDock))
            continue;
        // A window without a type is an ordinary one.
        const bool ordinary = types.isEmpty() || types.first() == atoms.typeNormal || types.first() == atoms.typeDialog;

        DesktopWindow described;
        described.ownerProcessIdentifier = x11WindowProcess(c, atoms, window);
        described.layer = ordinary ? 0 : 1;
        if (xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
            described.width = geometry->width;
            described.height = geometry->height;
            std::free(geometry);
        }
        windows.append(described);
    }
    return windows;
}

std::optional<QString> applicationBundleOfProcess(qint64 processIdentifier)
{
    const std::optional<ProcessRecord> record = readProcessRecord(processIdentifier);
    if (!record)
        return std::nullopt;
    const QString bundle = bundleOfProcess(record->executablePath, record->arguments).bundlePath;
    if (bundle.isEmpty())
        return std::nullopt;
    return bundle;
}

} // namespace corvane
