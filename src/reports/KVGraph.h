#pragma once
// The graph control: one graph of an open document's analysis. Each point
// is a nutrient's analysed value as a percentage of a reference (the
// person's recommended intake, average requirement, adequate intake, upper
// level or suggested dietary target, or the document's minimum or maximum
// goal), or a share of energy or of fat. The mode (GraphMode) says which;
// the graph windows and the report printer set it and call Plot.
//
// It holds the graph component (KVGraphChart) under a caption, a "&Style"
// button and, in place of the graph when there is nothing to show, the
// label "Cannot display graph - no data is available". Its pop-up menu
// copies the graph and chooses 2D or 3D, vertical bars, horizontal bars or
// a pie, and an axis of 100, 200 or 500 % of the reference; each mode keeps
// that style per user in the settings section "Graphs\[RegName\]<mode>".
// The dietitian reads the same colours, captions and axis every time.
//
// Members by topic: KVGraph.cpp (the children, properties, layout, pop-ups
// and copy), KVGraphPlot.cpp (the modes, the plotting and the value axis),
// KVGraphStyle.cpp (the kind of graph, the menu's marks and the stored
// styles).

#include "platform/UserControl.h"
#include "reports/KVGraphPicture.h"
#include "reports/KVGraphSource.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class AnalysesSource;
class KVGraphChart;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

class KVGraph : public UserControl
{
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;
    static const QString kNoGraphCaption;
    // The sizes the layout keeps, as designed (twips).
    static constexpr double kCaptionTop = 45.0;
    static constexpr double kCaptionHeight = 300.0;
    static constexpr double kDesignWidth = 870.0;  // the "&Style" button
    static constexpr double kDesignHeight = 315.0;
    // Narrower than this beside the button, the control hides the button.
    static constexpr double kMinWidthBesideButton = 2880.0;
    // The axis maximum (percent) with nothing stored, and in PMS and PFCA.
    static constexpr int16_t kDefaultAxisPercent = 300;
    static constexpr int16_t kSharesAxisPercent = 100;

    // The children, named as designed.
    struct Ui
    {
        KVGraphChart* GraphCtrl = nullptr;
        QLabel* GraphLabel = nullptr;
        QLabel* NoGraphLabel = nullptr;
        QPushButton* Design = nullptr;
        QMenu* GraphMenu = nullptr;
        QAction* CopyCmd = nullptr;
        QAction* GraphSep01 = nullptr;
        QAction* Graph2DCmd = nullptr;
        QAction* Graph3DCmd = nullptr;
        QAction* SepGraph1 = nullptr;
        QAction* GraphBarVCmd = nullptr;
        QAction* GraphBarHCmd = nullptr;
        QAction* GraphPieCmd = nullptr;
        QAction* GraphSep2 = nullptr;
        QAction* Graph100Cmd = nullptr;
        QAction* Graph200Cmd = nullptr;
        QAction* Graph500Cmd = nullptr;
    };

    // Starts in mode "RDI" with that mode's stored style, the caption and
    // the "&Style" button shown, nothing plotted.
    explicit KVGraph(QWidget* parent = nullptr);
    ~KVGraph() override;

    const Ui& ui() const { return mUi; }

    // ---- The control's interface (KVGraph.cpp, KVGraphPlot.cpp) ----

    // The graph's own place among the stored styles: "PRINT" for printed
    // graphs, empty for the graph windows.
    QString RegName() const { return mRegName; }
    void SetRegName(const QString& name) { mRegName = name; }
    // Whether the caption shows above the graph; lays the control out again.
    void SetShowCaption(bool show);
    // The mode key as given (case kept): one of "RDI", "PFCA", "PMS",
    // "Goals", "MinGoal", "MaxGoal", "EAR", "AI", "SDTMin", "SDTMax", "EER",
    // "UL", matched without regard to case. Setting it captions the graph
    // and loads the mode's stored style; it plots nothing. Any other key is
    // a fault of the program: the fatal path ends it ("KVG872873-<key>*").
    QString GraphMode() const { return mGraphMode; }
    void SetGraphMode(const QString& key);
    // A mode in words, as its graph's caption names it ("Adequate Intake"
    // for "AI"); "" for a key that is no mode.
    static QString ModeInWords(const QString& key);
    // Plots the mode's graph of the document window (none: an empty graph).
    void Plot(KalorvaneCC1* window);
    void Plot(std::shared_ptr<KVGraphSource> source);
    // Whether the last Plot had anything to show; False before the first.
    bool IsShowGraph() const { return mIsShowGraph; }
    // The back colour of the caption (a colour value).
    int32_t BackColor() const { return mCaptionBackColor; }
    void SetBackColor(int32_t colour);
    int32_t NumPoints() const;
    bool IsShowStyleButton() const { return mIsShowStyleButton; }
    void SetIsShowStyleButton(bool show);
    void DisableUI() override;

    // ---- For the rest of the program ----

    // The graph as a picture that scales into any rectangle.
    KVGraphPicture GraphPicture() const;
    // The kind of graph drawn (KVGraphStyle.cpp).
    bool Is2DGraph() const;
    bool Is3DGraph() const;
    bool IsVerticalBarGraph() const;
    bool IsHorizontalBarGraph() const;
    bool IsPieGraph() const;
    // The axis maximum in percent of the reference.
    int16_t YAxisMaxPercent() const { return mYAxisMaxPercent; }
    // The document the last Plot drew, which the menu's commands draw again.
    std::shared_ptr<KVGraphSource> LastPlotWindow() const { return mLastPlotWindow; }

    // ---- The value axis and the point colours (KVGraphPlot.cpp) ----

    // The number of steps of an axis whose maximum is n (100 % steps).
    static int32_t YAxisTickCount(int32_t n);
    // A coded percentage as the fraction plotted: 100 plots as 1; unknown
    // as 0, a lower bound at its magnitude, a word code just below 0.
    static float PercentToPlotValue(float percentage);
    // The axis maximum from YAxisMaxPercent; a 3D bar graph rises to fit
    // its largest value. Then the number of steps.
    void ApplyAxisScale(KVGraphChart& graph) const;
    // The current point's colour by its value v: below 0 the first, below
    // threshold percent the second, else the third.
    static void ColourPointByPercent(KVGraphChart& graph, int16_t below0, int16_t belowThreshold,
                                     int16_t atOrAbove, float thresholdPercent);

    // ---- Kept for reports to come; nothing calls them yet (KVGraphPlot.cpp) ----

    // The source's value per 100 g; -32 without a source or when it fails.
    static float NutrientValuePer100g(AnalysesSource* source, int32_t id);
    // Colours (patterns) each point from the first on by its value: below 0,
    // below 100, else.
    static void ColourPointsByRange(KVGraphChart& graph, int16_t c1, int16_t c2, int16_t c3, int32_t firstPoint);
    static void PatternPointsByRange(KVGraphChart& graph, int16_t p1, int16_t p2, int16_t p3, int32_t firstPoint);
    // Chooses the current point's pattern by its value and then clears it:
    // the point is left solid.
    static void PatternPointByPercent(KVGraphChart& graph, int16_t p1, int16_t p2, int16_t p3, float threshold);
    // A round axis maximum at or above v.
    static int32_t NiceAxisMaximum(float v);
    // value as a percentage of reference, also written back into value; -32
    // when either is Null or negative or the reference is 0, 0 when the
    // division fails.
    static QVariant PercentOfReference(QVariant& value, const QVariant& reference);
    static int32_t ReturnZero() { return 0; }
    // The title above the graph (first) or below it.
    static void SetTextMember(KVGraphChart& graph, const QString& text, bool first);

    // ---- Event handlers ----
    void GraphCtrl_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void Design_Click();
    // Puts the marks and enabled states on the menu; run before each pop-up.
    void GraphMenu_Click();
    void CopyCmd_Click();
    void Graph2DCmd_Click();
    void Graph3DCmd_Click();
    void GraphBarVCmd_Click();
    void GraphBarHCmd_Click();
    void GraphPieCmd_Click();
    void Graph100Cmd_Click();
    void Graph200Cmd_Click();
    void Graph500Cmd_Click();

Q_SIGNALS:
    // A Plot has run to its end.
    void Plotted();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateChildren();
    void CreateGraphMenu();
    QAction* AddMenuItem(const QString& name, const QString& caption, void (KVGraph::*handler)());
    // The fixed settings the control takes when it is loaded on its host.
    void UserControl_ReadProperties();
    // The graph component has no server window here: nothing to hide.
    void HideGraphServerWindow() {}
    void PopUpGraphMenu(const QPoint& globalPosition);

    // KVGraphPlot.cpp
    bool IsMode(const char* key) const;
    void PlotReferencePercentages(KVGraphChart& graph, KVGraphSource& source, const QString& key, bool& plotted);
    void PlotGoals(KVGraphChart& graph, KVGraphSource& source, bool& plotted);
    void PlotFatShares(KVGraphChart& graph, KVGraphSource& source, bool& plotted);
    void PlotEnergyRatios(KVGraphChart& graph, KVGraphSource& source, bool& plotted);

    // KVGraphStyle.cpp
    void SetGraph2D();
    void SetGraph3D();
    void SetVerticalBarGraph();
    void SetHorizontalBarGraph();
    void SetPieGraph();
    void SetYAxisMaxPercent(int16_t percent);
    void SetYAxisMaxAndPlot(int16_t percent);
    bool CanShowPie() const;
    bool CanZoom() const;
    // "Graphs\" & [RegName & "\"] & GraphMode.
    QString StyleSection() const;
    void SaveStyle();
    void LoadStyle();
    void SaveStyleValue(const QString& name, const QString& value);
    int16_t LoadStyleValue(const QString& name, int16_t defaultValue) const;
    // Changes the graph type by a kind command's table, plots again and saves.
    void ApplyKindCommand(std::initializer_list<std::pair<int16_t, int16_t>> typeChanges,
                          const std::function<void()>& then);

    Ui mUi;
    QString mRegName;
    QString mGraphMode;
    bool mShowCaption = false;
    bool mIsShowStyleButton = false;
    bool mIsShowGraph = false;
    // The no-data notice's width on one line, in twips.
    double mNoGraphTextWidth = 0;
    bool mAnyUnknownValue = false;
    int16_t mYAxisMaxPercent = kDefaultAxisPercent;
    int32_t mCaptionBackColor;
    std::shared_ptr<KVGraphSource> mLastPlotWindow;
};
