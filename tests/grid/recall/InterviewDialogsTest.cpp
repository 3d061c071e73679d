// The interview's dialogs with scripted ones registered in their place: the
// verbatim dialog opens on the key's line with the prompt and gives its
// lines back as a note, a cancel or a missing dialog leaves the note as it
// was; the brand finder starts from the previous brand, and with none
// registered no brand is known.

#include "core/RegisteredFactory.h"
#include "grid/recall/BrandFinder.h"
#include "grid/recall/InterviewDialogs.h"
#include "grid/recall/InterviewPrompt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the code under test handed to the dialogs. The caret starts at -1, a value no opened dialog
// would be given, so that it differs from a caret at the start of the text.
struct DialogsSeen {
    QString text;
    int32_t caret = -1;
    bool required = false;
    QString prompt;
    QString filter;
};

// What the dialogs will answer; a test fills this in before it calls AskNote or FindBrand.
struct DialogsScript {
    bool cancel = false;
    QString response;
    QString brand;
};

// Globals, because the dialogs are created by the registered factories while a question is being
// asked, and a test never gets hold of them itself.
DialogsSeen gDialogsSeen;
DialogsScript gDialogsScript;

class DialogsVerbatim : public VerbatimDialog
{
public:
    void Init(const QString& text, int32_t caret, bool responseRequired) override
    {
        gDialogsSeen.text = text;
        gDialogsSeen.caret = caret;
        gDialogsSeen.required = responseRequired;
    }
    void SetPrompt(const QString& prompt) override { gDialogsSeen.prompt = prompt; }
    // Returns at once, so no event loop runs and the scripted answer can be read straight away.
    void ShowModal() override {}
    bool IsCancelled() const override { return gDialogsScript.cancel; }
    // A cancelled dialog gives an empty text, so a caller that took the response without looking
    // at IsCancelled would lose the note.
    QString Response() const override { return gDialogsScript.cancel ? QString() : gDialogsScript.response; }
};

class DialogsBrandFinder : public BrandFinder
{
public:
    void ShowFindDlg(QWidget*, const QString& filter) override { gDialogsSeen.filter = filter; }
    bool IsCancelled() const override { return gDialogsScript.cancel; }
    // The brand is given even when cancelled, so FindBrand must go by IsCancelled and not by an
    // empty name.
    QString BrandName() const override { return gDialogsScript.brand; }
};

class InterviewDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlast the fixture, so each test has to begin by resetting both.
        gDialogsSeen = {};
        gDialogsScript = {};
        VerbatimDialog::Register([](QWidget*) { return std::make_unique<DialogsVerbatim>(); });
        RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<DialogsBrandFinder>(); });
    }
    void TearDown() override
    {
        // The registrations outlast the fixture as well; taking them back keeps these dialogs from
        // answering in other tests of the same program.
        VerbatimDialog::Register(nullptr);
        RegisteredFactory<BrandFinder>::Set(nullptr);
    }

    InterviewDialogs dialogs{nullptr};
};

TEST_F(InterviewDialogsTest, TheVerbatimAnswerComesBackAsANote)
{
    gDialogsScript.response = QStringLiteral("BRAND:DK\r\nHOW_MADE:baked\r\n");
    // Starts as the opposite of what is expected, so the check below passes only if AskNote really
    // writes it.
    bool cancelled = true;
    // Each line end of the response becomes "; ", so the two lines return as one line of note.
    EXPECT_EQ(dialogs.AskNote(QStringLiteral("How was it made?"), QStringLiteral("BRAND:DK"),
                              QStringLiteral("HOW_MADE"), true, cancelled),
              QStringLiteral("BRAND:DK; HOW_MADE:baked; "));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(gDialogsSeen.text, QStringLiteral("BRAND:DK\r\nHOW_MADE:"));
    // The caret stands at the end of the text, behind the new key: 8 characters of "BRAND:DK", 2
    // of the line end and 9 of "HOW_MADE:" make 19.
    EXPECT_EQ(gDialogsSeen.caret, 19);
    EXPECT_TRUE(gDialogsSeen.required);
    EXPECT_EQ(gDialogsSeen.prompt, QStringLiteral("How was it made?"));
}

TEST_F(InterviewDialogsTest, ACancelOrAMissingDialogLeavesTheNote)
{
    // The spaces around the text show that the note comes back exactly as given, not trimmed or
    // rebuilt from its lines.
    const QString note = QStringLiteral("  HOW_MUCH:half  ");
    gDialogsScript.cancel = true;
    bool cancelled = false;
    EXPECT_EQ(dialogs.AskNote(QString(), note, QStringLiteral("HOW_MUCH"), false, cancelled), note);
    EXPECT_TRUE(cancelled);

    VerbatimDialog::Register(nullptr);
    // The script no longer cancels and the flag is set back to false, so the true below can come
    // only from the missing dialog.
    gDialogsScript.cancel = false;
    cancelled = false;
    EXPECT_EQ(dialogs.AskNote(QString(), note, QStringLiteral("HOW_MUCH"), false, cancelled), note);
    EXPECT_TRUE(cancelled) << "nobody could answer";
}

TEST_F(InterviewDialogsTest, TheBrandFinderStartsFromThePreviousBrand)
{
    gDialogsScript.brand = QStringLiteral("Acme");
    EXPECT_EQ(dialogs.FindBrand(QStringLiteral("Ac")), std::optional<QString>(QStringLiteral("Acme")));
    EXPECT_EQ(gDialogsSeen.filter, QStringLiteral("Ac"));
    gDialogsScript.cancel = true;
    // A cancel gives an empty optional although the script still holds "Acme". A missing finder,
    // below, gives an optional holding an empty text, so a caller can tell "leave it" from "no
    // brand known".
    EXPECT_EQ(dialogs.FindBrand(QString()), std::nullopt);
    RegisteredFactory<BrandFinder>::Set(nullptr);
    EXPECT_EQ(dialogs.FindBrand(QStringLiteral("Ac")), std::optional<QString>(QString())) << "no finder, no brand";
}

}  // namespace
