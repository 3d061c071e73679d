// The document window's interview state, its Edit menu on the host's menu
// bar and the caption of its interview button.

#include "OpenDocumentWindow.h"

#include "core/GlobalX.h"
#include "docmodel/DocumentClass.h"
#include "core/Switches.h"
#include "platform/GridModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace DocModelTest;

using KalorvaneCC1Interview = OpenDocumentWindow<>;

// A window that holds an interview, as the recall window does.
using KalorvaneCC1InterviewLayout = OpenDocumentWindow<InterviewWindow>;

TEST_F(KalorvaneCC1InterviewLayout, AnOpenedInterviewShowsCommentsAndHidesTheNameFolderAndTemplate)
{
    window->show();
    const auto& ui = window->ui();
    for (const bool interview : {true, false}) {
        SCOPED_TRACE(interview ? "interview" : "ordinary");
        window->interview = interview;
        window->OpenDoc(1);
        window->SetView(KalorvaneCC1::kGeneralPane);
        EXPECT_EQ(ui.DLabel->text(), interview ? QStringLiteral("Comments:") : QStringLiteral("Description:"));
        for (QWidget* control : {static_cast<QWidget*>(ui.NameBox), static_cast<QWidget*>(ui.FLabel),
                                 static_cast<QWidget*>(ui.BasedOnBox), static_cast<QWidget*>(ui.ChangeTemplateCmd)})
            EXPECT_EQ(control->isVisible(), !interview) << control->objectName().toStdString();
    }
}

// A window on a study database, whose recall documents are finished interviews: document 1 is a food
// record whose second row's note points elsewhere and has no food.
class KalorvaneCC1StudyDatabase : public OpenDocumentWindow<>
{
protected:
    void SetUp() override
    {
        OpenDocumentWindow<>::SetUp();
        SwitchSet switches;
        switches.extendedFeatures = true;
        SwitchFlags::Set(switches);
        db->CloseDB();
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("docmodel"), [](MyDatabase& d) {
            d.Execute(QStringLiteral("UPDATE Documents SET DocType=2 WHERE ID=1"));
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) VALUES (1, 1, 'Toast', '1')"));
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Note) VALUES (1, 2, 'as before, same')"));
        }, QStringLiteral("Vollarn recalls.kvb"));
        ASSERT_TRUE(db->OpenDB2(path));
    }
    void TearDown() override
    {
        OpenDocumentWindow<>::TearDown();
        SwitchFlags::Set(SwitchSet());
    }
};

TEST_F(KalorvaneCC1StudyDatabase, ARecallDocumentShowsItsWarningsAsItOpens)
{
    window->show();
    window->OpenDoc(1);
    FooditemsArray& grid = Grid();
    ASSERT_TRUE(grid.IsPostInterviewProcessingDatabase());
    EXPECT_EQ(grid.Items().Note(2), QStringLiteral("as before, same"));
    EXPECT_EQ(grid.CellWarnings().Flags(2, FoodItemsModel::kNoteCol), 1 | 2);
    EXPECT_EQ(grid.CellWarnings().Flags(1, FoodItemsModel::kNoteCol), 0);
    using P = GridModel::CellProperty;
    EXPECT_TRUE(grid.Grid().Cell(P::FontBold, 2, FoodItemsModel::kNoteCol).toBool());
    EXPECT_EQ(grid.Grid().Cell(P::BackColor, 2, FoodItemsModel::kNoteCol).toInt(), GlobalX::RGB(222, 222, 222));
}

TEST(KalorvaneCC1InterviewWithoutDocument, IsNoInterview)
{
    KalorvaneCC1 w;
    EXPECT_FALSE(w.IsInterviewMode());
}

TEST(KalorvaneCC1MenuBar, AWriteAlwaysTakesTheEditMenusOffTheWindowsAndTheGrids)
{
    KalorvaneCC1 w;
    EXPECT_TRUE(w.ShowMenuBar());
    EXPECT_TRUE(w.ui().FoodItemsGrid->ShowMenuBar());
    w.SetShowMenuBar(true);
    EXPECT_FALSE(w.ShowMenuBar());
    EXPECT_FALSE(w.ui().FoodItemsGrid->ShowMenuBar());
    w.SetShowMenuBar(false);
    EXPECT_FALSE(w.ui().FoodItemsGrid->ShowMenuBar());
}

TEST_F(KalorvaneCC1Interview, TypingAnIdWhileTheGridHoldsAnInterviewOffersToResumeIt)
{
    OpenInWindow(1);
    window->show();
    EXPECT_FALSE(window->IsInterviewMode());
    Grid().Items().SetText(1, FoodItemsModel::kFoodCol, QStringLiteral("Toast"));
    QTest::keyClicks(window->ui().UserIDBox[0], QStringLiteral("C12"));
    EXPECT_EQ(window->ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
    EXPECT_EQ(window->ui().Info->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(Host().Dirty());
}

TEST_F(KalorvaneCC1Interview, AStoredPassThatIsNoPassOfAnInterviewOpensAtTheQuickList)
{
    struct StoredPass {
        int stored;
        int32_t read;
    };
    for (StoredPass c : {StoredPass{3, 1}, {-4096, -4096}, {1024, 1024}, {-5000, 1}}) {
        Execute(QStringLiteral("UPDATE Documents SET RecallPass=? WHERE ID=1"), {c.stored});
        OpenInWindow(1);
        Host().Doc()->SetIsInterviewMode(true);
        Grid().Update(&Host(), false, false);
        EXPECT_EQ(Grid().Interview().SignedPass(), c.read) << c.stored;
        Host().Doc()->SetIsInterviewMode(false);
    }
}

TEST_F(KalorvaneCC1Interview, AnIdTypedWithNoInterviewKeepsTheStartCaption)
{
    OpenInWindow(1);
    window->show();
    QTest::keyClicks(window->ui().UserIDBox[1], QStringLiteral("7"));
    EXPECT_EQ(window->ui().StartInterviewCmd->text(), QStringLiteral("Start Interview"));
}

TEST_F(KalorvaneCC1Interview, ALoadedIdDoesNotMarkTheDocument)
{
    OpenInWindow(1);
    window->ui().UserIDBox[0]->setText(QStringLiteral("C12"));
    EXPECT_FALSE(Host().Dirty());
}

}  // namespace
