// The drop-down list of database objects.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "core/GlobalX.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ListsTestSupport;

namespace {

class kvObjectsComboDropDownListBoxTest : public ListsTest
{
protected:
    // The list is a child of the form, which deletes it, so the raw pointer needs no clean-up. The
    // control only receives its database path here. A test that needs rows must call SetDB itself,
    // after choosing the kind.
    void SetUp() override
    {
        ListsTest::SetUp();
        form.resize(320, 60);
        list = new kvObjectsComboDropDownListBox(&form);
        list->Move(150, 150, 3600, 300);
        control.Setdatabasepath(TemplateCopy([](MyDatabase& db) {
            AddFolder(db, 10, QStringLiteral("Meals"));
            AddFolder(db, 11, QStringLiteral("Snacks"));
        }));
    }

    QWidget form;
    kvObjectsComboDropDownListBox* list = nullptr;
    DBCC control;
};

TEST_F(kvObjectsComboDropDownListBoxTest, BeforeADatabaseTheDatabaseKindsAreEmpty)
{
    // No SetDB has been called, so there are no rows for id 1 to match. ID then answers -1 rather
    // than the 1 just written.
    for (const int32_t kind : {4, 5, 6, 8, 9}) {
        list->SetObjectType(kind);
        list->SetID(1);
        EXPECT_EQ(list->Combo()->count(), 0) << kind;
        EXPECT_EQ(list->ID(), -1) << kind;
        EXPECT_FALSE(list->Selected()) << kind;
    }
    EXPECT_TRUE(list->CommandNewFolder()->isHidden());
    EXPECT_FALSE(list->Combo()->isEditable());
}

TEST_F(kvObjectsComboDropDownListBoxTest, TemplatesAreChosenByTheirId)
{
    list->SetObjectType(KVListModule::kDocumentTemplates);
    list->SetDB(&control);
    EXPECT_EQ(list->ID(), -1) << "nothing chosen";
    QSignalSpy clicks(list, &kvObjectsComboBox::Click);
    list->SetID(2);
    EXPECT_EQ(list->ID(), 2);
    EXPECT_EQ(list->Text(), QStringLiteral("Recipe"));
    EXPECT_EQ(clicks.count(), 1) << "a choice made by code raises Click";
    // An id that matches no item clears the choice made above. kvObjectsListBox differs: there an
    // unknown id keeps the selection.
    list->SetID(77);
    EXPECT_EQ(list->ID(), -1);
    EXPECT_FALSE(list->Selected());
}

TEST_F(kvObjectsComboDropDownListBoxTest, AFullPathSelectsTheItemOfItsFileTitle)
{
    list->SetObjectType(KVListModule::kAllFolders);
    list->SetDB(&control);
    // Folder and extension are dropped and case is ignored: "/data/reference/snacks.kvx" becomes
    // "snacks", which matches Snacks with id 11.
    list->Setvalue(QStringLiteral("/data/reference/snacks.kvx"));
    EXPECT_EQ(list->ID(), 11);
    list->Setvalue(QStringLiteral("Lunch"));
    EXPECT_EQ(list->ID(), 11) << "no such item: the choice stays";
    list->Setvalue(QStringLiteral("MEALS"));
    EXPECT_EQ(list->ID(), 10);
}

TEST_F(kvObjectsComboDropDownListBoxTest, AFolderChangeRefillsAndShowsTheSameItem)
{
    list->SetObjectType(KVListModule::kFilingFolders);
    list->SetDB(&control);
    form.show();
    // The user picks Snacks with the keys.
    list->Combo()->setFocus();
    // Starting on Meals, one Down key reaches Snacks, so the choice kept below comes from the
    // keyboard and not from SetID.
    list->SetID(10);
    QTest::keyClick(list->Combo(), Qt::Key_Down);
    ASSERT_EQ(list->Text(), QStringLiteral("Snacks"));
    TestSupport::SaveScreenshot(&form, QStringLiteral("kvObjectsComboDropDownListBox"));

    // The spies are made after the key press, so they count only what the refill raises.
    QSignalSpy clicks(list, &kvObjectsComboBox::Click);
    QSignalSpy changes(list, &kvObjectsComboBox::Change);
    control.DBClass()->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (12, 'Breakfasts')"));
    // The event carries the path of the database that changed and the id of the new folder. The
    // list is not touched directly, so Breakfasts can only appear if the list acts on a notice.
    AppEvents::Instance().AdviseFolderChanged(control.DBClass()->databasepath(), 12);
    EXPECT_EQ(list->Text(), QStringLiteral("Snacks"));
    EXPECT_EQ(list->ID(), 11);
    EXPECT_NE(list->Combo()->findText(QStringLiteral("Breakfasts")), -1);
    // Putting the choice back after a refill raises one Click and no Change. A Click handler must
    // therefore expect calls that no user action caused.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(kvObjectsComboDropDownListBoxTest, TheControlIsAsHighAsItsList)
{
    list->SetWidth(2000);
    // Both widths are read back and compared with each other, so the check does not depend on the
    // unit that SetWidth takes.
    EXPECT_EQ(list->Combo()->width(), list->width());
    EXPECT_EQ(list->height(), list->Combo()->height());
    // Eight points more makes the combo box taller, and the control has to take over that new
    // height without a resize by the caller.
    QFont bigger = list->Font();
    bigger.setPointSize(bigger.pointSize() + 8);
    list->SetFont(bigger);
    EXPECT_EQ(list->height(), list->Combo()->height());
}

TEST_F(kvObjectsComboDropDownListBoxTest, TheDesignKeepsTheKindAndType)
{
    list->SetObjectType(KVListModule::kDocumentTemplates);
    list->SetType(3);
    QVariantMap bag;
    list->WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("ObjectType")).toInt(), KVListModule::kDocumentTemplates);
    EXPECT_EQ(bag.value(QStringLiteral("Type")).toInt(), 3);

    // The copy reads its kind before it has a database. SetDB then fills it by that kind, so a
    // kind lost in the bag would show as a wrong count.
    kvObjectsComboDropDownListBox copy(&form);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Type(), 3);
    EXPECT_EQ(copy.ObjectType(), KVListModule::kDocumentTemplates);
    copy.SetDB(&control);
    EXPECT_EQ(copy.Combo()->count(), 7) << "a template of every kind of document";
}

}  // namespace
