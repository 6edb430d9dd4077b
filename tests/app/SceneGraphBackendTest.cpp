/*
 * Runs chooseSceneGraphBackend over a table of two backend requests and the OpenGL renderer's
 * name. Software is expected only when neither request is made and the renderer is a software
 * rasteriser or absent.
 */
#include "app/SceneGraphBackend.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(SceneGraphBackendTest, SoftwareOnlyWhereOpenGLIsRasterisedAndNothingIsAskedFor)
{
    const QString none;
    struct Case {
        QString quickBackend;
        QString rhiBackend;
        std::optional<QString> renderer;
        SceneGraphBackend expected;
    };
    // The radeonsi row names LLVM too, yet is real hardware, so a match on "LLVM" alone would be
    // wrong. A request for "software" also gives platformDefault: the function does not repeat a
    // choice already made.
    const Case cases[] = {
        {none, none, QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), SceneGraphBackend::software},
        {none, none, QStringLiteral("softpipe"), SceneGraphBackend::software},
        {none, none, QStringLiteral("Software Rasterizer"), SceneGraphBackend::software},
        {none, none, std::nullopt, SceneGraphBackend::software}, // no OpenGL at all
        {none, none, QStringLiteral("AMD Radeon Graphics (radeonsi, renoir, LLVM 15.0.6, DRM 3.49)"),
         SceneGraphBackend::platformDefault},
        {none, none, QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), SceneGraphBackend::platformDefault},
        // An explicit choice wins, whatever OpenGL is.
        {QStringLiteral("rhi"), none, QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"),
         SceneGraphBackend::platformDefault},
        {QStringLiteral("software"), none, QStringLiteral("NVIDIA GeForce RTX 3060"),
         SceneGraphBackend::platformDefault},
        {none, QStringLiteral("opengl"), std::nullopt, SceneGraphBackend::platformDefault},
    };
    // The inputs are printed with a failure, since the loop's line number does not tell which row
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(chooseSceneGraphBackend(c.quickBackend, c.rhiBackend, c.renderer), c.expected)
            << c.quickBackend.toStdString() << '|' << c.rhiBackend.toStdString() << '|'
            << c.renderer.value_or(QStringLiteral("<none>")).toStdString();
}

} // namespace
