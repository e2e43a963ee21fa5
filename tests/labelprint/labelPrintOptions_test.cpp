/*
 * Calls the parser of the label tool's command line directly, without starting the tool, and
 * checks both of its results: the optional options and the exit code it writes through a
 * reference. The exit code starts at -1 before a refusal is checked, so the 2 of a usage error can
 * only come from the parser. Most refusals stand beside a value that must be accepted, so a parser
 * that refused everything would fail too.
 */
#include <gtest/gtest.h>

#include "tools/labelprint/labelPrintOptions.h"

// The command line of mailora-labels: numbers that are not numbers, or past any page, are usage
// errors; page 0 is refused alike by --page and --pages.

namespace mailora::testing {
namespace {

using labelprint::parseOptions;

// Takes the list by value because it adds the program name in front and an input file at the end:
// {"-f", "0"} is parsed as mailora-labels -f 0 list.tsv. Only the options under test differ from
// call to call.
std::optional<labelprint::LabelPrintOptions> parse(QStringList arguments, int& exitCode) {
    arguments.prepend(QStringLiteral("mailora-labels"));
    arguments.append(QStringLiteral("list.tsv"));
    return parseOptions(arguments, exitCode);
}

TEST(LabelPrintOptions, MarginsAndSpacingMustBeNumbersInASaneRange) {
    // The values fail in different ways: abc and 12mm are not numbers as a whole, 1e308 is a valid
    // double far past any margin, and nan converts to a double that compares false with both
    // limits, so a range check must be written to refuse it.
    const QStringList refused[] = {
        {QStringLiteral("--top-margin"), QStringLiteral("abc")},
        {QStringLiteral("--top-margin"), QStringLiteral("1e308")},
        {QStringLiteral("--top-margin"), QStringLiteral("-1")},
        {QStringLiteral("--top-margin"), QStringLiteral("201")},
        {QStringLiteral("--top-margin"), QStringLiteral("12mm")},
        {QStringLiteral("--top-margin"), QString()},
        {QStringLiteral("--left-margin"), QStringLiteral("1e308")},
        {QStringLiteral("--left-margin"), QStringLiteral("nan")},
        {QStringLiteral("--spacing"), QStringLiteral("abc")},
        {QStringLiteral("--spacing"), QStringLiteral("1e308")},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        int exitCode = -1;
        EXPECT_FALSE(parse(arguments, exitCode));
        EXPECT_EQ(exitCode, 2);
    }
    int exitCode = -1;
    const auto options = parse(
        {QStringLiteral("--top-margin"), QStringLiteral("13.8"), QStringLiteral("--left-margin"),
         QStringLiteral("0"), QStringLiteral("--spacing"), QStringLiteral("0.5")},
        exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(exitCode, 0);
    // 13.8 has no exact binary form; held in single precision it is off by about 2e-7, which 1e-6
    // admits. 0 and 0.5 are exact, so they are compared for equality.
    EXPECT_NEAR(*options->topMargin, 13.8, 1e-6);
    EXPECT_EQ(*options->leftMargin, 0);
    EXPECT_EQ(*options->spacing, 0.5);
}

// An empty format names no format: it is refused, never read as the default slot 0.
TEST(LabelPrintOptions, AnEmptyFormatIsAUsageError) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("-f"), QString()}, QStringList{QStringLiteral("--format=")},
          QStringList{QStringLiteral("-f"), QStringLiteral(" ")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        int exitCode = -1;
        EXPECT_FALSE(parse(arguments, exitCode));
        EXPECT_EQ(exitCode, 2);
    }
    int exitCode = -1;
    // Slot 0 stays reachable when it is asked for by its number; only the empty value must not
    // lead there.
    const auto slot = parse({QStringLiteral("-f"), QStringLiteral("0")}, exitCode);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->format, QStringLiteral("0"));
}

TEST(LabelPrintOptions, PageZeroIsRefusedByPageAndPagesAlike) {
    for (const char* option : {"--page", "--pages"}) {
        SCOPED_TRACE(option);
        int exitCode = -1;
        EXPECT_FALSE(parse({QString::fromLatin1(option), QStringLiteral("0")}, exitCode));
        EXPECT_EQ(exitCode, 2);
        exitCode = -1;
        const auto one = parse({QString::fromLatin1(option), QStringLiteral("1")}, exitCode);
        ASSERT_TRUE(one);
        EXPECT_EQ(one->firstPage, 1);
        EXPECT_EQ(one->lastPage, 1);
    }
    // a range keeps the print dialog's rule: a first page below 1 is 1
    int exitCode = -1;
    const auto range = parse({QStringLiteral("--pages"), QStringLiteral("0-3")}, exitCode);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->firstPage, 1);
    EXPECT_EQ(range->lastPage, 3);
}

TEST(LabelPrintOptions, OutlineAndProductNumbers) {
    int exitCode = -1;
    const auto options = parse(
        {QStringLiteral("--outline"), QStringLiteral("-f"), QStringLiteral("LS-3108")}, exitCode);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->outline);
    EXPECT_EQ(options->format, QStringLiteral("LS-3108"));
}

}  // namespace
}  // namespace mailora::testing
