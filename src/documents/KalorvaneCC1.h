#pragma once
// The window of one open document: it holds the document host ("Doc") and
// the document's panes, the food-items grid among them. The grid's
// recalculation finishes a pass only inside such a window, whose host and
// database it reads; a grid placed elsewhere (a sub-recipe pane) never
// completes one.
//
// So far the window offers what the grid and the host ask of it: its host,
// its database control, whether it is loading, and its answer to the
// host's request for the document's analysis (the grid's totals).

#include <QWidget>

class DBCC;
class DocumentControl;
class FooditemsArray;

class KalorvaneCC1 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool IsLoading READ IsLoading)
public:
    explicit KalorvaneCC1(QWidget* parent = nullptr);
    ~KalorvaneCC1() override;

    // The window's document host.
    DocumentControl* GetDocumentControl() const { return mDoc; }
    // The database control of the open document; null without a document
    // or when it is bound to no database control.
    DBCC* GetDBCC() const;
    // The food-items grid among the window's panes; null when it has none.
    FooditemsArray* FoodItemsGrid() const;
    // True while the window loads a document.
    bool IsLoading() const { return mIsLoading; }

private:
    DocumentControl* mDoc = nullptr;
    bool mIsLoading = false;
};
