#pragma once
// The prompt bar of a recall interview: what the interviewer says next, an
// information text under it, and a strip with up to two answer buttons, each
// carrying the action code the interview gave it. The bar sizes itself to
// its texts (in twips, as the grid places it) and raises ButtonClick with the
// button's index; the grid runs the button's action.

#include "grid/recall/InterviewPrompt.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;

class PromptCtl : public InterviewPrompt
{
    Q_OBJECT
public:
    static const QString kModule;
    // Makes the food-items grid's prompt bars of this kind.
    static void Register();

    explicit PromptCtl(QWidget* parent = nullptr);

    void SetPrompt(const QString& prompt, const QString& info) override;
    void SetPromptText(const QString& prompt) override;
    void SetInfo(const QString& info) override;
    bool ButtonVisible(int32_t index) const override;
    void SetButtonVisible(int32_t index, bool visible) override;
    QString Buttontext(int32_t index) const override;
    void SetButtontext(int32_t index, const QString& text) override;
    QString ButtonAction(int32_t index) const override;
    void SetButtonAction(int32_t index, const QString& action) override;
    void DisableUI() override;
    // The container's font, given to every control of the bar.
    void UserControl_AmbientChanged(const QString& propertyName);

    // ---- The layout, in twips ---------------------------------------------------------------------
    struct Box {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };
    double WidthTwips() const { return mBar.width; }
    double HeightTwips() const { return mBar.height; }
    double ScaleTop() const { return 0; }
    const Box& MsgBox() const { return mMsg; }
    const Box& InfoBoxTwips() const { return mInfoBox; }
    const Box& FrameBox() const { return mFrame; }
    const Box& ButtonBox(int32_t index) const;
    // The separator's line: x1, y, x2 (its y twice).
    double SepX1() const { return mSepX1; }
    double SepX2() const { return mSepX2; }
    double SepY() const { return mSepY; }

    QLabel* Msg() const { return mMsgLabel; }
    QLabel* InfoBox() const { return mInfoLabel; }
    QFrame* Sep() const { return mSepLine; }
    QFrame* Frame() const { return mFrameBox; }
    QPushButton* Button(int32_t index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeControls();
    void CheckIndex(int32_t index) const;
    // The height of a word-wrapped label's text at the width, in twips.
    double WrappedHeight(const QLabel* label, double width) const;
    void Place(QWidget* widget, const Box& box) const;

    QLabel* mMsgLabel;
    QLabel* mInfoLabel;
    QFrame* mSepLine;
    QFrame* mFrameBox;
    std::array<QPushButton*, 2> mButtons{};
    std::array<bool, 2> mButtonVisible{};
    std::array<QString, 2> mButtonActions;
    QString mPrompt;
    QString mInfo;
    Box mBar;
    Box mMsg;
    Box mInfoBox;
    Box mFrame;
    std::array<Box, 2> mButtonBoxes;
    double mSepX1 = 0;
    double mSepX2 = 0;
    double mSepY = 0;
    bool mArranging = false;
};
