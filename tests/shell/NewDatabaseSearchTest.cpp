// The navigation pane's Search text belongs to the database it was typed
// for: a database made with File > New starts with no words, and its list
// is filtered by no words of the old one.

#include "NewDatabaseFixture.h"

#include "controls/TextBox2.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"

namespace NewDatabaseSearch {

class NewDatabaseSearchTest : public NewDatabaseFixture
{
protected:
    DBView& Pane() { return *window->NavigationPane(); }
    void LoadList()
    {
        DocumentsView* list = Pane().Documents();
        if (list->IsRefreshScheduled())
            list->Timer_Timer();
        for (int ticks = 0; list->IsLoading() && ticks < 1000; ++ticks)
            list->LoadDocListTimer_Timer();
    }
};

TEST_F(NewDatabaseSearchTest, ANewDatabaseFromTheLabellingTemplateListsItsDocumentsUnfilteredByTheOldSearch)
{
    QLineEdit* search = Pane().SearchBox()->InnerBox();
    ASSERT_TRUE(search->isVisible());
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("Fruit salad"));
    LoadList();
    ASSERT_EQ(Pane().Documents()->Filter(), QStringLiteral("Fruit salad"));
    ASSERT_GE(Pane().Documents()->Count(), 1) << "the sample's Fruit salad";

    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("Searched.kvb")));
    LoadList();
    EXPECT_EQ(Pane().SearchBox()->Text(), QString());
    EXPECT_EQ(Pane().Documents()->Filter(), QString());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("NewDatabase-search-forgotten"));
}

}  // namespace NewDatabaseSearch
