#pragma once
// The measure picker of one food: the measures a quantity of it can be given
// in (its own, the database's household measures, "Serve", "%" or plain "g"),
// narrowed by the measure typed so far. The food-items grid drops one under a
// Quantity cell. Every change of food or filter hides the list and rebuilds it
// 200 ms after the last change, so typing queries the database once.
//
// In interview mode the picker asks a question above the list and, when the
// typed measure begins with a portion shape (a wedge, a slice, a can ...),
// shows a size guide in place of the list telling which dimensions to type;
// the typed text itself is then the chosen measure.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class DBCC;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class MeasuresListBox : public QWidget
{
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit MeasuresListBox(QWidget* parent = nullptr);

    // The database control used to look up a food's measures; null for none.
    void SetDatabaseControl(DBCC* dbcc) { mDBCC = dbcc; }
    DBCC* DatabaseControl() const { return mDBCC; }
    QString DataSource() const { return mDataSource; }
    // Stores the name and rebuilds.
    void SetDataSource(const QString& name);

    // Options that shape the measures listed; they take effect at the next rebuild.
    bool IsButtonStyle() const { return mIsButtonStyle; }
    // Button style shows the list on button grey.
    void SetIsButtonStyle(bool on);
    bool IsShowPercentOnly() const { return mIsShowPercentOnly; }
    void SetIsShowPercentOnly(bool on) { mIsShowPercentOnly = on; }
    bool IsAllowPercents() const { return mIsAllowPercents; }
    void SetIsAllowPercents(bool on) { mIsAllowPercents = on; }
    bool IsIncludeCommonMeasures() const { return mIsIncludeCommonMeasures; }
    void SetIsIncludeCommonMeasures(bool on) { mIsIncludeCommonMeasures = on; }
    bool IsShowCommonMeasuresFirst() const { return mIsShowCommonMeasuresFirst; }
    void SetIsShowCommonMeasuresFirst(bool on) { mIsShowCommonMeasuresFirst = on; }

    // Measures listed after the database's, when the filter lists them and
    // the database does not list them already: the units the host
    // understands for every food. None unless set.
    QStringList ExtraMeasures() const { return mExtraMeasures; }
    void SetExtraMeasures(const QStringList& names) { mExtraMeasures = names; }
    // The measure a bare amount takes, made the current row while nothing
    // but the amount is typed; empty for the list's first row.
    QString BareMeasure() const { return mBareMeasure; }
    void SetBareMeasure(const QString& name) { mBareMeasure = name; }
    // In interview mode, the measure the list highlights for the typed
    // measure among the rows it shows (empty for none): the host's rule of
    // what Enter stores, so the row shown current is that measure. Without
    // one, an interview's list highlights nothing of itself.
    using HighlightRule = std::function<QString(const QString& filter, const QStringList& shown)>;
    void SetInterviewHighlight(HighlightRule rule) { mInterviewHighlight = std::move(rule); }
    // The database's names from element 1 on as the list shows them: "@"
    // taken off (a food's own weight of a household volume is that measure),
    // hidden ("_" in front) and nameless entries and repeats left out.
    static QStringList CleanNames(const QStringList& names);

    // The food whose measures are listed; setting it empties the filter and rebuilds.
    QString foodid() const { return mFoodId; }
    void Setfoodid(const QString& key);
    // The typed measure, kept trimmed; a text differing only in letter case
    // changes nothing, any other starts a rebuild.
    QString Filter() const { return mFilter; }
    QString Filter2() const { return mFilter.trimmed(); }
    void SetFilter(const QString& filter);
    // Hides the list and rebuilds it 200 ms from now; a later call restarts the wait.
    void Refresh2();

    int32_t ListCount() const;
    // The measures of the rows, in their order, after a pending rebuild.
    QStringList Shown();
    // The current row, -1 for none. Setting it raises SelectionChanged.
    int32_t ListIndex() const;
    void SetListIndex(int32_t index);
    // The chosen measure: the typed text while a size guide shows, else the
    // current row's measure; empty when none. A pending rebuild runs first,
    // so a measure typed a moment ago is never answered from the old list.
    QString Text();
    QString Text2() { return Text(); }
    // Selects the row of the unit of a quantity text ("2 cups": the row cups,
    // else the first row beginning with cups, else none); a text without a
    // unit selects the first row when none is current. Raises no SelectionChanged.
    void SetText(const QString& quantity);
    // Makes the first row that begins with text (any case) current, after
    // running a pending rebuild; no match changes nothing.
    void Find(const QString& text);
    // The width in twips the list needs: its widest entry plus 400.
    int32_t TextWidth() const;
    // Disables the picker and everything in it.
    void DisableUI();

    // Interview mode: the question above the list and the size guides.
    bool IsInterviewMode() const { return mIsInterviewMode; }
    void SetIsInterviewMode(bool on) { mIsInterviewMode = on; }
    // The question shown above the list; setting it lays the picker out again.
    QString Prompt() const;
    void SetPrompt(const QString& text);
    // "How much did you have?" unless set.
    QString HowMuchPrompt() const;
    void SetHowMuchPrompt(const QString& text) { mHowMuchPrompt = text; }
    // "How many did you have?" unless set; kept for the host, never shown.
    QString HowManyPrompt() const;
    void SetHowManyPrompt(const QString& text) { mHowManyPrompt = text; }
    // The typed word whose size guide shows, "UNKNOWN" for the guide asking
    // for a quantifiable measure, empty when none shows.
    QString GuideKeyword() const { return mGuideKeyword; }
    // The size guide of a word (any case), its lines broken; empty for a word without one.
    static QString GuideHelpText(const QString& word);

    // Runs the rebuild the timer waits for, if any: a key that moves in the
    // list moves in the measures of what was typed.
    void RebuildIfPending();

    // The parts of the picker.
    QTimer* RefreshTimer() const { return mRefreshTimer; }
    QWidget* Guides() const { return mGuides; }
    QLabel* GuideLabel() const { return mGuideLabel; }
    QPlainTextEdit* GuideInfo() const { return mGuideInfo; }
    QListWidget* Measures() const { return mMeasures; }
    QWidget* BottomFrame() const { return mBottomFrame; }
    QLineEdit* Info() const { return mInfo; }
    QLabel* PromptMsg() const { return mPromptMsg; }

Q_SIGNALS:
    // The current row changed, by the user or by code, outside SetText.
    void SelectionChanged();
    void Click();
    void DblClick();
    // The amount and measure as the list composes them.
    void AmountChanged(const QString& text);

protected:
    // The food's measure names from element 1 on, as the database control
    // gives them; false when there are none to ask.
    virtual bool MeasureNames(QStringList& names);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RebuildList();
    // The measures offered; fixedFirst tells that the first shows whatever the filter.
    QStringList Offered(bool& fixedFirst);
    void SelectRow(int32_t index, bool suppress);
    QString ItemValue(int32_t index) const;
    void ShowGuideFor(const QString& text);
    void Layout();
    void OnCurrentRowChanged();

    DBCC* mDBCC = nullptr;
    QString mDataSource;
    bool mIsInterviewMode = false;
    bool mIsButtonStyle = false;
    bool mIsShowPercentOnly = false;
    bool mIsAllowPercents = false;
    bool mIsIncludeCommonMeasures = true;
    bool mIsShowCommonMeasuresFirst = true;
    bool mSuppressEvents = false;
    bool mInSelectionChanged = false;
    QString mFoodId;
    QString mHowMuchPrompt;
    QString mHowManyPrompt;
    QString mFilter;
    QString mGuideKeyword;
    QStringList mExtraMeasures;
    QString mBareMeasure;
    HighlightRule mInterviewHighlight;

    QTimer* mRefreshTimer;
    QWidget* mGuides;
    QLabel* mGuideLabel;
    QPlainTextEdit* mGuideInfo;
    QListWidget* mMeasures;
    QWidget* mBottomFrame;
    QPushButton* mOptionsCmd;
    QLineEdit* mInfo;
    QLabel* mPromptMsg;
};
