/*
 * Tests two-way tables between enum values and text. The enumTexts function builds them from
 * literal pairs, from two columns of a struct array, or from a list of values matched to rows by
 * position. The tables are constexpr, so their order is checked while compiling and a wrong order
 * stops the build.
 */
#include "platform/foundation/EnumText.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

enum class Fruit { apple, pear, plum, quince };

// Quince has no row: a value the table does not know.
constexpr auto fruitNames = enumTexts<Fruit>({
    {Fruit::plum, u"plum"},
    {Fruit::apple, u"apple"},
    {Fruit::pear, u"pear\u00e9"},
});

struct FruitFacts {
    Fruit fruit;
    const char16_t* storedValue;
    int seeds;
};

constexpr FruitFacts facts[] = {
    {Fruit::apple, u"Apple", 5},
    {Fruit::pear, u"Pear", 8},
};

TEST(EnumText, ReadsBothWaysExactly)
{
    struct Case {
        const char16_t* text;
        std::optional<Fruit> value;
    };
    // The composed and decomposed accents look alike on screen, but the comparison is by code
    // units, so just the spelling in the table matches.
    const Case cases[] = {
        {u"plum", Fruit::plum},         {u"apple", Fruit::apple}, {u"pear\u00e9", Fruit::pear},
        {u"Plum", std::nullopt}, // case counts
        {u"peare\u0301", std::nullopt}, // nor the decomposed spelling
        {u"plum ", std::nullopt},       {u"", std::nullopt},      {u"quince", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(fruitNames.value(text), c.value) << text.toStdString();
        if (c.value) {
            EXPECT_EQ(fruitNames.text(*c.value), text);
        }
    }
    // A value without a row gives an empty text instead of failing.
    EXPECT_EQ(fruitNames.text(Fruit::quince), QString());
}

TEST(EnumText, ValuesKeepTheTableOrder)
{
    // The order is that of the rows, not of the enum, which declares apple first.
    static_assert(fruitNames.values() == std::array{Fruit::plum, Fruit::apple, Fruit::pear});
    constexpr auto fromColumns = enumTexts(facts, &FruitFacts::fruit, &FruitFacts::storedValue);
    static_assert(fromColumns.values() == std::array{Fruit::apple, Fruit::pear});
    EXPECT_EQ(fromColumns.text(Fruit::pear), QStringLiteral("Pear"));
    EXPECT_EQ(fromColumns.value(u"Apple"), Fruit::apple);

    // Rows that hold no value of their own belong to the values in order.
    constexpr std::array order{Fruit::pear, Fruit::apple};
    // Pairing goes by index, and the fruit column is not consulted: pear comes first in the list,
    // so it gets the first row's text, "Apple".
    constexpr auto byPosition = enumTexts(order, facts, &FruitFacts::storedValue);
    EXPECT_EQ(byPosition.text(Fruit::pear), QStringLiteral("Apple"));
    EXPECT_EQ(byPosition.value(u"Pear"), Fruit::apple);
}

} // namespace
