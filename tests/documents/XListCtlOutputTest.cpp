// The food/ingredient tree on the clipboard, in files and on paper: the
// tree of a small apple pie (flour and apples) in a document window.

#include "docmodel/DocumentDatabase.h"

#include "panes/CatalogueIds.h"
#include "controls/DBCC.h"
#include "core/ClipboardModule.h"
#include "core/FileDialogService.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtl.h"
#include "documents/XListCtlModel.h"
#include "nutrition/XList.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtPrintSupport/QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


// Takes the food tree of one small recipe through its outputs: clipboard text, saved files, page
// setup and printing. The database filled here holds the recipe 200 with its two ingredients; the
// fixture opens it in a document window and attaches the tree to that window. Scripted dialogs and
// messages stand in for the user, and each test reads back the clipboard or the files in its own
// temporary folder. The printer hooks and the analyser flag are set through static calls and
// outlive a test, so TearDown resets them.
void FillSmallPieDatabase(MyDatabase& d)
{
    // The template id goes into the Icon column as well: 1 for the two foods, 2 for the recipe.
    const auto document = [&](int32_t id, const char* name, int32_t templateId) {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                 "CalcMethod) VALUES (?, ?, -1, ?, 1, ?, 0)"),
                  {id, QString::fromLatin1(name), templateId, templateId});
    };
    const auto use = [&](int32_t recipe, int32_t seqNo, int32_t item, const char* name, const char* qty) {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodName, Qty) VALUES (?, ?, ?, ?, ?)"),
                  {recipe, seqNo, item, QString::fromLatin1(name), QString::fromLatin1(qty)});
    };
    document(300, "Apple", 1);
    document(310, "Flour", 1);
    document(200, "Apple pie", 2);
    // Flour comes first by SeqNo although Apple has the lower id and the earlier name, so the
    // order the copy test expects cannot come from sorting by either.
    use(200, 1, 310, "Flour", "150 G");
    use(200, 2, 300, "Apple", "500 G");
}

// A file that is missing or cannot be opened reads as empty, which then fails the callers' checks
// on how the content starts.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class XListCtlOutput : public DocModelTest::DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // A static setting that stays on after the test, so TearDown has to switch it off again.
        XList::SetAnalyserWindowShown(true);
        Open(3, FillSmallPieDatabase);
        // Connects the database before the window's document control is given dbcc, as OpenDoc
        // below needs a working connection.
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->Move(0, 0, 12000, 8000);
        window->ui().FoodItemsGrid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        window->Init();
        window->GetDocumentControl()->SetDB(&dbcc);
        bool success = false;
        window->GetDocumentControl()->OpenDoc(200, false, success);
        // A failure here skips the test body, but TearDown still runs, so it must cope with a
        // fixture that is only partly set up.
        ASSERT_TRUE(success);
        // Opening the document is not an edit, so each test starts with an unmodified one.
        window->GetDocumentControl()->SetDirty(false);
        window->FoodItemsGrid()->Refresh2(true, true);
        // This name is what the Save As dialog later proposes as the file name.
        window->SetDocName(QStringLiteral("Apple pie"));
        tree.Move(0, 0, 6000, 4000);
        tree.Setnutid(CatalogueIds::kProtein);
        // Comes last, when the window has its document, its refreshed grid and its name, and the
        // tree already knows which nutrient to show.
        tree.SetDoc(window.get());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The print test's dialog callback refers to local variables of that test by reference, so
        // it must not remain installed after the test has ended.
        Printers::SetPrintDialog({});
        Printers::SetPageSetupDialog({});
        Printers::SetSource(std::nullopt);
        // The order matters: the tree is a member and outlives the window, so it lets go of the
        // window before reset destroys it. The database is detached from dbcc only after the
        // window that uses it is gone.
        tree.SetDoc(nullptr);
        window.reset();
        dbcc.SetDBClass(nullptr);
        XList::SetAnalyserWindowShown(false);
        DocumentDatabaseTest::TearDown();
    }

    QTemporaryDir dir;
    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    XListCtl tree;
};

TEST_F(XListCtlOutput, CopyGivesTheHeaderAndOneLinePerNode)
{
    tree.Copy();
    ASSERT_FALSE(ClipboardModule::ClipboardError());
    const QStringList lines = ClipboardModule::PasteText(ClipboardModule::Format::Text).split(QLatin1Char('\n'));
    // One header and three nodes. A line break after the last node would split into a fifth, empty
    // line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Food/Recipe\tProtein "));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Apple pie is composed from:\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Flour\t")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Apple\t")));
    for (const QString& line : lines)
        EXPECT_EQ(line.count(QLatin1Char('\t')), 1) << line.toStdString();
}

TEST_F(XListCtlOutput, CopyKeepsANameWithTabsOrLineBreaksOnItsOwnLine)
{
    GridModel& grid = tree.Grid()->Grid();
    grid.SetTextMatrix(2, XListCtlModel::kTreeCol, QStringLiteral("Flour\tsifted\nfine"));
    tree.Copy();
    const QStringList lines = ClipboardModule::PasteText(ClipboardModule::Format::Text).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Flour sifted fine\t"))) << lines[2].toStdString();
}

TEST_F(XListCtlOutput, SaveWritesTheFormatOfTheExtension)
{
    // The starts field identifies the format by the first bytes of the file, and holds is a text
    // expected anywhere in it. For the PDF holds is empty, which any content satisfies, so only
    // its start is checked there. The upper-case extension must give the same format as the
    // lower-case one.
    struct Case {
        const char* name;
        QByteArray starts;
        QByteArray holds;
    };
    const Case cases[] = {
        {"pie.htm", "<!DOCTYPE html>", "<td>Apple pie is composed from:</td>"},
        {"pie.html", "<!DOCTYPE html>", "Apple pie is composed from:"},
        {"pie.RTF", "{\\rtf1", "Apple pie is composed from:"},
        {"pie.rtf", "{\\rtf1", "Flour"},
        {"pie.pdf", "%PDF-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New scripts for each case, so the counts below start from zero every time.
        ScriptedFileDialogs dialogs;
        ScriptedMessages messages;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        dialogs.Answer(path);
        tree.Save();
        EXPECT_EQ(messages.Count(), 0);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Save As"));
        EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Apple pie"));
        EXPECT_TRUE(dialogs.Last().filter.endsWith(QStringLiteral("|Image File (*.png)|*.png")));
        const QByteArray written = Contents(path);
        EXPECT_TRUE(written.startsWith(c.starts)) << written.left(40).toStdString();
        EXPECT_TRUE(written.contains(c.holds));
    }
    // Nothing is left under a temporary name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

TEST_F(XListCtlOutput, APdfReadsBackWithTheRootsName)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text inside a PDF is not searched directly in its bytes, so without the external reader
    // this check is skipped instead of failed.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back";
    ScriptedFileDialogs dialogs;
    const QString path = dir.filePath(QStringLiteral("pie.pdf"));
    dialogs.Answer(path);
    tree.Save();
    QProcess reader;
    // The "-" makes pdftotext write to its standard output, where the test picks the text up
    // without a second file.
    reader.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Apple pie is composed from:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Flour"))) << text.toStdString();
}

TEST_F(XListCtlOutput, TheImageEntryWritesThePictureOfTheGrid)
{
    ScriptedFileDialogs dialogs;
    const QString path = dir.filePath(QStringLiteral("pie.png"));
    dialogs.Answer(path);
    tree.Save();
    const QImage picture(path);
    // A null image means the file is missing or is not a readable picture, so this covers both
    // before the size is compared.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), tree.Grid()->size());
}

TEST_F(XListCtlOutput, AnExistingNameIsRefusedAndKept)
{
    const QString path = dir.filePath(QStringLiteral("pie.htm"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    // Closing writes the bytes out, so that Save meets a complete file and the last check compares
    // real content.
    existing.close();
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    // The scripted answer returns the taken name without asking about it, so the refusal has to
    // come after the dialog.
    dialogs.Answer(path);
    tree.Save();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), FileDialogService::TakenNameRefusal(path))
        << "the refusal names the file";
    EXPECT_EQ(Contents(path), QByteArray("kept"));
}

TEST_F(XListCtlOutput, ACancelledDialogWritesAndShowsNothing)
{
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    dialogs.Cancel();
    tree.Save();
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(messages.Count(), 0);
    // The temporary folder is new for each test, so a single file in it would have been written by
    // this Save.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(XListCtlOutput, PageSetupWithoutAPrinterSaysSo)
{
    // An empty source reports no printers, whatever the machine has installed. It differs from the
    // nullopt in TearDown, which takes the replacement away again.
    Printers::SetSource(Printers::Source{});
    ScriptedMessages messages;
    tree.PageSetup();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("No printer is installed."));
}

TEST_F(XListCtlOutput, PrintingSendsThePictureOfTheGridOnlyWhenConfirmed)
{
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // The declined run must come first: both use the same path, and a file left by the confirmed
    // run would make the check for no file fail.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        // Takes the dialog's place and turns the output into a PDF file, so no real printer is
        // needed. The returned value is the user's answer.
        Printers::SetPrintDialog([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return confirm;
        });
        tree.PrintDetails();
        EXPECT_EQ(QFile::exists(path), confirm);
    }
    EXPECT_TRUE(Contents(path).startsWith("%PDF-"));
    EXPECT_FALSE(tree.Canvas().IsEmpty());
}

}  // namespace
