#pragma once

#include "tools/duplicates/DuplicateGroup.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One copy as the Duplicates views read it. Byte counts are numbers; the views compute nothing
// from a path but its text.
struct DuplicateCopyRecord {
    Q_GADGET
    QML_VALUE_TYPE(duplicateCopy)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString shownPath READ shownPath CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString pathExtension READ pathExtension CONSTANT)
    Q_PROPERTY(double logicalSize READ logicalSize CONSTANT)
    Q_PROPERTY(double allocatedSize READ allocatedSize CONSTANT)
    Q_PROPERTY(bool hasPrivateSize READ hasPrivateSize CONSTANT)
    Q_PROPERTY(double privateSize READ privateSize CONSTANT)
    Q_PROPERTY(double effectiveSize READ effectiveSize CONSTANT)
    Q_PROPERTY(bool isHardLink READ isHardLink CONSTANT)
    // Its group holds another name of its file: removing it would free nothing, so it is never
    // ticked.
    Q_PROPERTY(bool sharesItsFile READ sharesItsFile CONSTANT)
    // The only name of its file in the group, but the file has more, outside the scanned
    // folders: it may be ticked, and removing it frees nothing.
    Q_PROPERTY(bool keepsANameElsewhere READ keepsANameElsewhere CONSTANT)
    Q_PROPERTY(bool isPackage READ isPackage CONSTANT)
    Q_PROPERTY(bool hasModificationDate READ hasModificationDate CONSTANT)
    Q_PROPERTY(QDateTime modificationDate READ modificationDate CONSTANT)

public:
    DuplicateCopyRecord() = default;
    explicit DuplicateCopyRecord(DuplicateFileItem item, bool sharesItsFile = false);

    const DuplicateFileItem& item() const { return item_; }

    QString id() const { return item_.id; }
    QUrl url() const;
    QString path() const;
    QString shownPath() const; // the path to show: a byte that is not UTF-8 reads as U+FFFD
    QString displayName() const { return item_.displayName; }
    QString pathExtension() const;
    double logicalSize() const { return double(item_.logicalSize); }
    double allocatedSize() const { return double(item_.allocatedSize); }
    bool hasPrivateSize() const { return item_.privateSize.has_value(); }
    double privateSize() const { return double(item_.privateSize.value_or(0)); }
    double effectiveSize() const { return double(item_.effectiveSize()); }
    bool isHardLink() const { return item_.isHardLink; }
    bool sharesItsFile() const { return sharesItsFile_; }
    bool keepsANameElsewhere() const { return !sharesItsFile_ && item_.linkCount > 1; }
    bool isPackage() const { return item_.isPackage; }
    bool hasModificationDate() const { return item_.modificationDate.has_value(); }
    // Invalid without a date.
    QDateTime modificationDate() const;

    bool operator==(const DuplicateCopyRecord&) const = default;

private:
    DuplicateFileItem item_;
    bool sharesItsFile_ = false;
};

// A group as the Duplicates views read it: the list rows, the group detail and the
// DuplicateViews rules all take the same record.
struct DuplicateGroupRecord {
    Q_GADGET
    QML_VALUE_TYPE(duplicateGroup)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString fullHash READ fullHash CONSTANT)
    Q_PROPERTY(double fileSize READ fileSize CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(int copyCount READ copyCount CONSTANT)
    Q_PROPERTY(double wastedBytes READ wastedBytes CONSTANT)
    Q_PROPERTY(QList<corvane::DuplicateCopyRecord> items READ items CONSTANT)

public:
    DuplicateGroupRecord() = default;
    explicit DuplicateGroupRecord(DuplicateGroup group);

    const DuplicateGroup& group() const { return group_; }

    QString id() const { return group_.id; }
    QString fullHash() const { return group_.fullHash; }
    double fileSize() const { return double(group_.fileSize); }
    QString displayName() const { return group_.displayName(); }
    int copyCount() const { return int(group_.items.size()); }
    double wastedBytes() const { return double(group_.wastedBytes()); }
    QList<DuplicateCopyRecord> items() const;

    bool operator==(const DuplicateGroupRecord&) const = default;

private:
    DuplicateGroup group_;
};

} // namespace corvane
