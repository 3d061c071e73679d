#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace TestSupport {

// What a progress bar showed as it moved: the share of the bar filled, the
// status text beside it, and the (test's) clock then.
struct ShownEstimate {
    double done;
    QString text;
    double at;
};

// The seconds an estimate ("1 minute 5 seconds remaining") gives; none for
// another text.
inline std::optional<double> SecondsRemaining(const QString& text)
{
    static const QRegularExpression remaining(QStringLiteral(R"((?:(\d+) minutes? )?(\d+) seconds remaining)"));
    const QRegularExpressionMatch m = remaining.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble() * 60 + m.captured(2).toDouble();
}

// Every estimate shown is within half of the time truly left (the run ended
// at end), to the last two seconds, which whole seconds cannot tell within
// half; at 20, 40, 60 and 80 % of the bar the line shown holds an estimate
// that is (within the last two seconds: within lastSeconds when given).
// Prints the readings at those marks.
inline void ExpectEstimatesWithinHalf(const std::vector<ShownEstimate>& shown, double end,
                                      std::optional<double> lastSeconds = std::nullopt)
{
    ASSERT_FALSE(shown.empty());
    bool estimated = false;
    double next = 0.2;
    QStringList figures;
    for (const ShownEstimate& s : shown) {
        const std::optional<double> seconds = SecondsRemaining(s.text);
        const double left = end - s.at;
        estimated = estimated || seconds.has_value();
        if (seconds && left > 2.0)
            EXPECT_LE(std::fabs(*seconds - left), left / 2) << s.text.toStdString() << " with " << left << " s left";
        for (; next < 0.9 && s.done >= next - 1e-9; next += 0.2) {
            figures << QStringLiteral("%1 %: \"%2\" with %3 s left").arg(qRound(next * 100)).arg(s.text).arg(left, 0, 'f', 1);
            EXPECT_TRUE(seconds.has_value()) << figures.last().toStdString();
            if (seconds)
                EXPECT_LE(std::fabs(*seconds - left), left > 2.0 || !lastSeconds ? left / 2 : *lastSeconds)
                    << figures.last().toStdString();
        }
    }
    EXPECT_TRUE(estimated);
    EXPECT_GE(next, 0.9) << "the bar passed 80 %";
    std::printf("%s\n", qPrintable(figures.join(QLatin1Char('\n'))));
}

}  // namespace TestSupport
