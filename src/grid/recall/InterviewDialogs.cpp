/*
 * Runs the note dialog and the brand finder over the owner window and turns each outcome into a
 * value for the interview. Each call holds its dialog in a unique_ptr, which destroys it on
 * return.
 */
#include "grid/recall/InterviewDialogs.h"

#include "core/RegisteredFactory.h"
#include "data/BrandDS.h"
#include "data/Server.h"
#include "grid/recall/BrandFinder.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/InterviewNotes.h"

#include <memory>

InterviewDialogs::InterviewDialogs(QWidget* owner) : mOwner(owner) {}

QString InterviewDialogs::AskNote(const QString& prompt, const QString& note, const QString& key,
                                  bool responseRequired, bool& cancelled) const
{
    std::unique_ptr<VerbatimDialog> dialog = VerbatimDialog::Create(mOwner);
    if (!dialog) {
        // A missing dialog is reported as a cancel, so the caller can tell the unchanged note from
        // an answer.
        cancelled = true;
        return note;
    }
    const InterviewNotes::DialogStart start = InterviewNotes::DialogStartAt(note, key);
    dialog->Init(start.text, start.caret, responseRequired);
    dialog->SetPrompt(prompt);
    dialog->ShowModal();
    cancelled = dialog->IsCancelled();
    if (cancelled)
        return note;
    return InterviewNotes::FromDialogText(dialog->Response());
}

std::optional<QString> InterviewDialogs::FindBrand(const QString& previous) const
{
    std::unique_ptr<BrandFinder> finder = RegisteredFactory<BrandFinder>::Create();
    // A missing finder gives an empty brand, not nullopt, which is kept for a cancel; callers must
    // tell the two apart.
    if (!finder)
        return QString();
    finder->ShowFindDlg(mOwner, previous);
    if (finder->IsCancelled())
        return std::nullopt;
    return finder->BrandName();
}

bool InterviewDialogs::KnownBrand(const QString& brand)
{
    // With no brands list, no brand counts as known.
    const std::shared_ptr<BrandDS> brands = Server::Instance().BrandsDS();
    return brands && brands->BrandExists(brand);
}
