#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// The two ways of showing files in the desktop's file manager.
struct FileManagerRoutes {
    // Asks the file manager to show these file URIs selected; false when none answered.
    std::function<bool(const QStringList& uris)> showItems;
    // Opens a folder in the file manager.
    std::function<void(const QString& folder)> openFolder;

    // org.freedesktop.FileManager1.ShowItems on the session bus, and xdg-open.
    static FileManagerRoutes host();
};

// Shows the files selected in a file manager window; where no file manager takes the request,
// the first file's folder opens instead. Returns at once; nothing is reported back.
void revealInFileManager(const QStringList& paths, const FileManagerRoutes& routes = FileManagerRoutes::host());

} // namespace corvane
