#pragma once
// A command link as windows place it: its texts and arrow drawn by a
// CommandLinkChildUC, with a caption-less push button that gives it the
// focus, the keys, the click and the frame of the hot look.
//
// Normal, the push button waits far below the visible area; hot (the
// pointer over the link, or the focus on it), it moves behind the texts so
// that its frame shows in the 4-pixel margin around them and the arrow turns
// green. The texts let the pointer through, so over them it reaches the push
// button of a hot link and the link itself otherwise.

#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QVariantMap>

class CommandLinkChildUC;
class QPushButton;

class CommandLinkUC : public UserControl {
    Q_OBJECT
public:
    explicit CommandLinkUC(QWidget* parent = nullptr);

    // The normal look and the hot look.
    void HideButton();
    void ShowButton();
    QString MAININSTRUCTION() const;
    void SetMAININSTRUCTION(const QString& text);
    QString SecondaryInstruction() const;
    void SetSecondaryInstruction(const QString& text);
    // The push button's state; writing sets the texts' too.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int32_t Style() const;
    void SetStyle(int32_t style);

    // The design: "MainInstruction" (the link's name in its host while not
    // stored; stored empty while it equals that name), "SecondaryInstruction"
    // and "Style" (0). Reading ends in the normal look.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    CommandLinkChildUC* Child() const { return m_t; }
    QPushButton* Button() const { return m_c; }
    // True while the push button shows behind the texts.
    bool IsHot() const;

Q_SIGNALS:
    void Click();
    // The pointer moved over the push button (the link is hot by then).
    void MouseMove();
    void KeyDown(KeyArgs& args);
    // A design property was written.
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    double Margin() const;

    CommandLinkChildUC* m_t;
    QPushButton* m_c;
    bool m_layingOut = false;
    // The hot look: the push button behind the texts.
    bool m_buttonShowing = true;
};
