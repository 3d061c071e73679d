#pragma once
// This test program started again as a second program (a peer): one
// disabled test of it chosen by its gtest filter, with an environment of its
// own, told what to do line by line on its standard input and answering on
// its standard output, each answer a line that begins with a marker.

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace TestSupport {

class PeerProgram : public QProcess {
public:
    // Lines of the peer's that are no answer are written to stderr after
    // echoPrefix ("A: line") when it is given, else dropped.
    PeerProgram(const char* answerMark, const char* echoPrefix = nullptr)
        : m_answerMark(answerMark), m_echoPrefix(echoPrefix)
    {
    }
    ~PeerProgram() override { End(); }
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // Starts the test program again on the one (disabled) test gtestFilter names.
    bool Start(const QProcessEnvironment& environment, const QString& gtestFilter)
    {
        setProcessEnvironment(environment);
        setProcessChannelMode(QProcess::SeparateChannels);
        start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_brief=1"),
               QStringLiteral("--gtest_filter=") + gtestFilter});
        return waitForStarted();
    }
    // Kills the peer when it still runs.
    void End()
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }

    // The peer's next answer, the marker taken off; empty when none came in
    // time or the peer ended. This program goes on with its own events
    // meanwhile, as an idle window does: a read it left open is let go from
    // its event loop, and a peer's write would otherwise wait on it.
    QString NextAnswer(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            QString answer;
            if (TakeAnswer(answer))
                return answer;
            if (timer.elapsed() > TestSupport::TimeLimitMs(ms) || state() == QProcess::NotRunning)
                return TakeAnswer(answer) ? answer : QString();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            waitForReadyRead(20);
        }
    }
    QString Ask(const QString& request, int ms)
    {
        write(request.toUtf8() + '\n');
        waitForBytesWritten();
        return NextAnswer(ms);
    }

private:
    // An answer from the lines read so far, or false when none is among them.
    bool TakeAnswer(QString& answer)
    {
        while (canReadLine()) {
            const QString line = QString::fromUtf8(readLine()).trimmed();
            if (line.startsWith(QLatin1String(m_answerMark))) {
                answer = line.mid(int(std::strlen(m_answerMark)));
                return true;
            }
            if (m_echoPrefix)
                std::fprintf(stderr, "%s: %s\n", m_echoPrefix, qPrintable(line));
        }
        return false;
    }

    const char* m_answerMark;
    const char* m_echoPrefix;
};

}  // namespace TestSupport
