#pragma once
// A one-line text box that shows a grey, italic prompt ("Search") while it
// is empty and does not have the focus. Whoever reads Text never sees the
// prompt: a box showing it reads "". The prompt shows exactly when the box
// holds the prompt's words (compared with case), so a user who types them
// gets the prompt's look.
//
// Up and Down (without Shift, Ctrl or Alt) raise KeyMoveUp and KeyMoveDown
// instead of reaching the box, so a search box can walk the list it filters.

#include "platform/UserControl.h"

#include <QVariantMap>

class QLineEdit;

class TextBox2 : public UserControl {
    Q_OBJECT
public:
    explicit TextBox2(QWidget* parent = nullptr);

    // "" while the prompt shows.
    QString Text() const;
    // Puts the value into the box as it is; raises Change.
    void SetText(const QString& text);
    bool Enabled() const;
    QString DefaultText() const { return m_defaultText; }
    // Takes effect at the next load or loss of focus; the box keeps what it shows.
    void SetDefaultText(const QString& text);
    QFont Font() const;
    void SetFont(const QFont& font);
    // Disables the box inside; the control itself stays enabled.
    void DisableUI() override;

    // The design: "DefaultText", not stored when empty. Reading it shows the
    // prompt without a Change.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QLineEdit* InnerBox() const { return m_box; }
    bool PromptShowing() const;

Q_SIGNALS:
    void KeyMoveDown();
    void KeyMoveUp();
    void Change();
    // A design property was written.
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLook();
    void BoxChanged();
    void FocusArrives();
    void FocusLeaves();
    void SetQuietly(const QString& text);

    QLineEdit* m_box;
    QString m_defaultText;
    bool m_suppress = false;
};
