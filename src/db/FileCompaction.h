#pragma once
// The compaction of a closed database file in place, as the compact-and-
// repair window runs it. The file is held for this run alone from the first
// read to the last write, so that whatever another connection commits lands
// before the copy is made (and is in it) or after the file is compacted:
// nobody's write is lost. The compacted copy is written beside the file,
// checked against it table by table and row by row, and then written back
// into the file in one of the engine's transactions, so that the file keeps
// its inode, its access and every connection another program has to it, and
// a kill at any instant leaves it as it was or compacted.
//
// A damaged file is repaired the same way: held from the copy of its bytes
// to the write-back of the repaired copy into it, so that another program's
// commits are in the copy or land after the repair, and its connections go
// on with the repaired file.
//
// The steps may run on a worker thread while the window shows Progress and
// offers Cancel from its own: until the write-back begins, Cancel ends the
// run with the file byte for byte as it was; the write-back itself is not
// cancelled.

#include "db/DaoErrors.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

struct sqlite3;

class FileCompaction
{
public:
    // The error number of a run ended by Cancel.
    static constexpr int kCancelled = -1;

    enum class Step { Hold, Copy, Check, WriteBack, Repair, Done };

    // What a compaction reads and writes: the bytes of the file's pages in
    // use and the rows of its tables.
    struct Sizes {
        qint64 bytes = 0;
        qint64 rows = 0;
    };
    // The seconds each step of a compaction takes on a file of these sizes,
    // by the paces measured on this machine kind: on a file of 533 MB and
    // 11.8 million rows the copy took 1.7 to 2.4 s, the check 4.4 to 5.0 s
    // (its look at the copy's pages 1.05 to 1.15 s of it) and the write-back
    // 1.9 to 2.0 s; on one of 50.6 MB and 667,000 rows 0.060, 0.243 (0.055)
    // and 0.051 s; on the sample, of 680 KB and 12,300 rows, 6, 8 and 4 ms.
    // The check goes by the rows it reads on both sides; the copy, which
    // sorts every index anew, and the write-back, whose journal keeps the
    // file's pages, go by the bytes, each byte dearer on a larger file.
    struct StepSeconds {
        double copy = 0;
        double check = 0;
        double writeBack = 0;
    };
    static StepSeconds ExpectedSeconds(const Sizes& sizes);
    // The share of the check's time its look at every page of the copy
    // takes, before it reads any row; StepDone stays at 0 meanwhile and then
    // runs from this share to 1 with the cells read.
    static constexpr double kPageCheckShare = 0.24;

    // path as the user knows it (the messages name it); copy the working
    // copy's path beside it, which must not exist.
    FileCompaction(QString path, QString copy);
    // Lets go of the file and removes the copy.
    ~FileCompaction();
    FileCompaction(const FileCompaction&) = delete;
    FileCompaction& operator=(const FileCompaction&) = delete;

    // Takes the file for this run alone; the error when another connection
    // holds it (3045) or the engine cannot open it.
    DaoErr::Mapped Hold();
    // Copy, Check and WriteBack in turn on the held file (held first when
    // Hold was not called), then lets go of it
    // and removes the copy: number 0 once the file is compacted; kCancelled
    // when Cancel came first; a damaged file's error (DaoErr::IsDamagedFile)
    // leaves the file as it was, still held, for a repair.
    DaoErr::Mapped Run();
    // The repair of the held file found damaged (held first when Hold was
    // not called): a copy of its bytes read while it is held, kept beside it
    // under the name kept gets; a repaired copy of what the engine reads of
    // it (the rows of a table whose tree it cannot walk read from the
    // table's pages), checked whole; that copy written back into the file
    // in one of the engine's transactions; then the file let go. Not
    // cancelled. Killed anywhere, the file is the damaged one or the
    // repaired one; on an error it is as it was and nothing is kept.
    DaoErr::Mapped Repair(QString& kept);
    // Lets go of the file (Run, Repair and the destructor do it too).
    void Release();
    // What the layer that knows the file's meaning does to the repaired
    // copy before it is written back (the rows of documents the damage took
    // removed with them), given the copy of the damaged bytes and the
    // repaired copy: so that the file takes the repair and that removal in
    // one step, or neither. An error ends the repair with the file as it was.
    using RepairedCopyStep = std::function<DaoErr::Mapped(const QString& damaged, const QString& repaired)>;
    static void SetRepairedCopyStep(RepairedCopyStep step);

    // For a rewrite of the held file by other work (the upgrade): the copy
    // made of what the held file holds, at the copy's path; the copy, as the
    // work left it, written back into the held file in one of the engine's
    // transactions; and a copy of the held file's bytes kept at target (a
    // new file, or one replaced only once the copy is whole). Each is
    // refused with 3045 when the file is not held.
    DaoErr::Mapped CopyHeldFile();
    DaoErr::Mapped WriteBackCopy();
    DaoErr::Mapped KeepCopyAt(const QString& target);

    // A copy of what the connection reads at target (which must exist,
    // empty), made with the engine's VACUUM INTO and forced to the disk.
    static DaoErr::Mapped VacuumInto(sqlite3* db, const QString& target);

    // Asks the run to end before the write-back; false once that has begun.
    // Safe from any thread.
    bool Cancel();
    // The step under way and how far it has come (0 to 1). Safe from any thread.
    Step CurrentStep() const { return m_step.load(); }
    double StepDone() const { return m_done.load(); }
    // The held file's sizes, counted as Run begins (the check goes by the
    // same count of rows); zero until the copy has begun. Safe from any
    // thread.
    Sizes FileSizes() const { return {m_sizeBytes.load(), m_sizeRows.load()}; }

private:
    // Counts the held file's pages in use and rows.
    void CountSizes();
    DaoErr::Mapped WriteCopy();
    DaoErr::Mapped CheckCopy();
    // The copy written into the held file; the step's progress runs from
    // `from` to 1.
    DaoErr::Mapped WriteBack(double from = 0);
    // A copy of the held file's bytes at target, never open to more people
    // than the file is, read through the held connection's own handle: a
    // handle of another kind on the file would, once closed, let go of the
    // lock the connection holds.
    DaoErr::Mapped CopyBytes(const QString& target);
    // The repaired copy of the damaged bytes at source.
    DaoErr::Mapped WriteRepairedCopy(const QString& source);
    // Why the copy's schema or a table's rows differ from the file's; "" when
    // they agree. damage gets the engine's result code when a table of the
    // file itself cannot be read for its damage.
    QString CopyDifference(int& damage);
    // Enters the step unless the run was cancelled; the write-back is entered
    // under the same lock as Cancel, so that exactly one of them wins.
    bool Enter(Step step);
    DaoErr::Mapped Failure(int rc, sqlite3* db) const;
    DaoErr::Mapped NotHeld() const;
    static int OnProgress(void* self);

    QString m_path;
    QString m_copy;
    sqlite3* m_held = nullptr;
    std::mutex m_cancelLock;
    std::atomic<bool> m_cancelled{false};
    std::atomic<Step> m_step{Step::Hold};
    std::atomic<double> m_done{0};
    std::atomic<qint64> m_sizeBytes{0};
    std::atomic<qint64> m_sizeRows{0};
    // The cells (rows times columns) the check reads in all (-1 until
    // counted), and how many it has read.
    qint64 m_cellsToCheck = -1;
    qint64 m_cellsChecked = 0;
    // The size the copy is expected to reach, and the looks at it so far.
    qint64 m_copyBytes = 0;
    int m_looks = 0;
};
