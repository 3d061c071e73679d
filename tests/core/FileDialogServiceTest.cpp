/*
 * Drives FileDialogService with scripted dialogs and messages in place of real ones. A test queues
 * the answers first, makes the call, then looks at the requests the service sent and at the path
 * it returned. Between dialog and caller the service converts the filter, adds a default
 * extension, asks before a taken name is replaced and shows the dialog again when a pattern was
 * typed. Queued answers must be used up, which proves how often the user was asked.
 */
#include "core/FileDialogService.h"

#include "core/GlobalX.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FilterCase {
    const char* name;
    QString filter;
    QString qt;
};

TEST(FileDialogServiceTest, QtFilter)
{
    // The input is a chain of description and pattern parts split by "|", with ";" between
    // patterns. In the output the patterns stand in brackets after the description, in lower and
    // upper case since file names may be matched by case, and entries are joined by ";;". So
    // "Cabinets|*.KVC" becomes "Cabinets (*.kvc *.KVC)", while "*.*" has no letters and appears
    // once.
    const FilterCase cases[] = {
        {"described patterns replaced by the pattern list", "Kalorvane Database (*.kvb)|*.kvb",
         "Kalorvane Database (*.kvb *.KVB)"},
        {"several patterns and entries", "All Databases (*.kvb;*.mvb)|*.kvb;*.mvb|All Files (*.*)|*.*",
         "All Databases (*.kvb *.KVB *.mvb *.MVB);;All Files (*.*)"},
        {"description without patterns", "Cabinets|*.KVC", "Cabinets (*.kvc *.KVC)"},
        {"empty filter", "", ""},
        {"a pattern without its description part is dropped", "Odd", ""},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(FileDialogService::QtFilter(c.filter), c.qt) << c.name;
}

struct ExtensionCase {
    const char* name;
    QString path;
    QString extension;
    QString expected;
};

TEST(FileDialogServiceTest, DefaultExtension)
{
    // The extension is added just when the last part of the path has none, in the spelling given:
    // "/d/v1.2/Foods" becomes "/d/v1.2/Foods.KVB", as the dot in "v1.2" belongs to a folder. An
    // empty path means the user cancelled and must stay empty, or a cancel would turn into a file
    // named ".KVB".
    const ExtensionCase cases[] = {
        {"added to a bare name", "/d/New Foods", "KVB", "/d/New Foods.KVB"},
        {"kept when typed", "/d/New Foods.kvb", "KVB", "/d/New Foods.kvb"},
        {"a dotted folder does not count", "/d/v1.2/Foods", "KVB", "/d/v1.2/Foods.KVB"},
        {"cancel stays empty", "", "KVB", ""},
        {"no default extension", "/d/Foods", "", "/d/Foods"},
    };
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(FileDialogService::WithDefaultExtension(c.path, c.extension), c.expected) << c.name;
}

TEST(FileDialogServiceTest, HelpersPassTheRequestAndTheAnswer)
{
    ScriptedFileDialogs dialogs;
    // The answer lacks an extension, so the path that comes back also shows that SaveFile applies
    // the default one after the dialog.
    dialogs.Answer(QStringLiteral("/d/New Foods"));
    EXPECT_EQ(FileDialogService::SaveFile(QStringLiteral("Save"), QStringLiteral("K (*.kvb)|*.kvb"),
                                          QStringLiteral("/d"), QStringLiteral("Foods"), QStringLiteral("KVB")),
              QStringLiteral("/d/New Foods.KVB"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Foods"));
    EXPECT_EQ(dialogs.Last().startFolder, QStringLiteral("/d"));

    // A file named without a folder is proposed in the user's documents.
    dialogs.Cancel();
    // The returned path does not matter here; cancelling keeps the call short, and the test reads
    // the start folder from the recorded request.
    FileDialogService::SaveFile(QStringLiteral("Save"), QStringLiteral("PDF file (*.pdf)|*.pdf"), QString(),
                                QStringLiteral("Apple pie.pdf"), QStringLiteral("pdf"));
    EXPECT_EQ(dialogs.Last().startFolder, GlobalX::GetMyDocumentsFolder(nullptr));
    EXPECT_FALSE(dialogs.Last().startFolder.isEmpty());

    dialogs.Cancel();
    // A cancelled dialog gives an empty string, which is how the caller tells a cancel from a
    // chosen path.
    EXPECT_EQ(FileDialogService::OpenFile(QString(), QStringLiteral("K (*.kvb)|*.kvb"), QStringLiteral("/d")),
              QString());
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::OpenFile);

    dialogs.Answer(QStringLiteral("/d/sub"));
    EXPECT_EQ(FileDialogService::PickFolder(QString(), QStringLiteral("/d")), QStringLiteral("/d/sub"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::PickFolder);
    // Each scripted answer was taken by one dialog, so none of these calls skipped its dialog.
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

// A name the Save dialog gives back that a file already has: asked about
// before the caller may replace it, unless the caller decides; No offers the
// dialog again on that name, which Cancel leaves.
TEST(FileDialogServiceTest, ATakenNameIsAskedAboutBeforeItIsReplaced)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("taken-name"));
    const QString taken = folder + QStringLiteral("/Report.pdf");
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content serves as a mark: the service may ask about replacing the file but must
        // leave the writing to its caller, so these bytes are checked after every case.
        file.write("the user's own");
    }
    // The question shows the path with the platform's own separators, not with the slashes Qt
    // uses.
    const QString question = QDir::toNativeSeparators(taken) + QStringLiteral(" already exists.\r\nDo you want to replace it?");
    struct Case {
        const char* name;
        // An empty string in this list stands for Cancel in the dialog.
        std::vector<QString> chosen;  // the dialog's answers, in turn
        std::vector<int> answers;     // to the question, in turn
        FileDialogService::TakenName taken;
        QString result;
        // Counts the replace questions, not the dialogs. No followed by another free name still
        // makes 1, because a free name raises no question.
        int questions;
    };
    using Taken = FileDialogService::TakenName;
    const Case cases[] = {
        {"a new name is not asked about", {folder + QStringLiteral("/New.pdf")}, {}, Taken::AskToReplace,
         folder + QStringLiteral("/New.pdf"), 0},
        {"Yes replaces", {taken}, {GlobalX::MsgResult::Yes}, Taken::AskToReplace, taken, 1},
        {"No offers the dialog again, Cancel there keeps the file", {taken, QString()}, {GlobalX::MsgResult::No},
         Taken::AskToReplace, QString(), 1},
        {"No, then another name", {taken, folder + QStringLiteral("/Other.pdf")}, {GlobalX::MsgResult::No},
         Taken::AskToReplace, folder + QStringLiteral("/Other.pdf"), 1},
        {"the name typed without its extension is the one asked about", {folder + QStringLiteral("/Report")},
         {GlobalX::MsgResult::Yes}, Taken::AskToReplace, taken, 1},
        {"a caller that decides is not asked for", {taken}, {}, Taken::CallerDecides, taken, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both scripts are made anew for each case, so counts and leftover answers cannot carry
        // over.
        ScriptedFileDialogs dialogs;
        ScriptedMessages messages;
        for (const QString& chosen : c.chosen)
            dialogs.Answer(chosen);
        for (const int answer : c.answers)
            messages.Answer(answer);
        // The existence check must come after the extension is added. For "/Report" it is
        // "/Report.pdf" that exists; checking the bare name would find nothing and return a taken
        // path without asking.
        EXPECT_EQ(FileDialogService::SaveFile(QStringLiteral("Print to PDF File"), QStringLiteral("PDF file (*.pdf)|*.pdf"),
                                              folder, QStringLiteral("Report.pdf"), QStringLiteral("pdf"), c.taken),
                  c.result);
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        EXPECT_EQ(messages.PendingAnswers(), 0);
        // Stops the test on a wrong count, because the text check that follows needs a last
        // message to read.
        ASSERT_EQ(messages.Count(), c.questions);
        // The message may be wrapped for display, so line breaks and runs of blanks are evened out
        // on both sides before comparing.
        if (c.questions > 0)
            EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(), question.simplified());
        // A second dialog appears after No and proposes the refused name again, so the user can
        // change it slightly instead of typing it anew.
        if (dialogs.Count() > 1) {
            EXPECT_EQ(dialogs.Last().startFolder, folder);
            EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Report.pdf"));
        }
        EXPECT_EQ(TestSupport::FileBytes(taken), QByteArray("the user's own"));
    }
}

// A pattern typed into the name box ("*.MDB") is a filter, not a file: the
// dialog comes back on that folder filtered by it, and only a name, a
// folder or Cancel goes back to the caller.
TEST(FileDialogServiceTest, APatternTypedAsTheNameFiltersTheDialogAgain)
{
    const struct {
        const char* name;
        bool save;
        QStringList answers;
        QString chosen;
        int shown;
        QString secondFilter;
    } cases[] = {
        {"save: the pattern, then a name", true, {QStringLiteral("/d/*.MDB"), QStringLiteral("/e/Labels")}, QStringLiteral("/e/Labels.MDB"), 2,
         QStringLiteral("*.MDB|*.MDB|Access (*.MDB)|*.MDB")},
        {"save: the pattern, then Cancel", true, {QStringLiteral("/d/*.mdb"), QString()}, QString(), 2,
         QStringLiteral("*.mdb|*.mdb|Access (*.MDB)|*.MDB")},
        {"save: a bare star takes the default extension, and is a pattern still", true,
         {QStringLiteral("/d/*"), QStringLiteral("/d/Labels.MDB")}, QStringLiteral("/d/Labels.MDB"), 2,
         QStringLiteral("*|*|Access (*.MDB)|*.MDB")},
        {"open: a question mark is a wildcard too", false, {QStringLiteral("/d/Lab?ls.MDB"), QStringLiteral("/d/Labels.MDB")},
         QStringLiteral("/d/Labels.MDB"), 2, QStringLiteral("Lab?ls.MDB|Lab?ls.MDB|Access (*.MDB)|*.MDB")},
        {"a name goes back at once", true, {QStringLiteral("/d/Labels.MDB")}, QStringLiteral("/d/Labels.MDB"), 1, QString()},
        {"Cancel goes back at once", false, {QString()}, QString(), 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFileDialogs dialogs;
        for (const QString& answer : c.answers)
            dialogs.Answer(answer);
        // The starting folder "/s" differs from the "/d" of the typed patterns, so the second
        // request shows which of the two the service went on with.
        const QString filter = QStringLiteral("Access (*.MDB)|*.MDB");
        const QString chosen = c.save ? FileDialogService::SaveFile(QStringLiteral("Save"), filter, QStringLiteral("/s"),
                                                                    QStringLiteral("Foods labels.MDB"), QStringLiteral("MDB"))
                                      : FileDialogService::OpenFile(QStringLiteral("Open"), filter, QStringLiteral("/s"));
        EXPECT_EQ(chosen, c.chosen);
        // Must hold before the second request is read by position below.
        ASSERT_EQ(dialogs.Count(), c.shown);
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        if (c.shown == 2) {
            const FileDialogRequest& again = dialogs.Shown()[1];
            // The typed pattern is put in front as an entry of its own, used as both description
            // and pattern, and the caller's filter follows unchanged: "*.mdb|*.mdb|" and then
            // "Access (*.MDB)|*.MDB". The typed case is kept.
            EXPECT_EQ(again.filter, c.secondFilter);
            EXPECT_EQ(again.startFolder, QStringLiteral("/d")) << "the folder the pattern was typed in";
            // The name box comes back empty; neither the pattern nor the name first proposed is
            // offered again.
            EXPECT_EQ(again.fileName, QString());
            // A save dialog must stay a save dialog on its second round, and an open dialog an
            // open one.
            EXPECT_EQ(again.kind, dialogs.Shown()[0].kind);
        }
    }
}

}  // namespace
