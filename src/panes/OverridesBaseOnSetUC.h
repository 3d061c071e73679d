#pragma once
// The base-on area of the overrides pane: a stack of five base-on rows, one
// per nutrient group (fatty acids, amino acids, carotenoids, glycemic index,
// flavonoids, top to bottom). It shows only the rows whose group is in use
// for the document's database, stacks them one pixel overlapping and sizes
// itself to them. The rows write into the document themselves; the set
// holds no document values and passes on their Changed, and raises Resized
// after every arrangement so that the pane can lay itself out again.

#include "platform/UserControl.h"

#include <QPointer>
#include <QVector>

#include <cstdint>

class DocumentControl;
class OverridesBaseOnUC;

class OverridesBaseOnSetUC : public UserControl
{
    Q_OBJECT
public:
    // The rows' groups in index order, which is also their order on screen.
    static constexpr int32_t kGroups[] = {32, 4, 8, 2, 16};
    static constexpr int32_t kRowCount = 5;
    // The space above the first row, in twips.
    static constexpr double kTopMargin = 200.0;
    // The module name of the control's error reports.
    static const QString kModule;

    explicit OverridesBaseOnSetUC(QWidget* parent = nullptr);

    // Keeps the host, creates the rows the first time, loads every row from
    // the document and shows those whose group is in use. Does not arrange.
    void Init(DocumentControl* host);
    // Arranges the rows.
    void Refresh2();

    // The font of row 0; a font written is copied into the set's own and
    // given to every control it holds.
    QFont Font() const;
    void SetFont(const QFont& font);

    // Members the pane's interface carries without use: no document, no set.
    QObject* Doc() const { return nullptr; }
    void SetDoc(QObject* document) { (void)document; }
    int32_t BaseOnSet() const { return 0; }

    // The rows created so far, index 0 to 4.
    const QVector<OverridesBaseOnUC*>& BaseOn() const { return mBaseOn; }
    // "TRUE" when the row's group is in use, "" otherwise.
    static QString Mark(const OverridesBaseOnUC* row);

Q_SIGNALS:
    void Changed();
    void Resized();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    OverridesBaseOnUC* AddRow();
    void BaseOn_Changed(int32_t index);
    void ArrangeRows();

    QVector<OverridesBaseOnUC*> mBaseOn;
    QPointer<DocumentControl> mHost;
    int32_t mArranging = 0;
};
