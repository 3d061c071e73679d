/*
 * Collects the path of a new .docx and an optional template in two text boxes, each with a Browse
 * button that does no more than fill its box. Both paths are worked out from the boxes at each
 * call, so OK checks the same strings the caller reads afterwards. mCancelled starts true, and
 * only an OK that passes the checks clears it.
 */
#include "reports/NewWordDocumentDlg.h"

#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "platform/HandlerGuard.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString NewWordDocumentDlg::kModule = QStringLiteral("NewWordDocumentDlg");

namespace {

const QString kDocxExtension = QStringLiteral(".docx");

// A box with its Browse button beside it.
QWidget* WithBrowse(QLineEdit* box, QPushButton* browse, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the box and the button to this layout makes the row their parent in place of the
    // dialog, which still owns them through the row. The stretch of 1 gives the box the spare
    // width.
    layout->addWidget(box, 1);
    layout->addWidget(browse);
    return row;
}

}  // namespace

// An empty name leaves the document box blank, and OK then insists on a path.
NewWordDocumentDlg::NewWordDocumentDlg(const QString& name, QWidget* parent)
    : QDialog(parent)
    , mDocument(new QLineEdit(this))
    , mTemplate(new QLineEdit(this))
    , mBrowseDocument(new QPushButton(QStringLiteral("&Browse..."), this))
    , mBrowseTemplate(new QPushButton(QStringLiteral("B&rowse..."), this))
    , mOKCmd(new QPushButton(QStringLiteral("OK"), this))
    , mCancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("New Word Document"));
    setModal(true);
    mDocument->setObjectName(QStringLiteral("DocumentBox"));
    mTemplate->setObjectName(QStringLiteral("TemplateBox"));
    mTemplate->setPlaceholderText(QStringLiteral("(a blank document)"));
    // Proposed in the user's documents folder.
    if (!name.isEmpty())
        mDocument->setText(QDir(GlobalX::GetMyDocumentsFolder(this)).filePath(name + kDocxExtension));
    mOKCmd->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Document:"), WithBrowse(mDocument, mBrowseDocument, this));
    form->addRow(QStringLiteral("&Template:"), WithBrowse(mTemplate, mBrowseTemplate, this));
    auto* buttons = new QDialogButtonBox(this);
    // The roles only arrange the buttons. The button box's own accepted and rejected signals are
    // not connected; the clicks connected below do the work.
    buttons->addButton(mOKCmd, QDialogButtonBox::AcceptRole);
    buttons->addButton(mCancelCmd, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Asked for after the layout is filled, so that the height hint covers the rows and the
    // buttons.
    resize(520, sizeHint().height());
    const auto run = [](const char* routine, auto body) {
        HandlerGuard::Run(kModule, QString::fromLatin1(routine), body);
    };
    connect(mOKCmd, &QPushButton::clicked, this, [this, run] { run("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(mCancelCmd, &QPushButton::clicked, this, [this] { reject(); });
    connect(mBrowseDocument, &QPushButton::clicked, this,
            [this, run] { run("BrowseDocumentCmd_Click", [this] { BrowseDocumentCmd_Click(); }); });
    connect(mBrowseTemplate, &QPushButton::clicked, this,
            [this, run] { run("BrowseTemplateCmd_Click", [this] { BrowseTemplateCmd_Click(); }); });
    GlobalX::ApplyFormStyle(this);
}

// Surrounding blanks are dropped and the extension is compared without regard to case: " Pie "
// gives "Pie.docx", "Pie.DOCX" stays as it is and "Pie.doc" becomes "Pie.doc.docx". A blank box
// gives "" and not a bare ".docx", which is how OK notices that the name is missing.
QString NewWordDocumentDlg::DocumentPath() const
{
    const QString path = mDocument->text().trimmed();
    if (path.isEmpty() || path.endsWith(kDocxExtension, Qt::CaseInsensitive))
        return path;
    return path + kDocxExtension;
}

QString NewWordDocumentDlg::TemplatePath() const { return mTemplate->text().trimmed(); }

void NewWordDocumentDlg::BrowseDocumentCmd_Click()
{
    // OK asks before a file that is there is replaced, whoever typed its name.
    const QString path = FileDialogService::SaveFile(QStringLiteral("New Word Document"),
                                                     QStringLiteral("Word Document (*.docx)|*.docx"), QString(),
                                                     DocumentPath(), QStringLiteral("docx"),
                                                     FileDialogService::TakenName::CallerDecides);
    // An empty result leaves the typed text in place.
    if (!path.isEmpty())
        mDocument->setText(path);
}

void NewWordDocumentDlg::BrowseTemplateCmd_Click()
{
    const QString path = FileDialogService::OpenFile(
        QStringLiteral("Word Template"), QStringLiteral("Word Template (*.dotx;*.docx)|*.dotx;*.docx"), QString(),
        TemplatePath());
    if (!path.isEmpty())
        mTemplate->setText(path);
}

// The checks run from missing name to missing template to existing file, so the user is asked
// about replacing only when the rest is acceptable. A failed check or a No returns with the dialog
// still open and mCancelled untouched. A Yes only closes the dialog; the file is not touched here.
void NewWordDocumentDlg::OKCmd_Click()
{
    const QString path = DocumentPath();
    if (path.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Enter the name of the new document."));
        mDocument->setFocus();
        return;
    }
    const QString templatePath = TemplatePath();
    // A blank template is valid and skips this check. isFile() also turns down the path of a
    // folder.
    if (!templatePath.isEmpty() && !QFileInfo(templatePath).isFile()) {
        GlobalX::ShowInfo(QStringLiteral("The template ") + templatePath + QStringLiteral(" does not exist."));
        mTemplate->setFocus();
        return;
    }
    if (QFileInfo::exists(path) &&
        !GlobalX::AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?")))
        return;
    mCancelled = false;
    done(QDialog::Accepted);
}

void NewWordDocumentDlg::reject()
{
    // Set again although it starts true: if the same dialog is shown once more after an OK, the
    // flag would otherwise still be false.
    mCancelled = true;
    done(QDialog::Rejected);
}
