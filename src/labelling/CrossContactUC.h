#pragma once
// A pane that names what cross-contact recording will hold; it has nothing
// to edit yet.

#include "platform/UserControl.h"

class QLabel;

class CrossContactUC : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;

    explicit CrossContactUC(QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label; }

protected:
    void UserControl_Resize() override;

private:
    QLabel* m_label;
};
