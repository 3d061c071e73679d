#pragma once
// The window through which the user picks the food database to open, or
// makes a new one as a copy of a database template from the "Templates"
// folder beside the program. Every caller makes a fresh window, calls one
// operation and deletes the window; the chooser part (template list,
// description, OK, Cancel, "Other...") is shown modally only when there is
// a choice to make.

#include <QDialog>
#include <QString>

#include <memory>

class BottomPane;
class UpgradedSourceCopy;
class ListBoxEx;
class QLabel;
class QPushButton;
class QTextEdit;
class kvObjectsListBox;

class GetDBDlg : public QDialog {
    Q_OBJECT
public:
    // The module name of the window's error reports.
    static const QString kModule;

    explicit GetDBDlg(QWidget* parent = nullptr);
    ~GetDBDlg() override;

    // The database to open (isnew False: the Open dialog, a cabinet chosen
    // there installed) or a new database made from a template (isnew True:
    // the chooser, then "Save New Database As"). "" when the user cancelled
    // or the database could not be made. A returned path's folder becomes
    // "LastDBFolder".
    QString GetDB(bool isnew);
    // Makes the database fname (".KVB" added without an extension) as a
    // plain copy of the template chosen in the list or picked with
    // "Other..." (a database of an earlier version upgraded on a copy
    // first); "" on cancel or failure. The copy keeps the template's description and server mark.
    QString CreateDB(const QString& fname);
    // The full path of the template chosen under the caller's caption and
    // prompt (or of the file picked with "Other..."); "" on cancel.
    QString GetDBTemplate(const QString& captionstr, const QString& msg);
    // The "Other..." picker: a chosen file becomes the template and closes
    // the chooser as OK; a cancel leaves the chooser open. Always "".
    QString GetOtherDBTemplate();
    void DisableUI();

    // The template file of a list entry: name + ".KVBT", ".MVBT" or ".KVT",
    // the first found in the templates folder (letter case ignored), as a
    // file name without folder; "" when none is there.
    static QString GetTemplateFileName(const QString& name);
    // Templates and databases of the second product: MVB, MVBT, MVT.
    static bool IsMenuvaleKind(const QString& path);
    // The six extensions a database can be made from: KVB, KVBT, KVT and
    // the second product's three.
    static bool IsTemplateKind(const QString& path);
    // Filters of the three file dialogs.
    static QString OpenDatabaseFilter();
    static QString NewDatabaseFilter(bool menuvaleKind);
    static QString OtherTemplateFilter();
    // "LastDBFolder" (the default database folder of the options standing
    // in, else the installation's default folder) when there is a default
    // folder; "" otherwise.
    static QString InitialFolder();
    // What the description box shows for a list entry; "" is no entry.
    static QString TemplateDescription(const QString& entry);
    // What a template chooser shows for a template whose file holds no
    // description.
    static QString NoDescriptionText(const QString& entry);

    // The window's parts, for hosts and tests.
    kvObjectsListBox* DBTemplates() const { return m_templates; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }
    QPushButton* FindTemplateCmd() const { return m_findTemplate; }
    QTextEdit* DBDescription() const { return m_description; }
    QLabel* LBCaption() const { return m_caption; }
    ListBoxEx* CategoriesLB() const { return m_categories; }
    bool IsCancelled() const { return m_cancelled; }
    QString OtherTemplatePath() const { return m_otherTemplate; }

public Q_SLOTS:
    // Closing the window other than through code counts as Cancel.
    void reject() override;

private:
    void Form_Load();
    void OKCmd_Click();
    void CancelCmd_Click();
    void FindTemplateCmd_Click();
    void DBTemplates_Change();
    void DBTemplates_Click();
    void DBTemplates_DblClick();
    void ShowTemplateDescription();

    // The chooser when there is a choice: false (with the message shown)
    // when there are too few templates or the user cancelled. The second
    // product takes its one template without asking.
    bool ChooseTemplate();
    QString OpenExisting();
    QString CreateNew();
    // "Save New Database As", asked again while the name is taken; "" on
    // cancel.
    QString AskNewDatabasePath(const QString& templateName);
    // The template is checked before anything is asked or copied: true,
    // with the reason shown, when it cannot make a database.
    static bool RefusesTemplate(const QString& source);
    // Copies source to target inside the busy state, the copy made with the
    // user's umask; false with the message shown when the copy fails.
    bool CopyTemplate(const QString& source, const QString& target, bool pathInMessage);
    QString SelectedTemplatePath() const;
    // The file picked with "Other..." or else the template chosen in the list.
    QString ChosenTemplatePath() const;
    // The file a new database is copied from: source itself, or a copy of
    // a database of an earlier version upgraded to the current one (kept in
    // upgraded). "" when source is refused; the user has been told why.
    static QString UsableTemplate(const QString& source, std::unique_ptr<UpgradedSourceCopy>& upgraded);
    void ShowChooser();
    void Unload();

    QLabel* m_caption;
    kvObjectsListBox* m_templates;
    QTextEdit* m_description;
    QPushButton* m_findTemplate;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ListBoxEx* m_categories;
    BottomPane* m_bottomPane;

    bool m_cancelled = false;
    QString m_otherTemplate;
};
