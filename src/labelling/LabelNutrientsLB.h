#pragma once
// The nutrients a document's nutrition information panel shows, chosen in a
// check-box list of the database's label nutrients, each indented under its
// label parent. Mandatory nutrients cannot be unchecked. Every change the
// user makes is stored at once as the document's label nutrients (every
// checked id, mandatory ones included, in list order) and then announced by
// ItemChack.

#include "platform/UserControl.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class DocumentClass;
class Nutrients;
class QListWidget;
class nutrient;

class LabelNutrientsLB : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit LabelNutrientsLB(QWidget* parent = nullptr);

    // Keeps the document and its database's catalogue and fills the list,
    // checking the panel's nutrients; no row is left current.
    void Init(DocumentClass& doc);
    // Checks exactly the mandatory nutrients; each changed row that is not
    // mandatory is stored and announced as a click would be.
    void ResetToMandatoryNutrients();
    // Holds nothing: reads False whatever was written.
    bool IsShowAllNutrients() const { return false; }
    void SetIsShowAllNutrients(bool value) { (void)value; }

    QListWidget* Nutrients() const { return m_list; }

    // The label nutrients a picker shows, depth first: a top-level nutrient
    // (no label parent) enabled for view and for the database, then its own
    // such children, each followed by theirs. A nutrient below one that is
    // not shown is not shown either.
    static void WalkLabelNutrients(const ::Nutrients& catalogue,
                                   const std::function<void(const nutrient& n, int32_t depth)>& visit);
    // "Energy", "  - Saturated", "    - " + name: two blanks a level.
    static QString RowText(const QString& labelName, int32_t depth);

Q_SIGNALS:
    // The user changed the row's check state; the document is updated.
    void ItemChack(int32_t& Item);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void Nutrients_ItemCheck(int32_t row);
    bool IsMandatory(int32_t id) const;

    QPointer<DocumentClass> m_doc;
    std::shared_ptr<::Nutrients> m_catalogue;
    bool m_suppress = false;
    QListWidget* m_list;
};
