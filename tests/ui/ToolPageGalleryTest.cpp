#include "ManualAnimationClock.h"
#include "ToolPageGalleryFixture.h"
#include "ui/ColorTokens.h"

#include <QColor>
#include <QDir>
#include <QEasingCurve>
#include <QImage>
#include <QLocale>
#include <QQmlComponent>

#include <string_view>

using namespace corvane;

namespace {

using test::ToolPageGalleryTest;

TEST_F(ToolPageGalleryTest, EveryStateLoadsWithoutWarningsInEveryLook)
{
    const char* states[] = {"parts",         "idle",          "idleDisabled",    "idleCompact",        "scanning",
                            "scanningStart", "scanningBelow", "scanningCount",   "scanningSideBySide", "host",
                            "handover",      "done",          "doneIllustrated", "doneHost",           "results"};
    for (bool reduced : {false, true}) {
        for (const char* state : states) {
            // Reduced motion changes no colour: one look is enough.
            for (const char* appearance : {"light", "dark"}) {
                if (reduced && std::string_view(appearance) == "dark")
                    continue;
                defaults.setValue("appearance", QString::fromLatin1(appearance));
                load(state, reduced);
                // Let the done pages' own measuring finish, as it would in a second.
                time.advance(1);
                if (HasFatalFailure())
                    return;
                const QImage image = window->grabWindow();
                ASSERT_FALSE(image.isNull()) << state;
                // Kept for a person to look at; the test never depends on it being written.
                image.save(
                    QDir::temp().filePath(QStringLiteral("corvane-toolpage-%1-%2-%3.png")
                                              .arg(QLatin1String(state), QLatin1String(appearance),
                                                   reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
                EXPECT_TRUE(warnings_.isEmpty())
                    << state << " " << appearance << (reduced ? " reduced: " : " motion: ") << warnings_.text();
            }
        }
    }
}

TEST_F(ToolPageGalleryTest, FolderLabelShowsTitleLinesOnlyWithATitle)
{
    load("parts");
    ASSERT_FALSE(HasFatalFailure());

    // An empty title hides the subtitle too: only the value shows.
    QQuickItem* noTitle = item("labelNoTitle");
    ASSERT_NE(noTitle, nullptr);
    EXPECT_FALSE(inside(noTitle, "folderLabelTitle")->isVisible());
    EXPECT_FALSE(inside(noTitle, "folderLabelSubtitle")->isVisible());
    EXPECT_TRUE(inside(noTitle, "folderLabelValue")->isVisible());

    // A title with an empty subtitle keeps the empty second line 3 points under it.
    QQuickItem* noSubtitle = item("labelNoSubtitle");
    ASSERT_NE(noSubtitle, nullptr);
    QQuickItem* title = inside(noSubtitle, "folderLabelTitle");
    QQuickItem* subtitle = inside(noSubtitle, "folderLabelSubtitle");
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_EQ(text(subtitle), QString());
    EXPECT_GT(subtitle->height(), 10);
    EXPECT_DOUBLE_EQ(subtitle->y(), title->y() + title->height() + 3);

    // The done page's small label: the value alone at the bottom-leading corner, inside
    // 16 points at the side and 14 at the bottom.
    QQuickItem* small = item("labelSmall");
    ASSERT_NE(small, nullptr);
    const QRectF label = sceneRect(small);
    const QRectF value = sceneRect(inside(small, "folderLabelValue"));
    EXPECT_EQ(text(inside(small, "folderLabelValue")), QStringLiteral("Zero KB"));
    EXPECT_DOUBLE_EQ(value.left() - label.left(), 16);
    EXPECT_DOUBLE_EQ(label.bottom() - value.bottom(), 14);
}

TEST_F(ToolPageGalleryTest, FolderDrawingIsTheToolsSceneOrTheStandardFolder)
{
    load("parts");
    ASSERT_FALSE(HasFatalFailure());

    QQuickItem* standard = item("drawingStandard");
    ASSERT_NE(standard, nullptr);
    QQuickItem* label = inside(standard, "toolFolderLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("value").toString(), QStringLiteral("12.6 GB"));
    EXPECT_TRUE(label->property("isLarge").toBool());
    // The 360 × 284 folder stands on the bottom of the 360 × 330 box.
    QQuickItem* folder = inside(standard, "standardFolder");
    EXPECT_DOUBLE_EQ(folder->y(), 46);
    EXPECT_DOUBLE_EQ(folder->height(), 284);

    // With a scene of its own nothing of the standard folder is made, and the drop reaches it.
    QQuickItem* own = item("drawingOwn");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(inside(own, "toolFolderLabel"), nullptr);
    QQuickItem* illustration = inside(own, "folderIllustration");
    ASSERT_NE(illustration, nullptr);
    QObject* scene = illustration->property("item").value<QObject*>();
    ASSERT_NE(scene, nullptr);
    EXPECT_DOUBLE_EQ(scene->property("folderInsideDrop").toReal(), 0.4);
    EXPECT_DOUBLE_EQ(scene->property("width").toReal(), 180);

    // Calm motion flipping builds the scene anew.
    motion.setReduceMotion(true);
    QCoreApplication::processEvents();
    QObject* rebuilt = illustration->property("item").value<QObject*>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, scene);
}

TEST_F(ToolPageGalleryTest, EyebrowAndHeadlineOfTheStartCard)
{
    load("idle");
    ASSERT_FALSE(HasFatalFailure());

    // The page's name replaces the card's own.
    QQuickItem* name = item("eyebrowName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(text(name) + text(item("eyebrowText")), QStringLiteral("SYSTEM JUNK  \u00B7  READY TO SCAN"));
    EXPECT_EQ(name->property("color").value<QColor>(), QColor(0xC2, 0x53, 0x0B));
    EXPECT_EQ(item("eyebrowText")->property("color").value<QColor>(),
              theme.resolve(colorToken(ColorToken::lfTertiaryText)));

    // Without a name only the words.
    item("idleHero")->setProperty("name", QVariant());
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(text(item("eyebrowText")), QStringLiteral("READY TO SCAN"));

    // Ending on the accent word: the text before it, the word in the display face, nothing after.
    EXPECT_EQ(text(item("headlineBefore")), QStringLiteral("Clear out the "));
    QQuickItem* accent = item("headlineAccent");
    EXPECT_TRUE(accent->isVisible());
    EXPECT_EQ(text(accent), QStringLiteral("junk"));
    const QFont accentFont = accent->property("font").value<QFont>();
    EXPECT_TRUE(accentFont.italic());
    EXPECT_EQ(accentFont.pixelSize(), 42);
    EXPECT_EQ(text(item("headlineAfter")), QString());
    EXPECT_EQ(item("headlineBefore")->property("font").value<QFont>().pixelSize(), 36);
    EXPECT_EQ(item("headlineBefore")->property("font").value<QFont>().weight(), QFont::DemiBold);

    // An accent word found twice leaves the headline whole.
    load("idleCompact");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item("headlineAccent")->isVisible());
    EXPECT_EQ(text(item("headlineBefore")), QStringLiteral("builds pile up, builds pile up"));
}

TEST_F(ToolPageGalleryTest, StartCardButtonsAndLayouts)
{
    load("idle");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(item("idleHeroBody")->width(), 916);
    EXPECT_DOUBLE_EQ(item("idleFolderSlot")->width(), 360);
    click(inside(item("idleHero"), "startButton"));
    click(inside(item("idleHero"), "secondaryButton"));
    EXPECT_EQ(window->property("starts").toInt(), 1);
    EXPECT_EQ(window->property("secondaryStarts").toInt(), 1);
    EXPECT_EQ(test::findVisualItems(item("idleHero"), QStringLiteral("promise")).size(), 3);

    // 900 points wide is less than 996: the compact card, the folder at 78 %. A second title
    // without its action shows no second button.
    load("idleCompact");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(item("idleHeroBody")->width(), 740.8);
    EXPECT_DOUBLE_EQ(item("idleFolderSlot")->width(), 280.8);
    EXPECT_NEAR(item("idleFolderSlot")->height(), 257.4, 1e-9);
    EXPECT_DOUBLE_EQ(item("idleHeroColumn")->width(), 420);
    EXPECT_FALSE(item("secondaryButton")->isVisible());
    EXPECT_TRUE(test::findVisualItems(item("idleHero"), QStringLiteral("promise")).isEmpty());
    // The folder at rest once the page has arrived.
    EXPECT_DOUBLE_EQ(item("idleFolderSlot")->property("drop").toReal(), 0);
}

TEST_F(ToolPageGalleryTest, DisabledHeroIsDimmedAndDeafButTheRowsAroundItAreNot)
{
    load("idleDisabled");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* heroArea = item("idleHeroArea");
    ASSERT_NE(heroArea, nullptr);
    EXPECT_DOUBLE_EQ(heroArea->opacity(), 0.6);
    click(inside(item("idleHero"), "startButton"));
    click(inside(item("idleHero"), "secondaryButton"));
    EXPECT_EQ(window->property("starts").toInt(), 0);
    EXPECT_EQ(window->property("secondaryStarts").toInt(), 0);

    for (const char* row : {"idleTopRow", "idleFooterRow"}) {
        EXPECT_DOUBLE_EQ(item(row)->opacity(), 1) << row;
        EXPECT_TRUE(item(row)->isEnabled()) << row;
    }
    click(item("trailingButton"));
    click(item("footerButton"));
    EXPECT_EQ(window->property("trailingClicks").toInt(), 1);
    EXPECT_EQ(window->property("footerClicks").toInt(), 1);

    // The card sits at the same height without a trailing control.
    const double withTrailing = sceneRect(item("idleHeroBody")).top();
    ASSERT_TRUE(item("idlePage")->setProperty("trailing", QVariant::fromValue<QQmlComponent*>(nullptr)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("trailingButton"), nullptr);
    EXPECT_DOUBLE_EQ(sceneRect(item("idleHeroBody")).top(), withTrailing);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ToolPageGalleryTest, ProgressBarStepsForwardWithItsAnimation)
{
    load("parts");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* bar = item("barSteps");
    ASSERT_NE(bar, nullptr);
    QObject* reaching = bar->findChild<QObject*>(QStringLiteral("reachAnimation"));
    ASSERT_NE(reaching, nullptr);
    EXPECT_EQ(bar->property("accessibilityValue").toString(), QStringLiteral("In progress"));

    bar->setProperty("fraction", 0.5);
    finish(reaching);
    EXPECT_EQ(bar->property("accessibilityValue").toString(), QStringLiteral("50 percent"));

    // A small step runs linearly over 0.45 s.
    bar->setProperty("fraction", 0.53);
    EXPECT_TRUE(reaching->property("running").toBool());
    EXPECT_EQ(reaching->property("duration").toInt(), 450);
    EXPECT_EQ(reaching->property("easing").value<QEasingCurve>().type(), QEasingCurve::Linear);
    EXPECT_DOUBLE_EQ(bar->property("reached").toDouble(), 0.53);
    finish(reaching);

    // Back, or no fraction at all: the bar keeps its share.
    bar->setProperty("fraction", 0.3);
    EXPECT_FALSE(reaching->property("running").toBool());
    bar->setProperty("fraction", QVariant());
    EXPECT_DOUBLE_EQ(bar->property("reached").toDouble(), 0.53);
    EXPECT_DOUBLE_EQ(item("barSteps")->findChild<QQuickItem*>(QStringLiteral("progressFill"))->width(), 0.53 * 360);

    // From a shown 0.5 a step of 0.1 eases over 0.9 s.
    QQuickItem* half = item("barHalf");
    QObject* halfReaching = half->findChild<QObject*>(QStringLiteral("reachAnimation"));
    finish(halfReaching);
    half->setProperty("fraction", 0.6);
    EXPECT_TRUE(halfReaching->property("running").toBool());
    EXPECT_EQ(halfReaching->property("duration").toInt(), 900);
    EXPECT_EQ(halfReaching->property("easing").value<QEasingCurve>().type(), QEasingCurve::InOutQuad);

    // A first 0 shows the 6-point minimum and reads zero percent.
    QQuickItem* zero = item("barZero");
    EXPECT_DOUBLE_EQ(zero->findChild<QQuickItem*>(QStringLiteral("progressFill"))->width(), 6);
    EXPECT_EQ(zero->property("accessibilityValue").toString(), QStringLiteral("0 percent"));

    // Without a share the bar sweeps.
    EXPECT_TRUE(
        item("barIndeterminate")->findChild<QObject*>(QStringLiteral("sweepAnimation"))->property("running").toBool());
    EXPECT_TRUE(item("dot")->findChild<QObject*>(QStringLiteral("pulseAnimation"))->property("running").toBool());
}

TEST_F(ToolPageGalleryTest, WithMotionReducedBarsAndDotHoldStill)
{
    load("parts", true);
    ASSERT_FALSE(HasFatalFailure());

    // The indeterminate bar: a still 0.3 W segment at 0.35 W.
    QQuickItem* sweeping = item("barIndeterminate");
    QQuickItem* segment = sweeping->findChild<QQuickItem*>(QStringLiteral("progressFill"));
    EXPECT_FALSE(sweeping->findChild<QObject*>(QStringLiteral("sweepAnimation"))->property("running").toBool());
    EXPECT_DOUBLE_EQ(segment->x(), 0.35 * 360);
    EXPECT_DOUBLE_EQ(segment->width(), 0.3 * 360);

    // No step animates.
    QQuickItem* half = item("barHalf");
    QObject* reaching = half->findChild<QObject*>(QStringLiteral("reachAnimation"));
    EXPECT_FALSE(reaching->property("running").toBool());
    EXPECT_DOUBLE_EQ(half->findChild<QQuickItem*>(QStringLiteral("progressFill"))->width(), 180);
    for (double fraction : {0.53, 0.7}) {
        half->setProperty("fraction", fraction);
        EXPECT_FALSE(reaching->property("running").toBool()) << fraction;
        EXPECT_DOUBLE_EQ(half->findChild<QQuickItem*>(QStringLiteral("progressFill"))->width(), fraction * 360);
    }

    // The dot is steady, full size and opaque.
    QQuickItem* dot = item("dot");
    QQuickItem* disc = dot->findChild<QQuickItem*>(QStringLiteral("pulsingDot"));
    EXPECT_FALSE(dot->findChild<QObject*>(QStringLiteral("pulseAnimation"))->property("running").toBool());
    EXPECT_DOUBLE_EQ(disc->opacity(), 1);
    EXPECT_DOUBLE_EQ(disc->scale(), 1);
    EXPECT_DOUBLE_EQ(disc->width(), 8);
}

TEST_F(ToolPageGalleryTest, ScanningNumberShowsItsStartText)
{
    struct Case {
        const char* state;
        const char* startText;
        bool faded;
    };
    const Case cases[] = {{"scanningStart", "Starting\u2026", false}, {"scanningBelow", "\u2014 MB", true}};
    for (const Case& c : cases) {
        load(c.state);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* number = item("foundNumber");
        ASSERT_NE(number, nullptr) << c.state;
        QQuickItem* start = inside(number, "startText");
        EXPECT_TRUE(start->isVisible()) << c.state;
        EXPECT_EQ(text(start), QString::fromUtf8(c.startText)) << c.state;
        EXPECT_EQ(start->property("color").value<QColor>().alphaF() < 1, c.faded) << c.state;
        // The folder's label reads the bytes as every byte count reads.
        EXPECT_EQ(inside(item("scanningFolderSlot"), "toolFolderLabel")->property("value").toString(),
                  QStringLiteral("Zero KB"))
            << c.state;
    }
}

TEST_F(ToolPageGalleryTest, ScanningFolderLabelPapersAndLayout)
{
    load("scanningCount");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* slot = item("scanningFolderSlot");
    QQuickItem* label = inside(slot, "toolFolderLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("value").toString(), QStringLiteral("1,234"));
    EXPECT_EQ(inside(slot, "folderLabelTitle")->property("text").toString(), QStringLiteral("Applications"));
    // 0.9 of the way: five papers.
    QObject* drawing = inside(slot, "slotFolder")->property("item").value<QObject*>();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->property("papers").toInt(), 5);
    EXPECT_TRUE(drawing->property("isFilling").toBool());
    // Stacked where the height allows: the folder at 84 %, the column under it.
    EXPECT_DOUBLE_EQ(slot->width(), 360 * 0.84);
    EXPECT_GT(sceneRect(item("statusColumn")).top(), sceneRect(slot).bottom());
    EXPECT_EQ(text(item("statusLead")) + text(item("statusTitle")), QStringLiteral("APPLICATIONS  \u00B7  COUNTING"));

    // Too low for the stack: side by side with the folder at full size.
    load("scanningSideBySide");
    ASSERT_FALSE(HasFatalFailure());
    slot = item("scanningFolderSlot");
    EXPECT_DOUBLE_EQ(slot->width(), 360);
    EXPECT_DOUBLE_EQ(slot->height(), 330);
    EXPECT_DOUBLE_EQ(sceneRect(item("statusColumn")).top(), sceneRect(slot).top());
    EXPECT_DOUBLE_EQ(sceneRect(item("statusColumn")).left(), sceneRect(slot).right() + 56);
    // Neither bytes nor a count: "Comparing…" in the number row and on the folder.
    EXPECT_TRUE(item("comparingText")->isVisible());
    EXPECT_FALSE(item("foundNumber")->isVisible());
    EXPECT_EQ(inside(slot, "toolFolderLabel")->property("value").toString(), QStringLiteral("Comparing\u2026"));
}

TEST_F(ToolPageGalleryTest, StopButtonShowsInExactlyOnePlace)
{
    struct Case {
        const char* state;
        bool inTopRow;
        bool inColumn;
        bool controls;
        double bottomSpace;
    };
    const Case cases[] = {
        {"scanning", false, true, false, 56},
        {"scanningBelow", true, false, false, 20},
        {"scanningCount", false, false, true, 56}, // the tool's controls instead
    };
    for (const Case& c : cases) {
        load(c.state);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(item("topStopButton")->isVisible(), c.inTopRow) << c.state;
        EXPECT_EQ(item("columnStopButton")->isVisible(), c.inColumn) << c.state;
        EXPECT_EQ(item("pauseButton") != nullptr, c.controls) << c.state;
        QQuickItem* body = item("scanningBody");
        EXPECT_DOUBLE_EQ(window->height() - sceneRect(body).bottom(), c.bottomSpace) << c.state;
        if (c.inTopRow || c.inColumn) {
            click(item(c.inTopRow ? "topStopButton" : "columnStopButton"));
            EXPECT_EQ(window->property("stops").toInt(), 1) << c.state;
        }
    }
}

TEST_F(ToolPageGalleryTest, StartPageTellsItsHostWhileShownAndFollowsTheTransition)
{
    load("host", true);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* host = item("pageHost");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->property("startPageShown").toBool());
    // At rest the page is fully arrived: the card's rows are in place.
    QQuickItem* idlePage = item("hostedIdlePage");
    EXPECT_DOUBLE_EQ(idlePage->property("arrival").toReal(), 1);

    window->setProperty("route", QStringLiteral("results"));
    QTRY_VERIFY_WITH_TIMEOUT(!host->property("startPageShown").toBool(), 5000);
    EXPECT_EQ(item("hostedIdlePage"), nullptr);

    // A start page arriving with motion begins at arrival 0: its footer unseen, 6 points low.
    motion.setReduceMotion(false);
    window->setProperty("route", QStringLiteral("start"));
    QCoreApplication::processEvents();
    idlePage = item("hostedIdlePage");
    ASSERT_NE(idlePage, nullptr);
    EXPECT_LT(idlePage->property("arrival").toReal(), 0.2);
    QQuickItem* footer = inside(idlePage, "idleFooterRow");
    EXPECT_LT(footer->opacity(), 0.01);
    EXPECT_TRUE(host->property("startPageShown").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ToolPageGalleryTest, FolderFliesFromTheStartCardToTheScanningPage)
{
    for (bool reduced : {false, true}) {
        load("handover", reduced);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* layer = item("heroFolderLayer");
        ASSERT_NE(layer, nullptr);
        // Both heroes' slots report to the layer instead of drawing their own folder.
        QObject* target = layer->property("target").value<QObject*>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->objectName(), QStringLiteral("idleFolderSlot"));
        EXPECT_FALSE(target->property("isScanning").toBool());

        window->setProperty("phase", QStringLiteral("scanning"));
        QCoreApplication::processEvents();
        target = layer->property("target").value<QObject*>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->objectName(), QStringLiteral("scanningFolderSlot"));
        EXPECT_TRUE(target->property("isScanning").toBool());
        EXPECT_TRUE(warnings_.isEmpty()) << (reduced ? "reduced: " : "motion: ") << warnings_.text();
    }
}

TEST_F(ToolPageGalleryTest, APhaseShorterThanItsTransitionHandsOverCleanly)
{
    test::ManualAnimationClock frames;
    frames.install();
    load("handover");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* phases = item("phases");
    ASSERT_NE(phases, nullptr);
    const auto holders = [&] { return phases->property("holders").toList(); };
    const auto opacityOf = [](const QVariant& holder) { return holder.value<QQuickItem*>()->opacity(); };

    // Once the new page is half in, the start page is well on its way out: their texts never
    // stand over each other at half strength.
    window->setProperty("phase", QStringLiteral("scanning"));
    QVariantList shown = holders();
    ASSERT_EQ(shown.size(), 2);
    for (int frame = 0; frame < 120 && opacityOf(shown[1]) < 0.5; ++frame)
        frames.advance(0.016);
    EXPECT_GE(opacityOf(shown[1]), 0.5);
    EXPECT_LT(opacityOf(shown[0]), 0.3);

    // A phase that ends before its transition does: the start page, still leaving, goes at
    // once, so it never shows through what comes next; the page cut short fades out from
    // where it was.
    const QVariant start = shown[0];
    const QVariant cutShort = shown[1];
    const double cutShortOpacity = opacityOf(cutShort);
    window->setProperty("phase", QStringLiteral("done"));
    shown = holders();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown.contains(start));
    EXPECT_EQ(shown[0], cutShort);
    EXPECT_DOUBLE_EQ(opacityOf(cutShort), cutShortOpacity);
    frames.advance(2);
    ASSERT_EQ(holders().size(), 1);
    EXPECT_DOUBLE_EQ(opacityOf(holders()[0]), 1);
    frames.uninstall();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
