// The folder a new document from File > New proposes, on a copy of the
// sample: the folder holding the most documents of its template, never the
// folder of the document the window showed before; a folder named after
// the template where there is one; "Documents" when no folder holds one.

#include "shell/MainWinSampleFixture.h"

#include "controls/kvObjectsComboBox.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QProcess>

namespace NewDocumentFolderTest {

class MainWinNewDocumentFolder : public MainWinSampleFixture {
protected:
    // The sample with two more food records in a folder "Diaries", copies
    // of its "Day of eating", so that folder holds the most of them.
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        window.reset();
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), sample,
                   QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (500, 'Diaries');"
                                  "CREATE TEMP TABLE c AS SELECT * FROM Documents WHERE ID=200002;"
                                  "UPDATE c SET ID=300001, Name='Monday', FolderID=500, VersionGUID=NULL;"
                                  "INSERT INTO Documents SELECT * FROM c;"
                                  "UPDATE c SET ID=300002, Name='Tuesday';"
                                  "INSERT INTO Documents SELECT * FROM c;")});
        ASSERT_TRUE(cli.waitForFinished(TestSupport::TimeLimitMs(60000)));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    }
    QString ProposedFolder(const QString& templateName)
    {
        QAction* item = NewDocumentItem(templateName);
        EXPECT_NE(item, nullptr) << templateName.toStdString();
        if (!item)
            return QString();
        item->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(Doc().isnew());
        return Doc().ui().FolderBox->Text();
    }
};

TEST_F(MainWinNewDocumentFolder, ANewDocumentIsProposedWhereMostDocumentsOfItsTemplateAre)
{
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=500")),
              QStringLiteral("2"));
    struct Case {
        const char* why;
        const char* shownBefore;  // the document the window shows first
        const char* templateName;
        const char* proposed;
    };
    const Case cases[] = {
        {"a food record where most food records are, not in the recipe's folder", "Apple pie", "Food Record",
         "Diaries"},
        {"a food in the folder named after its template", "Day of eating", "Food", "Foods"},
        {"a recipe in its folder", "Day of eating", "Recipe", "Recipes"},
        {"a meal plan, of which there is none, in Documents, not in the foods' folder", "Nuts,almonds", "Meal Plan",
         "Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QString::fromLatin1(c.shownBefore))));
        EXPECT_EQ(ProposedFolder(QString::fromLatin1(c.templateName)), QString::fromLatin1(c.proposed));
    }
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace NewDocumentFolderTest
