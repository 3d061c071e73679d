// The folder check list and its remembered ticks.

#include "ListsFixture.h"

#include "controls/FoldersLB.h"

#include <QListWidget>
#include <QTest>

using namespace ListsTestSupport;

namespace {

// Storing and ticking are tested one direction at a time: Store writes the setting that
// GetSettings turns into ticks, and Stored reads back what SaveSettings wrote. Both helpers use
// the key that BindWithFolderIds gives the box.
class FoldersLBTest : public BoundListTest<FoldersLB>
{
protected:
    // Binds a copy holding the folders 5, 7, 12, 15 and 31 and a "_Drafts"
    // folder; fileName as TemplateCopy's.
    void BindWithFolderIds(const QString& fileName = {})
    {
        control.Setdatabasepath(TemplateCopy(
            [](MyDatabase& db) {
                // The names are numbered in the order of the ids, 5 being "Folder 1" and 31
                // "Folder 5", so sorting by name or by id gives the same order.
                int n = 0;
                for (const int32_t id : {5, 7, 12, 15, 31})
                    AddFolder(db, id, QStringLiteral("Folder %1").arg(++n));
                AddFolder(db, 40, QStringLiteral("_Drafts"));
            },
            fileName));
        box->SetDB(&control);
        box->SetRegKey(QStringLiteral("XMLPublisherFolders"));
    }
    QStringList Ticked() const
    {
        // The ids come out in list order, not in the order they were ticked.
        QStringList ids;
        for (int16_t i = 0; i < box->ListCount(); ++i)
            if (box->Selected(i))
                ids.append(box->ItemData(i));
        return ids;
    }
    void Store(const QString& value)
    {
        control.DBClass()->SaveUserSetting(FoldersLB::kSettingsSection, QStringLiteral("XMLPublisherFolders"), value);
    }
    QString Stored() const
    {
        // The default "none" tells a setting that was never written from one saved as an empty
        // text.
        return control.DBClass()->GetUserSetting(FoldersLB::kSettingsSection, QStringLiteral("XMLPublisherFolders"),
                                                 QStringLiteral("none"));
    }
    void Tick(int32_t id)
    {
        // An id that is not in the list ticks nothing and reports nothing.
        for (int16_t i = 0; i < box->ListCount(); ++i)
            if (box->ItemData(i) == QString::number(id))
                box->SetSelected(i, true);
    }
};

TEST_F(FoldersLBTest, StoredIdsTickTheirFoldersAndTheRestIsPassedOver)
{
    ASSERT_NO_FATAL_FAILURE(BindWithFolderIds());
    // The middle part is no number; it must neither stop the reading nor keep 7 from being ticked.
    Store(QStringLiteral("5|abc|7"));
    box->GetSettings();
    EXPECT_EQ(Ticked(), (QStringList{"5", "7"}));
    EXPECT_EQ(box->ListIndex(), -1);

    // A second stored set adds its ticks to those there; a folder gone is
    // passed over.
    Store(QStringLiteral("12|99"));
    box->GetSettings();
    EXPECT_EQ(Ticked(), (QStringList{"5", "7", "12"}));
}

TEST_F(FoldersLBTest, SavingStoresTheTickedIdsInListOrder)
{
    ASSERT_NO_FATAL_FAILURE(BindWithFolderIds());
    // Saving with no folder ticked still writes the setting, as an empty text rather than the
    // "none" default.
    box->SaveSettings();
    EXPECT_EQ(Stored(), QString());
    // Ticked out of order on purpose: the stored text must follow the list, giving 12|15|31.
    for (const int32_t id : {31, 12, 15})
        Tick(id);
    box->SaveSettings();
    EXPECT_EQ(Stored(), QStringLiteral("12|15|31"));

    // The user clears 15 with a click on its box.
    form.show();
    QListWidget* list = box->InnerList();
    int row = -1;
    for (int16_t i = 0; i < box->ListCount(); ++i)
        if (box->ItemData(i) == QStringLiteral("15"))
            row = i;
    // Without this check a missing row would pass -1 to item(), which returns null.
    ASSERT_GE(row, 0);
    const QRect rect = list->visualItemRect(list->item(row));
    // Eight pixels in from the left edge of the row lies on the check box; a click on the text
    // would not test the same thing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    box->SaveSettings();
    EXPECT_EQ(Stored(), QStringLiteral("12|31"));
    TestSupport::SaveScreenshot(&form, QStringLiteral("FoldersLB"));
}

TEST_F(FoldersLBTest, TheSpecialFoldersAreNeverListedAndUnderscoreOnesOnlyInATemplate)
{
    // Both rounds hold the same folders and differ in the file name alone. Under the .kvt name the
    // database counts as a template, and then "_Drafts" must be listed.
    for (const bool isTemplate : {false, true}) {
        SCOPED_TRACE(isTemplate ? "template" : "database");
        ASSERT_NO_FATAL_FAILURE(BindWithFolderIds(isTemplate ? QStringLiteral("Foods.kvt") : QString()));
        QStringList names;
        for (int16_t i = 0; i < box->ListCount(); ++i)
            names.append(box->List(i));
        EXPECT_FALSE(names.contains(QStringLiteral("Templates")));
        EXPECT_FALSE(names.contains(QStringLiteral("Deleted Items")));
        EXPECT_EQ(names.contains(QStringLiteral("_Drafts")), isTemplate);
        EXPECT_TRUE(names.contains(QStringLiteral("Folder 1")));
    }
}

TEST_F(FoldersLBTest, ItemDataIsTheFolderIdAsText)
{
    ASSERT_NO_FATAL_FAILURE(BindWithFolderIds());
    QStringList ids;
    for (int16_t i = 0; i < box->ListCount(); ++i)
        ids.append(box->ItemData(i));
    EXPECT_TRUE(ids.contains(QStringLiteral("31"))) << ids.join(u',').toStdString();
    EXPECT_EQ(box->Style(), 1);
}

TEST_F(FoldersLBTest, AnEmptyKeyIsFatal)
{
    ASSERT_NO_FATAL_FAILURE(BindWithFolderIds());
    // The database is bound first, so the empty key is the one thing that can end the save.
    box->SetRegKey(QString());
    EXPECT_THROW(box->SaveSettings(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-A-OSLB23783784"))) << WER::Signature().toStdString();
    TestSupport::ResetRuntime();
}

TEST_F(FoldersLBTest, TheDesignHoldsTheLookOnly)
{
    QVariantMap bag;
    box->SetBackColor(0x00FFEE);
    box->WriteProperties(bag);
    // The bag must hold this single entry, so neither a database nor a settings key travels with
    // the design.
    EXPECT_EQ(bag.keys(), QStringList{QStringLiteral("BackColor")});
    FoldersLB copy(&form);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.BackColor(), 0x00FFEE);
}

TEST_F(FoldersLBTest, WithoutADatabaseNothingIsStored)
{
    // The key is set but no database is bound, so the error comes from the missing database and
    // not from the key.
    box->SetRegKey(QStringLiteral("XMLPublisherFolders"));
    EXPECT_EQ(TestSupport::ErrorOf([this] { box->GetSettings(); }), ErrNo::ObjectNotSet);
}

}  // namespace
