#pragma once
// A document window, initialised and bound through a database control to a
// copy of a food database template (template 1 "Food", templates folder 3),
// its food-items grid bound to the window's document host.

#include "docmodel/DocumentDatabase.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"

#include <memory>

namespace DocModelTest {

// A document window in interview mode while the test says so.
class InterviewWindow : public KalorvaneCC1
{
public:
    bool IsInterviewMode() const override { return interview; }
    bool interview = false;
};

template <class Window = KalorvaneCC1>
class OpenDocumentWindow : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        Open();
        dbcc.SetDBClass(db);
        window = std::make_unique<Window>();
        window->Move(0, 0, 12000, 8000);
        Grid().UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        window->Init();
        Host().SetDB(&dbcc);
    }
    void TearDown() override
    {
        window.reset();
        dbcc.SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // Opens the stored document in the window's host, unmodified.
    void OpenInWindow(int32_t id)
    {
        bool success = false;
        Host().OpenDoc(id, false, success);
        ASSERT_TRUE(success);
        Host().SetDirty(false);
    }

    FooditemsArray& Grid() { return *window->ui().FoodItemsGrid; }
    DocumentControl& Host() { return *window->GetDocumentControl(); }

    DBCC dbcc;
    std::unique_ptr<Window> window;
};

}  // namespace DocModelTest
