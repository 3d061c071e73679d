#pragma once
// The nutrient overrides pane of a document: values the user sets for
// nutrients of the document in place of the calculated ones, each with an
// optional note, stored in the document's "Overrides" value (three parallel
// arrays of nutrient ids, values and notes whose element 0 holds no entry).
//
// So far the pane offers what the recalculation reads of it: it loads the
// overrides when its host loads and answers them scaled to a weight. The
// weight the values belong to is the override of nutrient 0 (100 g when
// none is stored).

#include "controls/BoundPane.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>

class Overrides : public QWidget, public BoundPane
{
    Q_OBJECT
public:
    explicit Overrides(QWidget* parent = nullptr);

    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name) { mDataSource = name; }
    // Loading reads the document's overrides; the pane changes none of
    // them, so a store leaves the document as it is.
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }

    // The number of nutrient overrides stored.
    int32_t Count() const { return static_cast<int32_t>(mValues.size()); }
    // The note stored with the nutrient's override; "" when none.
    QString NutrientNote(int32_t id) const;
    // The override scaled from the weight it was stored for to weight
    // (ratios, factors, glycemic values and word codes are not scaled);
    // -32 when none is stored, 100 for nutrient 0 without one.
    float NutrientValue(int32_t id, float weight) const;

private:
    QString mDataSource;
    QHash<int32_t, float> mValues;
    QHash<int32_t, QString> mNotes;
};
