/*
 * Decides whether Qt Quick draws with its software renderer or keeps Qt's own choice.
 * applySceneGraphBackend makes the cheap checks first, environment and platform name, and only
 * then creates an OpenGL context to read the renderer string. chooseSceneGraphBackend turns that
 * string into the decision, and only a software result changes any setting.
 */
#include "app/SceneGraphBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace corvane {
namespace {

// The renderer OpenGL reports on a throw-away context; nullopt when none can be made.
std::optional<QString> probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, since the two must be compatible for
    // makeCurrent.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    // glGetString can return null; the name then stays nullopt, which the choice treats as no
    // OpenGL. The text is copied before the context is released.
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> name;
    if (renderer)
        name = QString::fromLatin1(renderer);
    context.doneCurrent();
    return name;
}

} // namespace

bool isSoftwareRasterizer(const QString& openGLRenderer)
{
    static const char* const kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                     "swr",      "lavapipe"};
    // Only the input is lowered, so entries in the list must be lower case. A substring is enough:
    // "llvmpipe (LLVM, 256 bits)" matches llvmpipe.
    const QString lower = openGLRenderer.toLower();
    for (const char* name : kSoftwareRenderers) {
        if (lower.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

SceneGraphBackend chooseSceneGraphBackend(const QString& quickBackendOverride, const QString& rhiBackendOverride,
                                          const std::optional<QString>& openGLRenderer)
{
    // Tested before the renderer, so an override wins even when OpenGL is absent.
    if (!quickBackendOverride.isEmpty() || !rhiBackendOverride.isEmpty())
        return SceneGraphBackend::platformDefault;
    if (!openGLRenderer || isSoftwareRasterizer(*openGLRenderer))
        return SceneGraphBackend::software;
    return SceneGraphBackend::platformDefault;
}

SceneGraphBackend applySceneGraphBackend()
{
    const QString quick = qEnvironmentVariable("QT_QUICK_BACKEND");
    const QString rhi = qEnvironmentVariable("QSG_RHI_BACKEND");
    // The same rule as in chooseSceneGraphBackend, applied early to avoid the cost of the probe.
    if (!quick.isEmpty() || !rhi.isEmpty())
        return SceneGraphBackend::platformDefault;
    // Platforms without windows on a screen (offscreen, minimal) keep Qt's own choice.
    const QString platform = QGuiApplication::platformName();
    // The prefix also admits variants such as wayland-egl.
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return SceneGraphBackend::platformDefault;
    const SceneGraphBackend backend = chooseSceneGraphBackend(quick, rhi, probeOpenGLRenderer());
    if (backend == SceneGraphBackend::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return backend;
}

} // namespace corvane
