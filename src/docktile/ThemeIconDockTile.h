#pragma once

#include "docktile/DockTile.h"

#include <QImage>
#include <QString>

#include <optional>

namespace corvane {

// The launcher tile of this desktop: the user's icon-theme icon that the desktop entry names.
// Docks and launchers look in the user's own theme folder first, so a picture written there
// stands in for the installed icon, also while no program of ours runs; removing it lets the
// installed icon show again.
class ThemeIconDockTile final : public DockTile {
public:
    // `dataHome`: the user's data folder ($XDG_DATA_HOME), holding "icons".
    explicit ThemeIconDockTile(QString dataHome);
    static ThemeIconDockTile forThisUser();

    static QString iconName() { return QStringLiteral("app.corvane.Corvane"); }
    // The folder whose modification time tells icon caches to look again.
    QString themeFolder() const;
    QString iconPath() const;

    QSize size() const override { return {256, 256}; }
    void setContentImage(const QImage& image) override;
    void clearContent() override;
    // Writes the picture as a PNG (a link at the name is replaced, never followed) or removes
    // it, then touches the theme folder. Failures are logged: the tile then shows what it did.
    void display() override;

private:
    QString dataHome_;
    std::optional<QImage> content_;
};

} // namespace corvane
