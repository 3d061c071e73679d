#pragma once
// A push button drawn as a tab: the button reaches 3 pixels below the
// control's bottom edge, so its lower border is cut off and it seems joined
// to whatever lies under it. The nutrient tab button is its host.

#include "platform/UserControl.h"

class QPushButton;

class CommandTabButton : public UserControl {
    Q_OBJECT
public:
    explicit CommandTabButton(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);

    QPushButton* Command() const { return m_command; }

Q_SIGNALS:
    void Click();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void Layout();

    QPushButton* m_command;
};
