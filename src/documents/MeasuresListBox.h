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

Q_SIGNALS:
    void Click();
    void DblClick();
    // The amount and measure as the list composes them.
    void AmountChanged(const QString& text);

private:
    DBCC* mDBCC = nullptr;
    bool mIsInterviewMode = false;
};
