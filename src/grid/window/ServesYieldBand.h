#pragma once
// The serves and yield band under the food items: the serves box (a number
// of serves or the weight of one serve), the serves-per-pack box and the
// yield box (a percentage of the raw weight or the final weight), the
// buttons that switch their meaning and the yield calculator's button.
//
// It holds no values: the open document keeps the serves and the yield.
// What is typed is taken into the open document as it changes, unless it is
// out of the ordinary; such a value waits for the user's answer when the box
// is left, and No puts back the text the box had when it took the focus.

#include "docmodel/OpenDocument.h"
#include "grid/calculation/ServesYield.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class ServesYieldBand : public QWidget
{
    Q_OBJECT
public:
    static const QString kNumberOfServesCaption;
    static const QString kServeWeightCaption;
    static const QString kYieldPercentCaption;
    static const QString kFinalWeightCaption;

    // What the band needs from the window that places it.
    struct Host {
        // The open document whose serves and yield the band shows; none
        // while no document is bound.
        std::function<OpenDocument*()> document;
        // The recipe's weights as the last calculation left them.
        std::function<ServesYield::Weights()> weights;
        // True while the window fills the boxes itself: their changes are
        // no edits then.
        std::function<bool()> quiet;
        // The serves or yield changed in the open document (and, named,
        // the window's properties that changed with them): the window
        // stores the document and recalculates.
        std::function<void(const QStringList& properties)> changed;
        // A value out of the ordinary waits for its answer: the window
        // marks the document changed without storing it.
        std::function<void()> held;
        // The database the yield calculator reads its cooking losses from.
        std::function<QObject*()> database;
        // Runs a handler of the band through the window's guard.
        std::function<void(const char* routine, const std::function<void()>& body)> handle;
    };

    explicit ServesYieldBand(QWidget* parent = nullptr);

    // Connects the controls to their handlers: the band edits nothing until
    // it has its host.
    void SetHost(Host host);

    QLineEdit* ServesBox() const { return mServes; }
    QPushButton* ServesButton() const { return mServesButton; }
    QLineEdit* ServesPerPackBox() const { return mServesPerPackBox; }
    QLabel* ServesPerPackLabel() const { return mServesPerPackLabel; }
    QLineEdit* YieldBox() const { return mYield; }
    QPushButton* YieldButton() const { return mYieldButton; }
    QPushButton* YieldCalculatorButton() const { return mYieldWizard; }

    // Lays the controls out left to right at the height given (twips), each
    // button and caption at least as wide as its text in the band's font (the
    // serves button either of its captions); gives the row's width in twips.
    double PlaceControls(double heightTwips);
    // Shows or hides every control of the band (a food record shows none).
    void ShowControls(bool shown);

    // The boxes and captions show the serves and yield given (the open
    // document's as it was loaded); the boxes' changes are no edits then.
    void ShowValues(const OpenDocument::Serves& serves, const OpenDocument::Yield& yield);
    // The boxes' text as it stands taken into the open document.
    void TakeText();
    // The focus is in one of the boxes, whose clipboard, undo and select-all
    // keys are their own.
    bool HasFocusedBox() const;

    // The buttons: each switches the meaning of its box and stores the
    // switch (in Menuvale they only move the focus to the box).
    void SwitchServes();
    void SwitchYield();
    void OpenYieldCalculator();

private:
    OpenDocument::Serves Serves() const;
    OpenDocument::Yield Yield() const;
    ServesYield::Weights Weights() const;
    ServesYield::Box BoxOf(const QLineEdit* box) const;
    void UpdateCaptions(const OpenDocument::Serves& serves, const OpenDocument::Yield& yield);
    void ServesChanged();
    void YieldChanged();
    // True (the document marked changed) while the box's value waits for its answer.
    bool Held(const QLineEdit* box);
    void Changed(const QStringList& properties = {});
    void FilterKey(const QLineEdit* box, int16_t& keyAscii) const;
    // Asks about a value out of the ordinary as the box is left.
    void CheckValue(QLineEdit* box);
    QString Doubt(const QLineEdit* box) const;
    void Run(const char* routine, const std::function<void()>& body);

    QPushButton* mServesButton = nullptr;
    QLineEdit* mServes = nullptr;
    QLabel* mServesPerPackLabel = nullptr;
    QLineEdit* mServesPerPackBox = nullptr;
    QPushButton* mYieldButton = nullptr;
    QLineEdit* mYield = nullptr;
    QPushButton* mYieldWizard = nullptr;
    Host mHost;
    // The boxes' texts when they took the focus.
    QHash<const QLineEdit*, QString> mTextBefore;
    bool mIsChecking = false;
    // Above 0 while the band writes its boxes itself.
    int32_t mQuietCount = 0;
};
