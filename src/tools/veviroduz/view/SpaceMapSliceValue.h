#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

struct SpaceMapSlice;

// A slice as the Space Map drawings read it in QML: its share, its tone and, but on "Other",
// the item it stands for. It keeps the slice's fields rather than the slice, whose tone header
// the meta-object compiler cannot read.
struct SpaceMapSliceValue {
    Q_GADGET
    QML_VALUE_TYPE(spaceMapSlice)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(double bytes READ bytes CONSTANT)
    Q_PROPERTY(QColor top READ top CONSTANT)
    Q_PROPERTY(QColor bottom READ bottom CONSTANT)
    Q_PROPERTY(QColor back READ back CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    // False only on "Other", whose item reads as empty.
    Q_PROPERTY(bool hasItem READ hasItem CONSTANT)
    Q_PROPERTY(corvane::SpaceMapItemValue item READ item CONSTANT)

public:
    SpaceMapSliceValue() = default;
    explicit SpaceMapSliceValue(const SpaceMapSlice& slice);

    QString id() const { return id_; }
    QString title() const { return title_; }
    double bytes() const { return double(bytes_); }
    qint64 byteCount() const { return bytes_; }
    QColor top() const { return top_; }
    QColor bottom() const { return bottom_; }
    QColor back() const { return back_; }
    QColor text() const { return text_; }
    bool hasItem() const { return sourceItem_.has_value(); }
    SpaceMapItemValue item() const;
    const std::optional<VevirOduzItem>& sourceItem() const { return sourceItem_; }

    bool operator==(const SpaceMapSliceValue&) const = default;

private:
    QString id_;
    QString title_;
    qint64 bytes_ = 0;
    QColor top_;
    QColor bottom_;
    QColor back_;
    QColor text_;
    std::optional<VevirOduzItem> sourceItem_;
};

} // namespace corvane
