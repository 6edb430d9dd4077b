#pragma once

#include "tools/scanning/ScanFinding.h"
#include "ui/LFFolderColor.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// One folder of the Smart Scan results desk: the findings that share a category, which is
// both the folder's id and its title. Every operation is a pure function of the folder.
struct SmartScanResultFolder {
    QString id;
    QString title;
    LFFolderColor color = LFFolderColor::graphite;
    QList<ScanFinding> findings; // largest first; equal sizes in report order

    // The id the desk's focus takes while the tune-up folder is focused.
    static const QString& tuneUpFolderID(); // "lumenfold.tune-up"

    // The titles that have a colour and an explanation of their own, in the order the places
    // card lists them.
    static const QStringList& fixedTitles();

    // One folder per category (exact text), each holding its findings largest first (stable).
    // "System Junk" leads, then the folders that need no look, then the larger; folders equal on
    // all three keep the order of their first finding. Each is coloured for its title and its
    // position in that order.
    static QList<SmartScanResultFolder> folders(const QList<ScanFinding>& findings);

    // The colour of a title at a position of the ordered list: a fixed title keeps its own,
    // any other takes the fallback palette's colour of the position (mod 8).
    static LFFolderColor colorFor(const QString& title, qsizetype index);

    // The folders holding at least one ticked finding, an open app's included: the places a
    // clean touches, which the clean bar and the clean dialog both count.
    static int tickedCount(const QList<SmartScanResultFolder>& folders, const QSet<QString>& ticked);

    qint64 totalBytes() const;
    // Listed under "Rebuilds itself": it holds a finding that opens no tool and a low-risk
    // finding (not necessarily the same one). Every other folder is one of "Your things".
    bool rebuildsItself() const;
    // Every finding is chosen in its own tool (and there is at least one).
    bool isChosenInOwnTool() const;
    // Some finding's risk is not low.
    bool needsLook() const;

    // The row's one-line subtitle: the finding's name, or its largest breakdowns, for a single
    // finding; a count of projects or installers; or the two largest names "and N more".
    QString summary() const;
    // The sentence under the title of the focused folder.
    QString explanation() const;
    // What cleaning does with the folder, said under its findings.
    QString cleanNote() const;

    bool operator==(const SmartScanResultFolder&) const = default;
};

// The folders in the two sections of the desk's list, each in the folders' order.
struct SmartScanFolderSections {
    QList<SmartScanResultFolder> rebuilds; // "Rebuilds itself"
    QList<SmartScanResultFolder> yourThings; // "Your things"

    static SmartScanFolderSections of(const QList<SmartScanResultFolder>& folders);

    // The focused folder: none while the tune-up folder is focused; else the folder with the
    // id; else (no id, or one no folder has now) the first of "Rebuilds itself", then the first
    // of "Your things", then none.
    std::optional<SmartScanResultFolder> focused(const std::optional<QString>& focusedID) const;
};

} // namespace corvane
