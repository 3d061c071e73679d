#pragma once
// The dialog in which the interviewer types the respondent's words: the
// question above, the row's note one item a line below with the caret after
// the asked item's label and its current answer selected, Close (also
// Ctrl+Enter) and Cancel (also Escape). When an answer is required Close
// waits for text. The dialog only hides; its caller reads the answer and
// then lets it go, and its position is kept between uses.

#include "grid/recall/InterviewPrompt.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class VerbatimResponseFrm : public QDialog, public VerbatimDialog
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kPlacementSection;
    // Makes the interview's verbatim dialogs of this kind.
    static void Register();

    explicit VerbatimResponseFrm(QWidget* owner = nullptr);
    ~VerbatimResponseFrm() override;

    void Init(const QString& text, int32_t caret, bool responseRequired) override;
    void SetPrompt(const QString& prompt) override;
    void ShowModal() override;
    bool IsCancelled() const override { return mCancelled; }
    QString Response() const override;
    bool IsResponseRequired() const { return mResponseRequired; }
    void SetIsResponseRequired(bool required);
    void DisableUI();

    QLabel* Prompt() const { return mPrompt; }
    QPlainTextEdit* VerbatimResponse() const { return mResponse; }
    QPushButton* OKCmd() const { return mOK; }
    QPushButton* CancelCmd() const { return mCancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    template <class Body>
    void Handle(const char* routine, Body&& body);
    void ArrangeControls();
    void UpdateOK();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLabel* mPrompt;
    QPlainTextEdit* mResponse;
    QPushButton* mOK;
    QPushButton* mCancel;
    QLabel* mHint;
    bool mCancelled = true;
    bool mResponseRequired = false;
};
