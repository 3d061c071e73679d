#include "import/ImportOrvalinDataWiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "import/ImportWindowUI.h"
#include "import/OrvalinDataImport.h"
#include "import/OrvalinExportFile.h"
#include "platform/HandlerGuard.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const QString kOrvalinWizModule = QStringLiteral("ImportOrvalinDataWiz");
const QString kSourceSetting = QStringLiteral("Source");
const QString kSourceFilter =
    QStringLiteral("Orvalin export data file (~~orv2kv.tmp, *.tmp)|~~orv2kv.tmp;*.tmp|All Files (*.*)|*.*");
const QString kRule(68, QLatin1Char('='));

// The pages that are built, in the order of the stack.
constexpr int16_t kSourceStep = 0;
constexpr int16_t kReadyStep = 3;
constexpr int16_t kImportStep = 4;

int PageOf(int16_t step)
{
    return step == kSourceStep ? 0 : step == kReadyStep ? 1 : 2;
}

QString LogPadded(const QString& text)
{
    return text.leftJustified(32, QLatin1Char(' '));
}

// Thrown when the user cancelled a section: its transaction is rolled back
// and nothing is shown.
struct CancelledRun {
};

}  // namespace

const QString ImportOrvalinDataWiz::kCaption = QStringLiteral("Import Orvalin Data");
const QString ImportOrvalinDataWiz::kLogFileName = QStringLiteral("Import Orvalin to Kalorvane Log.txt");
const QString ImportOrvalinDataWiz::kPlaceHolders = QStringLiteral("Orvalin Place Holders");

ImportOrvalinDataWiz::ImportOrvalinDataWiz(QWidget* parent)
    : QDialog(parent)
    , m_mainInstruction(new QLabel(QStringLiteral("Import from Orvalin database"), this))
    , m_panes(new QStackedWidget(this))
    , m_source(new QLineEdit(this))
    , m_sourceBrowse(new QPushButton(QStringLiteral("&Browse..."), this))
    , m_progressBar(new ProgressBarEx(this))
    , m_info(new QLabel(this))
    , m_previousBtn(new QPushButton(QStringLiteral("&Previous"), this))
    , m_nextBtn(new QPushButton(QStringLiteral("&Next"), this))
    , m_finishCmd(new QPushButton(QStringLiteral("&Import"), this))
    , m_cancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(kOrvalinWizModule);
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildPages();
    const auto handle = [this](const char* routine, void (ImportOrvalinDataWiz::*handler)()) {
        return [this, routine, handler] {
            HandlerGuard::Run(kOrvalinWizModule, QString::fromLatin1(routine), [this, handler] { (this->*handler)(); });
        };
    };
    connect(m_nextBtn, &QPushButton::clicked, this, handle("NextBtn_Click", &ImportOrvalinDataWiz::NextBtn_Click));
    connect(m_previousBtn, &QPushButton::clicked, this,
            handle("PreviousBtn_Click", &ImportOrvalinDataWiz::PreviousBtn_Click));
    connect(m_finishCmd, &QPushButton::clicked, this,
            handle("FinishCmd_Click", &ImportOrvalinDataWiz::FinishCmd_Click));
    connect(m_cancelCmd, &QPushButton::clicked, this,
            handle("CancelCmd_Click", &ImportOrvalinDataWiz::CancelCmd_Click));
    connect(m_sourceBrowse, &QPushButton::clicked, this,
            handle("SourceBrowse_Click", &ImportOrvalinDataWiz::SourceBrowse_Click));
    connect(m_source, &QLineEdit::textChanged, this, handle("Source_Change", &ImportOrvalinDataWiz::UpdateFinishCmd));

    // Form_Load
    GlobalX::ApplyFormStyle(this);
    m_finishCmd->setVisible(false);
    m_source->setText(
        Win32API::RegReadValue(Win32API::RegRoot::CurrentUser, SettingsKey(), kSourceSetting, QString()).toString());
    m_source->selectAll();
    ShowStep(kSourceStep);
}

ImportOrvalinDataWiz::~ImportOrvalinDataWiz() = default;

void ImportOrvalinDataWiz::Register()
{
    DBCCToolOpeners::OrvalinImportOpener::Set([] { return std::make_unique<ImportOrvalinDataWiz>(); });
    DatabaseTools::OrvalinImportOpener::Set([] { return std::make_unique<ImportOrvalinDataWiz>(); });
}

QString ImportOrvalinDataWiz::SettingsKey()
{
    return QStringLiteral("SOFTWARE\\Tarvo Software\\") + GlobalX::GetAppTitle() + QStringLiteral("\\OrvImport");
}

void ImportOrvalinDataWiz::BuildPages()
{
    using ImportWindowUI::PageText;
    m_panes->setObjectName(QStringLiteral("Pane"));
    auto* source = new QWidget;
    auto* layout = new QVBoxLayout(source);
    layout->addWidget(PageText(QStringLiteral("Welcome to the Orvalin Import Wizard. This wizard will guide you through "
                                              "the steps to import the foods, recipes and diets in your Orvalin "
                                              "database into Kalorvane."),
                               source));
    layout->addWidget(PageText(QStringLiteral("Orvalin's export tool cannot be run on this computer. Run it on a "
                                              "computer that has Orvalin, then choose the data file it wrote there "
                                              "(\"~~orv2kv.tmp\", or the same file under another name)."),
                               source));
    layout->addWidget(PageText(QStringLiteral("Which Orvalin export data file do you want to import?"), source));
    m_source->setObjectName(QStringLiteral("Source"));
    m_sourceBrowse->setObjectName(QStringLiteral("SourceBrowse"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_source, 1);
    row->addWidget(m_sourceBrowse);
    layout->addLayout(row);
    layout->addStretch();
    m_panes->addWidget(source);

    auto* ready = new QWidget;
    layout = new QVBoxLayout(ready);
    layout->addWidget(
        PageText(QStringLiteral("Kalorvane is now ready to import data from the Orvalin database."), ready));
    layout->addStretch();
    m_panes->addWidget(ready);

    m_panes->addWidget(ImportWindowUI::ImportPage(m_progressBar, m_info));

    ImportWindowUI::BuildWizardFrame(this, m_mainInstruction, m_panes,
                                     {m_previousBtn, m_nextBtn, m_finishCmd, m_cancelCmd});
    resize(560, 330);
}

// ---- The wizard ------------------------------------------------------------------------------

void ImportOrvalinDataWiz::StartWizard(DBCC& databaseControl, QWidget* owner)
{
    DebugMod::Proc trace(30102001);
    m_db = &databaseControl;
    if (owner)
        setParent(owner, windowFlags());
    exec();
    m_db = nullptr;
}

void ImportOrvalinDataWiz::StartWizard(DBClass& db, QWidget* owner)
{
    ImportWindowUI::WithOwnControl(db, [this, owner](DBCC& control) { StartWizard(control, owner); });
}

void ImportOrvalinDataWiz::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

void ImportOrvalinDataWiz::ShowStep(int16_t step)
{
    if (step == m_currentStep)
        return;
    if (step >= 2) {
        const QString path = m_source->text();
        if (path.isEmpty() && m_currentStep == kSourceStep) {
            GlobalX::ShowInfo(QStringLiteral("Source Orvalin database is required."));
            return;
        }
        if (!GlobalX::FileExists(path)) {
            GlobalX::ShowInfo(QStringLiteral("Database ") + path + QStringLiteral(" does not exist."));
            return;
        }
        // Only the tool's own export is ready to import: anything else is said so before the import is offered.
        if (QString reason; step == kReadyStep && !OrvalinExportFile::IsExport(path, reason)) {
            GlobalX::ShowError(reason);
            return;
        }
    }
    m_currentStep = step;
    m_panes->setCurrentIndex(PageOf(step));
    if (step == kReadyStep) {
        m_nextBtn->setEnabled(false);
        m_nextBtn->setVisible(false);
        m_finishCmd->setVisible(true);
        m_finishCmd->setDefault(true);
        m_finishCmd->setFocus();
    } else {
        m_nextBtn->setEnabled(true);
        m_nextBtn->setVisible(true);
        m_finishCmd->setVisible(false);
    }
    m_previousBtn->setEnabled(step != kSourceStep);
    UpdateFinishCmd();
}

void ImportOrvalinDataWiz::UpdateFinishCmd()
{
    if (!m_importing)
        m_finishCmd->setEnabled(!m_source->text().isEmpty());
}

void ImportOrvalinDataWiz::NextBtn_Click()
{
    if (m_currentStep == kReadyStep)
        DoImport();
    else
        ShowStep(kReadyStep);
}

void ImportOrvalinDataWiz::PreviousBtn_Click()
{
    if (m_currentStep > kSourceStep)
        ShowStep(kSourceStep);
}

void ImportOrvalinDataWiz::FinishCmd_Click()
{
    GlobalX::SetHourglass(this, true, false);
    const QString path = m_source->text();
    if (GlobalX::FileExists(path))
        DoImport();
    else
        GlobalX::ShowInfo(QStringLiteral("File ") + path + QStringLiteral(" does not exist."));
    GlobalX::SetHourglass(this, false, false);
}

void ImportOrvalinDataWiz::CancelCmd_Click()
{
    SaveSource();
    m_cancelled = true;
    close();
}

void ImportOrvalinDataWiz::closeEvent(QCloseEvent* event)
{
    // Closed by the user, not by the end of an import.
    if (!m_closingAfterImport)
        m_cancelled = true;
    event->accept();
    QDialog::closeEvent(event);
}

void ImportOrvalinDataWiz::SourceBrowse_Click()
{
    const QString chosen = FileDialogService::OpenFile(QStringLiteral("Source Database"), kSourceFilter,
                                                       QFileInfo(m_source->text()).absolutePath(), m_source->text());
    if (!chosen.isEmpty())
        m_source->setText(chosen);
}

void ImportOrvalinDataWiz::SaveSource() const
{
    Win32API::RegSetValue(SettingsKey(), kSourceSetting, m_source->text());
}

void ImportOrvalinDataWiz::DoImport()
{
    DebugMod::Proc trace(30102002);
    SaveSource();
    const bool ok = ImportOrvalinDatabase(m_source->text());
    hide();
    if (ok)
        GlobalX::ShowInfo(QStringLiteral("Finished importing Orvalin data."));
    m_closingAfterImport = true;
    close();
}

void ImportOrvalinDataWiz::SetInfo(const QString& text)
{
    m_info->setText(text);
    m_info->repaint();
}

// ---- The log ---------------------------------------------------------------------------------

void ImportOrvalinDataWiz::WriteLog(const QString& line)
{
    if (m_log)
        *m_log << line << '\n';
}

void ImportOrvalinDataWiz::CloseLog()
{
    m_log.reset();
    m_logFile.reset();
}

// ---- The import ------------------------------------------------------------------------------

int32_t ImportOrvalinDataWiz::TemplateID(const QStringList& names) const
{
    for (const QString& name : names) {
        const int32_t id = m_db->docid(name, m_db->templatesfolderid());
        if (id != -1)
            return id;
    }
    return -1;
}

bool ImportOrvalinDataWiz::ImportOrvalinDatabase(const QString& path)
{
    DebugMod::Proc trace(30102003);
    OrvalinDataImport::Templates templates;
    templates.food = TemplateID({QStringLiteral("Food"), QStringLiteral("Ingredient"), QStringLiteral("_Food")});
    templates.recipe = TemplateID({QStringLiteral("Recipe"), QStringLiteral("_Recipe")});
    templates.diet = TemplateID({QStringLiteral("Food Record"), QStringLiteral("Menu"), QStringLiteral("_Food Record"),
                                 QStringLiteral("_Menu")});
    if (templates.food == -1) {
        GlobalX::ShowError(
            QStringLiteral("Unable to import data: the standard Food or Ingredient template is missing."));
        return false;
    }
    if (templates.recipe == -1) {
        GlobalX::ShowError(QStringLiteral("Unable to import data: the standard 'Recipe' template is missing."));
        return false;
    }
    if (templates.diet == -1) {
        GlobalX::ShowError(
            QStringLiteral("Unable to import data: the standard Menu or Food Record template is missing."));
        return false;
    }

    ShowStep(kImportStep);
    m_importing = true;
    m_cancelled = false;
    m_nextBtn->setEnabled(false);
    m_previousBtn->setEnabled(false);
    m_finishCmd->setEnabled(false);
    m_cancelCmd->setText(QStringLiteral("&Close"));
    SetInfo(QStringLiteral("Preparing Orvalin database..."));

    bool ok = false;
    // What a failure leaves: nothing (foods and recipes) or the foods and
    // recipes without the diets.
    QString kept = QStringLiteral("Nothing was imported.");
    int transactions = 0;
    const auto begin = [&] {
        m_db->BeginTrans();
        ++transactions;
    };
    const auto commit = [&] {
        m_db->CommitTrans();
        --transactions;
    };
    const auto rollBack = [&] {
        while (transactions > 0) {
            Err::Trap([this] { m_db->Rollback(); });
            --transactions;
        }
    };
    try {
        OrvalinExportFile file = OrvalinExportFile::Read(path);
        SetInfo(QStringLiteral("Importing..."));
        m_progressBar->setVisible(true);
        m_logFile = std::make_unique<QFile>(QFileInfo(path).absolutePath() + QLatin1Char('/') + kLogFileName);
        if (!m_logFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            Err::Raise(ErrNo::PathFileAccess, OrvalinExportFile::ErrorSource(),
                       QStringLiteral("The log %1 cannot be written: %2")
                           .arg(m_logFile->fileName(), m_logFile->errorString()));
        m_log = std::make_unique<QTextStream>(m_logFile.get());
        m_log->setEncoding(QStringConverter::Utf8);
        const QString country = file.ReadHeader();
        const int32_t dataSource = OrvalinDataImport::DataSourceOfCountry(country);
        if (dataSource == 0) {
            GlobalX::ShowError(QStringLiteral("Country ") + country +
                               QStringLiteral(" not yet supported. Please contact Tarvo Software."));
            CloseLog();
            m_importing = false;
            return false;
        }
        for (const QString& line : {kRule, QStringLiteral("Import Orvalin Data to Kalorvane Log."), kRule, QString(),
                                    kRule, LogPadded(QStringLiteral("Source Database:")) + path,
                                    LogPadded(QStringLiteral("Country:")) + country, kRule, QString()})
            WriteLog(line);

        OrvalinDataImport reader(*m_db, templates,
                                 {[this](const QString& line) { WriteLog(line); }, m_progressBar,
                                  [this] { return m_cancelled; }, m_recordObserver});
        const auto section = [&](const QString& info, const QString& heading, const QString& folderName,
                                 bool blankFirst) {
            SetInfo(info);
            if (blankFirst)
                WriteLog(QString());
            for (const QString& line : {kRule, heading, kRule})
                WriteLog(line);
            QString name;
            int32_t folder = -1;
            m_db->FolderAddNew(name, folder, folderName);
            return folder;
        };

        begin();
        const int32_t foods = section(QStringLiteral("Importing Foods..."), QStringLiteral("Foods Imported"),
                                      QStringLiteral("Orvalin Foods"), false);
        reader.ImportFoodsOrRecipes(file, foods, true);
        if (m_cancelled)
            throw CancelledRun();
        const int32_t recipes = section(QStringLiteral("Importing Recipes..."), QStringLiteral("Recipes Imported"),
                                        QStringLiteral("Orvalin Recipes"), true);
        reader.ImportFoodsOrRecipes(file, recipes, false);
        if (m_cancelled)
            throw CancelledRun();
        commit();

        kept = QStringLiteral("The foods and recipes were imported; the diets were not.");
        begin();
        const int32_t diets = section(QStringLiteral("Importing Diets..."), QStringLiteral("Diets Imported"),
                                      QStringLiteral("Orvalin Diets"), true);
        reader.ImportDiets(file, diets);
        if (m_cancelled)
            throw CancelledRun();
        commit();

        // A cancel from here on is not looked at: the import completes.
        kept = QStringLiteral("The foods, recipes and diets were imported; their food items are not all linked.");
        SetInfo(QStringLiteral("Updating..."));
        begin();
        reader.LinkToImportedFoods(foods, recipes, diets);
        commit();
        begin();
        reader.LinkToDataSource(dataSource);
        commit();
        begin();
        reader.LinkToAnyDocument(foods, recipes, diets);
        commit();

        SetInfo(QStringLiteral("Creating Place Holders..."));
        if (m_db->docid(QStringLiteral("Recipe"), m_db->templatesfolderid()) == -1) {
            GlobalX::ShowWarning(
                QStringLiteral("No place holders were made for the food names left unlinked: the "
                               "database has no template \"Recipe\" to make them from."));
        } else {
            ImportWindowUI::BarSteps bar(*m_progressBar);
            for (const int32_t folder : {foods, diets, recipes})
                m_db->CreateDocsForUnlinkedFoods(folder, kPlaceHolders, &bar);
        }
        ok = true;
    } catch (const CancelledRun&) {
        rollBack();
    } catch (...) {
        const Err::Info failure = Err::FromException(std::current_exception());
        rollBack();
        hide();
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to import the Orvalin data."), QString(),
                                     failure.description + QStringLiteral("\n\n") + kept);
    }
    m_progressBar->setVisible(false);
    SetInfo(QString());
    CloseLog();
    m_importing = false;
    return ok;
}
