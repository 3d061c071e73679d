/*
 * Holds one factory each for the prompt bar, the verbatim dialog and speech input, so that callers
 * can create them without knowing the concrete classes. A later Register replaces the earlier
 * factory, and registering an empty one makes Create return null again.
 */
#include "grid/recall/InterviewPrompt.h"

#include "core/GlobalX.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include <utility>

namespace {

InterviewPrompt::Factory& RegisteredPrompt()
{
    // A local static is built on first use, so registering works even while other globals are
    // still being initialised.
    static InterviewPrompt::Factory factory;
    return factory;
}

VerbatimDialog::Factory& RegisteredVerbatimDialog()
{
    static VerbatimDialog::Factory factory;
    return factory;
}

SpeechInput::Factory& RegisteredSpeechInput()
{
    static SpeechInput::Factory factory;
    return factory;
}

}  // namespace

void InterviewPrompt::Register(Factory factory) { RegisteredPrompt() = std::move(factory); }

InterviewPrompt* InterviewPrompt::Create(QWidget* parent)
{
    const Factory& factory = RegisteredPrompt();
    // Calling an empty std::function would throw, so the test has to come first.
    return factory ? factory(parent) : nullptr;
}

void VerbatimDialog::Register(Factory factory) { RegisteredVerbatimDialog() = std::move(factory); }

std::unique_ptr<VerbatimDialog> VerbatimDialog::Create(QWidget* owner)
{
    const Factory& factory = RegisteredVerbatimDialog();
    return factory ? factory(owner) : nullptr;
}

void SpeechInput::Register(Factory factory) { RegisteredSpeechInput() = std::move(factory); }

SpeechInput* SpeechInput::Create(QObject* parent)
{
    const Factory& factory = RegisteredSpeechInput();
    return factory ? factory(parent) : nullptr;
}

void ApplyInterviewDialogLook(QWidget& dialog, QWidget& prompt)
{
    // This is a copy: the colour takes effect only once the palette is set back, and the other
    // colours are kept.
    QPalette palette = prompt.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    prompt.setPalette(palette);
    QFont font = prompt.font();
    font.setBold(false);
    prompt.setFont(font);
    dialog.setAutoFillBackground(true);
    palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    dialog.setPalette(palette);
    GlobalX::ApplyFormStyle(&dialog);
}
