#pragma once
// The person details pane of a document: sex, age, weight, height and
// activity, from which the reference values and energy requirements follow.
//
// So far the pane keeps its database control and the details written into
// it, raises its events for the window, and shows its caption.

#include "controls/CaptionPane.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class DBCC;

class PersonInfo : public CaptionPane
{
    Q_OBJECT
public:
    explicit PersonInfo(QWidget* parent = nullptr);

    // Binds the pane to a database control (none unbinds), keeps it and
    // refreshes the pane.
    void SetDB(DBCC* dbcc);
    DBCC* DatabaseControl() const;

    // Writes the details into the pane's boxes; -1 leaves a box empty. "M"
    // in any letter case selects the first sex, anything else the second.
    void SetAgeWeightSex(float age, float weight, float height, const QString& gender);
    QString AgeText() const { return mAge; }
    QString WeightText() const { return mWeight; }
    QString HeightText() const { return mHeight; }
    // 0 for the first entry of the sex list, 1 for the second.
    int32_t SexIndex() const { return mSexIndex; }

Q_SIGNALS:
    // The user edited a detail and the pane marked itself modified.
    void Change();
    // Details that affect the reference values were recomputed.
    void DataChange();

private:
    QPointer<DBCC> mDBCC;
    QString mAge;
    QString mWeight;
    QString mHeight;
    int32_t mSexIndex = 0;
};
