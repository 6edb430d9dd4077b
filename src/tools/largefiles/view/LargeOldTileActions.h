#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace corvane {

// What a Large & Old Files tile asks of the desktop: open a file with its usual application,
// show it in the file manager, and whether Shift is held with the click being handled.
class LargeOldTileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Open = std::function<void(const QUrl& url)>;
    using Reveal = std::function<void(const QStringList& paths)>;

    // Empty functions go to the desktop's opener (QDesktopServices) and revealInFileManager.
    LargeOldTileActions(Open open, Reveal reveal, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use.
    static LargeOldTileActions* sharedInstance();
    static void setSharedInstance(LargeOldTileActions* actions);
    static LargeOldTileActions* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Nothing is reported back, whether or not it worked.
    Q_INVOKABLE void open(const QUrl& url) const;
    Q_INVOKABLE void reveal(const QUrl& url) const;
    Q_INVOKABLE bool shiftIsHeld() const;

private:
    Open open_;
    Reveal reveal_;
};

} // namespace corvane
