#pragma once
// The list of brand names that match a filter text. Its host passes every
// change of the text in; 200 ms after the last change the list asks the
// brand-names source for the matching brands and shows their names, each
// item carrying its brand's id. The host moves the selection with the arrow
// keys of its own filter box and reads the chosen name back.

#include "platform/UserControl.h"

#include <cstdint>

class ClockTimer;
class QListWidget;

class BrandsListBox : public UserControl
{
    Q_OBJECT
public:
    static constexpr int kFilterDelayMs = 200;
    // The most hits asked of the source (one more is shown when there are more).
    static constexpr int16_t kMostBrands = 200;

    explicit BrandsListBox(QWidget* parent = nullptr);

    QString Filter() const { return mFilter; }
    // Keeps the text and starts the wait afresh: the list is filled 200 ms
    // after the last change.
    void SetFilter(const QString& text);
    // The next item (the first when none is chosen), staying on the last.
    void MoveDown1();
    // The previous item (the first when none is chosen), staying on the first.
    void MoveUp1();
    // The chosen item's name; "" when none is chosen.
    QString Text() const;
    QString List(int16_t index) const;
    int16_t ListCount() const;
    int16_t ListIndex() const;
    // -1 chooses none; a value at or past ListCount is a fatal error of the caller.
    void SetListIndex(int16_t index);
    // The item's brand id as decimal digits.
    QString EAN(int16_t index) const;

    QListWidget* ListBox() const { return mList; }
    ClockTimer* FilterTimer() const { return mFilterTimer; }

Q_SIGNALS:
    // The chosen item changed, by the user or by the calls above.
    void Change();
    // The list was filled (or emptied) for the filter.
    void FilterApplied();

protected:
    void UserControl_Resize() override;

private:
    void FilterTimer_Timer();

    QString mFilter;
    ClockTimer* mFilterTimer;
    QListWidget* mList;
};
