#pragma once
// A small pane that shows one document of the open database, such as a
// sub-recipe, as a food-items grid: its own document host with one grid
// bound to it, without the tabs and analysis panes of a document window.
// The host window initialises it with the database control, then opens
// documents in it by id.

#include "platform/UserControl.h"

#include <cstdint>

class AppEvents;
class DBCC;
class DocumentControl;
class FooditemsArray;

class SubRecipeUC : public UserControl
{
    Q_OBJECT
public:
    explicit SubRecipeUC(QWidget* parent = nullptr);

    // Binds the pane to the database.
    void Init(DBCC* db);
    // Opens the document in the pane, its grid read-only in design and of
    // style 0. An id that names no document (or a pane not yet
    // initialised) says "This document does not exist." and keeps what
    // the pane shows. False when nothing was opened.
    bool OpenDoc(int32_t docid, bool isnew);

    DocumentControl* Doc() const { return mDoc; }
    FooditemsArray* FoodItemsGrid() const { return mFoodItemsGrid; }

protected:
    void UserControl_Resize() override;

private:
    DocumentControl* mDoc = nullptr;
    FooditemsArray* mFoodItemsGrid = nullptr;
    DBCC* mDB = nullptr;
    AppEvents* mAppEvents = nullptr;
};
