#pragma once
// The visible part of a command link: a bold main instruction with a plain
// secondary instruction under it and, in the arrow style, a small arrow in
// front of both that turns from blue to green while the link is hot. It
// handles no input: the pointer passes through it to the link behind.
//
// Sizes are in twips; pixel amounts are converted with the screen's twips
// per pixel and rounded to whole twips, halves to even.

#include "platform/UserControl.h"

#include <array>

class QLabel;

class CommandLinkChildUC : public UserControl {
    Q_OBJECT
public:
    // The two looks the links use.
    enum LinkStyle : int32_t { ArrowStyle = 0, PlainStyle = 1 };

    explicit CommandLinkChildUC(QWidget* parent = nullptr);

    bool Enabled() const;
    // Both texts follow.
    void SetEnabled(bool enabled);
    int32_t Style() const { return m_style; }
    void SetStyle(int32_t style);
    // The green arrow in place of the blue one; the plain style has no arrow,
    // so there it stays False.
    bool ShowGreenArrow() const;
    void SetShowGreenArrow(bool green);
    QString MAININSTRUCTION() const;
    void SetMAININSTRUCTION(const QString& text);
    QString SecondaryInstruction() const;
    void SetSecondaryInstruction(const QString& text);

    QLabel* Main() const { return m_main; }
    QLabel* Second() const { return m_second; }
    // 0 the blue arrow, 1 the green one.
    QLabel* Arrow(int index) const { return m_arrows.at(static_cast<size_t>(index)); }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void Layout();

    QLabel* m_main;
    QLabel* m_second;
    std::array<QLabel*, 2> m_arrows{};
    int32_t m_style = ArrowStyle;
    bool m_layingOut = false;
};
