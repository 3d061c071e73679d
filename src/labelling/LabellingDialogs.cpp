/*
 * Holds the shared dialogs, label factory and messages of the publishing pages. Both Browse
 * functions go through ChooseFile and differ in filter, starting name and what happens when the
 * chosen file exists. The message functions only return text; the caller decides which case
 * applies.
 */
#include "labelling/LabellingDialogs.h"

#include "core/GlobalX.h"
#include "platform/CommonDialogControl.h"

#include <QLabel>

const QString LabellingDialogs::kLabellingTitle = QStringLiteral("Publish Labelling Information");

namespace {

// The open-save dialog's path-must-exist and hide-read-only bits.
constexpr int32_t kDialogFlags = 2052;

// The file chosen in the save dialog, starting from start; "" when the user
// cancelled or kept start.
QString ChooseFile(const QString& filter, const QString& start, FileDialogService::TakenName taken)
{
    CommonDialogControl dialog;
    dialog.SetFilter(filter);
    dialog.SetFlags(kDialogFlags);
    dialog.SetTakenName(taken);
    dialog.SetDialogTitle(LabellingDialogs::kLabellingTitle);
    dialog.SetFileName(start);
    dialog.SetCancelError(false);
    dialog.ShowSave();
    // Cancelling is recognised by the unchanged name alone. The comparison is exact, so the same
    // file spelled with other letter case counts as a new choice.
    return dialog.FileName() == start ? QString() : dialog.FileName();
}

}  // namespace

namespace LabellingDialogs {

QLabel* PaneText(const char* name, const QString& text, QWidget* parent)
{
    // A parent, when given, owns the label and deletes it; with a null parent that falls to the
    // caller.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QString BrowseLabelDatabase(const QString& current)
{
    // A label database that is there gets its label tables replaced.
    return ChooseFile(QStringLiteral("Microsoft Access database (*.MDB)|*.MDB|All Files (*.*)|*.*|"), current,
                      FileDialogService::TakenName::AskToReplace);
}

QString BrowseTabFilesFolder(const QString& folderPath)
{
    // The file chosen only names the folder: nothing is written to it.
    const QString chosen = ChooseFile(QStringLiteral("Tab Delimited File (*.TXT)|*.TXT|All Files (*.*)|*.*|"),
                                      folderPath + QStringLiteral("/Labels.TXT"), FileDialogService::TakenName::CallerDecides);
    // With folderPath C:/Out the dialog starts on C:/Out/Labels.TXT; choosing D:/Tabs/x.TXT yields
    // the folder D:/Tabs and x.TXT is dropped.
    return chosen.isEmpty() ? QString() : GlobalX::GetParentFolderPath(chosen);
}

QString Capitalised(const QString& text)
{
    // Only the first character changes: "total fat" becomes "Total fat", and capitals further on
    // are kept.
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString NothingPublished(bool anyFolderTicked)
{
    return anyFolderTicked ? QStringLiteral("Nothing was published: the folders ticked hold no product document.")
                           : QStringLiteral("Nothing was published: no folder was ticked. Tick the folders whose "
                                            "documents you want to publish.");
}

QString NoFolderTicked()
{
    return QStringLiteral("Nothing to publish: no folder is ticked. Tick the folders whose documents you want to "
                          "publish.");
}

QString NoRecipeToPublish()
{
    return QStringLiteral("Nothing to publish: the ticked folders hold no recipe. Tick the folders of the recipes "
                          "whose documents you want to publish.");
}

QString EarlierPublicationStands()
{
    // This wording fits a run with allOrNothing set: without it, RunTransaction commits the
    // destination rows written before a stop.
    return QStringLiteral("Nothing was published: the label database or the tab files, and this database's record of "
                          "what was last published, are as they were before.");
}

}  // namespace LabellingDialogs
