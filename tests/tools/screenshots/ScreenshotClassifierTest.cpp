/*
 * Feeds hand-made facts about a file to ScreenshotClassifier and compares the whole verdict,
 * confidence and evidence together. Weak evidence has to agree on every point for a likely
 * verdict: name, date with time, capture folder and no camera metadata. Strong evidence, which is
 * an index mark, a known capture type or a recognised producer, confirms by itself. The prefix
 * rule also has a table of its own, and the last test holds mayAccept to what classify answers
 * over a range of picture contents. The facts are plain values that the tests copy and then
 * change, so no file is read.
 */
#include "tools/screenshots/ScreenshotClassifier.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Evidence = ScreenshotEvidence;

// A file in the configured folder, with the default prefix and no camera metadata.
ScreenshotClassificationFacts screenshotFacts(const QString& filename)
{
    // With a suitable name these facts are enough for a likely verdict, so a test that changes one
    // of them shows what that fact alone decides.
    ScreenshotClassificationFacts facts;
    facts.filename = filename;
    facts.configuredNamePrefix = QStringLiteral("Screenshot");
    facts.isInConfiguredLocation = true;
    return facts;
}

TEST(ScreenshotClassifierTest, NamesInTheCaptureFolderWithoutCameraMetadataAreLikely)
{
    const ScreenshotClassifier classifier;
    const QString screenShot = QStringLiteral("Screen Shot 2019-03-04 at 9.05.11 PM.png");
    const QString modern = QStringLiteral("Screenshot 2024-05-01 at 10.20.30.png");

    struct Case {
        const char* name;
        ScreenshotClassificationFacts facts;
        std::optional<ScreenshotClassification> expected;
    };
    // Wrapped in an optional so that it compares directly with the result of classify, where
    // nullopt means the file is not taken for a screenshot.
    const auto likely = [](QSet<Evidence> evidence) {
        return std::optional(ScreenshotClassification{ScreenshotConfidence::likely, std::move(evidence)});
    };
    ScreenshotClassificationFacts withCamera = screenshotFacts(screenShot);
    withCamera.hasCameraMetadata = true;
    ScreenshotClassificationFacts outside = screenshotFacts(modern);
    outside.isInConfiguredLocation = false;
    // The standard names are recognised whatever prefix is configured. "Screen Shot" does not
    // match the prefix "Screenshot" either, because of its space, so both old-name cases expect
    // the same three pieces of evidence.
    ScreenshotClassificationFacts otherPrefix = screenshotFacts(screenShot);
    otherPrefix.configuredNamePrefix = QStringLiteral("Capture");
    ScreenshotClassificationFacts french = screenshotFacts(QStringLiteral("écran 2024-01-01 à 1.02.03.png"));
    french.configuredNamePrefix = QStringLiteral("Ecran");
    // The same accented letter can be one code point or a plain letter followed by U+0301. The two
    // copies put the long form once in the name and once in the prefix, so both sides need the
    // same folding before they are compared.
    ScreenshotClassificationFacts decomposedName = french;
    decomposedName.filename = QStringLiteral("e\u0301cran 2024-01-01 à 1.02.03.png");
    ScreenshotClassificationFacts decomposedPrefix = french;
    decomposedPrefix.configuredNamePrefix = QStringLiteral("E\u0301cran");
    // The name really begins with these three spaces, so a plain comparison would match; a prefix
    // that is blank once trimmed must match nothing.
    ScreenshotClassificationFacts blankPrefix = screenshotFacts(QStringLiteral("   2024-01-01 at 1.02.03.png"));
    blankPrefix.configuredNamePrefix = QStringLiteral("   ");
    ScreenshotClassificationFacts capture = screenshotFacts(QStringLiteral("capture 2024-01-01 at 1.02.03.png"));
    capture.configuredNamePrefix = QStringLiteral("Capture\n");

    // The evidence lists everything that held, not just the first match: a modern name satisfies
    // both the configured prefix and the standard pattern and so carries four entries. The French
    // names match only the configured prefix and carry three. In the rejected cases one
    // requirement fails while the others hold, for instance a date without a time, and the result
    // is then no verdict at all, not a weaker one.
    const Case cases[] = {
        {"standard old name", screenshotFacts(screenShot),
         likely({Evidence::recognizedScreenshotName(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"standard old name, any prefix", otherPrefix,
         likely({Evidence::recognizedScreenshotName(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"configured and standard name", screenshotFacts(modern),
         likely({Evidence::configuredNamePrefix(), Evidence::recognizedScreenshotName(),
                 Evidence::timestampShapedName(), Evidence::configuredCaptureLocation()})},
        {"GNOME's name", screenshotFacts(QStringLiteral("Screenshot from 2023-11-30 08-02-11.png")),
         likely({Evidence::configuredNamePrefix(), Evidence::recognizedScreenshotName(),
                 Evidence::timestampShapedName(), Evidence::configuredCaptureLocation()})},
        {"accents and case aside", french,
         likely({Evidence::configuredNamePrefix(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"a decomposed name", decomposedName,
         likely({Evidence::configuredNamePrefix(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"a decomposed prefix", decomposedPrefix,
         likely({Evidence::configuredNamePrefix(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"a trimmed prefix", capture,
         likely({Evidence::configuredNamePrefix(), Evidence::timestampShapedName(),
                 Evidence::configuredCaptureLocation()})},
        {"camera metadata", withCamera, std::nullopt},
        {"outside the capture folder", outside, std::nullopt},
        {"prefix followed by a letter", screenshotFacts(QStringLiteral("Screenshots 2024-05-01 10.20.png")),
         std::nullopt},
        {"prefix of spaces only", blankPrefix, std::nullopt},
        {"prefix without a time", screenshotFacts(QStringLiteral("Screenshot.png")), std::nullopt},
        {"date without a time", screenshotFacts(QStringLiteral("Screenshot 2024-05-01.png")), std::nullopt},
        {"time without a date", screenshotFacts(QStringLiteral("Screenshot at 10.20.30.png")), std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(classifier.classify(example.facts), example.expected);
    }
}

TEST(ScreenshotClassifierTest, TheConfiguredPrefixEndsTheNameOrAWord)
{
    struct Case {
        const char* filename;
        std::optional<QString> prefix;
        bool matches;
    };
    // The prefix is compared with the name without its extension, and what follows it must be the
    // end or whitespace. "Screenshot.png" leaves nothing after the prefix and matches; "Screenshot
    // 1" continues with a space and matches; "Screenshots" and "Screenshot-1" continue with a
    // letter and a hyphen and do not. An unset prefix matches nothing, even for a standard name.
    const Case cases[] = {
        {"Screenshot.png", QStringLiteral("Screenshot"), true},
        {"screenshot 1.png", QStringLiteral("Screenshot"), true},
        {"Screenshot\u00A01.png", QStringLiteral("Screenshot"), true}, // a no-break space is whitespace
        {"Screenshots.png", QStringLiteral("Screenshot"), false},
        {"Screenshot-1.png", QStringLiteral("Screenshot"), false},
        {"écran.png", QStringLiteral("Ecran"), true},
        {"Shot.png", QStringLiteral("Screenshot"), false},
        {"   .png", QStringLiteral("   "), false},
        {"\u0301 x.png", QStringLiteral("\u0301"), false}, // a mark alone is no prefix
        {"Screenshot.png", std::nullopt, false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.filename);
        EXPECT_EQ(matchesConfiguredScreenshotPrefix(QString::fromUtf8(example.filename), example.prefix),
                  example.matches);
    }
}

TEST(ScreenshotClassifierTest, StrongEvidenceConfirmsWhateverTheNameOrCamera)
{
    // Everything weak speaks against this file: a photo's name, camera metadata and no capture
    // folder. A verdict below can therefore come only from the strong evidence that a case adds.
    ScreenshotClassificationFacts anywhere;
    anywhere.filename = QStringLiteral("IMG_0042.JPG");
    anywhere.hasCameraMetadata = true;

    struct Case {
        const char* name;
        std::optional<bool> mark;
        std::optional<QString> captureType;
        std::optional<QString> producer;
        std::optional<QSet<Evidence>> confirmed;
    };
    // Capture types and producers are compared without regard to case or surrounding whitespace,
    // but are reported differently: " Window \n" becomes "window" in the evidence, while the
    // producer stays " SHOTWELL " as it was read. A type outside the known ones is no evidence,
    // and a mark of false counts no more than a missing one.
    const Case cases[] = {
        {"marked", true, std::nullopt, std::nullopt, QSet<Evidence>{Evidence::spotlightScreenCapture()}},
        {"capture type", std::nullopt, QStringLiteral(" Window \n"), std::nullopt,
         QSet<Evidence>{Evidence::spotlightCaptureType(QStringLiteral("window"))}},
        {"both", true, QStringLiteral("selection"), std::nullopt,
         QSet<Evidence>{Evidence::spotlightScreenCapture(),
                        Evidence::spotlightCaptureType(QStringLiteral("selection"))}},
        {"unknown capture type", std::nullopt, QStringLiteral("fullscreen"), std::nullopt, std::nullopt},
        {"mark false", false, std::nullopt, std::nullopt, std::nullopt},
        {"recognised producer", std::nullopt, std::nullopt, QStringLiteral(" SHOTWELL "),
         QSet<Evidence>{Evidence::imageProducer(QStringLiteral(" SHOTWELL "))}},
        {"other producer", std::nullopt, std::nullopt, QStringLiteral("GIMP"), std::nullopt},
    };
    // The list given to the classifier is untidy on purpose of the test: its entries need the same
    // trimming and case folding as the producer read from a picture.
    const ScreenshotClassifier classifier({QStringLiteral("  Shotwell\n")});
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        ScreenshotClassificationFacts facts = anywhere;
        facts.spotlightIsScreenCapture = example.mark;
        facts.spotlightCaptureType = example.captureType;
        facts.imageProducer = example.producer;
        const std::optional<ScreenshotClassification> verdict = classifier.classify(facts);
        // The parentheses around the expected value keep the macro from splitting the braced
        // initializer at its comma.
        if (example.confirmed)
            EXPECT_EQ(verdict, (ScreenshotClassification{ScreenshotConfidence::confirmed, *example.confirmed}));
        else
            EXPECT_EQ(verdict, std::nullopt);
    }

    // The application's classifier knows no producer: any program's name is no evidence.
    ScreenshotClassificationFacts produced = anywhere;
    produced.imageProducer = QStringLiteral("Shotwell");
    EXPECT_EQ(ScreenshotClassifier().classify(produced), std::nullopt);

    // Strong evidence skips the name tests: a screenshot-style name adds nothing to it.
    ScreenshotClassificationFacts named = screenshotFacts(QStringLiteral("Screenshot 2024-05-01 at 10.20.30.png"));
    // Name and folder alone would make this file likely with four pieces of evidence; the mark
    // replaces them all with a single one.
    named.spotlightIsScreenCapture = true;
    EXPECT_EQ(classifier.classify(named),
              (ScreenshotClassification{ScreenshotConfidence::confirmed, {Evidence::spotlightScreenCapture()}}));
}

// The scan leaves a picture unread when the classifier says nothing in it could matter: that must
// hold for every producer and camera metadata the picture might hold.
TEST(ScreenshotClassifierTest, APictureIsNeededExactlyWhenSomeContentCouldMakeTheFileAScreenshot)
{
    const QString modern = QStringLiteral("Screenshot 2024-05-01 at 10.20.30.png");
    ScreenshotClassificationFacts outside = screenshotFacts(modern);
    outside.isInConfiguredLocation = false;
    ScreenshotClassificationFacts marked = screenshotFacts(QStringLiteral("IMG_0042.JPG"));
    marked.isInConfiguredLocation = false;
    marked.spotlightIsScreenCapture = true;
    ScreenshotClassificationFacts typed = marked;
    // The mark is taken away again, so that the capture type is the only strong evidence left in
    // this copy and in the one made from it.
    typed.spotlightIsScreenCapture.reset();
    typed.spotlightCaptureType = QStringLiteral("display");
    ScreenshotClassificationFacts unknownType = typed;
    unknownType.spotlightCaptureType = QStringLiteral("fullscreen");
    // What the picture said is not yet known; whatever stands there is no answer.
    ScreenshotClassificationFacts knownCamera = screenshotFacts(modern);
    knownCamera.hasCameraMetadata = true;

    struct Case {
        const char* name;
        ScreenshotClassificationFacts facts;
        bool needed; // by the application's classifier, which knows no producer
    };
    const Case cases[] = {
        {"a screenshot's name in the capture folder", screenshotFacts(modern), true},
        {"the same name elsewhere", outside, false},
        {"a photo's name in the capture folder", screenshotFacts(QStringLiteral("IMG_0042.JPG")), false},
        {"a screenshot prefix without a time", screenshotFacts(QStringLiteral("Screenshot of the plan.png")), false},
        {"marked by the index", marked, true},
        {"a capture type of the index", typed, true},
        {"an unknown capture type", unknownType, false},
        {"camera metadata not yet read", knownCamera, true},
    };
    // Six possible pictures: three producers, each with and without camera metadata. The empty
    // string stands for a picture that names no producer.
    std::vector<std::pair<std::optional<QString>, bool>> pictures;
    for (const char* producer : {"", "Shotwell", "GIMP"})
        for (const bool camera : {false, true})
            pictures.emplace_back(*producer ? std::optional<QString>(QString::fromLatin1(producer)) : std::nullopt,
                                  camera);
    for (const bool knowsProducer : {false, true}) {
        const ScreenshotClassifier classifier =
            knowsProducer ? ScreenshotClassifier({QStringLiteral("Shotwell")}) : ScreenshotClassifier();
        for (const Case& example : cases) {
            SCOPED_TRACE(std::string(example.name) + (knowsProducer ? ", a producer recognised" : ""));
            // Found by trial: true as soon as one of the six pictures, added to the known facts,
            // makes classify return a verdict of either confidence.
            bool someContentAccepts = false;
            for (const auto& [producer, camera] : pictures) {
                // Both picture fields are overwritten in the copy, so camera metadata already set
                // in a case has no influence on the trial.
                ScreenshotClassificationFacts read = example.facts;
                read.imageProducer = producer;
                read.hasCameraMetadata = camera;
                someContentAccepts = someContentAccepts || classifier.classify(read).has_value();
            }
            EXPECT_EQ(classifier.mayAccept(example.facts), someContentAccepts);
            // Once a producer is recognised, a picture naming it could confirm any file, so the
            // answer is yes in every case. "IMG_0042.JPG" in the capture folder, for example, is
            // not needed by the plain classifier but is needed by the one that knows a producer.
            EXPECT_EQ(classifier.mayAccept(example.facts), knowsProducer || example.needed);
        }
    }
}

} // namespace
} // namespace corvane
