// The imaging window as it stands: its caption and the end of the program
// when it closes.

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "imaging/PhotoFrmV4.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class PhotoFrmV4Test : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        SetExecutableName(QStringLiteral("kalorvane"));
        TestSupport::ResetRuntime();
    }
};

TEST_F(PhotoFrmV4Test, CaptionCarriesVersionCountryAndTheTestMark)
{
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(GlobalX::GetVersionMajor())
                                .arg(GlobalX::GetVersionMinor())
                                .arg(GlobalX::GetVersionRevision());
    struct Case {
        const char* executable;
        const char* country;
        QString caption;
    };
    const Case cases[] = {
        {"RevudevUzudera", "AU", QStringLiteral("Product Imaging (Version ") + version + QStringLiteral(") AU")},
        {"RevudevUzuderaTest", "NZ", QStringLiteral("Product Imaging (Version ") + version + QStringLiteral(") NZ TEST")},
        {"kalorvane", "", QStringLiteral("Product Imaging (Version ") + version + QStringLiteral(") ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        SetExecutableName(QString::fromLatin1(c.executable));
        PhotoFrmV4 frm;
        frm.Init(QString::fromLatin1(c.country));
        EXPECT_EQ(frm.windowTitle(), c.caption);
        EXPECT_EQ(frm.SessionCountry(), QString::fromLatin1(c.country));
    }
}

TEST_F(PhotoFrmV4Test, ClosingTheWindowEndsTheProgram)
{
    PhotoFrmV4 frm;
    frm.Init(QString());
    QSignalSpy unloaded(&frm, &PhotoFrmV4::Unloaded);
    frm.show();
    TestSupport::SaveScreenshot(&frm, QStringLiteral("PhotoFrmV4"));
    frm.close();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(frm.isVisible());
}

}  // namespace
