#pragma once

#include <QQuickImageProvider>

namespace corvane {

class HoppingAppsIconCache;

// Serves the uninstaller's application icons to QML by bundle path: the id is the
// percent-encoded path, and a miss renders the icon and stores it.
class HoppingAppsIconProvider final : public QQuickImageProvider {
public:
    explicit HoppingAppsIconProvider(HoppingAppsIconCache& cache);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    HoppingAppsIconCache& cache_;
};

} // namespace corvane
