/*
 * Lets the user edit a note in a modal dialog and hands the text back with its CR LF line breaks
 * restored. The caller runs Init and SetPrompt, then ShowModal, which blocks until the dialog
 * ends, and afterwards reads IsCancelled and Response. Each text change re-evaluates whether Close
 * is enabled. All ways out lead to OKCmd_Click or CancelCmd_Click, which set the cancelled flag
 * before ending the modal loop.
 */
#include "interview/VerbatimResponseFrm.h"

#include "core/Win32API.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <algorithm>

const QString VerbatimResponseFrm::kModule = QStringLiteral("VerbatimResponseFrm");
// The constructor restores and the destructor saves under this one key; if the two differed, the
// position would not carry over.
const QString VerbatimResponseFrm::kPlacementSection = QStringLiteral("VerbatimResponse");

namespace {

// The box shows a line break as one character; the note's text has CR LF.
const QString kVerbatimLineBreak = QStringLiteral("\r\n");

// A position in the text with CR LF as the same position in the box's text.
int BoxPosition(const QString& text, qsizetype position)
{
    // Each CR LF before the position is one character shorter in the box. In "A: x" CR LF "B: y",
    // position 9 (the y) has one break before it and becomes 8.
    return static_cast<int>(position - text.left(position).count(kVerbatimLineBreak));
}

void PlaceInTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)));
}

}  // namespace

void VerbatimResponseFrm::Register()
{
    VerbatimDialog::Register(
        [](QWidget* owner) -> std::unique_ptr<VerbatimDialog> { return std::make_unique<VerbatimResponseFrm>(owner); });
}

template <class Body>
void VerbatimResponseFrm::Handle(const char* routine, Body&& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), std::forward<Body>(body));
}

VerbatimResponseFrm::VerbatimResponseFrm(QWidget* owner)
    : QDialog(owner),
      mPrompt(new QLabel(QStringLiteral("What else can you tell me about the %food%"), this)),
      mResponse(new QPlainTextEdit(this)),
      mOK(new QPushButton(QStringLiteral("Close"), this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      mHint(new QLabel(QStringLiteral("Press Ctrl + Enter to close."), this))
{
    setObjectName(QStringLiteral("VerbatimResponseFrm"));
    setWindowTitle(QStringLiteral("Verbatim Response"));
    setModal(true);
    mPrompt->setObjectName(QStringLiteral("Prompt"));
    mResponse->setObjectName(QStringLiteral("VerbatimResponse"));
    mOK->setObjectName(QStringLiteral("OKCmd"));
    mCancel->setObjectName(QStringLiteral("CancelCmd"));
    mHint->setObjectName(QStringLiteral("Label1"));
    resize(Twips::SizeToPixels(7035), Twips::SizeToPixels(4935));
    PlaceInTwips(mPrompt, 96, 132, 6792, 1056);
    PlaceInTwips(mResponse, 90, 1260, 6828, 3120);
    PlaceInTwips(mOK, 5040, 4488, 960, 375);
    PlaceInTwips(mCancel, 6096, 4488, 870, 375);
    // The hint takes the row left of the buttons, ending beside them, so its
    // words show whole in any font.
    PlaceInTwips(mHint, 90, 4635, 4890, 240);
    mHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mResponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stays off until Init states whether an answer is required and UpdateOK decides.
    mOK->setEnabled(false);
    // Buttons in a QDialog are auto-default unless told otherwise, and a plain Enter reaching the
    // dialog would then press one.
    mOK->setAutoDefault(false);
    mCancel->setAutoDefault(false);
    setTabOrder(mResponse, mOK);
    setTabOrder(mOK, mCancel);

    ApplyInterviewDialogLook(*this, *mPrompt);
    // Cancelled is the starting state, so only OKCmd_Click can make the answer count.
    mCancelled = true;
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, false);

    // The text box is filtered so that Ctrl+Enter is caught before it handles the key, the dialog
    // for keys passed up from the other controls.
    mResponse->installEventFilter(this);
    installEventFilter(this);
    connect(mResponse, &QPlainTextEdit::textChanged, this, [this] { Handle("VerbatimResponse_Change", [this] {
                UpdateOK();
            }); });
    connect(mOK, &QPushButton::clicked, this, [this] { Handle("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(mCancel, &QPushButton::clicked, this, [this] { Handle("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
}

VerbatimResponseFrm::~VerbatimResponseFrm() { Win32API::SaveWindowPlacement(this, kPlacementSection); }

// Loads the note and selects from the caret to the end of its line. The caret counts characters of
// the CR LF text from zero, so both ends are converted for the box.
void VerbatimResponseFrm::Init(const QString& text, int32_t caret, bool responseRequired)
{
    SetIsResponseRequired(responseRequired);
    QString boxText = text;
    boxText.replace(kVerbatimLineBreak, QStringLiteral("\n"));
    mResponse->setPlainText(boxText);
    const qsizetype lineBreak = text.indexOf(kVerbatimLineBreak, std::max<qsizetype>(caret - 1, 0));
    // This amounts to the break's position less the caret, never below 0. For "A: x" CR LF "B: y"
    // CR LF and caret 9 the break is at 10, so one character, the y, is selected. With no break
    // after the caret the length is 0 and only the caret is placed.
    const qsizetype length = lineBreak < 0 ? 0 : std::max<qsizetype>(lineBreak + 1 - caret - 1, 0);
    QTextCursor cursor = mResponse->textCursor();
    // The first call sets the anchor and the second moves just the cursor; without KeepAnchor the
    // selection would collapse.
    cursor.setPosition(BoxPosition(text, caret));
    cursor.setPosition(BoxPosition(text, caret + length), QTextCursor::KeepAnchor);
    mResponse->setTextCursor(cursor);
}

void VerbatimResponseFrm::SetPrompt(const QString& prompt)
{
    mPrompt->setText(prompt);
    ArrangeControls();
}

// Fits the prompt's height to its wrapped text and gives the answer box the rest, keeping the
// box's bottom edge. With the prompt at 132 and 500 high, the box starts at 132 + 500 + 132 = 764;
// a bottom of 4380 leaves it 3616, pixel rounding aside. The prompt's top margin doubles as the
// gap.
void VerbatimResponseFrm::ArrangeControls()
{
    const double perPixel = Twips::PerPixel();
    const double left = mResponse->x() * perPixel;
    const double width = mResponse->width() * perPixel;
    const double bottom = (mResponse->y() + mResponse->height()) * perPixel;
    const double promptTop = mPrompt->y() * perPixel;
    mPrompt->setWordWrap(true);
    // The rectangle is far taller than any prompt, so only the width limits the text and the
    // result is its full wrapped height.
    const QRect bounds = mPrompt->fontMetrics().boundingRect(QRect(0, 0, mResponse->width(), 100000),
                                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                             mPrompt->text());
    const double promptHeight = bounds.height() * perPixel;
    PlaceInTwips(mPrompt, left, promptTop, width, promptHeight);
    const double top = promptTop + promptHeight + promptTop;
    PlaceInTwips(mResponse, left, top, width, std::max(0.0, bottom - top));
}

void VerbatimResponseFrm::ShowModal() { exec(); }

QString VerbatimResponseFrm::Response() const
{
    // Reverses the replacement made in Init, so positions and breaks match the caller's form of
    // the text again.
    return mResponse->toPlainText().replace(QLatin1Char('\n'), kVerbatimLineBreak);
}

void VerbatimResponseFrm::SetIsResponseRequired(bool required)
{
    mResponseRequired = required;
    UpdateOK();
}

void VerbatimResponseFrm::UpdateOK()
{
    // Spaces and line breaks alone do not count as an answer; when none is required, Close is
    // enabled whatever the box holds.
    const QString answer = mResponse->toPlainText().remove(QLatin1Char('\n'));
    mOK->setEnabled(!answer.trimmed().isEmpty() || !mResponseRequired);
}

void VerbatimResponseFrm::DisableUI()
{
    setEnabled(false);
    // Children are disabled one by one as well, so they stay disabled even if the dialog itself is
    // enabled again.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

bool VerbatimResponseFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
        // accepted.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (mOK->isEnabled())
                Handle("Form_KeyDown", [this] { OKCmd_Click(); });
            // The key is swallowed even while Close is disabled, so neither the text box nor the
            // dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VerbatimResponseFrm::OKCmd_Click()
{
    mCancelled = false;
    hide();
    done(QDialog::Accepted);
}

void VerbatimResponseFrm::CancelCmd_Click()
{
    mCancelled = true;
    // Empties the box so that Response returns nothing after a cancel, even to a caller that does
    // not look at IsCancelled.
    mResponse->clear();
    hide();
    done(QDialog::Rejected);
}

// QDialog calls this for Escape and for the window's close box, so both clear the answer as the
// Cancel button does. CancelCmd_Click ends with done(), not reject(), which keeps this from
// calling itself.
void VerbatimResponseFrm::reject()
{
    Handle("CancelCmd_Click", [this] { CancelCmd_Click(); });
}
