/*
 * Asks for the path of a new Word document and an optional document or template to start from, and
 * closes with OK only when both answers are usable. The two text boxes hold all the state: the
 * browse buttons merely fill them, and FileName and TemplateName read them afresh on each call.
 * Typed and browsed paths therefore go through the same checks in accept. Nothing is created or
 * replaced here; that is left to the caller, who reads the two names after OK.
 */
#include "publishing/NewPublishedDocumentDlg.h"

#include "core/FileDialogService.h"
#include "core/GlobalX.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString NewPublishedDocumentDlg::kNoFileName = QStringLiteral("Type the name of the new document.");
const QString NewPublishedDocumentDlg::kNoTemplate = QStringLiteral("The template was not found: ");

namespace {
const QString kDocumentFilter = QStringLiteral("Word Documents (*.docx)");
const QString kTemplateFilter = QStringLiteral("Word Templates and Documents (*.dotx;*.docx)");
}  // namespace

// Builds the window in code. The widgets have the dialog as parent, so Qt deletes them with it. OK
// is the default button, so Enter runs the checks in accept as a click does.
NewPublishedDocumentDlg::NewPublishedDocumentDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewPublishedDocumentDlg"));
    setWindowTitle(QStringLiteral("New Word Document"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("FileBox"));
    m_template = new QLineEdit(this);
    m_template->setObjectName(QStringLiteral("TemplateBox"));
    auto* browseFile = new QPushButton(QStringLiteral("&Browse..."), this);
    auto* browseTemplate = new QPushButton(QStringLiteral("B&rowse..."), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browseFile);
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(m_template);
    templateRow->addWidget(browseTemplate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* form = new QFormLayout(this);
    // A caption shows its access key, not an ampersand, only with a buddy.
    const auto caption = [this](const QString& text, QLineEdit* box, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(box);
        return label;
    };
    form->addRow(caption(QStringLiteral("New &document:"), m_file, "FileLabel"), fileRow);
    form->addRow(caption(QStringLiteral("&Start from (optional):"), m_template, "TemplateLabel"), templateRow);
    form->addRow(buttons);
    resize(520, sizeHint().height());

    connect(browseFile, &QPushButton::clicked, this, &NewPublishedDocumentDlg::BrowseFile);
    connect(browseTemplate, &QPushButton::clicked, this, &NewPublishedDocumentDlg::BrowseTemplate);
    connect(m_ok, &QPushButton::clicked, this, &NewPublishedDocumentDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &NewPublishedDocumentDlg::reject);
}

QString NewPublishedDocumentDlg::FileName() const
{
    return FileDialogService::WithDefaultExtension(m_file->text().trimmed(), QStringLiteral("docx"));
}

QString NewPublishedDocumentDlg::TemplateName() const { return m_template->text().trimmed(); }

// Checks in turn the name, an existing file and the template. Each refusal returns without calling
// the base class, so the dialog stays open with its text kept.
void NewPublishedDocumentDlg::accept()
{
    if (m_file->text().trimmed().isEmpty()) {
        GlobalX::ShowInfo(kNoFileName);
        m_file->setFocus();
        return;
    }
    // The test uses the completed name: typing Letter when Letter.docx exists brings up the
    // question.
    if (QFileInfo::exists(FileName()) &&
        !GlobalX::AskQuestionNoByDefault(FileName() + QStringLiteral(" already exists.") + GlobalX::kCrLf + QStringLiteral("Do you want to replace it?")))
        return;
    // A blank template is allowed. A folder's path is refused as well, since isFile is true only
    // for files.
    if (!TemplateName().isEmpty() && !QFileInfo(TemplateName()).isFile()) {
        GlobalX::ShowInfo(kNoTemplate + TemplateName());
        m_template->setFocus();
        return;
    }
    QDialog::accept();
}

void NewPublishedDocumentDlg::BrowseFile()
{
    // OK asks before a file that is there is replaced, whoever typed its name.
    const QString path = FileDialogService::SaveFile(QStringLiteral("New Document"), kDocumentFilter,
                                                     QFileInfo(FileName()).path(), QFileInfo(FileName()).fileName(),
                                                     QStringLiteral("docx"), FileDialogService::TakenName::CallerDecides);
    // An empty path means that nothing was chosen, and the text already in the box is kept.
    if (!path.isEmpty())
        m_file->setText(path);
}

void NewPublishedDocumentDlg::BrowseTemplate()
{
    // The dialog starts from the folder of the template now in the box, so a second browse carries
    // on where the first ended.
    const QString path = FileDialogService::OpenFile(QStringLiteral("Start From"), kTemplateFilter, QFileInfo(TemplateName()).path());
    if (!path.isEmpty())
        m_template->setText(path);
}
