#include "platform/apps/DefaultSchemeHandler.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

// GLib names a structure member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace corvane {

namespace {

// Runs in the started child before exec: async-signal-safe calls only.
void schemeHandlerChildSetup(gpointer)
{
    ::setsid();
}

struct SchemeHandlerObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct SchemeHandlerErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};

} // namespace

bool openWithDefaultSchemeHandler(const QUrl& link)
{
    const QByteArray scheme = link.scheme().toUtf8();
    if (scheme.isEmpty())
        return false;
    const std::unique_ptr<GAppInfo, SchemeHandlerObjectRelease> handler(
        g_app_info_get_default_for_uri_scheme(scheme.constData()));
    if (!handler)
        return false;

    const QByteArray uri = link.toEncoded();
    GList uris{};
    uris.data = const_cast<char*>(uri.constData());
    GError* rawError = nullptr;
    bool started = false;
    if (G_IS_DESKTOP_APP_INFO(handler.get())) {
        const UniqueDescriptor nullDevice(::open("/dev/null", O_RDWR | O_CLOEXEC));
        if (nullDevice.get() < 0)
            return false;
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an intermediate child,
        // so nothing is left for us to reap.
        started = g_desktop_app_info_launch_uris_as_manager_with_fds(
                      G_DESKTOP_APP_INFO(handler.get()), &uris, nullptr, G_SPAWN_SEARCH_PATH, schemeHandlerChildSetup,
                      nullptr, nullptr, nullptr, nullDevice.get(), nullDevice.get(), nullDevice.get(), &rawError)
            != FALSE;
    } else {
        started = g_app_info_launch_uris(handler.get(), &uris, nullptr, &rawError) != FALSE;
    }
    const std::unique_ptr<GError, SchemeHandlerErrorRelease> error(rawError);
    return started;
}

} // namespace corvane
