#pragma once

#include "tools/veviroduz/VevirOduzItem.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// An item as the Space Map views read it in QML. kind is "directory", "file", "symbolicLink"
// or "other"; handoff is a route's stored value, empty for none. An empty value reads as an
// item of kind other, 0 bytes and no hand-off.
struct SpaceMapItemValue {
    Q_GADGET
    QML_VALUE_TYPE(spaceMapItem)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString relativePath READ relativePath CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(double allocatedSize READ allocatedSize CONSTANT)
    Q_PROPERTY(QString safetyDetail READ safetyDetail CONSTANT)
    Q_PROPERTY(QString handoff READ handoff CONSTANT)

public:
    SpaceMapItemValue() = default;
    explicit SpaceMapItemValue(VevirOduzItem item);

    const VevirOduzItem& item() const { return item_; }

    QString id() const { return item_.id; }
    QString displayName() const; // as shown: a byte that is not UTF-8 reads as U+FFFD
    QString relativePath() const { return item_.relativePath; }
    QUrl url() const { return item_.url; }
    QString kind() const;
    double allocatedSize() const { return double(item_.allocatedSize); }
    QString safetyDetail() const { return item_.safetyDetail; }
    QString handoff() const;

    bool operator==(const SpaceMapItemValue&) const = default;

private:
    VevirOduzItem item_;
};

} // namespace corvane
