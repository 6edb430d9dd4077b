#include "menubar/MenuBarController.h"

#include "menubar/MenuBarStatusItem.h"
#include "navigation/AppModel.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "support/TemporaryDirectory.h"
#include "tools/health/MacHealthModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Counts installs and removals that changed something.
class FakeStatusItem final : public MenuBarStatusItem {
public:
    explicit FakeStatusItem(int& installs, int& removals)
        : installs_(installs)
        , removals_(removals)
    {
    }
    void install() override
    {
        if (!installed_)
            ++installs_;
        installed_ = true;
    }
    void remove() override
    {
        if (installed_)
            ++removals_;
        installed_ = false;
    }
    bool isInstalled() const override { return installed_; }

private:
    int& installs_;
    int& removals_;
    bool installed_ = false;
};

class MenuBarControllerTest : public ::testing::Test {
protected:
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    int installs = 0;
    int removals = 0;
    MenuBarController controller{defaults, std::make_unique<FakeStatusItem>(installs, removals)};
    AppModel appModel;
    StorageStatusModel storageStatus;
    MacHealthModel macHealth;
};

TEST_F(MenuBarControllerTest, ShowsNothingUntilConfigured)
{
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);

    EXPECT_FALSE(controller.isConfigured());
    EXPECT_FALSE(controller.isStatusItemInstalled());
    EXPECT_EQ(installs, 0);
}

TEST_F(MenuBarControllerTest, ConfigureFollowsTheStoredSetting)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: never written
        bool installed;
    };
    const Case cases[] = {
        {"never written", QVariant(), true},
        {"on", QVariant(true), true},
        {"off", QVariant(false), false},
        {"another type reads as absent", QVariant(QStringLiteral("off")), true},
    };
    for (const Case& c : cases) {
        test::TemporaryDirectory caseDir;
        UserDefaults caseDefaults(caseDir.filePath("defaults.plist"));
        caseDefaults.setValue(MenuBarController::showMenuBarUtilityKey(), c.stored);
        int caseInstalls = 0;
        int caseRemovals = 0;
        MenuBarController caseController(caseDefaults, std::make_unique<FakeStatusItem>(caseInstalls, caseRemovals));

        caseController.configure(appModel, storageStatus, macHealth);

        EXPECT_EQ(caseController.isStatusItemInstalled(), c.installed) << c.name;
    }
}

TEST_F(MenuBarControllerTest, ChangesOfTheSettingInstallAndRemoveOnce)
{
    QSignalSpy changes(&controller, &MenuBarController::statusItemInstalledChanged);
    controller.configure(appModel, storageStatus, macHealth);
    // Configuring again must not leave a second observer behind.
    controller.configure(appModel, storageStatus, macHealth);
    ASSERT_TRUE(controller.isStatusItemInstalled());

    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    EXPECT_FALSE(controller.isStatusItemInstalled());
    defaults.setValue(QStringLiteral("settings.playSounds"), false);
    EXPECT_FALSE(controller.isStatusItemInstalled());
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
    EXPECT_TRUE(controller.isStatusItemInstalled());

    EXPECT_EQ(installs, 2);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(changes.count(), 3);
}

} // namespace
