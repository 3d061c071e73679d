// The report document: its HTML and RTF texts, its pages and its files.

#include "platform/ReportCanvas.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportCanvas, HtmlEscapesTextsAndIndentsRows)
{
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Fish & <Chips>"));
    canvas.AddParagraph(QStringLiteral("\"Hot\" & salty"));
    canvas.AddTableRow({QStringLiteral("Food/Recipe"), QStringLiteral("PROT ")}, 0, true);
    canvas.AddTableRow({QStringLiteral("<b>Cod</b>"), QStringLiteral("1.500")}, 2);
    const QString html = canvas.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Fish &amp; &lt;Chips&gt;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>&quot;Hot&quot; &amp; salty</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>Food/Recipe</th><th>PROT </th></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td style=\"padding-left:3em\">&lt;b&gt;Cod&lt;/b&gt;</td><td>1.500</td></tr>")));
    EXPECT_EQ(html.count(QStringLiteral("<table>")), 1);
}

TEST(ReportCanvas, RtfEscapesItsControlCharactersAndWritesOtherLettersAsUnicode)
{
    ReportCanvas canvas;
    canvas.AddTableRow({QStringLiteral("Crème {brûlée} \\ 1"), QStringLiteral("2")}, 1);
    const QString rtf = canvas.Rtf();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\li360 Cr\\u232?me \\{br\\u251?l\\u233?e\\} \\\\ 1\\tab 2\\par")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.trimmed().endsWith(QLatin1Char('}')));
}

TEST(ReportCanvas, ATallPictureRunsOverPages)
{
    ReportCanvas canvas;
    QImage picture(200, 4000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    canvas.AddPicture(picture);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    EXPECT_EQ(canvas.Render(writer), 4);
}

TEST(ReportCanvas, AFailedWriteLeavesTheFileOfThatName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    QString error;
    EXPECT_FALSE(ReportCanvas::WritePng(QImage(), path, error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")});
}

}  // namespace
