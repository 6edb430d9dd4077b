#pragma once

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

// What the discovery picture shows of a list that grows faster than it should redraw: the
// count jumps to the latest value at each count tick, and the folder's icons change to the
// latest bundles at an icon tick, only once their icons are loaded. The ticks come from the
// view's timers.
class ApplicationDiscoveryLoops : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int foundCount READ latestCount WRITE setFoundCount NOTIFY latestCountChanged)
    Q_PROPERTY(QList<QUrl> iconURLs READ latestURLs WRITE setIconURLs NOTIFY latestURLsChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownCountChanged)
    Q_PROPERTY(QList<QUrl> shownURLs READ shownURLs NOTIFY shownURLsChanged)
    Q_PROPERTY(bool loadingIcons READ loadingIcons NOTIFY loadingIconsChanged)

public:
    // Loads the icons of the bundles, then calls done on this thread.
    using Preload = std::function<void(const QList<QUrl>& bundles, std::function<void()> done)>;

    // Without a preload the icons are loaded into the process's icon cache.
    explicit ApplicationDiscoveryLoops(QObject* parent = nullptr);
    ApplicationDiscoveryLoops(Preload preload, QObject* parent = nullptr);

    int latestCount() const { return latestCount_; }
    const QList<QUrl>& latestURLs() const { return latestURLs_; }
    int shownCount() const { return shownCount_; }
    const QList<QUrl>& shownURLs() const { return shownURLs_; }
    bool loadingIcons() const { return loadingIcons_; }

    // The values given until the view is complete are shown at once; later ones wait for a
    // tick.
    void setFoundCount(int count);
    void setIconURLs(const QList<QUrl>& bundles);

    Q_INVOKABLE void countTick();
    // Does nothing while icons load or when the latest bundles are shown already.
    Q_INVOKABLE void iconTick();

    void classBegin() override { creating_ = true; }
    void componentComplete() override { creating_ = false; }

Q_SIGNALS:
    void latestCountChanged();
    void latestURLsChanged();
    void shownCountChanged();
    void shownURLsChanged();
    void loadingIconsChanged();

private:
    void preload(const QList<QUrl>& bundles, std::function<void()> done);

    Preload preload_;
    int latestCount_ = 0;
    int shownCount_ = 0;
    bool countGiven_ = false;
    QList<QUrl> latestURLs_;
    QList<QUrl> shownURLs_;
    bool urlsGiven_ = false;
    bool loadingIcons_ = false;
    bool creating_ = false;
};

} // namespace corvane
