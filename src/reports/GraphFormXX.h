#pragma once
// The graph type window: the graphs of eight reference kinds of the main
// window's open document at once. A list of the kinds stands on the left;
// beside it the graphs are stacked from the top, starting with the kind
// chosen in the list, each as high as its points need, the kinds after it
// as far as they fit. The chosen graph always shows at its readable size:
// where the window is smaller, the column of graphs scrolls.
// It plots when it first shows, and again 200 ms after the last of a burst
// of resizes or refreshes, so dragging its border plots once; a resize or
// choosing a kind lays them out at once without plotting. A kind without
// values shows its caption and the notice that it has none. The main
// window offers it as View > "Graphs by &Kind".
//
// It keeps its placement in "Graphs\Window", beside the other graph windows.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class KalorvaneCC1;
class KVGraph;
class ListBoxEx;
class QScrollArea;
class QTimer;

class GraphFormXX : public QWidget
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;
    // How long after the last resize or refresh the graphs are plotted.
    static constexpr int kLayoutDelay = 200;
    // The height a graph takes for its caption and for each of its points,
    // and the room left right of the graphs (twips).
    static constexpr double kCaptionRoom = 390.0;
    static constexpr double kPointHeight = 600.0;
    static constexpr double kRightMargin = 200.0;
    // The least height of a graph's points and axis: a graph of one or two
    // points was a strip too low for its axis labels (twips).
    static constexpr double kMinPlotHeight = 2700.0;
    // Above the list and the graphs, and below the list.
    static constexpr double kTopMargin = 60.0;
    // A graph of no points: its caption and its notice.
    static constexpr double kEmptyGraphHeight = 1200.0;
    // The least width of a graph, room for its names and its bars (twips);
    // a narrower window scrolls the graphs sideways.
    static constexpr double kMinGraphWidth = 5400.0;
    // The window's size where no placement is stored: a graph of the
    // sample's day beside the list at a readable width (twips).
    static constexpr double kOpeningWidth = 9600.0;
    static constexpr double kOpeningHeight = 7200.0;

    // doc is the main window's document window; owner the main window.
    GraphFormXX(KalorvaneCC1* doc, QWidget* owner);

    // Plots every graph and lays them out.
    void PlotAndResize();
    // Plots and lays out kLayoutDelay ms after the last call.
    void Refresh2();
    void DisableUI();

    // The graphs, one a kind, in the order of the kinds.
    const std::vector<KVGraph*>& Graphs() const { return mGraphs; }
    // The graph of the list's entry; nullptr past its entries.
    KVGraph* ListedGraph(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < mListed.size() ? mGraphs[mListed[static_cast<size_t>(index)]]
                                                                          : nullptr;
    }
    ListBoxEx* GraphTypeListBox() const { return mGraphTypeListBox; }
    // The area beside the list that holds the column of graphs and scrolls it.
    QScrollArea* GraphsArea() const { return mGraphsArea; }
    QTimer* Timer() const { return mTimer; }

    void Timer_Timer();
    void GraphTypeListBox_Click();

Q_SIGNALS:
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Lists the kinds the document's graphs can be drawn of, keeping the
    // chosen one; the graphs of the others stay hidden.
    void ListKinds();
    void RestartLayoutTimer();
    void LayoutGraphs();
    // The height of a graph in the column: its points', or the caption and
    // notice of a graph that has nothing to plot.
    static double GraphHeight(const KVGraph& graph);

    QPointer<KalorvaneCC1> mDoc;
    ListBoxEx* mGraphTypeListBox;
    QScrollArea* mGraphsArea;
    // The graphs' container inside the area, as high as the graphs shown.
    QWidget* mColumn;
    QTimer* mTimer;
    std::vector<KVGraph*> mGraphs;
    // The graphs the list offers, by their place in mGraphs, in its order.
    std::vector<size_t> mListed;
    // Choosing the first kind from inside the layout lays out once.
    bool mLayingOut = false;
    bool mPlotted = false;
};
