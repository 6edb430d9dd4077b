#pragma once

#include <QString>

#include <optional>

namespace corvane {

// Which scene graph draws the windows. Where OpenGL is only a software rasteriser (no GPU, as
// in a virtual machine or under Xvfb), Qt Quick's software renderer costs far less: it repaints
// only what changed, where the rasterised OpenGL path redraws the whole window every frame.
enum class SceneGraphBackend { platformDefault, software };

// The choice for what the environment asks for and what OpenGL reports: an explicit
// QT_QUICK_BACKEND or QSG_RHI_BACKEND is left to Qt; a renderer that is a software rasteriser,
// or no OpenGL at all (nullopt), picks the software scene graph.
SceneGraphBackend chooseSceneGraphBackend(const QString& quickBackendOverride, const QString& rhiBackendOverride,
                                          const std::optional<QString>& openGLRenderer);

// True for the renderer strings of Mesa's and others' software rasterisers.
bool isSoftwareRasterizer(const QString& openGLRenderer);

// Applies the choice for this process before its first window is made: reads the environment
// and, unless it decides, asks OpenGL for its renderer. GUI thread, after QGuiApplication.
SceneGraphBackend applySceneGraphBackend();

} // namespace corvane
