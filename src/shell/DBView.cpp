#include "shell/DBView.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/Publics.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kModule = QStringLiteral("DBView");
// The folders the user files documents in: not the root (-1), which stands
// for all of them, not the templates folder, not the deleted items.
const QString kFoldersSql = QStringLiteral(
    "SELECT ID, Name FROM Folders WHERE ID<>-1 AND ID<>? AND ID<>? ORDER BY Name;");
const QString kDocumentsSql = QStringLiteral("SELECT ID, Name FROM Documents WHERE FolderId=? ORDER BY Name;");

enum ItemRole { IdRole = Qt::UserRole, IsDocumentRole };
// The wait before a reload after a change notice.
constexpr int kRefreshDelayMs = 100;

}  // namespace

DBView::DBView(QWidget* parent)
    : UserControl(kModule, parent), m_list(new QTreeWidget(this)), m_refreshTimer(new QTimer(this))
{
    DebugMod::Proc trace(13100001);
    setObjectName(QStringLiteral("DBView"));
    m_list->setObjectName(QStringLiteral("Documents"));
    m_list->setHeaderHidden(true);
    m_list->setColumnCount(1);
    m_list->setRootIsDecorated(true);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Handle("Documents_Click", [&] { ItemClicked(item); }); });
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshDelayMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { Handle("RefreshTimer_Timer", [this] { Refresh(); }); });
    connect(&AppEvents::Instance(), &AppEvents::DocumentChanged, m_refreshTimer, [this] { m_refreshTimer->start(); });
    connect(&AppEvents::Instance(), &AppEvents::FolderChanged, m_refreshTimer, [this] { m_refreshTimer->start(); });
}

void DBView::SetDataSource(const QString& name)
{
    DebugMod::Proc trace(13100002);
    m_dataSource = name;
    m_db = qobject_cast<DBCC*>(Publics::FindDBCCByName(window(), name));
    Refresh();
}

void DBView::Update(QObject* host, bool toDocument, bool force)
{
    (void)toDocument;
    (void)force;
    if (auto* db = qobject_cast<DBCC*>(host))
        m_db = db;
    Refresh();
}

void DBView::Refresh()
{
    DebugMod::Proc trace(13100003);
    const int32_t chosen = docid();
    m_list->clear();
    if (!m_db || m_db->iserror() || !m_db->DB())
        return;
    FillFolders(*m_db);
    if (QTreeWidgetItem* item = FindDocument(chosen))
        m_list->setCurrentItem(item);
}

void DBView::FillFolders(DBCC& db)
{
    const auto rs = db.DB()->OpenRecordset(kFoldersSql, DAOConst::dbOpenSnapshot, false,
                                           {db.templatesfolderid(), db.DeletedItemsFolderID()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->FValueStr(QStringLiteral("Name"));
        // Folders whose names begin with "_" are the program's own.
        if (name.startsWith(QLatin1Char('_')))
            continue;
        auto* folder = new QTreeWidgetItem(m_list, {name});
        const int32_t id = rs->FValueLng(QStringLiteral("ID"), -1);
        folder->setData(0, IdRole, id);
        folder->setData(0, IsDocumentRole, false);
        FillDocuments(db, folder, id);
    }
    rs->CloseRS();
}

void DBView::FillDocuments(DBCC& db, QTreeWidgetItem* folder, int32_t folderId)
{
    const auto rs = db.DB()->OpenRecordset(kDocumentsSql, DAOConst::dbOpenSnapshot, false, {folderId});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto* document = new QTreeWidgetItem(folder, {rs->FValueStr(QStringLiteral("Name"))});
        document->setData(0, IdRole, rs->FValueLng(QStringLiteral("ID"), -1));
        document->setData(0, IsDocumentRole, true);
    }
    rs->CloseRS();
}

int32_t DBView::docid() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->data(0, IsDocumentRole).toBool())
        return -1;
    return item->data(0, IdRole).toInt();
}

void DBView::Setdocid(int32_t id)
{
    QTreeWidgetItem* item = FindDocument(id);
    m_list->setCurrentItem(item);
    if (item)
        m_list->scrollToItem(item);
}

QTreeWidgetItem* DBView::FindDocument(int32_t id) const
{
    if (id < 0)
        return nullptr;
    for (int f = 0; f < m_list->topLevelItemCount(); ++f) {
        QTreeWidgetItem* folder = m_list->topLevelItem(f);
        for (int d = 0; d < folder->childCount(); ++d) {
            if (folder->child(d)->data(0, IdRole).toInt() == id)
                return folder->child(d);
        }
    }
    return nullptr;
}

void DBView::ItemClicked(QTreeWidgetItem* item)
{
    if (item && item->data(0, IsDocumentRole).toBool())
        Q_EMIT Click();
}

bool DBView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && docid() >= 0) {
            Handle("Documents_KeyPress", [&] { Q_EMIT Click(); });
            return true;
        }
    }
    return UserControl::eventFilter(watched, event);
}

void DBView::TestAction(const QString& action, const QString& text)
{
    DebugMod::Proc trace(13100004);
    (void)action;
    (void)text;
}

void DBView::UserControl_Resize()
{
    m_list->setGeometry(0, 0, Twips::SizeToPixels(ScaleWidth()), Twips::SizeToPixels(ScaleHeight()));
}
