#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace corvane {

// Whether some part of an item lies inside the clips of the items around it, looked at as
// each frame its window draws with the software scene graph. That one paints a shape that a clip
// hides whole as if nothing clipped it, over whatever lies outside the list that scrolled it
// away; a shape that hides itself then is never drawn there. Under any other scene graph, which
// clips shapes, it always says shown.
class LFClipVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit LFClipVisibility(QObject* parent = nullptr);

    QQuickItem* item() const;
    void setItem(QQuickItem* item);
    bool isShown() const { return shown_; }

    // Whether some of item's area is inside every clip of the items it lies in.
    static bool liesInsideItsClips(const QQuickItem& item);

Q_SIGNALS:
    void itemChanged();
    void shownChanged();

private:
    void watchWindow();
    void check();
    void setShown(bool shown);

    QPointer<QQuickItem> item_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowConnection_;
    QMetaObject::Connection frameConnection_;
    bool shown_ = true;
};

} // namespace corvane
