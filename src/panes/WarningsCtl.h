#pragma once
// The warnings strip of a document window: what the calculation found
// doubtful in the document. A one-line summary ("There are 2 errors and 1
// warning. Click here to show...") that opens, when clicked, the list of the
// messages above it, errors first, and closes it on the next click.

#include "controls/CaptionPane.h"

#include <QStringList>

#include <cstdint>

class CompositionWarningLines;
class QFrame;
class QLabel;
class QListWidget;

class WarningsCtl : public CaptionPane
{
    Q_OBJECT
public:
    // The pane's height in twips while its list shows.
    static constexpr double kExpandedHeight = 1000;

    explicit WarningsCtl(QWidget* parent = nullptr);

    // Replaces the lines and rewrites the summary: every non-blank message of
    // every item (messages joined by "|"), those beginning "Error:" first,
    // then the others, each keeping the nutrient id of its item. None, or no
    // items, empties the list.
    void SetWarnings(const CompositionWarningLines* warnings);
    // The number of lines listed.
    int32_t Count() const { return static_cast<int32_t>(mLines.size()); }
    const QStringList& Lines() const { return mLines; }
    int32_t ErrorCount() const { return mErrors; }
    int32_t WarningCount() const { return mWarnings; }
    // The nutrient id of the selected line; -1 when no line is selected.
    int32_t CurrentNutID() const;
    // The summary sentence as shown.
    QString SummaryText() const;
    bool Expanded() const { return mExpanded; }
    // Opens or closes the list, as a click on the summary does.
    void ToggleExpanded();

    QListWidget* List() const { return mList; }
    QLabel* SummaryMsg() const { return mSummaryMsg; }

Q_SIGNALS:
    // A line of the list was clicked.
    void Click();
    // The pane opened or closed and took its new height.
    void Resized();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void WriteSummary();
    void Layout();

    QFrame* mLBFrame = nullptr;
    QListWidget* mList = nullptr;
    QWidget* mSummaryPane = nullptr;
    QLabel* mSummaryMsg = nullptr;
    QStringList mLines;
    int32_t mErrors = 0;
    int32_t mWarnings = 0;
    bool mExpanded = false;
    int mLayoutDepth = 0;
};
