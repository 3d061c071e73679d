#pragma once
// A vertical stack of up to six command links, made from two texts whose
// items are separated by "|": the main instructions and the secondary
// instructions. A click on a link raises Click with the link's position.
// Only the link under the pointer is ever hot.
//
// Windows that place a list put the product title into both texts when they
// apply their style, through the Qt properties "MainInstructions" and
// "SecondaryInstructions", so both read back exactly what was written.

#include "platform/UserControl.h"

#include <QVariantMap>

#include <array>

class CommandLinkUC;

class CommandLinkList : public UserControl {
    Q_OBJECT
    Q_PROPERTY(QString MainInstructions READ MainInstructions WRITE SetMainInstructions)
    Q_PROPERTY(QString SecondaryInstructions READ SecondaryInstructions WRITE SetSecondaryInstructions)
public:
    static constexpr int kLinkCount = 6;

    explicit CommandLinkList(QWidget* parent = nullptr);

    // Writing shows one link per item ("Main instruction" for an empty
    // text); more items than links are refused with a message and leave the
    // links as they were, though the text reads back as written.
    QString MainInstructions() const { return m_mainInstructions; }
    void SetMainInstructions(const QString& text);
    // The item of each link's position, or nothing; items past the links
    // are ignored.
    QString SecondaryInstructions() const { return m_secondaryInstructions; }
    void SetSecondaryInstructions(const QString& text);
    // Every link back to the normal look.
    void HideButtons();
    // The focus to the first link, which makes it hot.
    void SetFocus();
    // The links take a new style when the main instructions are next written.
    int32_t Style() const { return m_style; }
    void SetStyle(int32_t style);
    bool CommandLinkEnabled(int32_t index) const;
    void SetCommandLinkEnabled(int32_t index, bool enabled);

    // The design: "MainInstructions", "SecondaryInstructions" and "Style",
    // in that order.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    CommandLinkUC* CommandLink(int32_t index) const;
    // The number of links in use.
    int32_t Count() const { return m_count; }

Q_SIGNALS:
    void Click(int16_t& index);
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ApplyMainInstructions(const QString& text);
    void ApplySecondaryInstructions(const QString& text);
    void Layout();
    void LinkMouseMove(int index);

    std::array<CommandLinkUC*, kLinkCount> m_links{};
    QString m_mainInstructions;
    QString m_secondaryInstructions;
    int32_t m_style = 0;
    int32_t m_count = 0;
    bool m_layingOut = false;
};
