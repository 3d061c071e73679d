// The end of a recall interview in the main window: "Save" at the end,
// answered Yes, saves the document through the main window.

#include "shell/MainWinSampleFixture.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "grid/FooditemsArray.h"
#include "grid/InterviewPrompt.h"
#include "interview/PromptCtl.h"
#include "platform/GridModel.h"

#include <QApplication>
#include <QTimer>

namespace {

class MainWinRecallSave : public MainWinSampleFixture
{
protected:
    void SetUp() override
    {
        PromptCtl::Register();
        MainWinSampleFixture::SetUp();
    }
    void TearDown() override
    {
        MainWinSampleFixture::TearDown();
        InterviewPrompt::Register({});
    }
    int32_t StoredPass(int32_t id)
    {
        const auto rs = window->DB()->DBClass()->DB()->OpenRecordset(
            QStringLiteral("SELECT RecallPass FROM Documents WHERE ID=?"), DAOConst::dbOpenSnapshot, false, {id});
        const int32_t pass = rs->FValueLng(QStringLiteral("RecallPass"), 0);
        rs->CloseRS();
        return pass;
    }
};

TEST_F(MainWinRecallSave, SaveAnsweredYesSavesTheInterviewThroughTheMainWindow)
{
    Open(applePie);
    DocumentControl& host = *Doc().GetDocumentControl();
    host.Doc()->SetIsInterviewMode(true);
    FooditemsArray& grid = *Doc().FoodItemsGrid();
    grid.Update(&host, false, false);
    grid.SetRecallPass0(16384);
    grid.SetDirty(true);
    const int32_t row = grid.UsedRowCount(false) + 1;
    grid.Grid().SetColHidden(FooditemsArray::kDescriptionCol, false);
    grid.Grid().Select(row, FooditemsArray::kDescriptionCol, row, FooditemsArray::kDescriptionCol);
    grid.UpdatePromptsAction();
    InterviewPrompt& bar = *grid.Prompt();
    ASSERT_FALSE(bar.isHidden());
    ASSERT_EQ(bar.Buttontext(0), QStringLiteral("Save"));

    messages.Answer(GlobalX::MsgResult::Yes);
    int16_t first = 0;
    Q_EMIT bar.ButtonClick(first);
    QApplication::sendPostedEvents();
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save this interview and start next?"));
    EXPECT_EQ(StoredPass(applePie), 16384);
    EXPECT_FALSE(Doc().Dirty());
}

}  // namespace
