#pragma once
// The document window as the food-items grid and the panes reach it. They
// sit in layers below the window, which implements this: the grid asks it
// for the document host and the database control while it recalculates,
// the measures editor has it show the document anew after a change, and
// the analysis pane tells by it whether it stands in a document window.

class DBCC;
class DocumentControl;
class QVariant;

class DocumentWindowHost
{
public:
    virtual ~DocumentWindowHost() = default;
    // The window's control named "Doc" as a document host; null when that
    // control is something else.
    virtual DocumentControl* GetDocumentControl() const = 0;
    // The database control of the open document; null without a document
    // or when it is bound to no database control.
    virtual DBCC* GetDBCC() const = 0;
    // Refreshes the panes from the document; IsDatabaseRefresh True
    // refreshes the analysis pane first, IsRecalcAll recalculates every row
    // of the grid.
    virtual void Refresh2(const QVariant& IsDatabaseRefresh, bool& IsRecalcAll) = 0;
};
