// The list box of database objects on a copy of the food database template.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "controls/kvObjectsListBox.h"
#include "core/GlobalX.h"

#include <QListWidget>
#include <QSignalSpy>

using namespace ListsTestSupport;

namespace {

// The method without arguments hides the base method of the same name, so the call inside it must
// name BoundListTest to reach the version that takes two ids.
class kvObjectsListBoxTest : public BoundListTest<kvObjectsListBox>
{
protected:
    // Meals (10) and Snacks (11).
    void BindWithFolders() { BoundListTest::BindWithFolders(10, 11); }
};

TEST_F(kvObjectsListBoxTest, IdOfTheSelection)
{
    BindWithFolders();
    box->SetObjectType(KVListModule::kFilingFolders);
    box->SetDB(&control);
    // Meals and Snacks make two of the three rows; the third is not added by this test.
    EXPECT_EQ(box->ListCount(), 3);
    // This box answers 0 when nothing is selected, where the drop-down list answers -1. ListIndex
    // is the clear sign of an empty selection.
    EXPECT_EQ(box->ID(), 0) << "nothing selected";
    EXPECT_EQ(box->ListIndex(), -1);

    box->SetID(11);
    EXPECT_EQ(box->Text(), QStringLiteral("Snacks"));
    box->SetID(999);
    EXPECT_EQ(box->ID(), 11) << "an unknown id keeps the selection";
    TestSupport::SaveScreenshot(&form, QStringLiteral("kvObjectsListBox-folders"));
}

TEST_F(kvObjectsListBoxTest, WritingTheTypeRefillsWithNothingSelected)
{
    BindWithFolders();
    box->SetDB(&control);
    box->SetObjectType(KVListModule::kAllFolders);
    box->SetID(10);
    // Id 10 is selected before the kind changes, so an index of -1 afterwards shows that the
    // refill dropped the selection.
    box->SetObjectType(KVListModule::kFoldersWithHidden);
    EXPECT_EQ(box->ListCount(), 3);
    EXPECT_EQ(box->ListIndex(), -1);
}

TEST_F(kvObjectsListBoxTest, WithoutADatabase)
{
    // The file has to be in the folder before SetDB, because that call fills the list.
    PlaceFile(GlobalX::GetTemplatesFolder(), QStringLiteral("Standard.MVBT"));
    box->SetDB(nullptr);
    EXPECT_EQ(box->ListCount(), 1) << "type 0 lists the template files";
    box->SetObjectType(KVListModule::kFilingFolders);
    // Without a database, kind 4 leaves the list as it was, so the one item counted is still the
    // template file. Kind 5 empties the list.
    EXPECT_EQ(box->ListCount(), 1) << "type 4 keeps its items";
    box->SetObjectType(KVListModule::kAllFolders);
    EXPECT_EQ(box->ListCount(), 0);
}

TEST_F(kvObjectsListBoxTest, TheOnlyItemChosenByIndex)
{
    PlaceFile(GlobalX::GetTemplatesFolder(), QStringLiteral("Standard.MVBT"));
    QSignalSpy clicks(box, &kvObjectsListBox::Click);
    box->SetDB(nullptr);
    EXPECT_EQ(clicks.count(), 0) << "a refill raises no Click";
    box->SetListIndex(0);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->Text(), QStringLiteral("Standard"));
    // Since 0 also means no selection, ID cannot tell whether a file is chosen; ListIndex or Text
    // can.
    EXPECT_EQ(box->ID(), 0) << "files have no id";
    // A text that matches nothing clears the selection, unlike an unknown id given to SetID.
    box->SetText(QStringLiteral("none such"));
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_EQ(box->Text(), QString());
}

TEST_F(kvObjectsListBoxTest, DesignPropertiesKeepOnlyWhatDiffers)
{
    QVariantMap bag;
    box->WriteProperties(bag);
    // Values that equal their defaults are left out, so ReadProperties must supply the same
    // defaults for a missing key.
    EXPECT_TRUE(bag.isEmpty());
    box->SetObjectType(KVListModule::kAllFolders);
    box->SetEnabled(false);
    box->WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("ObjectType")).toInt(), 5);
    EXPECT_EQ(bag.value(QStringLiteral("Enabled")).toBool(), false);

    kvObjectsListBox other(&form);
    other.ReadProperties(bag);
    EXPECT_EQ(other.ObjectType(), 5);
    EXPECT_FALSE(other.Enabled());
}

}  // namespace
