#pragma once
// A passive splitter bar: it reports every mouse press, move and release on
// its surface, and its host moves it and lays out the panes on either side.
// X is in twips from the bar's left edge, so a host adds the difference of
// two X values to the bar's Left; Y is measured from 1000 twips above the
// bar and means nothing to the hosts. Moves are reported with button 0 while
// the pointer merely passes over the bar.

#include "platform/InputArgs.h"
#include "platform/UserControl.h"

class QFrame;

class ResizerBar : public UserControl {
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit ResizerBar(QWidget* parent = nullptr);

    QFrame* Surface() const { return m_frame; }

Q_SIGNALS:
    void MouseDown(MouseArgs& args);
    void MouseMove(MouseArgs& args);
    void MouseUp(MouseArgs& args);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void TakeAppBackColour();

    // The bar's face: reaches 1000 twips beyond the bar at the top and the
    // bottom, so only its plain middle shows.
    QFrame* m_frame;
};
