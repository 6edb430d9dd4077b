#pragma once

#include "tools/photos/SimilarPhotoGroup.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace corvane {

// One photo as the Similar Photos views read it. Byte counts are numbers; dates keep their
// milliseconds, each with a flag for whether there is one.
struct SimilarPhotoRecord {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString relativePath READ relativePath CONSTANT)
    Q_PROPERTY(double fileSize READ fileSize CONSTANT)
    Q_PROPERTY(double allocatedSize READ allocatedSize CONSTANT)
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double megapixels READ megapixels CONSTANT)
    Q_PROPERTY(QString resolutionLabel READ resolutionLabel CONSTANT)
    // A photo of the photo library rather than a file; only such a photo has an asset id.
    Q_PROPERTY(bool isLibraryPhoto READ isLibraryPhoto CONSTANT)
    Q_PROPERTY(QString assetIdentifier READ assetIdentifier CONSTANT)
    Q_PROPERTY(bool hasCreationDate READ hasCreationDate CONSTANT)
    Q_PROPERTY(QDateTime creationDate READ creationDate CONSTANT)
    Q_PROPERTY(bool hasModificationDate READ hasModificationDate CONSTANT)
    Q_PROPERTY(QDateTime modificationDate READ modificationDate CONSTANT)
    Q_PROPERTY(bool hasCapturedDate READ hasCapturedDate CONSTANT)
    Q_PROPERTY(QDateTime capturedDate READ capturedDate CONSTANT)

public:
    SimilarPhotoRecord() = default;
    explicit SimilarPhotoRecord(PhotoItem photo);

    const PhotoItem& photo() const { return photo_; }

    QString id() const { return photo_.id; }
    QUrl url() const { return photo_.url; }
    QString displayName() const { return photo_.displayName; }
    QString relativePath() const { return photo_.relativePath; }
    double fileSize() const { return double(photo_.fileSize); }
    double allocatedSize() const { return double(photo_.allocatedSize); }
    double width() const { return double(photo_.width); }
    double height() const { return double(photo_.height); }
    double megapixels() const { return photo_.megapixels; }
    QString resolutionLabel() const { return photo_.resolutionLabel(); }
    bool isLibraryPhoto() const { return photo_.assetIdentifier.has_value(); }
    QString assetIdentifier() const { return photo_.assetIdentifier.value_or(QString()); }
    bool hasCreationDate() const { return photo_.creationDate.has_value(); }
    QDateTime creationDate() const;
    bool hasModificationDate() const { return photo_.modificationDate.has_value(); }
    QDateTime modificationDate() const;
    bool hasCapturedDate() const { return photo_.capturedDate.has_value(); }
    QDateTime capturedDate() const;

    bool operator==(const SimilarPhotoRecord&) const = default;

private:
    PhotoItem photo_;
};

// A set as the Similar Photos views read it: the list rows, the set detail and the
// SimilarPhotoViews rules all take the same record.
struct SimilarSetRecord {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(int similarityScorePercentage READ similarityScorePercentage CONSTANT)
    Q_PROPERTY(QList<corvane::SimilarPhotoRecord> items READ items CONSTANT)

public:
    SimilarSetRecord() = default;
    explicit SimilarSetRecord(SimilarPhotoGroup group);

    const SimilarPhotoGroup& group() const { return group_; }

    QString id() const { return group_.id; }
    int similarityScorePercentage() const { return group_.similarityScorePercentage; }
    QList<SimilarPhotoRecord> items() const;

    bool operator==(const SimilarSetRecord&) const = default;

private:
    SimilarPhotoGroup group_;
};

} // namespace corvane
