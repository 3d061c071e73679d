// The first save of a session on a database file as large as those whose
// whole read takes seconds: the read of the file its first write makes goes
// beside the window, which paints meanwhile, and the save stores the edit.

#include "shell/MainWinSampleFixture.h"

#include "core/WorkBeside.h"
#include "support/LongFile.h"
#include "support/PaintGaps.h"

#include <QFileInfo>
#include <QMetaObject>

#include <sqlite3.h>

namespace {

// The name the file holds for the document, read on a connection of its
// own; none while the save holds the file's lock.
std::optional<QString> StoredName(const QString& path, int32_t id)
{
    sqlite3* db = nullptr;
    std::optional<QString> name;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Name FROM Documents WHERE ID = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return name;
}

// Calls back at each paint of a widget.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* watched, std::function<void()> call) : m_call(std::move(call)) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_call();
        return false;
    }

private:
    std::function<void()> m_call;
};

class MainWinFirstSaveOnALargeFileTest : public MainWinSampleFixture {};

// Ctrl+S after an edit of the name: the window paints as it is asked to
// from the key to the end of the save, before the save has stored the name
// too (while the check before the first write is under way beside the
// window), and the new name is stored by the end.
TEST_F(MainWinFirstSaveOnALargeFileTest, TheWindowPaintsDuringTheCheckBeforeTheFirstWrite)
{
    window.reset();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(sample));
    ASSERT_GE(QFileInfo(sample).size(), WorkBeside::kLongFileBytes);
    window = std::make_unique<MainWin>();
    window->Init(sample);
    ASSERT_FALSE(window->DB()->iserror());
    window->resize(1100, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" of Mary")));
    QApplication::processEvents();

    bool pressed = false;
    int paintsBeforeTheSave = 0;
    PaintWatch watch(window.get(), [&] {
        if (pressed && StoredName(sample, applePie) != QStringLiteral("Apple pie of Mary"))
            ++paintsBeforeTheSave;
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // As the window system asks when another window moves over it: the
    // window is asked to repaint every 20 ms from the key to the save's end,
    // and paints each time, with no gap of 200 ms over the whole step.
    TestSupport::PaintGaps gaps(window.get());
    const qint64 longest = gaps.Longest([&] {
        pressed = true;
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        pressed = false;
    });
    EXPECT_GE(paintsBeforeTheSave, 1);
    EXPECT_LT(longest, 200) << gaps.paints << " paints";
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(StoredName(sample, applePie), QStringLiteral("Apple pie of Mary"));
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
