#include "core/FileDialogService.h"

#include "core/GlobalX.h"
#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* name;
    QString filter;
    QString qt;
};

TEST(FileDialogServiceTest, QtFilter)
{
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
    dialogs.Answer(QStringLiteral("/d/New Foods"));
    EXPECT_EQ(FileDialogService::SaveFile(QStringLiteral("Save"), QStringLiteral("K (*.kvb)|*.kvb"),
                                          QStringLiteral("/d"), QStringLiteral("Foods"), QStringLiteral("KVB")),
              QStringLiteral("/d/New Foods.KVB"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Foods"));
    EXPECT_EQ(dialogs.Last().startFolder, QStringLiteral("/d"));

    // A file named without a folder is proposed in the user's documents.
    dialogs.Cancel();
    FileDialogService::SaveFile(QStringLiteral("Save"), QStringLiteral("PDF file (*.pdf)|*.pdf"), QString(),
                                QStringLiteral("Apple pie.pdf"), QStringLiteral("pdf"));
    EXPECT_EQ(dialogs.Last().startFolder, GlobalX::GetMyDocumentsFolder(nullptr));
    EXPECT_FALSE(dialogs.Last().startFolder.isEmpty());

    dialogs.Cancel();
    EXPECT_EQ(FileDialogService::OpenFile(QString(), QStringLiteral("K (*.kvb)|*.kvb"), QStringLiteral("/d")),
              QString());
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::OpenFile);

    dialogs.Answer(QStringLiteral("/d/sub"));
    EXPECT_EQ(FileDialogService::PickFolder(QString(), QStringLiteral("/d")), QStringLiteral("/d/sub"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::PickFolder);
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

}  // namespace
