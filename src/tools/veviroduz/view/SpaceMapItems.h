#pragma once

#include "tools/veviroduz/view/SpaceMapItemValue.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace corvane {

// What the Space Map views show of one item: its
// icon and tint, the folder list's row rules, the hand-off texts, and showing it in the file
// manager. Everything but reveal is a pure function of its arguments.
class SpaceMapItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Reveal = std::function<void(const QStringList& paths)>;

    // An empty reveal goes to revealInFileManager. No default: QML would make its own
    // instance with a default constructor instead of asking create.
    explicit SpaceMapItems(Reveal reveal, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use.
    static SpaceMapItems* sharedInstance();
    static void setSharedInstance(SpaceMapItems* items);
    static SpaceMapItems* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // "application", "folder" or "file".
    Q_INVOKABLE QString iconLook(const corvane::SpaceMapItemValue& item) const;
    // A kind name as LFFolderIcon takes it.
    Q_INVOKABLE QString folderKind(const corvane::SpaceMapItemValue& item) const;
    Q_INVOKABLE QString pathExtension(const corvane::SpaceMapItemValue& item) const;
    Q_INVOKABLE QColor rowTint(const corvane::SpaceMapItemValue& item) const;

    // "toggle", "open" or "nothing".
    Q_INVOKABLE QString rowAction(const corvane::SpaceMapItemValue& item, bool canSelect) const;
    // "nothing", "handOffChip" or "lock".
    Q_INVOKABLE QString rowMark(const corvane::SpaceMapItemValue& item, bool canSelect, bool canHandOff) const;
    Q_INVOKABLE bool rowShowsChevron(const corvane::SpaceMapItemValue& item, bool canSelect) const;

    // Routes by their stored values ("junkCleanup"); an unknown one gives empty texts.
    Q_INVOKABLE QString routeTitle(const QString& route) const;
    Q_INVOKABLE QString handOffEntryTitle(const QString& route) const;
    Q_INVOKABLE QString handOffChipLabel(const QString& displayName, const QString& route) const;

    // Shows the item selected in a file manager window; nothing is reported back.
    Q_INVOKABLE void reveal(const corvane::SpaceMapItemValue& item) const;

private:
    Reveal reveal_;
};

} // namespace corvane
