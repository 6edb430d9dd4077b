#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace corvane {
class UserDefaults;
}

namespace corvane::bench {

// A tool's page (a QML view of the application) in a window of its own, over the view model the
// benchmark gives: each action's timing then covers what the page's bindings and lists do with
// the new state. The window is shown (offscreen) at the main window's size, the page where the
// main window has it, beside the sidebar's room, and each action ends with its frame drawn, as
// the lists build the rows the page's layout gives them room for only when it is laid out.
// Motion is reduced.
class PageWindow {
public:
    // `module` and `view` name the page ("Corvane.Tools.Duplicates", "DuplicateFinderView"); the
    // view gets `properties` (its view model, its defaults).
    PageWindow(UserDefaults& defaults, const QString& module, const QString& view, const QVariantMap& properties);
    ~PageWindow();

    bool isLoaded() const { return window_ != nullptr; }
    // The page's view item.
    QObject* view() const;

private:
    struct Looks;
    std::unique_ptr<Looks> looks_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

} // namespace corvane::bench
