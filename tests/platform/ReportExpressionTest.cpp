// Report texts with placeholders: the number format's decimals, whole
// numbers beyond what a double holds, and a count of decimals that no double
// could fill, or that is no count at all (below 0, not a whole number),
// refused when the text is read.

#include "platform/ReportError.h"
#include "platform/ReportExpression.h"

#include <gtest/gtest.h>

namespace {

platform::ReportCell cell(const QString& text, const QVariant& value)
{
    platform::ReportRow row{{QStringLiteral("v"), value}};
    platform::ReportScope scope;
    platform::ReportScopeRow inRow(scope, row);
    return platform::ReportExpression(text).evaluate(scope, {});
}

QString filled(const QString& text, const QVariant& value)
{
    return cell(text, value).text;
}

TEST(ReportExpression, NumberFormatShowsTheDecimalsAskedFor)
{
    EXPECT_EQ(filled("{v|number}", 1.23456), "1.23");
    EXPECT_EQ(filled("{v|number:0}", 1.5), "2");
    EXPECT_EQ(filled("{v|number:3} Ohm", 1.23456), "1.235 Ohm");
    EXPECT_EQ(filled("{v|number:20}", 0.5), "0.50000000000000000000");
}

// A group number beyond 2^53 shows every digit, and goes to a workbook as
// its text, not as the nearest double.
TEST(ReportExpression, AWholeNumberKeepsEveryDigit)
{
    const struct {
        const char* text;
        QVariant value;
        const char* shown;
        std::optional<double> number;
    } cases[] = {
        {"{v}", 9007199254740993LL, "9007199254740993", std::nullopt},
        {"{v|number}", 9007199254740993LL, "9007199254740993.00", std::nullopt},
        {"{v}", -9223372036854775807LL - 1, "-9223372036854775808", std::nullopt},
        {"{v}", QVariant::fromValue(18446744073709551615ULL), "18446744073709551615", std::nullopt},
        {"{v|number:0}", 9007199254740992LL, "9007199254740992", 9007199254740992.0},
        {"{v}", 40000LL, "40000", 40000.0},
        {"{v|number}", -5, "-5.00", -5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " in " + c.text);
        const platform::ReportCell filledCell = cell(QString::fromLatin1(c.text), c.value);
        EXPECT_EQ(filledCell.text, c.shown);
        EXPECT_EQ(filledCell.number, c.number);
    }
}

TEST(ReportExpression, DecimalsOutsideZeroToTheBoundAreRefusedWhenRead)
{
    for (const char* text :
         {"{v|number:21}", "{v|number:100000000}", "{v|number:2147483647}", "x {v|number:999}", "{v|number:-7}",
          "{v|number:-1}", "{v|number:-2147483648}", "{v|number:99999999999}", "{v|number:2.5}", "{v|number:two}"})
        EXPECT_THROW(platform::ReportExpression{QString::fromLatin1(text)}, platform::ReportError) << text;
}

} // namespace
