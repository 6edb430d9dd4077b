#pragma once

#include "DuplicateGroupRecord.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace corvane {

// What the Duplicates views ask of C++ about the groups and copies they show: the keeper, the bytes to free, the cards'
// turns and the grid, the texts built from values, Shift ranges, and showing a copy in the file manager. Everything but
// reveal and shiftIsHeld is a pure function of its arguments and the home folder.
class DuplicateViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Reveal = std::function<void(const QStringList& paths)>;

    // An empty reveal goes to revealInFileManager. No default: QML would make its own instance
    // with a default constructor instead of asking create.
    DuplicateViews(QString home, Reveal reveal, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use over the user's
    // home folder.
    static DuplicateViews* sharedInstance();
    static void setSharedInstance(DuplicateViews* views);
    static DuplicateViews* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QString chipLabel(const QString& fileExtension) const;
    Q_INVOKABLE QString displayPath(const QString& path) const;
    // The count under a group row's name, and the one that leads the detail's line.
    Q_INVOKABLE QString copiesText(const corvane::DuplicateGroupRecord& group) const;
    Q_INVOKABLE QString identicalCopiesText(const corvane::DuplicateGroupRecord& group) const;
    // " each" after the detail's size, or nothing for a group of one file's names.
    Q_INVOKABLE QString eachText(const corvane::DuplicateGroupRecord& group) const;
    Q_INVOKABLE QString toFreeText(double bytes) const;
    // Empty for a copy without a date.
    Q_INVOKABLE QString modifiedText(const corvane::DuplicateCopyRecord& item) const;
    // A copy with a date line and the tallest tick area of the group's copies (a note under
    // the tick, else a note in its place), for measuring the height of the grid's cards.
    Q_INVOKABLE corvane::DuplicateCopyRecord datedCopy(const corvane::DuplicateGroupRecord& group) const;
    Q_INVOKABLE QString scanningDetail(const QString& modeTitle) const;
    // phase: 0 idle, 1 scanning, 2 done; an undefined or null tag is none.
    Q_INVOKABLE QString twinsFolderLabel(int phase, const QVariant& idleTag, double movedCount) const;

    // Empty when no copy is the keeper.
    Q_INVOKABLE QString keeperID(const corvane::DuplicateGroupRecord& group, const QStringList& selection) const;
    Q_INVOKABLE double bytesToFree(const corvane::DuplicateGroupRecord& group, const QStringList& selection) const;
    Q_INVOKABLE bool showsPair(const corvane::DuplicateGroupRecord& group) const;
    Q_INVOKABLE double tilt(int position) const;
    // {count, width} of the grid's columns.
    Q_INVOKABLE QVariantMap gridColumns(double availableWidth) const;
    // The new selection of a Shift-click, or null when it is a plain toggle.
    Q_INVOKABLE QVariant rangeSelection(const corvane::DuplicateGroupRecord& group, const QStringList& selection,
                                        const QString& anchorID, const QString& clickedID) const;

    // Whether Shift is held with the input event being handled.
    Q_INVOKABLE bool shiftIsHeld() const;
    // Shows the copy selected in a file manager window; nothing is reported back.
    Q_INVOKABLE void reveal(const QString& path) const;

private:
    QString home_;
    Reveal reveal_;
};

} // namespace corvane
