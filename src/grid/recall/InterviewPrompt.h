#pragma once
// The windows a recall interview shows beside the food-items grid, as the
// grid sees them: the prompt bar with its two answer buttons, the verbatim
// dialog in which the respondent's words are typed, and speech input. The
// interview folder registers the real ones at start-up and tests register
// their own; without a registration a grid has no prompt bar, a verbatim
// question is left unanswered and speech input stays off. No speech engine
// exists on this machine, so the interview works by keyboard.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class InterviewPrompt : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<InterviewPrompt*(QWidget* parent)>;
    static void Register(Factory factory);
    // Null while no prompt kind is registered.
    static InterviewPrompt* Create(QWidget* parent);

    explicit InterviewPrompt(QWidget* parent = nullptr) : QWidget(parent) {}
    // The prompt and the information under it, laid out once.
    virtual void SetPrompt(const QString& prompt, const QString& info) = 0;
    virtual void SetPromptText(const QString& prompt) = 0;
    virtual void SetInfo(const QString& info) = 0;
    // Index 0 or 1; the strip follows the flags at the next layout.
    virtual bool ButtonVisible(int32_t index) const = 0;
    virtual void SetButtonVisible(int32_t index, bool visible) = 0;
    virtual QString Buttontext(int32_t index) const = 0;
    virtual void SetButtontext(int32_t index, const QString& text) = 0;
    // The action code the interview gave the button, kept unchanged.
    virtual QString ButtonAction(int32_t index) const = 0;
    virtual void SetButtonAction(int32_t index, const QString& action) = 0;
    virtual void DisableUI() = 0;

Q_SIGNALS:
    // One of the answer buttons was clicked.
    void ButtonClick(int16_t& index);
};

// The modal dialog that edits the verbatim answers of a row's note.
class VerbatimDialog
{
public:
    using Factory = std::function<std::unique_ptr<VerbatimDialog>(QWidget* owner)>;
    static void Register(Factory factory);
    // Null while no dialog is registered.
    static std::unique_ptr<VerbatimDialog> Create(QWidget* owner);

    virtual ~VerbatimDialog() = default;
    // The text, the characters before the caret (1 or more) and whether an answer is required.
    virtual void Init(const QString& text, int32_t caret, bool responseRequired) = 0;
    virtual void SetPrompt(const QString& prompt) = 0;
    // Returns when the interviewer closed or cancelled the dialog.
    virtual void ShowModal() = 0;
    virtual bool IsCancelled() const = 0;
    // The text of the answer box; empty after a cancel.
    virtual QString Response() const = 0;
};

// The look of the interview's dialogs (the verbatim dialog, the brand finder): the prompt in the
// prompt colour and not bold, the window in the prompt background, the program's form style.
void ApplyInterviewDialogLook(QWidget& dialog, QWidget& prompt);

// Listens for one phrase of a list and tells the phrase it heard.
class SpeechInput : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<SpeechInput*(QObject* parent)>;
    static void Register(Factory factory);
    // Null while no speech input is registered.
    static SpeechInput* Create(QObject* parent);

    using QObject::QObject;
    virtual bool SpeechEnabled() const = 0;
    virtual void SetSpeechEnabled(bool enabled) = 0;
    // The phrases to listen for, in order.
    virtual void SetWords(const QStringList& words) = 0;

Q_SIGNALS:
    void Hypothesis(QString& phrase);
    void Recognition(QString& phrase);
    void FalseRecognition(QString& phrase);
};
