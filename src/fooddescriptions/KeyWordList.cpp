/*
 * Fills a list box with a database's keywords and tells listeners when the user picks one. SetDB
 * reads the names through Keywords and leaves nothing selected; a click or a key then reaches the
 * chosen callback, which emits Click, and the listener fetches the keyword with value(). The
 * button pane below the list starts the capitalising of names, which runs only after a question
 * and only on an open database.
 */
#include "fooddescriptions/KeyWordList.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/ShowingErrors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The list box whose keyword the user chooses: a click, or a key that moves
// to another keyword. The focus alone chooses nothing.
class KeywordListBox : public QListWidget {
public:
    explicit KeywordListBox(QWidget* parent) : QListWidget(parent) {}
    std::function<void()> chosen;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListWidget::mouseReleaseEvent(event);
        // The release must land on the current item. One in the empty area below the last keyword
        // finds no item and chooses nothing.
        if (currentItem() && itemAt(event->position().toPoint()) == currentItem() && chosen)
            chosen();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // The row is noted before the base class handles the key, so a key that leaves it where it
        // was, such as Up on the first keyword, chooses nothing.
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() >= 0 && currentRow() != before && chosen)
            chosen();
    }
};

}  // namespace

KeyWordList::KeyWordList(QWidget* parent)
    : UserControl(QStringLiteral("KeyWordList"), parent)
    , m_list(new KeywordListBox(this))
    , m_bpane(new QWidget(this))
    , m_export(new QPushButton(QStringLiteral("Export"), m_bpane))
    , m_setCaps(new QPushButton(QStringLiteral("set caps"), m_bpane))
{
    m_list->setObjectName(QStringLiteral("List"));
    m_bpane->setObjectName(QStringLiteral("BPane"));
    m_export->setObjectName(QStringLiteral("xxCmd"));
    m_setCaps->setObjectName(QStringLiteral("SetCapsCmd"));
    // The keyword export is made elsewhere: the button stays, inert.
    m_export->setEnabled(false);
    auto* row = new QHBoxLayout(m_bpane);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(m_export);
    row->addWidget(m_setCaps);
    row->addStretch(1);
    m_bpane->adjustSize();
    // The cast holds because the constructor makes m_list a KeywordListBox; the header knows it
    // only as a QListWidget.
    static_cast<KeywordListBox*>(m_list)->chosen = [this] { Q_EMIT Click(); };
    connect(m_setCaps, &QPushButton::clicked, this,
            [this] { ShowingErrors::Run(QStringLiteral("\"set caps\""), [this] { SetCapsCmd_Click(); }); });
    // The list is at least as wide as its buttons show their captions.
    setMinimumWidth(m_bpane->sizeHint().width());
    resize(std::max(143, minimumWidth()), 400);
}

QStringList KeyWordList::Keywords(DBClass& db)
{
    DebugMod::Proc trace(29111001);
    const QString sql = GlobalX::FormatAt(QStringLiteral("SELECT Documents.Name FROM Documents, Folders WHERE "
                                                         "Documents.FolderID=Folders.ID AND FolderID <> @ AND FolderID <> @ "
                                                         "AND NOT (Folders.Name LIKE '_*') ORDER BY Documents.Name;"),
                                          db.templatesfolderid(), db.DeletedItemsFolderID());
    const auto rs = db.OpenRecordset(sql, 0);
    QStringList keywords;
    QSet<QString> seen;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // "Milk, whole" gives "Milk". A later "MILK, skim" folds to the same "milk" in the set and
        // adds nothing, so the first spelling stays.
        const QString keyword = rs->FValueStr(QStringLiteral("Name")).section(QLatin1Char(','), 0, 0);
        if (keyword.startsWith(QLatin1Char('.')) || seen.contains(keyword.toCaseFolded()))
            continue;
        seen.insert(keyword.toCaseFolded());
        keywords << keyword;
    }
    rs->CloseRS();
    // The query sorts whole names, and cutting them at the comma can upset that order: "Milk
    // shake" may come before "Milk, whole", yet "Milk" belongs before "Milk shake".
    std::stable_sort(keywords.begin(), keywords.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return keywords;
}

void KeyWordList::SetDB(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    // A load chooses no keyword.
    const QSignalBlocker quiet(m_list);
    // Emptied before the database is tested, so a null or unopened database leaves an empty list
    // and not the old keywords.
    m_list->clear();
    if (!m_db || !m_db->DB())
        return;
    m_list->addItems(Keywords(*m_db));
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
}

QString KeyWordList::value() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // Qt can make an item current without selecting it, so being current is not enough to count as
    // the user's keyword.
    return item && item->isSelected() ? item->text() : QString();
}

void KeyWordList::SetCapsCmd_Click()
{
    DebugMod::Proc trace(29111002);
    if (!m_db || !m_db->DB())
        return;
    // Every name of the database changes at once and cannot be undone.
    if (!GlobalX::AskQuestionNoByDefault(GlobalX::FormatAt(QStringLiteral("Capitalise the names of every document of @?\n\nThe "
                                                               "database is backed up beside it first; the change "
                                                               "cannot be undone in the editor."),
                                                m_db->databasepath())))
        return;
    m_db->UpdateCapsForDocNames();
}

void KeyWordList::UserControl_Resize()
{
    // The pane is placed first because the list's height is the pane's new top: with a height of
    // 400 and a pane of 30, both are 370. In a control lower than the pane, the pane sits at 0 and
    // the list has no height.
    m_bpane->setGeometry(0, GlobalX::NonNegative(height() - m_bpane->height()), width(), m_bpane->height());
    m_list->setGeometry(0, 0, width(), GlobalX::NonNegative(m_bpane->y()));
}
