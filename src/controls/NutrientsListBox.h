#pragma once
// A plain list of the entries of a nutrient catalogue, one line per
// nutrient (its short name) in the catalogue's display order, every entry
// listed whether enabled or not; nutrient gives the chosen entry's id.
//
// The list is filled only while DataSource names something and the control
// has been given its catalogue (SetCatalogue); otherwise it stays empty.

#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QVariantMap>

#include <cstdint>
#include <memory>

class Nutrients;
class QListWidget;

class NutrientsListBox : public UserControl
{
    Q_OBJECT
public:
    explicit NutrientsListBox(QWidget* parent = nullptr);

    // Each write goes to the list and notifies the property's name.
    int32_t BackColor() const { return UserControl::BackColor(); }
    void SetBackColor(int32_t colour);
    int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(int32_t colour);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    QFont font() const;
    void Setfont(const QFont& font);
    // The current item, -1 for none.
    int16_t ListIndex() const;
    void SetListIndex(int16_t index);
    int16_t ListCount() const;
    // The current entry's id; no current item is an invalid index (381).
    int32_t nutrient() const;
    // Read only: tells the user so and changes nothing.
    void Setnutrient(int32_t id);
    // Fills the list again.
    void Refresh();
    // Writing stores the name, notifies "DataSource" and refills, also when
    // the name is the one it had.
    QString DataSource() const { return m_dataSource; }
    void SetDataSource(const QString& name);
    // The current item's text; writing makes the first item of that text
    // (case ignored) current, or none.
    QString Text() const;
    void SetText(const QString& text);
    // The catalogue the list shows; none empties it at the next refill.
    void SetCatalogue(std::shared_ptr<::Nutrients> catalogue) { m_catalogue = std::move(catalogue); }
    void DisableUI() override;

    // The design: "BackColor", "ForeColor", "Enabled", "Font",
    // "DataSource" and "Text". Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QListWidget* InnerList() const { return m_list; }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    void MouseDown(MouseArgs& args);
    void MouseMove(MouseArgs& args);
    void MouseUp(MouseArgs& args);
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QListWidget* m_list;
    InputRelay* m_input;
    int32_t m_foreColor;
    QString m_dataSource;
    std::shared_ptr<::Nutrients> m_catalogue;
};
