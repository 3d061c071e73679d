// The checked list of installed data sources that the food searches cover.

#include "ListsFixture.h"

#include "controls/DatasourceSelListBox2.h"
#include "data/kvsdrv.h"

#include <QListWidget>
#include <QSignalSpy>

using namespace ListsTestSupport;

namespace {

class DatasourceSelListBox2Test : public BoundListTest<DatasourceSelListBox2>
{
protected:
    void SetUp() override
    {
        BoundListTest::SetUp();
        control.Setdatabasepath(TemplateCopy());
        ASSERT_NO_FATAL_FAILURE(InstallSource(421, QStringLiteral("Zucchini foods")));
        ASSERT_NO_FATAL_FAILURE(InstallSource(307, QStringLiteral("Apple foods")));
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int32_t i = 0; i < box->ListCount(); ++i)
            texts.append(box->List(i));
        return texts;
    }
};

TEST_F(DatasourceSelListBox2Test, ListsEveryInstalledSourceUncheckedInTheServersOrder)
{
    box->SetDB(control.DBClass());
    ASSERT_EQ(box->ListCount(), 2);
    DataSources& sources = Server::Instance().DataSources();
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(box->ItemData(i), sources.items(i)->ID());
        EXPECT_EQ(box->List(i), sources.items(i)->name());
    }
    EXPECT_EQ(Texts(), (QStringList{"Apple foods [307]", "Zucchini foods [421]"}));
    EXPECT_FALSE(box->Selected(0));
    EXPECT_FALSE(box->Selected(1));
    EXPECT_EQ(box->ListIndex(), -1);
    box->SetDB(nullptr);
    EXPECT_EQ(box->ListCount(), 0);
}

TEST_F(DatasourceSelListBox2Test, ChecksRaiseItemCheckAndRowsClick)
{
    QSignalSpy checks(box, &DatasourceSelListBox2::ItemCheck);
    QSignalSpy clicks(box, &DatasourceSelListBox2::Click);
    box->SetDB(control.DBClass());
    EXPECT_EQ(checks.count() + clicks.count(), 0) << "the fill raises nothing";
    box->SetSelected(1, true);
    box->InnerList()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(checks.count(), 2);
    EXPECT_TRUE(box->Selected(0));
    box->SetListIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->ListIndex(), 1);
    TestSupport::SaveScreenshot(&form, QStringLiteral("DatasourceSelListBox2"));
}

TEST_F(DatasourceSelListBox2Test, BorderAndDisabling)
{
    box->SetIsBorder(false);
    EXPECT_EQ(box->InnerList()->frameShape(), QFrame::NoFrame);
    box->SetIsBorder(true);
    EXPECT_NE(box->InnerList()->frameShape(), QFrame::NoFrame);
    box->DisableUI();
    EXPECT_FALSE(box->InnerList()->isEnabled());
}

}  // namespace
