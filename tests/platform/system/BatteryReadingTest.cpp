/*
 * Checks readBatteryReading against made-up power supply trees instead of the real machine's. Each
 * case lists supplies with their attributes, which addSupply writes as files below a temporary
 * root, and compares the reading taken from that root with the expected one. Most batteries are
 * variations of laptopBattery, made with the helpers with and without.
 */
#include "platform/system/BatteryReading.h"

#include "support/TemporaryDirectory.h"

#include <QList>

#include <gtest/gtest.h>

#include <utility>

namespace corvane {
namespace {

using test::TemporaryDirectory;

using Attributes = QList<std::pair<QString, QByteArray>>;

void addSupply(const TemporaryDirectory& sys, const QString& name, const Attributes& attributes)
{
    // One file per attribute under class/power_supply, ending in a newline as sysfs files usually
    // do, so the reader has to cope with it.
    for (const auto& [attribute, value] : attributes)
        sys.writeFile(QStringLiteral("class/power_supply/%1/%2").arg(name, attribute), value + '\n');
}

// The figures agree with each other: 37.5 of 48 million is about 78 percent, the same as capacity;
// 37.5 million drained at 15 million an hour lasts 2.5 hours, or 150 minutes; and 48 of 50 million
// is 96 percent of the design capacity.
const Attributes laptopBattery{
    {QStringLiteral("type"), "Battery"},
    {QStringLiteral("scope"), "System"},
    {QStringLiteral("status"), "Discharging"},
    {QStringLiteral("capacity"), "78"},
    {QStringLiteral("energy_now"), "37500000"},
    {QStringLiteral("energy_full"), "48000000"},
    {QStringLiteral("energy_full_design"), "50000000"},
    {QStringLiteral("power_now"), "15000000"},
};

// Takes the list by value, so the shared constant stays unchanged. Replaces the attribute when it
// is present and appends it otherwise, so a name never gets a second entry.
Attributes with(Attributes attributes, const QString& name, const QByteArray& value)
{
    for (auto& attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return attributes;
        }
    }
    attributes.append({name, value});
    return attributes;
}

Attributes without(Attributes attributes, const QString& name)
{
    attributes.removeIf([&name](const auto& attribute) { return attribute.first == name; });
    return attributes;
}

const Attributes mainsOnline{{QStringLiteral("type"), "Mains"}, {QStringLiteral("online"), "1"}};
const Attributes mainsOffline{{QStringLiteral("type"), "Mains"}, {QStringLiteral("online"), "0"}};

TEST(BatteryReadingTest, ReadsTheMachinesBattery)
{
    struct Case {
        const char* name;
        QList<std::pair<QString, Attributes>> supplies;
        std::optional<BatteryReading> reading;
    };
    // With mains or USB power online there is no remaining time, even at a known discharge rate. A
    // negative current counts by its size: 2000000 over 1000000 is two hours, or 120 minutes.
    // Health stops at 100, though 4000000 of 3800000 would be about 105. Batteries with the scope
    // Device are passed over, while one with no scope at all still counts.
    const Case cases[] = {
        {"discharging", {{"AC", mainsOffline}, {"BAT0", laptopBattery}}, BatteryReading{78, false, false, 150, 96}},
        {"on mains power", {{"AC", mainsOnline}, {"BAT0", laptopBattery}}, BatteryReading{78, false, true, {}, 96}},
        {"charging over USB-C",
         {{"ucsi-source-psy-1", {{QStringLiteral("type"), "USB"}, {QStringLiteral("online"), "1"}}},
          {"BAT0", with(laptopBattery, QStringLiteral("status"), "Charging")}},
         BatteryReading{78, true, true, {}, 96}},
        {"charge and current, the current negative",
         {{"BAT1",
           {{QStringLiteral("type"), "Battery"},
            {QStringLiteral("status"), "Discharging"},
            {QStringLiteral("charge_now"), "2000000"},
            {QStringLiteral("charge_full"), "4000000"},
            {QStringLiteral("charge_full_design"), "3800000"},
            {QStringLiteral("current_now"), "-1000000"}}}},
         BatteryReading{50, false, false, 120, 100}},
        {"no discharge rate",
         {{"BAT0", with(laptopBattery, QStringLiteral("power_now"), "0")}},
         BatteryReading{78, false, false, {}, 96}},
        {"no design capacity",
         {{"BAT0", without(laptopBattery, QStringLiteral("energy_full_design"))}},
         BatteryReading{78, false, false, 150, {}}},
        {"only a mouse battery", {{"hidpp_battery_0", with(laptopBattery, QStringLiteral("scope"), "Device")}}, {}},
        {"a mouse first, then the machine's",
         {{"BAT0", laptopBattery}, {"AAA_mouse", with(laptopBattery, QStringLiteral("scope"), "Device")}},
         BatteryReading{78, false, false, 150, 96}},
        {"a desktop", {{"AC", mainsOnline}}, {}},
        {"charge unknown",
         {{"BAT0", without(without(laptopBattery, QStringLiteral("capacity")), QStringLiteral("energy_full"))}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so supplies from an earlier one cannot affect the
        // reading.
        const TemporaryDirectory sys;
        for (const auto& [name, attributes] : c.supplies)
            addSupply(sys, name, attributes);
        EXPECT_EQ(readBatteryReading(sys.path()), c.reading);
    }
}

} // namespace
} // namespace corvane
