/*
 * Plays a photo library and a feature printer from data the test fills in. The two are joined by
 * the text "asset" inside each picture: requestImage writes the identifier there, featurePrint
 * turns it into a print, and distance takes the identifier back out of the print to look up a
 * pair. Tests set the public fields, run the code under test, then read the recorded calls, which
 * come back as copies taken under the mutex of each class.
 */
#pragma once

#include "tools/photos/FeaturePrinting.h"
#include "tools/photos/PhotoLibrary.h"

#include <QHash>
#include <QSet>

#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace corvane::test {

// A photo library held in memory, recording what it was asked. Its pictures are 4 × 4 images
// that carry their asset's identifier as the text "asset", which FakeFeaturePrinting reads.
class FakePhotoLibrary final : public PhotoLibrary {
public:
    struct ImageCall {
        QString localIdentifier;
        ImageRequest request;
    };

    PhotoLibraryAuthorizationStatus status = PhotoLibraryAuthorizationStatus::authorized;
    // The status after the user answered.
    PhotoLibraryAuthorizationStatus statusAfterRequest = PhotoLibraryAuthorizationStatus::authorized;
    std::vector<PhotoLibraryAsset> assets; // in fetch order
    QHash<QString, std::vector<PhotoAssetResource>> resources;
    QSet<QString> withoutImage; // identifiers whose picture cannot be had
    std::optional<QString> refusal; // the sentence a deletion fails with
    // A deletion that goes through takes its assets out of the library, as a real one does.
    bool deletionRemovesAssets = false;

    PhotoLibraryAuthorizationStatus readWriteAuthorizationStatus() const override { return status; }
    PhotoLibraryAuthorizationStatus requestReadWriteAuthorization() override
    {
        std::lock_guard lock(mutex_);
        ++authorizationRequests_;
        // The answer stays in force: readWriteAuthorizationStatus returns it from here on.
        status = statusAfterRequest;
        return status;
    }
    std::vector<PhotoLibraryAsset> fetchImageAssets() const override
    {
        std::lock_guard lock(mutex_);
        ++imageAssetFetches_;
        return assets;
    }
    std::vector<PhotoLibraryAsset> fetchAssets(const QStringList& localIdentifiers) const override
    {
        std::vector<PhotoLibraryAsset> found;
        // Walks the library rather than the request, so the result keeps fetch order, unknown
        // identifiers drop out and a repeated one adds nothing: with assets a, b, c, asking for c,
        // x, a, a gives a, c.
        for (const PhotoLibraryAsset& asset : assets)
            if (localIdentifiers.contains(asset.localIdentifier))
                found.push_back(asset);
        return found;
    }
    QHash<QString, std::vector<PhotoAssetResource>> assetResources(const QStringList& localIdentifiers) const override
    {
        std::lock_guard lock(mutex_);
        resourceFetches_.append(localIdentifiers);
        QHash<QString, std::vector<PhotoAssetResource>> found;
        // An entry in `resources` is not enough, the asset must be in `assets` as well. Once a
        // deletion has removed the asset, its resources are no longer returned although their
        // entry is still there.
        for (const QString& identifier : localIdentifiers)
            if (resources.contains(identifier) && exists(identifier))
                found.insert(identifier, resources.value(identifier));
        return found;
    }
    QImage requestImage(const QString& localIdentifier, const ImageRequest& request) const override
    {
        {
            // The inner scope frees the mutex before the picture is made. The call is recorded
            // even when the answer turns out to be a null image.
            std::lock_guard lock(mutex_);
            imageCalls_.append({localIdentifier, request});
        }
        if (!exists(localIdentifier) || withoutImage.contains(localIdentifier))
            return {};
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.setText(QStringLiteral("asset"), localIdentifier);
        return image;
    }
    void deleteAssets(const QStringList& localIdentifiers) override
    {
        std::lock_guard lock(mutex_);
        // Recorded before the refusal is looked at, so deletions() also lists the attempts that
        // failed.
        deletions_.append(localIdentifiers);
        // Throws before anything is removed, so a refused deletion leaves `assets` whole. The
        // refusal stays set and fails later deletions too, until the test resets it.
        if (refusal)
            throw PhotoLibraryChangeError(*refusal);
        if (deletionRemovesAssets)
            std::erase_if(assets, [&localIdentifiers](const PhotoLibraryAsset& asset) {
                return localIdentifiers.contains(asset.localIdentifier);
            });
    }

    int authorizationRequests() const
    {
        std::lock_guard lock(mutex_);
        return authorizationRequests_;
    }
    int imageAssetFetches() const
    {
        std::lock_guard lock(mutex_);
        return imageAssetFetches_;
    }
    QList<ImageCall> imageCalls() const
    {
        std::lock_guard lock(mutex_);
        return imageCalls_;
    }
    QStringList imageRequestIdentifiers() const
    {
        QStringList identifiers;
        // imageCalls() locks mutex_ itself, so this method must not hold it: a std::mutex cannot
        // be locked twice by one thread. Sorting makes the result independent of the order of the
        // calls, and an identifier asked for twice appears twice.
        for (const ImageCall& call : imageCalls())
            identifiers.append(call.localIdentifier);
        identifiers.sort();
        return identifiers;
    }
    QList<QStringList> resourceFetches() const
    {
        std::lock_guard lock(mutex_);
        return resourceFetches_;
    }
    QList<QStringList> deletions() const
    {
        std::lock_guard lock(mutex_);
        return deletions_;
    }

private:
    // Takes no lock, because assetResources calls it with mutex_ already held and would deadlock
    // on a second one.
    bool exists(const QString& identifier) const
    {
        for (const PhotoLibraryAsset& asset : assets)
            if (asset.localIdentifier == identifier)
                return true;
        return false;
    }

    mutable std::mutex mutex_;
    int authorizationRequests_ = 0;
    mutable int imageAssetFetches_ = 0;
    mutable QList<ImageCall> imageCalls_;
    mutable QList<QStringList> resourceFetches_;
    QList<QStringList> deletions_;
};

// Feature prints of FakePhotoLibrary's pictures: the print of an asset's picture is "print:"
// and its identifier; two prints are as far apart as `distances` says (either order), else 1.
// Bytes of another form cannot be read.
class FakeFeaturePrinting final : public FeaturePrinting {
public:
    // The key is an ordered pair. setDistance stores both orders, whereas an entry inserted here
    // directly answers for one order and leaves the other at 1.
    QHash<std::pair<QString, QString>, float> distances;
    QSet<QString> failing; // identifiers whose picture gives no print

    void setDistance(const QString& one, const QString& other, float distance)
    {
        distances.insert({one, other}, distance);
        distances.insert({other, one}, distance);
    }

    static QByteArray printOf(const QString& identifier) { return "print:" + identifier.toUtf8(); }

    std::optional<QByteArray> featurePrint(const QImage& image) const override
    {
        const QString identifier = image.text(QStringLiteral("asset"));
        std::lock_guard lock(mutex_);
        // Counts attempts, including those that end without a print.
        ++printsMade_;
        // An image without the "asset" text, such as a null one, has an empty identifier and so
        // gives no print.
        if (identifier.isEmpty() || failing.contains(identifier))
            return std::nullopt;
        return printOf(identifier);
    }
    std::optional<float> distance(const QByteArray& print, const QByteArray& other) const override
    {
        const std::optional<QString> one = identifierOf(print);
        const std::optional<QString> two = identifierOf(other);
        if (!one || !two)
            return std::nullopt;
        std::lock_guard lock(mutex_);
        // Reached when both prints could be read. The pair is kept in the order of the arguments,
        // so (a, b) and (b, a) are two entries, while repeating (a, b) adds none.
        comparisons_.insert({*one, *two});
        return distances.value({*one, *two}, 1.0F);
    }

    int printsMade() const
    {
        std::lock_guard lock(mutex_);
        return printsMade_;
    }
    // The pairs compared, in the order (photo, later photo).
    std::set<std::pair<QString, QString>> comparisons() const
    {
        std::lock_guard lock(mutex_);
        return comparisons_;
    }

private:
    static std::optional<QString> identifierOf(const QByteArray& print)
    {
        if (!print.startsWith("print:"))
            return std::nullopt;
        // Skips the six bytes of "print:", undoing printOf: "print:a1" gives "a1".
        return QString::fromUtf8(print.mid(6));
    }

    mutable std::mutex mutex_;
    mutable int printsMade_ = 0;
    mutable std::set<std::pair<QString, QString>> comparisons_;
};

} // namespace corvane::test
