#pragma once

#include "tools/photos/SimilarSetRecord.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace corvane {

// What the Similar Photos views ask of C++ about the sets and photos they show: titles and texts, the burst test and
// the list filter, the keeper, the grid and its layout, badges, Shift ranges, and showing a photo file in the file
// manager. Everything but reveal and shiftIsHeld is a pure function of its arguments.
class SimilarPhotoViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Reveal = std::function<void(const QStringList& paths)>;

    // The set list's filters, in their order.
    enum class Filter { all, bursts, lookalikes };
    Q_ENUM(Filter)

    // An empty reveal goes to revealInFileManager. No default: QML would make its own instance
    // with a default constructor instead of asking create.
    SimilarPhotoViews(Reveal reveal, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use.
    static SimilarPhotoViews* sharedInstance();
    static void setSharedInstance(SimilarPhotoViews* views);
    static SimilarPhotoViews* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QString title(const corvane::SimilarSetRecord& group) const;
    Q_INVOKABLE QString subtitle(const corvane::SimilarSetRecord& group) const;
    Q_INVOKABLE bool isBurst(const corvane::SimilarSetRecord& group) const;
    Q_INVOKABLE bool matches(Filter filter, const corvane::SimilarSetRecord& group) const;
    Q_INVOKABLE QString rowCountText(double photoCount, double selectedCount) const;
    Q_INVOKABLE QString toFreeText(double bytes) const;
    Q_INVOKABLE double totalBytes(const corvane::SimilarSetRecord& group) const;
    Q_INVOKABLE double bytesToFree(const corvane::SimilarSetRecord& group, const QStringList& selection) const;
    // A SimilarPhotoRecord; null when the set has no keeper. `best` is a photo or null.
    Q_INVOKABLE QVariant keeper(const corvane::SimilarSetRecord& group, const QVariant& best,
                                const QStringList& selection) const;
    // The photos of the grid, in set order; `keeper` is a photo or null.
    Q_INVOKABLE QList<corvane::SimilarPhotoRecord> gridPhotos(const corvane::SimilarSetRecord& group,
                                                              const QVariant& keeper) const;
    // {keeperWidth, columns} for a body this wide.
    Q_INVOKABLE QVariantMap bodyLayout(double width) const;
    Q_INVOKABLE QString comparisonBadge(const corvane::SimilarPhotoRecord& photo, const QVariant& keeper) const;
    // The new selection of a tile click, or null when the click toggles the one photo. An empty
    // last id is none.
    Q_INVOKABLE QVariant tileClickSelection(const QStringList& gridIds, const QString& lastClickedId,
                                            const QString& clickedId, bool shiftHeld,
                                            const QStringList& selection) const;
    // phase: 0 idle, 1 scanning, 2 done; an undefined or null tag is none.
    Q_INVOKABLE QString burstFanFolderLabel(int phase, const QVariant& idleTag, double movedCount) const;

    // Whether Shift is held with the input event being handled.
    Q_INVOKABLE bool shiftIsHeld() const;
    // Shows the photo file selected in a file manager window; a library photo is never shown.
    Q_INVOKABLE void reveal(const corvane::SimilarPhotoRecord& photo) const;

private:
    Reveal reveal_;
};

} // namespace corvane
