// Post-processing from Tools > DBUtils on a study copy of the sample: a step
// the user declines at the backup question is rolled back, and the main
// window's folder tree and document list show the file as it is again.

#include "shell/MainWinSampleFixture.h"
#include "StudyUtilities.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "postprocessing/DBUtilsFrm.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "support/SqliteCli.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class MainWinPostProcessingRollbackTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    QStringList FolderNodes() const
    {
        QStringList names;
        QTreeWidget* tree = window->NavigationPane()->Folders()->Tree();
        for (QTreeWidgetItem* node : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            names << node->text(0);
        return names;
    }
    QStringList ListedDocuments() const
    {
        QStringList names;
        const QAbstractItemModel* model = window->NavigationPane()->Documents()->Docs()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
};

TEST_F(MainWinPostProcessingRollbackTest, NoToTheBackupQuestionLeavesTheListsAsTheFileIs)
{
    window.reset();
    const QString folder = QFileInfo(sample).absolutePath();
    const QString study = folder + QStringLiteral("/Vollarn_Interviews rollback.kvb");
    QFile::remove(study);
    for (const QString& old : QDir(folder).entryList({QStringLiteral("Vollarn_Interviews rollback Backup *")}))
        QFile::remove(folder + QLatin1Char('/') + old);
    ASSERT_TRUE(QFile::copy(sample, study));
    QFile(study).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A local food the interviewer typed as text into the sample's recall.
    const QString recall = TestSupport::SqliteCli(study, QStringLiteral("SELECT d.ID FROM Documents d JOIN Folders f ON f.ID = d.FolderID WHERE d.Name='24 hour recall' AND f.Name='Documents';")).trimmed();
    ASSERT_FALSE(recall.isEmpty());
    ASSERT_EQ(TestSupport::SqliteCliChange(study, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) "
                                                                 "VALUES (%1, 900, 'grandma''s scone', '1 scone');")
                                                      .arg(recall)),
              QString());
    const QString documentsBefore = TestSupport::SqliteCli(study, QStringLiteral("SELECT Count(*) FROM Documents;")).trimmed();
    DBUtilsFrm* utilities = StudyUtilities::ShowOn(window, study);
    ASSERT_NE(utilities, nullptr);
    window->NavigationPane()->Documents()->SetFolder(DocumentsView::kAllFoldersWithHidden);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->NavigationPane()->Documents()->IsBusy(); }, 5000));
    const QStringList foldersBefore = FolderNodes();
    const QStringList listedBefore = ListedDocuments();
    ASSERT_FALSE(foldersBefore.contains(QStringLiteral("Foods-Pending")));
    ASSERT_FALSE(listedBefore.contains(QStringLiteral("grandma's scone")));

    ASSERT_NO_FATAL_FAILURE(
        StudyUtilities::ClickStep(*utilities, QStringLiteral("Step 2b: Convert interview food descriptions to local foods")));
    // The step's warning takes no answer; the backup question is answered No.
    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
    ASSERT_TRUE(messages.Last().mainInstruction.endsWith(QStringLiteral("Go on?"))) << messages.Last().mainInstruction.toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(study, QStringLiteral("SELECT Count(*) FROM Documents;")).trimmed(), documentsBefore);
    EXPECT_EQ(TestSupport::SqliteCli(study, QStringLiteral("SELECT Count(*) FROM Folders WHERE Name='Foods-Pending';")).trimmed(),
              QStringLiteral("0"));

    // The lists read the file again: no folder or document of the step is left.
    EXPECT_EQ(FolderNodes(), foldersBefore);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ListedDocuments() == listedBefore; }, 3000))
        << ListedDocuments().join(QLatin1Char('|')).toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-declined-step"));
}

}  // namespace
