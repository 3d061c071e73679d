#include "shell/DocumentsView.h"
#include "shell/ListingFilter.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace {

// What the list showed before it kept its texts: FilterMatch, row by row.
std::vector<int32_t> OneByOne(const std::vector<QString>& texts, const QStringList& words)
{
    std::vector<int32_t> rows;
    for (size_t row = 0; row < texts.size(); ++row)
        if (DocumentsView::FilterMatch(texts[row], words))
            rows.push_back(static_cast<int32_t>(row));
    return rows;
}

QString RandomText(std::mt19937& random, int longest)
{
    // Letters in both cases, a blank and a dash, and letters beyond ASCII:
    // ä and Ä, the Kelvin sign (k when case is ignored) and a long s.
    static const QString letters = QString::fromUtf8("abcAB -k\u00e4\u00c4\u212a\u017fs");
    std::uniform_int_distribution<int> length(0, longest);
    std::uniform_int_distribution<int> letter(0, static_cast<int>(letters.size()) - 1);
    QString text;
    for (int i = length(random); i > 0; --i)
        text += letters.at(letter(random));
    return text;
}

}  // namespace

// Random texts and words over a small alphabet, so that pairs, words beyond
// ASCII and words of one letter all meet: the filter lets through the rows
// FilterMatch does, indexed or not, narrowed or not, after a rename too.
TEST(ListingFilterTest, LetsThroughTheRowsFilterMatchDoes)
{
    std::mt19937 random(20261228);
    for (int round = 0; round < 40; ++round) {
        std::vector<QString> texts;
        for (int row = 0; row < 300; ++row)
            texts.push_back(RandomText(random, 8));
        ListingFilter indexed;
        ListingFilter plain;
        for (const QString& text : texts) {
            indexed.Add(text);
            plain.Add(text);
        }
        indexed.Index();
        if (round % 2 == 1) {
            for (int32_t row : {3, 77, 150}) {
                texts[static_cast<size_t>(row)] = RandomText(random, 8);
                indexed.Replace(row, texts[static_cast<size_t>(row)]);
                plain.Replace(row, texts[static_cast<size_t>(row)]);
            }
        }
        for (int query = 0; query < 30; ++query) {
            QStringList words;
            std::uniform_int_distribution<int> count(1, 3);
            for (int i = count(random); i > 0; --i)
                words << RandomText(random, 3).remove(QLatin1Char(' '));
            SCOPED_TRACE(words.join(QLatin1Char('|')).toStdString());
            const std::vector<int32_t> expected = OneByOne(texts, words);
            EXPECT_EQ(indexed.Match(words), expected);
            EXPECT_EQ(plain.Match(words), expected);
            // Among the rows a shorter first word let through.
            const QStringList shorter{words.first().left(1)};
            const std::vector<int32_t> before = indexed.Match(shorter);
            if (ListingFilter::Narrows(shorter, words))
                EXPECT_EQ(indexed.Match(words, &before), expected);
        }
    }
}
