// Day numbers, the engine's form of a date and time: the whole part counts
// days from 1899-12-30 and the fraction, whatever the sign, the time since
// the start of that day.

#include "db/DaoTypes.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

struct DayCase {
    const char* name;
    double days;
    const char* moment;  // ISO, local time
};

class DayNumberTest : public testing::TestWithParam<DayCase>
{
};

TEST_P(DayNumberTest, ReadsAndWritesTheSameMoment)
{
    const DayCase& c = GetParam();
    const QDateTime expected = QDateTime::fromString(QString::fromLatin1(c.moment), Qt::ISODate);
    ASSERT_TRUE(expected.isValid());
    EXPECT_EQ(DaoType::FromDayNumber(c.days), expected);
    EXPECT_DOUBLE_EQ(DaoType::DayNumber(expected), c.days);
}

INSTANTIATE_TEST_SUITE_P(DaoTypes, DayNumberTest,
                         testing::Values(DayCase{"DayZero", 0.0, "1899-12-30T00:00:00"},
                                         DayCase{"TimeOfDayZero", 0.75, "1899-12-30T18:00:00"},
                                         DayCase{"ADayAfter", 1.5, "1899-12-31T12:00:00"},
                                         DayCase{"ADayBeforeAtMidnight", -1.0, "1899-12-29T00:00:00"},
                                         DayCase{"TimeCountsForwardFromTheDayBefore", -1.25, "1899-12-29T06:00:00"},
                                         DayCase{"TwoDaysBeforeAtNoon", -2.5, "1899-12-28T12:00:00"},
                                         DayCase{"AModernDate", 45000.25, "2023-03-15T06:00:00"}),
                         [](const testing::TestParamInfo<DayCase>& info) { return info.param.name; });

}  // namespace
