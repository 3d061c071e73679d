#pragma once
// The program's help: the pages of each product and database kind ship with
// the program, and DisplayHelpFile shows one of them (the contents page) in
// a help window owned by the given window. A help file that is not there is
// reported, and the caller goes on.

#include <QWidget>

class DBClass;
class Web;

// The window the help is read in: a page pane with the help's own links
// followed inside it and web links opened in the desktop's browser.
class HTMLHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HTMLHelpWindow(QWidget* owner);
    Web* Pane() const { return m_web; }

private:
    Web* m_web;
};

namespace HTMLHelp {

// Where the shipped help lives: one folder per help kind, each with its
// contents page "index.htm".
inline const QString kHelpRoot = QStringLiteral(":/help");
// The contents page of a help kind ("Kalorvane", "Kalorvane Surveys",
// "Menuvale").
QString ContentsPage(const QString& helpKind);
// The contents page of the help that explains a database: Menuvale's in
// Menuvale, the Surveys help for a survey database, else Kalorvane's.
QString ContentsPageFor(const DBClass* db);

// Shows the page in the owner's help window (made on first use, brought to
// the front after); a page that cannot be read gives "Error: Cannot open
// help file <path>.".
void DisplayHelpFile(QWidget* owner, const QString& path);

// The page of a main task (HelpPages) beside the contents page of a help
// kind, else the program's own; the contents page itself for an empty page
// or one that ships nowhere.
QString TaskPage(const QString& contentsPage, const QString& page);
// F1 in a window that names its page (HelpPages::SetPage) opens that page
// in the window's help window. Installed once for the whole program.
void InstallContextHelp();

}  // namespace HTMLHelp
