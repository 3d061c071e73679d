// The document window's interview state, its Edit menu on the host's menu
// bar and the caption of its interview button.

#include "OpenDocumentWindow.h"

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
        EXPECT_EQ(ui.DLabel->text(), interview ? QStringLiteral("Comments:") : QStringLiteral("Description:"));
        for (QWidget* control : {static_cast<QWidget*>(ui.NameBox), static_cast<QWidget*>(ui.FLabel),
                                 static_cast<QWidget*>(ui.BasedOnBox), static_cast<QWidget*>(ui.ChangeTemplateCmd)})
            EXPECT_EQ(control->isVisible(), !interview) << control->objectName().toStdString();
    }
}

TEST(KalorvaneCC1InterviewWithoutDocument, IsNoInterview)
{
    KalorvaneCC1 w;
    EXPECT_FALSE(w.IsInterviewMode());
}

TEST(KalorvaneCC1MenuBar, AWriteAlwaysTakesTheEditMenuOffAndTheGridGetsTheValue)
{
    KalorvaneCC1 w;
    EXPECT_TRUE(w.ShowMenuBar());
    w.SetShowMenuBar(true);
    EXPECT_FALSE(w.ShowMenuBar());
    EXPECT_TRUE(w.ui().FoodItemsGrid->ShowMenuBar());
    w.SetShowMenuBar(false);
    EXPECT_FALSE(w.ui().FoodItemsGrid->ShowMenuBar());
}

TEST_F(KalorvaneCC1Interview, TypingAnIdWhileTheGridHoldsAnInterviewOffersToResumeIt)
{
    OpenInWindow(1);
    window->show();
    EXPECT_FALSE(window->IsInterviewMode());
    Grid().SetFoodName(1, QStringLiteral("Toast"));
    QTest::keyClicks(window->ui().UserIDBox[0], QStringLiteral("C12"));
    EXPECT_EQ(window->ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
    EXPECT_EQ(window->ui().Info->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(Host().Dirty());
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
