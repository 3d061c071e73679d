// The document window's autosave in the main window, on a copy of the
// sample: a row typed into the apple pie and then autosaved into the
// recovery copy is still a change to save, so closing asks "Save
// Changes?", No leaves the database as it was and Yes stores the row; the
// row undone is no change; a description typed and autosaved still asks.

#include "shell/GridOnShippedDatabases.h"

#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
#include "grid/editing/FoodSelectionList.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMetaObject>
#include <QTabBar>
#include <QTimer>

namespace {

using GridOnShippedDatabases::Database;

const QString kTypedSalt = QStringLiteral("Salt,table");

class MainWinAutoSaveTest : public GridOnShippedDatabases::Fixture {
protected:
    void SetUp() override { SetUpOn(QStringLiteral("SELECT ID FROM s.Documents")); }

    void ShowTab(const QString& caption)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) {
            captions << tabs->tabText(i);
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        }
        QApplication::processEvents();
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), caption) << captions.join(QLatin1Char('/')).toStdString();
    }
    void OpenApplePie()
    {
        bool success = false;
        window->OpenDocument(applePie, success);
        ASSERT_TRUE(success);
        ASSERT_NO_FATAL_FAILURE(ShowTab(QStringLiteral("Ingredients")));
        ASSERT_TRUE(View()->isVisible());
    }
    // A tick of the window's autosave timer, as the timer gives it.
    void AutoSaveTick()
    {
        auto* timer = Doc().findChild<QTimer*>(QStringLiteral("AutoSaveTimer"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
        QApplication::processEvents();
    }
    std::string Stored(const QString& sql) const { return TestSupport::SqliteCli(sample, sql).toStdString(); }
    // The recovery copies of the open database in the user's autosave folder.
    QStringList RecoveryCopies() const
    {
        return QDir(GlobalX::GetAutoSaveFolder()).entryList({QStringLiteral("*.KVA")}, QDir::Files);
    }
};

// Whatever the answer, the question comes: the autosave wrote only the
// recovery copy, not the database.
TEST_P(MainWinAutoSaveTest, ARowTypedAndAutosavedStillAsksSaveChangesOnCloseAndTheAnswerDecidesWhatIsStored)
{
    const struct {
        const char* name;
        int answer;
        const char* stored;  // the salt row the database holds after the close
    } cases[] = {
        {"No", GlobalX::MsgResult::No, ""},
        {"Yes", GlobalX::MsgResult::Yes, "Salt,table|2g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pie = QString::number(applePie);
        const std::string rowsBefore = Stored(QStringLiteral("SELECT SeqNo||FoodName||Qty FROM DocFoods WHERE Id=%1 "
                                                             "ORDER BY SeqNo").arg(pie));
        ASSERT_EQ(rowsBefore.find("Salt"), std::string::npos);
        ASSERT_NO_FATAL_FAILURE(OpenApplePie());
        const int32_t row = FreeRow(1);
        ASSERT_NO_FATAL_FAILURE(TypeRow(row, kTypedSalt, QStringLiteral("2g")));
        ASSERT_TRUE(Doc().Dirty());

        for (const QString& copy : RecoveryCopies())
            QFile::remove(GlobalX::GetAutoSaveFolder() + QLatin1Char('/') + copy);
        ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
        // The recovery copy is written, the database is not touched.
        EXPECT_EQ(RecoveryCopies().size(), 1);
        EXPECT_EQ(Stored(QStringLiteral("SELECT SeqNo||FoodName||Qty FROM DocFoods WHERE Id=%1 ORDER BY SeqNo").arg(pie)),
                  rowsBefore);
        EXPECT_TRUE(Doc().Dirty()) << "an autosave is no save";
        EXPECT_EQ(Cells().TextMatrix(row, FoodItemsModel::kFoodCol), kTypedSalt);

        const int before = messages.Count();
        messages.Answer(c.answer);
        EXPECT_TRUE(window->close());
        ASSERT_EQ(messages.Count(), before + 1) << "the close asked nothing";
        EXPECT_EQ(QString(messages.Last().text), QStringLiteral("Save Changes to Apple pie?"));
        EXPECT_EQ(Stored(QStringLiteral("SELECT FoodName||'|'||Qty FROM DocFoods WHERE Id=%1 AND FoodName='%2'")
                             .arg(pie, kTypedSalt)),
                  c.stored);
        if (c.answer == GlobalX::MsgResult::No)
            EXPECT_EQ(Stored(QStringLiteral("SELECT SeqNo||FoodName||Qty FROM DocFoods WHERE Id=%1 ORDER BY SeqNo").arg(pie)),
                      rowsBefore);
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The next start offers no recovery copy: what it shows is what the
        // database holds.
        EXPECT_FALSE(Doc().Dirty());
        if (Doc().docid() == applePie) {
            int salt = 0;
            for (int32_t r = 1; r < Cells().Rows(); ++r)
                salt += Cells().TextMatrix(r, FoodItemsModel::kFoodCol) == kTypedSalt ? 1 : 0;
            EXPECT_EQ(salt, c.answer == GlobalX::MsgResult::Yes ? 1 : 0);
        }
    }
}

// Autosaved twice with nothing typed between: still the same change to save.
TEST_P(MainWinAutoSaveTest, ASecondAutosaveKeepsTheChangeToSave)
{
    ASSERT_NO_FATAL_FAILURE(OpenApplePie());
    ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
    EXPECT_FALSE(Doc().Dirty()) << "nothing typed, nothing to save";
    ASSERT_NO_FATAL_FAILURE(TypeRow(FreeRow(1), kTypedSalt, QStringLiteral("2g")));
    ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
    ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
    EXPECT_TRUE(Doc().Dirty());
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(Doc().Dirty()) << "saved";
    EXPECT_EQ(Stored(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=%1 AND FoodName='%2'")
                         .arg(QString::number(applePie), kTypedSalt)),
              "2g");
    const int before = messages.Count();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.Count(), before) << "saved: the close asks nothing";
}

// The autosave moves no mark of the grid's undo: undone back to the rows
// the database holds, the document is unchanged and the close asks nothing;
// redone, it is changed again.
TEST_P(MainWinAutoSaveTest, AnAutosavedRowUndoneLeavesNothingToSave)
{
    ASSERT_NO_FATAL_FAILURE(OpenApplePie());
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeRow(row, kTypedSalt, QStringLiteral("2g")));
    ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
    ASSERT_TRUE(Doc().Dirty());
    const auto key = [this](Qt::Key which) {
        View()->setFocus();
        QTest::keyClick(View(), which, Qt::ControlModifier);
        QApplication::processEvents();
    };
    for (int steps = 0; steps < 3 && !Items().Items().HasNoItem(row) && Items().CanUndo(); ++steps)
        key(Qt::Key_Z);
    ASSERT_TRUE(Items().Items().HasNoItem(row)) << "undone";
    EXPECT_FALSE(Doc().Dirty()) << "the rows shown are the rows stored";
    key(Qt::Key_Y);
    ASSERT_FALSE(Items().Items().HasNoItem(row)) << "redone";
    EXPECT_TRUE(Doc().Dirty());
    for (int steps = 0; steps < 3 && !Items().Items().HasNoItem(row) && Items().CanUndo(); ++steps)
        key(Qt::Key_Z);
    ASSERT_TRUE(Items().Items().HasNoItem(row));
    const int before = messages.Count();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.Count(), before) << (messages.Count() ? QString(messages.Last().text).toStdString() : std::string());
}

// A text of another pane, autosaved, is still a change to save.
TEST_P(MainWinAutoSaveTest, AnAutosavedDescriptionStillAsksSaveChanges)
{
    const std::string stored = Stored(QStringLiteral("SELECT Description FROM Documents WHERE ID=%1").arg(applePie));
    ASSERT_NO_FATAL_FAILURE(OpenApplePie());
    ASSERT_NO_FATAL_FAILURE(ShowTab(QStringLiteral("General")));
    QWidget* description = Doc().findChild<QWidget*>(QStringLiteral("DescriptionBox"));
    ASSERT_NE(description, nullptr);
    ASSERT_TRUE(description->isVisible());
    QWidget* box = description->focusProxy();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("Bake well."));
    QApplication::processEvents();
    ASSERT_TRUE(Doc().Dirty());
    ASSERT_NO_FATAL_FAILURE(AutoSaveTick());
    EXPECT_TRUE(Doc().Dirty()) << "an autosave is no save";
    const int before = messages.Count();
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messages.Count(), before + 1) << "the close asked nothing";
    EXPECT_EQ(Stored(QStringLiteral("SELECT Description FROM Documents WHERE ID=%1").arg(applePie)), stored);
}

INSTANTIATE_TEST_SUITE_P(Databases, MainWinAutoSaveTest, ::testing::Values(Database::Sample),
                         GridOnShippedDatabases::DatabaseName);

}  // namespace
