#pragma once

#include "tools/junk/JunkCleanupViewModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The two ends of a category tile's gradient, before the desk tints them.
struct JunkTileGradient {
    QRgb top = 0;
    QRgb bottom = 0;

    bool operator==(const JunkTileGradient&) const = default;
};

// The tile of each junk category: one of six gradients and the category's symbol. Categories
// that share a gradient share the very same entry of the table.
JunkTileGradient junkTileGradient(JunkCleanupCategory category);

// The same for QML: JunkCategoryArt.top(category) and so on.
class JunkCategoryArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit JunkCategoryArt(QObject* parent = nullptr);

    Q_INVOKABLE QColor top(corvane::JunkCleanupViewModel::Category category) const;
    Q_INVOKABLE QColor bottom(corvane::JunkCleanupViewModel::Category category) const;
    Q_INVOKABLE QString symbol(corvane::JunkCleanupViewModel::Category category) const;
};

} // namespace corvane
