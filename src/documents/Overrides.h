#pragma once
// The nutrient overrides pane of a document: values the user sets for
// nutrients of the document in place of the calculated ones, each with an
// optional note, stored in the document's "Overrides" value (three parallel
// arrays of nutrient ids, values and notes whose element 0 holds no entry).
//
// So far the pane offers what the recalculation and its window use of it:
// it loads the overrides when its host loads (and again on Refresh2),
// answers them scaled to a weight, and keeps the calculated values its
// window gives it to show beside them. The weight the values belong to is
// the override of nutrient 0 (100 g when none is stored).

#include "controls/BoundPane.h"
#include "nutrition/Composition.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class DocumentControl;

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
    // Loads the overrides again from the host it last loaded from.
    void Refresh2();

    // The pane's background colour (a colour value).
    int32_t BackColor() const { return mBackColor; }
    void SetBackColor(int32_t colour);

    // The calculated values shown beside the overrides: the document's
    // totals as the window last gave them; null before that.
    void SetDefaultAnalysesA(CompositionRef composition);
    void SetDefaultAnalyses(CompositionRef composition) { SetDefaultAnalysesA(std::move(composition)); }
    CompositionRef DefaultAnalyses() const { return mDefaultAnalyses; }

    // Test drivers that type values into the grid; the pane has no cells
    // of its own yet, so they enter nothing.
    void TestModify() {}
    void TestModifyQuick() {}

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
    QPointer<DocumentControl> mHost;
    int32_t mBackColor;
    CompositionRef mDefaultAnalyses;
    QHash<int32_t, float> mValues;
    QHash<int32_t, QString> mNotes;
};
