#pragma once

#include "tools/developer/screens/DeveloperTool.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace corvane {

// The developer tool icons for QML: each tool's tile colours, logo outline or symbol, and the
// installed application whose icon replaces the tile.
class DeveloperToolArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The System Junk categories whose tiles stand for simulator runtimes and for simulators.
    Q_PROPERTY(int simulatorRuntimesCategory READ simulatorRuntimesCategory CONSTANT)
    Q_PROPERTY(int simulatorsCategory READ simulatorsCategory CONSTANT)

public:
    // The tools as QML names them, in the order of DeveloperTool.
    enum class Tool {
        Xcode,
        Simulator,
        Archives,
        Npm,
        Homebrew,
        SwiftPackages,
        Yarn,
        Pnpm,
        CocoaPods,
        Gradle,
        Maven,
        Pip,
        Dart,
        Cargo,
        Bun,
        Docker,
        Backups,
        Logs,
        Browser,
        AppCache,
        Trash,
        System,
        Generic,
    };
    Q_ENUM(Tool)

    using Locate = std::function<std::optional<QString>(const QString& bundleIdentifier)>;

    explicit DeveloperToolArt(Locate locate, QObject* parent = nullptr);

    static DeveloperToolArt* sharedInstance();
    static void setSharedInstance(DeveloperToolArt* art);
    static DeveloperToolArt* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    static Tool fromTool(DeveloperTool tool) { return static_cast<Tool>(tool); }

    int simulatorRuntimesCategory() const;
    int simulatorsCategory() const;

    Q_INVOKABLE QString title(corvane::DeveloperToolArt::Tool tool) const;
    Q_INVOKABLE QColor topColour(corvane::DeveloperToolArt::Tool tool) const;
    Q_INVOKABLE QColor bottomColour(corvane::DeveloperToolArt::Tool tool) const;
    Q_INVOKABLE QString symbol(corvane::DeveloperToolArt::Tool tool) const;
    // The logo's outline on the glyph grid; empty when the tool has none or it does not load.
    Q_INVOKABLE QString logoPath(corvane::DeveloperToolArt::Tool tool) const;
    // The installed application standing for the tool, looked up on every call; empty when none.
    Q_INVOKABLE QUrl installedApplication(corvane::DeveloperToolArt::Tool tool) const;

private:
    Locate locate_;
};

} // namespace corvane
