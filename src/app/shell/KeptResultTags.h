#pragma once

class QObject;

namespace corvane {

class AIClutterViewModel;
class SmartScanViewModel;
class UserDefaults;

// AI Clutter and Developer Files record their last scan from their pages, which live only while
// shown; what later leaves those scans' kept results, shown or not, lowers the stored tags here.
void followKeptResultsWithTags(SmartScanViewModel* scan, AIClutterViewModel* aiClutter, UserDefaults* defaults,
                               QObject* context);

} // namespace corvane
