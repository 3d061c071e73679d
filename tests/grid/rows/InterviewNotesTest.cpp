// A row's interview note read and written as text, with no window: its
// KEY:value items, the reviewer's markers and the verbatim dialog's form.

#include "grid/rows/InterviewNotes.h"

#include <gtest/gtest.h>

namespace {

// GetField returns the value and hands back through its last argument the note without that item.
// An item that no semicolon ends is not found, even as the note's last one, and the note then
// comes back whole.
TEST(InterviewNotes, AnItemIsReadFromTheNoteWhenASemicolonEndsIt)
{
    struct Case {
        const char* key;
        const char* note;
        const char* value;
        const char* rest;
    };
    // The key matches in any case but must reach the colon, so BRAND does not find "BRAND2:". A
    // blank before the semicolon stays in the value ("Acme "). An empty item and a missing one
    // both give an empty value; only the rest tells them apart.
    for (Case c : {Case{"BRAND", "BRAND:Acme; ANYTHING_ELSE:toasted", "Acme", "ANYTHING_ELSE:toasted"},
                   {"ANYTHING_ELSE", "BRAND:Acme; ANYTHING_ELSE:toasted", "", "BRAND:Acme; ANYTHING_ELSE:toasted"},
                   {"BRAND", "brand:Acme ; X:1;", "Acme ", "X:1;"},
                   {"BRAND", "BRAND:; X:1;", "", "X:1;"},
                   {"BRAND", "BRAND2:Zed; X:1;", "", "BRAND2:Zed; X:1;"}}) {
        QString rest;
        EXPECT_EQ(InterviewNotes::GetField(QString::fromUtf8(c.key), QString::fromUtf8(c.note), rest),
                  QString::fromUtf8(c.value))
            << c.note;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.note;
    }
}

TEST(InterviewNotes, AnItemIsSetAtTheFrontOfTheNote)
{
    // The item ends in "; " even in an empty note, and GetField needs that semicolon to read it
    // back.
    EXPECT_EQ(InterviewNotes::SetField(QStringLiteral("BRAND"), QStringLiteral("DK"), QString()),
              QStringLiteral("BRAND:DK; "));
    // The old item goes from the middle and the new one is put in front. Three blanks stay where
    // the old one stood, and the comparison is exact about them.
    EXPECT_EQ(InterviewNotes::SetField(QStringLiteral("BRAND"), QStringLiteral("Acme"),
                                     QStringLiteral("X:1; BRAND:DK; Y:2;")),
              QStringLiteral("BRAND:Acme; X:1;   Y:2;"));
    // An empty value takes the item out and puts no bare "BRAND:" in front.
    EXPECT_EQ(InterviewNotes::SetField(QStringLiteral("BRAND"), QString(), QStringLiteral("X:1; BRAND:DK; Y:2;")),
              QStringLiteral("X:1;   Y:2;"));
}

TEST(InterviewNotes, AMarkerIsAddedOnceAndTakenOutWithTheBlanksBesideIt)
{
    using InterviewNotes::kFollowUpMarker;
    using InterviewNotes::kResolvedMarker;
    const QString note = QStringLiteral("BRAND:Acme; ");
    // The marker brings a blank of its own, so a note already ending in one shows two.
    // WithoutMarker below takes out both.
    const QString marked = InterviewNotes::WithMarker(note, kResolvedMarker);
    EXPECT_EQ(marked, QStringLiteral("BRAND:Acme;  $$ok"));
    EXPECT_TRUE(InterviewNotes::HasMarker(marked, kResolvedMarker));
    EXPECT_TRUE(InterviewNotes::HasMarker(QStringLiteral("x $$OK"), kResolvedMarker)) << "in any case";
    EXPECT_FALSE(InterviewNotes::HasMarker(marked, kFollowUpMarker));
    EXPECT_EQ(InterviewNotes::WithoutMarker(marked, kResolvedMarker), QStringLiteral("BRAND:Acme;"));
    // Both markers go, whatever their case, with the blanks that joined them to the text.
    EXPECT_EQ(InterviewNotes::WithoutMarker(QStringLiteral("$$resolve a $$RESOLVE"), kFollowUpMarker),
              QStringLiteral("a"));
}

TEST(InterviewNotes, TheVerbatimDialogShowsOneItemALine)
{
    struct Case {
        const char* note;
        const char* shown;
    };
    // Unlike GetField, the dialog's text also takes a last item with no semicolon. Blanks around
    // an item are dropped, and nothing after the last semicolon makes no extra line.
    for (Case c : {Case{"ANYTHING_ELSE:toasted; HOW_MUCH:half", "ANYTHING_ELSE:toasted\r\nHOW_MUCH:half\r\n"},
                   {"  BRAND:Acme;  ", "BRAND:Acme\r\n"},
                   {"", ""}})
        EXPECT_EQ(InterviewNotes::DialogText(QString::fromUtf8(c.note)), QString::fromUtf8(c.shown)) << c.note;
}

TEST(InterviewNotes, TheDialogOpensOnTheKeysLineOrANewOneAtTheEnd)
{
    const struct Case {
        const char* what;
        const char* note;
        const char* key;
        const char* text;
        int32_t caret;
    } cases[] = {
        // "ANYTHING_ELSE:" is 14 characters from the start.
        {"the key's line, the caret after its label", "ANYTHING_ELSE:toasted; HOW_MUCH:half", "ANYTHING_ELSE",
         "ANYTHING_ELSE:toasted\r\nHOW_MUCH:half\r\n", 14},
        // "ANYTHING_ELSE:toasted\r\n" is 23, "HOW_MUCH:" 9 more.
        {"a later key's line", "ANYTHING_ELSE:toasted; HOW_MUCH:half", "how_much",
         "ANYTHING_ELSE:toasted\r\nHOW_MUCH:half\r\n", 32},
        {"an empty note takes the label alone", "", "HOW_MADE", "HOW_MADE:", 9},
        // "BRAND:DK\r\n" is 10, "HOW_MADE:" 9 more.
        {"a new key goes on a line of its own", "BRAND:DK", "HOW_MADE", "BRAND:DK\r\nHOW_MADE:", 19},
    };
    // The caret counts "\r\n" as two characters. A key already in the note is found in any case; a
    // new one is added with no line end, leaving the caret at the end of the text.
    for (const Case& c : cases) {
        const InterviewNotes::DialogStart start =
            InterviewNotes::DialogStartAt(QString::fromUtf8(c.note), QString::fromUtf8(c.key));
        EXPECT_EQ(start.text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(start.caret, c.caret) << c.what;
    }
    // Each line end turns back into "; ", so the last item too can be read by GetField.
    EXPECT_EQ(InterviewNotes::FromDialogText(QStringLiteral("BRAND:DK\r\nHOW_MADE:baked\r\n")),
              QStringLiteral("BRAND:DK; HOW_MADE:baked; "));
}

}  // namespace
