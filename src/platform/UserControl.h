#pragma once
// The base of the program's own controls. It gives each control what its
// handlers rely on:
// - position and size in its container's twips, kept exactly as written
//   while the control stays where they put it (pixels follow, rounded halves
//   to even; a size is never negative);
// - a resize handler and an ambient-change handler ("Font" when the
//   container's font changes, "BackColor" when its colours do), both run
//   through the handler guard under the control's module name;
// - its background colour as a colour value, system colours painted in the
//   matching palette role;
// - DisableUI, which disables the control and everything it contains.

#include "platform/HandlerGuard.h"

#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <utility>

class UserControl : public QWidget {
    Q_OBJECT
public:
    UserControl(const QString& module, QWidget* parent = nullptr);

    // The name error reports give for the control's handlers.
    const QString& Module() const { return m_module; }

    // In twips of the container.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double left);
    void SetTop(double top);
    void SetWidth(double width);
    void SetHeight(double height);
    void Move(double left, double top, double width, double height);
    // The inner area in twips; the control has no border.
    double ScaleWidth() const { return Width(); }
    double ScaleHeight() const { return Height(); }

    int32_t BackColor() const { return m_backColor; }
    void SetBackColor(int32_t colour);

    // The container's font and background colour (a plain colour value).
    QFont AmbientFont() const;
    int32_t AmbientBackColor() const;

    // Disables the control, then each control it contains (their own
    // DisableUI first where they have one); errors of either step are ignored.
    virtual void DisableUI();

protected:
    virtual void UserControl_Resize() {}
    virtual void UserControl_AmbientChanged(const QString& propertyName) { (void)propertyName; }

    // The container's font: its face and size copied into the control's own
    // font, and the font given to every control it contains.
    void FollowAmbientFont();

    // Runs a handler of this control through the guard.
    template <class Body>
    bool Handle(const char* routine, Body&& body)
    {
        return HandlerGuard::Run(m_module, QString::fromLatin1(routine), std::forward<Body>(body));
    }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(const QRectF& twips);
    QRectF TwipsGeometry() const;
    void WatchContainer();
    void AmbientChanged(const QString& propertyName);

    QString m_module;
    QRectF m_twips;
    int32_t m_backColor;
    QWidget* m_container = nullptr;
};

// DisableUI of any control: a UserControl's own, otherwise the widget and
// every widget inside it disabled.
void DisableUI(QWidget* control);
