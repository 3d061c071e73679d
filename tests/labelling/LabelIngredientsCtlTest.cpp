// The ingredient statement pane as the document window holds it.

#include "labelling/LabelIngredientsCtl.h"

#include "documents/KalorvaneCC1.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(LabelIngredientsCtl, RegisteredItIsTheDocumentWindowsStatementPaneBoundToItsDocumentHost)
{
    LabelIngredientsCtl::Register();
    KalorvaneCC1 window;
    auto* pane = qobject_cast<LabelIngredientsCtl*>(window.ui().IListPane);
    LabelIngredientsPane::SetFactory({});
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), QStringLiteral("IListPane"));
    EXPECT_EQ(pane->parentWidget(), window.ui().General);
    EXPECT_EQ(pane->DataSource(), QStringLiteral("Doc"));
}

TEST(LabelIngredientsCtl, ItTellsWhenItsHeightChanges)
{
    LabelIngredientsCtl pane;
    pane.Move(0, 0, 3000, 1200);
    pane.show();
    QSignalSpy resized(&pane, &LabelIngredientsCtl::Resized);
    pane.Move(0, 0, 3000, 2400);
    EXPECT_EQ(resized.count(), 1);
    pane.Move(0, 0, 4500, 2400);
    EXPECT_EQ(resized.count(), 1) << "only the width changed";
}

}  // namespace
