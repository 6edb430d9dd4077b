/*
 * Puts the scan state machine into each of 13 states, sends it each listed action and compares the
 * whole resulting state, payload included. Three tables drive this: stateCases() tells how to
 * reach a state and what it then holds, actionCases() what an action leads to, and acceptedActions
 * which pairs apply at all. A pair that does not apply must leave the state unchanged. Two shorter
 * tests cover a longer run through a pause and the translation of service events into actions. A
 * new state or action has to be entered in the tables to be covered.
 */
#include "tools/smartscan/SmartScanStateMachine.h"

#include "SmartScanFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace corvane;
using namespace corvane::smartscan_fixtures;

namespace {

using ScanState = SmartScanState::Case;
using Action = SmartScanStateMachine::Action;
using Kind = Action::Case;

// What a state holds before an action ("held") and what an action brings ("sent"); every pair
// differs, so a test sees which one the next state carries.
const ScanProgress heldProgress{0.25, QStringLiteral("Caches"), {}, 10};
const ScanProgress sentProgress{0.5, QStringLiteral("Logs"), {finding(QStringLiteral("developer.logs.v1"), 300)}, 20};
// Built from heldProgress, so it has to stay below it: globals of one source file that are
// initialised at run time are set up in the order they are written.
const SmartScanProgress heldUnified{SmartScanModuleState::scanning(QStringLiteral("Looking")), {}, heldProgress, {}};
const SmartScanProgress sentUnified{
    SmartScanModuleState::complete(QStringLiteral("Done")), {}, sentProgress, {QStringLiteral("Xcode")}};
const ScanResult heldResult{{finding(QStringLiteral("developer.held.v1"), 100)}, reportDate};
const ScanResult sentResult{{finding(QStringLiteral("developer.sent.v1"), 200)}, reportDate.addDays(1)};
const ScanIssue heldIssue(QStringLiteral("The folder is not readable."));
const ScanIssue sentIssue(QStringLiteral("The folder went away."));

// Made once each: a finding gets a fresh id whenever one is made.
const SmartScanReport& heldReport()
{
    // The static is built on the first call and shared afterwards. With a new report on every
    // call, the state reached by a path and the state it is compared with would carry different
    // finding ids.
    static const SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 100)});
    return report;
}

const SmartScanReport& sentReport()
{
    // The lambda lets the date be changed before the report becomes const. Rule, size and date all
    // differ from heldReport().
    static const SmartScanReport report = [] {
        SmartScanReport made = reportWith({finding(QStringLiteral("junk.oldLogs"), 200)});
        made.generatedAt = reportDate.addDays(1);
        return made;
    }();
    return report;
}

const SmartScanPlan& heldPlan()
{
    static const SmartScanPlan plan = SmartScanPlan::openingReview(heldReport());
    return plan;
}

const SmartScanPlan& sentPlan()
{
    // Uses the same report as heldPlan() and differs only in having nothing ticked, so a test
    // fails if updatePlan or beginVerification keeps the plan of the state instead of the one
    // sent.
    static const SmartScanPlan plan = [] {
        SmartScanPlan made = heldPlan();
        made.selectedCleanupRuleIdentifiers.clear();
        return made;
    }();
    return plan;
}

const SmartOptimizationResult& heldOptimization()
{
    static const SmartOptimizationResult result = [] {
        SmartOptimizationResult made;
        made.report = heldReport();
        made.completedAt = reportDate;
        return made;
    }();
    return result;
}

const SmartOptimizationResult& sentOptimization()
{
    // Shares the report with heldOptimization(); the trashed bytes and the completion time tell
    // the two apart.
    static const SmartOptimizationResult result = [] {
        SmartOptimizationResult made = heldOptimization();
        made.trashedBytes = 4096;
        made.completedAt = reportDate.addDays(1);
        return made;
    }();
    return result;
}

// Each state with what it holds, and the actions that lead to it from a new machine.
struct StateCase {
    ScanState state;
    // The full state expected after the path, which is also the expected result of every action
    // the state ignores.
    SmartScanState held;
    // A function rather than a stored list, because the test moves the actions into send() and so
    // needs a list of its own.
    std::function<std::vector<Action>()> path;
};

std::vector<StateCase> stateCases()
{
    // Takes a plain function pointer, so the lambdas below must capture nothing. They can still
    // use the held values, which are globals or come from free functions.
    const auto from = [](std::vector<Action> (*actions)()) { return std::function<std::vector<Action>()>(actions); };
    return {
        {ScanState::idle, SmartScanState::idle(), from([] { return std::vector<Action>{}; })},
        {ScanState::preparing, SmartScanState::preparing(), from([] { return std::vector<Action>{Action::start()}; })},
        {ScanState::scanningAll, SmartScanState::scanningAll(heldUnified), from([] {
             // The first progress decides the kind of scan: unified progress leads from preparing
             // to scanningAll, plain progress to scanning. After that neither state accepts the
             // progress of the other.
             return std::vector<Action>{Action::start(), Action::receiveUnifiedProgress(heldUnified)};
         })},
        {ScanState::scanning, SmartScanState::scanning(heldProgress), from([] {
             return std::vector<Action>{Action::start(), Action::receiveProgress(heldProgress)};
         })},
        {ScanState::paused, SmartScanState::paused(heldProgress), from([] {
             // A pause is accepted only in scanning, so some plain progress has to arrive first. A
             // unified scan cannot be paused.
             return std::vector<Action>{Action::start(), Action::receiveProgress(heldProgress), Action::pause()};
         })},
        {ScanState::scanComplete, SmartScanState::scanComplete(heldReport()), from([] {
             // A result may come straight from preparing, without any progress before it.
             return std::vector<Action>{Action::start(), Action::completeUnified(heldReport())};
         })},
        {ScanState::reviewing, SmartScanState::reviewing(heldPlan()), from([] {
             return std::vector<Action>{Action::start(), Action::completeUnified(heldReport()),
                                        Action::review(heldPlan())};
         })},
        {ScanState::verifying, SmartScanState::verifying(heldPlan()), from([] {
             return std::vector<Action>{Action::start(), Action::completeUnified(heldReport()),
                                        Action::review(heldPlan()), Action::beginVerification(heldPlan())};
         })},
        {ScanState::optimizationComplete, SmartScanState::optimizationComplete(heldOptimization()), from([] {
             // The longest path. completeOptimization is accepted only in verifying, which in turn
             // is reached only from reviewing.
             return std::vector<Action>{Action::start(), Action::completeUnified(heldReport()),
                                        Action::review(heldPlan()), Action::beginVerification(heldPlan()),
                                        Action::completeOptimization(heldOptimization())};
         })},
        {ScanState::completed, SmartScanState::completed(heldResult), from([] {
             return std::vector<Action>{Action::start(), Action::complete(heldResult)};
         })},
        {ScanState::completedLimited, SmartScanState::completedLimited(heldResult, {QStringLiteral("/held")}), from([] {
             return std::vector<Action>{Action::start(),
                                        Action::completeLimited(heldResult, {QStringLiteral("/held")})};
         })},
        {ScanState::cancelled, SmartScanState::cancelled(heldResult), from([] {
             return std::vector<Action>{Action::start(), Action::cancel(heldResult)};
         })},
        {ScanState::failed, SmartScanState::failed(heldIssue, std::nullopt), from([] {
             // Held without a partial result, while the cancelled state above holds one. The other
             // form of each is covered by the actions sent.
             return std::vector<Action>{Action::start(), Action::fail(heldIssue, std::nullopt)};
         })},
    };
}

// Each action with what it brings, and the state it leads to where it applies. Actions with an
// optional part come with and without it.
struct ActionCase {
    // Appears only in failure messages, where it tells apart two cases of one kind, such as cancel
    // with and without a partial result.
    const char* name;
    // The key looked up in acceptedActions, so both forms of an action are accepted or ignored
    // together.
    Kind kind;
    std::function<Action()> make;
    // Gets the held state because pause, resume and replaceResult build their result from it; the
    // other actions ignore it. Call it only for a pair that applies, since pause and resume
    // dereference the held progress without checking that there is any.
    std::function<SmartScanState(const SmartScanState& held)> next;
};

std::vector<ActionCase> actionCases()
{
    using Held = const SmartScanState&;
    return {
        {"receiveUnifiedProgress", Kind::receiveUnifiedProgress,
         [] { return Action::receiveUnifiedProgress(sentUnified); },
         [](Held) { return SmartScanState::scanningAll(sentUnified); }},
        {"receiveProgress", Kind::receiveProgress, [] { return Action::receiveProgress(sentProgress); },
         [](Held) { return SmartScanState::scanning(sentProgress); }},
        {"complete", Kind::complete, [] { return Action::complete(sentResult); },
         [](Held) { return SmartScanState::completed(sentResult); }},
        {"completeLimited", Kind::completeLimited, [] { return Action::completeLimited(sentResult, {}); },
         [](Held) { return SmartScanState::completedLimited(sentResult, {}); }},
        {"completeLimited(locations)", Kind::completeLimited,
         [] {
             return Action::completeLimited(sentResult, {QStringLiteral("/a"), QStringLiteral("/b")});
         },
         [](Held) {
             return SmartScanState::completedLimited(sentResult, {QStringLiteral("/a"), QStringLiteral("/b")});
         }},
        {"completeUnified", Kind::completeUnified, [] { return Action::completeUnified(sentReport()); },
         [](Held) { return SmartScanState::scanComplete(sentReport()); }},
        {"review", Kind::review, [] { return Action::review(sentPlan()); },
         [](Held) { return SmartScanState::reviewing(sentPlan()); }},
        {"updatePlan", Kind::updatePlan, [] { return Action::updatePlan(sentPlan()); },
         [](Held) { return SmartScanState::reviewing(sentPlan()); }},
        {"beginVerification", Kind::beginVerification, [] { return Action::beginVerification(sentPlan()); },
         [](Held) { return SmartScanState::verifying(sentPlan()); }},
        {"completeOptimization", Kind::completeOptimization,
         [] { return Action::completeOptimization(sentOptimization()); },
         [](Held) { return SmartScanState::optimizationComplete(sentOptimization()); }},
        {"cancel", Kind::cancel, [] { return Action::cancel(std::nullopt); },
         [](Held) { return SmartScanState::cancelled(std::nullopt); }},
        {"cancel(partial)", Kind::cancel, [] { return Action::cancel(sentResult); },
         [](Held) { return SmartScanState::cancelled(sentResult); }},
        {"fail", Kind::fail, [] { return Action::fail(sentIssue, std::nullopt); },
         [](Held) { return SmartScanState::failed(sentIssue, std::nullopt); }},
        {"fail(partial)", Kind::fail, [] { return Action::fail(sentIssue, sentResult); },
         [](Held) { return SmartScanState::failed(sentIssue, sentResult); }},
        {"start", Kind::start, [] { return Action::start(); }, [](Held) { return SmartScanState::preparing(); }},
        // Pausing and resuming keep the progress the state held, not anything new.
        {"pause", Kind::pause, [] { return Action::pause(); },
         [](Held held) { return SmartScanState::paused(*held.scanProgress()); }},
        {"resume", Kind::resume, [] { return Action::resume(); },
         [](Held held) { return SmartScanState::scanning(*held.scanProgress()); }},
        {"reset", Kind::reset, [] { return Action::reset(); }, [](Held) { return SmartScanState::idle(); }},
        // A result made anew after a clean keeps the kind of end and the places not read.
        {"replaceResult", Kind::replaceResult, [] { return Action::replaceResult(sentResult); },
         [](Held held) {
             // Only the result is new. From completedLimited the locations are copied from the
             // held state, here "/held", and from completed there are none to copy.
             return held.limitedResult()
                 ? SmartScanState::completedLimited(sentResult, held.limitedResult()->inaccessibleLocations)
                 : SmartScanState::completed(sentResult);
         }},
    };
}

// The actions each state accepts; every other action leaves it as it was.
const std::map<ScanState, std::set<Kind>> acceptedActions{
    {ScanState::idle, {Kind::start, Kind::reset}},
    {ScanState::preparing,
     {Kind::receiveUnifiedProgress, Kind::receiveProgress, Kind::complete, Kind::completeLimited, Kind::completeUnified,
      Kind::cancel, Kind::fail, Kind::reset}},
    {ScanState::scanningAll,
     {Kind::receiveUnifiedProgress, Kind::completeUnified, Kind::cancel, Kind::fail, Kind::reset}},
    {ScanState::scanning,
     {Kind::receiveProgress, Kind::pause, Kind::complete, Kind::completeLimited, Kind::cancel, Kind::fail,
      Kind::reset}},
    {ScanState::paused, {Kind::resume, Kind::cancel, Kind::fail, Kind::reset}},
    {ScanState::scanComplete, {Kind::start, Kind::review, Kind::reset}},
    {ScanState::reviewing, {Kind::updatePlan, Kind::beginVerification, Kind::start, Kind::reset}},
    {ScanState::verifying, {Kind::completeOptimization, Kind::reset}},
    {ScanState::optimizationComplete, {Kind::start, Kind::reset}},
    {ScanState::completed, {Kind::start, Kind::reset, Kind::replaceResult}},
    {ScanState::completedLimited, {Kind::start, Kind::reset, Kind::replaceResult}},
    {ScanState::cancelled, {Kind::start, Kind::reset}},
    {ScanState::failed, {Kind::start, Kind::reset}},
};

TEST(SmartScanStateMachine, StartsIdle)
{
    EXPECT_EQ(SmartScanStateMachine().state(), SmartScanState::idle());
}

// Every state against every action. Among the pairs: reset in idle and in verifying gives idle;
// fail without a partial result in preparing gives failed with that issue and none;
// completeOptimization in reviewing, review in reviewing, updatePlan in scanComplete, pause in
// paused and complete in paused are ignored; start in reviewing gives preparing.
TEST(SmartScanStateMachine, EveryActionInEveryState)
{
    const std::vector<StateCase> states = stateCases();
    const std::vector<ActionCase> actions = actionCases();
    // The counts catch a state entered in one table but not the other, which would otherwise make
    // at() throw below. A new state means raising both numbers.
    ASSERT_EQ(states.size(), 13u);
    ASSERT_EQ(acceptedActions.size(), 13u);

    for (const StateCase& state : states) {
        SmartScanStateMachine start;
        for (Action& action : state.path())
            start.send(std::move(action));
        // An ASSERT, because if the path ends elsewhere, the action checks for this state would
        // compare against the wrong start.
        ASSERT_EQ(start.state(), state.held) << "the path to state " << int(state.state);
        ASSERT_EQ(start.state().current(), state.state);

        for (const ActionCase& action : actions) {
            // Each action gets its own copy of the prepared machine, so no action sees the effect
            // of the one before it and the path runs only once for each state.
            SmartScanStateMachine machine = start;
            machine.send(action.make());
            const bool applies = acceptedActions.at(state.state).contains(action.kind);
            // next() runs only when the action applies. For complete in paused, for example, the
            // expected state stays paused with heldProgress, and sentResult must not appear.
            const SmartScanState expected = applies ? action.next(state.held) : state.held;
            EXPECT_EQ(machine.state(), expected)
                << action.name << " in state " << int(state.state) << (applies ? " applies" : " is ignored");
        }
    }
}

TEST(SmartScanStateMachine, PauseAndResumeReturnToTheProgressOfThePause)
{
    SmartScanStateMachine machine;
    machine.send(Action::start());
    machine.send(Action::receiveProgress(heldProgress));
    machine.send(Action::pause());
    // Neither progress nor a result is taken in while paused.
    machine.send(Action::receiveProgress(sentProgress));
    // If this result were accepted, the machine would be in completed, which takes no resume, and
    // the check after the resume would fail.
    machine.send(Action::complete(sentResult));
    machine.send(Action::resume());
    EXPECT_EQ(machine.state(), SmartScanState::scanning(heldProgress));
    // The very action ignored during the pause is accepted now, which shows that the state decides
    // and not the payload.
    machine.send(Action::complete(sentResult));
    EXPECT_EQ(machine.state(), SmartScanState::completed(sentResult));
}

// forEvent() has to pass on the payload as well as pick the action: the partial result of a
// cancelled or failed scan and the list of places not read must reach the state.
TEST(SmartScanStateMachine, EachEventOfAServiceBecomesTheActionWithItsPayload)
{
    struct Case {
        const char* name;
        ScanEvent event;
        SmartScanState expected;
    };
    const Case cases[] = {
        {"progress", ScanEvent::progress(sentProgress), SmartScanState::scanning(sentProgress)},
        {"completed", ScanEvent::completed(sentResult), SmartScanState::completed(sentResult)},
        {"completedLimited", ScanEvent::completedLimited(sentResult, {QStringLiteral("/a")}),
         SmartScanState::completedLimited(sentResult, {QStringLiteral("/a")})},
        {"cancelled", ScanEvent::cancelled(std::nullopt), SmartScanState::cancelled(std::nullopt)},
        {"cancelled(partial)", ScanEvent::cancelled(sentResult), SmartScanState::cancelled(sentResult)},
        {"failed", ScanEvent::failed(sentIssue, sentResult), SmartScanState::failed(sentIssue, sentResult)},
    };
    for (const Case& c : cases) {
        SmartScanStateMachine machine;
        // preparing is the one state that accepts all five kinds of action these events turn into,
        // so a single start is enough for each case.
        machine.send(Action::start());
        machine.send(Action::forEvent(c.event));
        EXPECT_EQ(machine.state(), c.expected) << c.name;
    }
}

} // namespace
