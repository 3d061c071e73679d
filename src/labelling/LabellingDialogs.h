#pragma once
// What the two publishing pages share: the text labels of their panes, the
// save dialogs for a label database and for the folder of the tab files,
// the capitalised form of a text and the word of a run that published
// nothing.

#include <QString>

class QLabel;
class QWidget;

namespace LabellingDialogs {

// The caption of the labelling publishing frame and of its dialogs.
extern const QString kLabellingTitle;

// A wrapping text label of a pane, named.
QLabel* PaneText(const char* name, const QString& text, QWidget* parent);

// The label database the user chose in the save dialog, starting from
// current; "" when the user cancelled or kept current.
QString BrowseLabelDatabase(const QString& current);
// The folder of the file the user chose in the save dialog, which starts on
// "Labels.TXT" in folderPath; "" when the user cancelled or kept it.
QString BrowseTabFilesFolder(const QString& folderPath);
// The text with its first letter in upper case.
QString Capitalised(const QString& text);
// What the last pane says of a run that published no document: with no
// folder ticked, or with ticked folders that hold no product.
QString NothingPublished(bool anyFolderTicked);
// What the labelling wizard says at once when Next leaves its folders with
// none ticked.
QString NoFolderTicked();
// What the XML publisher's last pane says when the ticked folders hold no
// recipe to write.
QString NoRecipeToPublish();
// What a run that was stopped, or failed before anything was in place, says:
// the destinations and the record of the last publication are as they were.
QString EarlierPublicationStands();

}  // namespace LabellingDialogs
