#pragma once
// One line of link text on a window. A press of any mouse button on the
// text opens the link's target with the desktop: a web or mail address, a
// file, or a link keyword ("=HOME", "=MAILTO", "=DOWNLOAD",
// "=PRIVACYNOTICE") that Win32API::ResolveLink turns into the configured
// address. While the pointer is over the text it turns a lighter blue and is
// underlined; a 50 ms watch puts the normal look back once it has left.
//
// Without a caption the control shows the target's address (without
// "http://"), and without either its own name in angle brackets, so a link
// on a window is never invisible. Only the text takes the mouse: a press
// beside it reaches the window underneath.

#include "platform/UserControl.h"

#include <QVariantMap>

#include <cstdint>

class GridView;
class QTimer;

class HyperLink : public UserControl {
    Q_OBJECT
public:
    // Alignment 4 puts the text against the right edge; any other value
    // against the left edge.
    static constexpr int32_t kAlignLeft = 3;
    static constexpr int32_t kAlignRight = 4;

    explicit HyperLink(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    // Stored trimmed of blanks.
    void SetCaption(const QString& caption);
    QString url() const { return m_url; }
    void Seturl(const QString& target);
    int32_t Alignment() const { return m_alignment; }
    void SetAlignment(int32_t alignment);

    // The design, as the hosting window stores it: "URL" then "Caption",
    // both empty by default. Reading starts from the left alignment.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    GridView* Grid() const { return m_g; }
    QTimer* HoverTimer() const { return m_timer; }
    // Where the text's grid stands, in twips of the control.
    double GridLeft() const { return m_gridLeft; }
    double GridTop() const { return m_gridTop; }
    // True while the text shows its hover look.
    bool IsHot() const;
    // The hover watch's tick: the normal look returns unless the pointer is
    // still over the text.
    void Timer_Timer();

Q_SIGNALS:
    // A press on a link with a target; a handler that sets cancel stops it.
    void Selected(bool& cancel);
    void BeforeNavigate(bool& cancel);
    // After the attempt to open the target; succeeded is false when the
    // desktop refused it.
    void AfterNavigate(QString& target, bool& succeeded);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void RefreshText();
    void Layout();
    void SetLook(bool hot);
    void g_MouseMove();
    void g_MouseDown();

    GridView* m_g;
    QTimer* m_timer;
    QString m_caption;
    QString m_url;
    int32_t m_alignment = kAlignLeft;
    double m_gridLeft = 0;
    double m_gridTop = 0;
};
