#pragma once
// What every test program sets up once, and the helpers tests share.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QWidget;

namespace TestSupport {

// Thrown by the test terminator where the program would end the process.
struct ProcessEnded {
    int code;
};

class Environment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Makes the temporary folder of this test process and points the per-user
// and machine-wide folders (XDG) into it; runs before Qt starts.
void MakePrivateHome();

// The temporary folder of this test program (logs, settings, files).
QString TempFolder();
// A new empty folder of the running test in it: prefix and the test's name.
QString NewTestFolder(const QString& prefix);

#ifdef KV_BINARY_DIR
// The nutrient definitions database the build writes (test programs only;
// the benchmarks do without).
inline const QString kNutrientDefinitionsPath = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb");
#endif

// Puts the runtime back as a fresh process has it: switches, trace, flags
// of the error handler, captured error.
void ResetRuntime();

// The error number a call raises (a KvError); 0 when it raises none.
int ErrorOf(const std::function<void()>& call);
// The description of the error a call raises; "" when it raises none.
QString ErrorDescriptionOf(const std::function<void()>& call);

// A time limit of the tests, in milliseconds, for a wait that ends when
// the work is done: as given in a plain build, that many times longer in a
// sanitized one (KV_TEST_TIME_FACTOR, which CTest sets), where everything
// runs several times slower, the more so on a loaded machine.
int TimeLimitMs(int ms);

// The build folder's screenshots/ (or KV_SCREENSHOTS), made when missing:
// where tests keep what they made for a person to look at.
QString ScreenshotFolder();
// Saves a picture of a window there.
void SaveScreenshot(QWidget* widget, const QString& name);

}  // namespace TestSupport
