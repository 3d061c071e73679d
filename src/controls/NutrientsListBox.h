#pragma once
// A plain list of the entries of a nutrient catalogue, one line per
// nutrient (its short name, or its name where the short name is only the
// catalogue's code of it) in the catalogue's display order, every entry
// listed whether enabled or not; nutrient gives the chosen entry's id. A
// name wider than the list has its whole text in its tooltip.
//
// The list is filled only while DataSource names something and the control
// has been given its catalogue (SetCatalogue); otherwise it stays empty.

#include "controls/ListBoxControl.h"

#include <QVariantMap>

#include <cstdint>
#include <memory>

class Nutrients;

class NutrientsListBox : public ListBoxControl
{
    Q_OBJECT
public:
    explicit NutrientsListBox(QWidget* parent = nullptr);

    // Each write goes to the list and notifies the property's name.
    int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(int32_t colour);
    QFont font() const;
    void Setfont(const QFont& font);
    // The current item, -1 for none.
    int16_t ListIndex() const;
    void SetListIndex(int16_t index);
    // The current entry's id; no current item is an invalid index (381).
    int32_t nutrient() const;
    // Read only: tells the user so and changes nothing.
    void Setnutrient(int32_t id);
    // Fills the list again.
    void Refresh();
    // Writing stores the name, notifies "DataSource" and refills, also when
    // the name is the one it had.
    void SetDataSource(const QString& name);
    // The catalogue the list shows; none empties it at the next refill.
    void SetCatalogue(std::shared_ptr<::Nutrients> catalogue) { m_catalogue = std::move(catalogue); }

    // The design: "BackColor", "ForeColor", "Enabled", "Font",
    // "DataSource" and "Text". Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

Q_SIGNALS:
    void MouseDown(MouseArgs& args);
    void MouseMove(MouseArgs& args);
    void MouseUp(MouseArgs& args);

protected:
    void UserControl_Resize() override;

private:
    void TipWideNames();

    int32_t m_foreColor;
    std::shared_ptr<::Nutrients> m_catalogue;
};
