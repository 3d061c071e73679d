#pragma once
// The measure list the food-items grid drops under a Quantity cell: a food's
// household measures to pick from. Here it holds what its owner puts in it
// and answers how wide it needs to be; the measures of a food are looked up
// through the database control it is given.

#include <QListWidget>
#include <QString>

#include <cstdint>

class DBCC;

class MeasuresListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit MeasuresListBox(QWidget* parent = nullptr);

    // The database control used to look up a food's measures; null for none.
    void SetDatabaseControl(DBCC* dbcc) { mDBCC = dbcc; }
    DBCC* DatabaseControl() const { return mDBCC; }
    bool IsInterviewMode() const { return mIsInterviewMode; }
    void SetIsInterviewMode(bool on) { mIsInterviewMode = on; }
    // The width in twips the list needs: its widest entry plus 400.
    int32_t TextWidth() const;

    // The list as the grid sets it up for a quantity: options that shape
    // the measures listed, the food they belong to, the question above the
    // list and the typed measure that narrows it.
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
    QString foodid() const { return mFoodId; }
    void Setfoodid(const QString& key) { mFoodId = key; }
    QString Prompt() const { return mPrompt; }
    void SetPrompt(const QString& text) { mPrompt = text; }
    QString HowMuchPrompt() const { return mHowMuchPrompt; }
    void SetHowMuchPrompt(const QString& text) { mHowMuchPrompt = text; }
    QString HowManyPrompt() const { return mHowManyPrompt; }
    void SetHowManyPrompt(const QString& text) { mHowManyPrompt = text; }
    // The typed measure, kept trimmed.
    QString Filter() const { return mFilter; }
    void SetFilter(const QString& filter) { mFilter = filter.trimmed(); }
    // Makes the first line that begins with text (any case) current; no match changes nothing.
    void Find(const QString& text);
    // The chosen measure: the current line's text; empty when none.
    QString Text() const;

Q_SIGNALS:
    void Click();
    void DblClick();
    // The amount and measure as the list composes them.
    void AmountChanged(const QString& text);

private:
    DBCC* mDBCC = nullptr;
    bool mIsInterviewMode = false;
    bool mIsButtonStyle = false;
    bool mIsShowPercentOnly = false;
    bool mIsAllowPercents = false;
    bool mIsIncludeCommonMeasures = true;
    bool mIsShowCommonMeasuresFirst = true;
    QString mFoodId;
    QString mPrompt;
    QString mHowMuchPrompt;
    QString mHowManyPrompt;
    QString mFilter;
};
