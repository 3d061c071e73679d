/*
 * Checks how captions with ampersand marks are displayed, first as strings and then on a real
 * QLabel.
 */
#include "platform/Captions.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(CaptionsTest, DoubleAmpersandsShowAsOneAndAccessMarksAreHidden)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Salt && pepper"), QStringLiteral("Salt & pepper")},
        {QStringLiteral("&Open"), QStringLiteral("Open")},
        {QStringLiteral("&&&&"), QStringLiteral("&&")},
        {QStringLiteral("No marks"), QStringLiteral("No marks")},
        {QString(), QString()},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(Captions::Shown(caption), shown) << caption.toStdString();

    QLabel label;
    Captions::SetLabelCaption(&label, QStringLiteral("Fish && <b>chips</b>"));
    EXPECT_EQ(label.text(), QStringLiteral("Fish & <b>chips</b>"));
    // A QLabel left to detect the format itself could take the b tags as markup and hide them.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}
