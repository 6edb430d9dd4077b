/*
 * Packs circles by turning weights into radii, laying the bodies on a spiral and stepping a damped
 * simulation until they settle or the steps run out. The constructor repeats this at a new scale,
 * taken from fillRatio, until the cluster fits closely or the attempts are used up. step moves the
 * bodies inside rect and fillRatio only measures them.
 */
#include "tools/veviroduz/view/BubbleField.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr double bubbleFieldPi = 3.141592653589793;
constexpr double bubbleFieldGap = 7;
constexpr double bubbleFieldRestSpeed = 0.03;
constexpr int bubbleFieldAttempts = 7;
constexpr int bubbleFieldStepsPerAttempt = 900;
constexpr double bubbleFieldOverlapRatio = 0.8;

} // namespace

BubbleField::BubbleField(std::span<const double> weights, const QRectF& givenRect, std::optional<QSizeF> givenSize)
    : size(givenSize.value_or(givenRect.size()))
{
    // Written as a negated comparison so that a NaN side is refused too; size is already set by
    // then.
    if (weights.empty() || !(givenRect.width() > 40) || !(givenRect.height() > 40))
        return;
    rect = givenRect;

    const double maxWeight = *std::max_element(weights.begin(), weights.end());
    // Never below 1, so weights that are all zero cause no division by zero.
    const double divisor = maxWeight > 1 ? maxWeight : 1;
    std::vector<double> unitRadii;
    unitRadii.reserve(weights.size());
    double area = 0;
    for (const double weight : weights) {
        // The root makes area follow weight, and the 0.3 keeps tiny weights visible. Weights 100
        // and 25 give 1 and 0.3 + 0.7 * 0.5 = 0.65; zero or negative gives 0.3.
        const double unit = 0.3 + 0.7 * std::sqrt(std::max(weight, 0.0) / divisor);
        unitRadii.push_back(unit);
        area += bubbleFieldPi * unit * unit;
    }
    const double width = rect.width();
    const double height = rect.height();
    // Starts with circles covering half the rectangle, but with no radius above 0.3 of the shorter
    // side. A single weight of 1 in 400 by 300 would get about 138 from the area and is held to
    // 90.
    double scale = std::min(0.3 * std::min(width, height), std::sqrt(0.5 * width * height / area));

    const QPointF centre = rect.center();
    bodies.resize(unitRadii.size());
    // The bodies of the largest attempt whose circles did not overlap: many bodies pulled hard
    // towards the centre can still overlap after every attempt, and overlapping discs hide
    // each other, so the last attempt gives way to this one when it overlaps.
    std::vector<Body> largestClear;
    for (int attempt = 1; attempt <= bubbleFieldAttempts; ++attempt) {
        for (std::size_t index = 0; index < unitRadii.size(); ++index) {
            const double i = double(index);
            // Body 0 starts at the centre; each later one turns 2.4 radians further and sits 24 *
            // sqrt(i) points out, so body 4 starts 48 points away.
            bodies[index] = Body{centre.x() + std::cos(2.4 * i) * 24 * std::sqrt(i),
                                 centre.y() + std::sin(2.4 * i) * 24 * std::sqrt(i), 0, 0, scale * unitRadii[index]};
        }
        isAtRest = false;
        for (int stepCount = 0; !isAtRest && stepCount < bubbleFieldStepsPerAttempt; ++stepCount)
            step();
        isAtRest = true;

        const double ratio = fillRatio();
        // fillRatio returns this very constant for an overlap, so an exact comparison recognises
        // it.
        const bool overlaps = ratio == bubbleFieldOverlapRatio;
        // All radii share one scale within an attempt, so the first body's radius is enough to
        // compare attempts.
        if (!overlaps && (largestClear.empty() || bodies.front().radius > largestClear.front().radius))
            largestClear = bodies;
        // The cluster fits with its margin and has less than 8 % left to grow, so this layout
        // stays.
        if (ratio >= 1.0 && ratio < 1.08)
            break;
        if (attempt == bubbleFieldAttempts) {
            if (overlaps && !largestClear.empty())
                bodies = std::move(largestClear);
            break;
        }
        // Aims 2 % short of the measured room, within limits: a ratio of 1.2 scales by 1.176, 2 is
        // held to 1.5, and an overlap shrinks by 0.784.
        scale *= std::clamp(0.98 * ratio, 0.6, 1.5);
    }
}

void BubbleField::step()
{
    if (bodies.empty()) {
        isAtRest = true;
        return;
    }
    const double width = rect.width();
    const double height = rect.height();
    const double aspect = width / (height > 1 ? height : 1);
    const double aspectSquared = aspect * aspect;
    const double pullX = 0.012;
    // A wide rectangle pulls harder vertically and so flattens the cluster: 400 by 200 has a
    // squared aspect of 4, capped to 2.4, which gives 0.0288. A square gives 0.012, and 200 by 400
    // gives 0.006.
    const double pullY = aspectSquared >= 0.5 ? 0.012 * std::min(aspectSquared, 2.4) : 0.006;
    const double midX = rect.center().x();
    const double midY = rect.center().y();

    for (Body& body : bodies) {
        body.velocityX = (body.velocityX + (midX - body.x) * pullX) * 0.8;
        body.velocityY = (body.velocityY + (midY - body.y) * pullY) * 0.8;
        body.x += body.velocityX;
        body.y += body.velocityY;
    }

    const std::size_t count = bodies.size();
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t j = 0; j < count; ++j) {
            for (std::size_t k = j + 1; k < count; ++k) {
                Body& first = bodies[j];
                Body& second = bodies[k];
                double dx = second.x - first.x;
                double dy = second.y - first.y;
                const double minimum = first.radius + second.radius + bubbleFieldGap;
                // Most pairs are apart: the squares rule them out without a root, with a margin
                // that leaves the close calls to the exact test. sqrt rather than hypot: points in
                // a view can neither overflow nor underflow, and hypot took a third of the time.
                const double squared = dx * dx + dy * dy;
                if (squared > minimum * minimum * (1 + 1e-9))
                    continue;
                double distance = std::sqrt(squared);
                if (distance >= minimum)
                    continue;
                if (distance < 0.01) {
                    // Coincident centres have no direction of their own.
                    const double angle = double(j + k);
                    dx = std::cos(angle);
                    dy = std::sin(angle);
                    // The cosine and sine already form a unit vector, so dividing by 1 keeps it
                    // one.
                    distance = 1;
                }
                const double overlap = minimum - distance;
                const double unitX = dx / distance;
                const double unitY = dy / distance;
                const double firstSquared = first.radius * first.radius;
                const double secondSquared = second.radius * second.radius;
                // The larger circle yields less: with radii 30 and 10 the first takes 100 / 1000 =
                // 0.1 of the overlap and the second 0.9.
                const double firstShare = secondSquared / (firstSquared + secondSquared);
                first.x -= unitX * firstShare * overlap;
                first.y -= unitY * firstShare * overlap;
                second.x += unitX * (1 - firstShare) * overlap;
                second.y += unitY * (1 - firstShare) * overlap;
            }
        }
        // The walls come after the pairs in each pass, so an overlap made by pushing a body back
        // inside can be eased by the next pass.
        for (Body& body : bodies) {
            // A circle too big for an axis is left free on that axis.
            if (width > 2 * body.radius)
                body.x = std::min(rect.right() - body.radius, std::max(body.x, rect.left() + body.radius));
            if (height > 2 * body.radius)
                body.y = std::min(rect.bottom() - body.radius, std::max(body.y, rect.top() + body.radius));
        }
    }

    // Separation and walls move positions without touching velocities, so this measures the damped
    // pull alone.
    double fastest = 0;
    for (const Body& body : bodies)
        fastest = std::max({fastest, std::abs(body.velocityX), std::abs(body.velocityY)});
    if (fastest < bubbleFieldRestSpeed) {
        ++settledSteps;
        // Rest takes 13 slow steps in a row; one faster step starts the count again.
        isAtRest = settledSteps > 12;
    } else {
        settledSteps = 0;
        isAtRest = false;
    }
}

double BubbleField::fillRatio() const
{
    if (bodies.empty())
        return 1;
    double left = bodies.front().x - bodies.front().radius;
    double right = bodies.front().x + bodies.front().radius;
    double top = bodies.front().y - bodies.front().radius;
    double bottom = bodies.front().y + bodies.front().radius;
    for (const Body& body : bodies) {
        left = std::min(left, body.x - body.radius);
        right = std::max(right, body.x + body.radius);
        top = std::min(top, body.y - body.radius);
        bottom = std::max(bottom, body.y + body.radius);
    }
    for (std::size_t j = 0; j < bodies.size(); ++j) {
        for (std::size_t k = j + 1; k < bodies.size(); ++k) {
            const double distance = std::hypot(bodies[k].x - bodies[j].x, bodies[k].y - bodies[j].y);
            // Circles may cut into each other by up to 1 point before they count as overlapping.
            if (distance < bodies[j].radius + bodies[k].radius - 1)
                return bubbleFieldOverlapRatio;
        }
    }
    // The tighter axis decides: a 200 by 200 cluster in 400 by 300 gives 400 / 210 and 300 / 210,
    // so about 1.43.
    return std::min(rect.width() / (1.05 * (right - left)), rect.height() / (1.05 * (bottom - top)));
}

} // namespace corvane
