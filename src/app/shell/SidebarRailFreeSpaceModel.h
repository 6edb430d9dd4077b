#pragma once

#include "app/shell/FuzzleReactions.h"
#include "ui/Fuzzle.h"

#include <QObject>

namespace corvane {

class StorageStatusModel;
class UserDefaults;

// The rail's last card: the free space of the home volume as its help text, and the mascot,
// awake while the pointer is over the card and a few seconds after, answering clicks with a
// poke, a trick or a grow. GUI thread.
class SidebarRailFreeSpaceModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString helpText READ helpText NOTIFY helpTextChanged)
    Q_PROPERTY(bool showsFuzzle READ showsFuzzle NOTIFY settingsChanged)
    Q_PROPERTY(corvane::FuzzleLook::Style style READ style NOTIFY settingsChanged)
    Q_PROPERTY(corvane::SidebarFuzzle::Mood mood READ mood NOTIFY moodChanged)
    Q_PROPERTY(corvane::FuzzleReactions* reactions READ reactions CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY moodChanged)

public:
    SidebarRailFreeSpaceModel(StorageStatusModel& storage, UserDefaults& defaults, FuzzleReactions::Sources sources,
                              QObject* parent = nullptr);
    ~SidebarRailFreeSpaceModel() override;

    QString helpText() const;
    bool showsFuzzle() const { return showsFuzzle_; }
    FuzzleStyle style() const { return style_; }
    SidebarFuzzle::Mood mood() const;
    FuzzleReactions* reactions() const { return reactions_; }

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    bool hovered() const { return hovered_; }
    void setHovered(bool hovered);

    // Does nothing while the mascot is not shown.
    Q_INVOKABLE void click();

Q_SIGNALS:
    void helpTextChanged();
    void settingsChanged();
    void moodChanged();
    void reduceMotionChanged();

private:
    void storedSettingChanged(const QString& key);

    StorageStatusModel& storage_;
    UserDefaults& defaults_;
    FuzzleReactions* reactions_;
    bool showsFuzzle_ = true;
    FuzzleStyle style_ = FuzzleStyle::Coral;
    bool reduceMotion_ = false;
    bool hovered_ = false;
};

} // namespace corvane
