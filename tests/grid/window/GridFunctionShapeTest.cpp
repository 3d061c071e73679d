// The food-items grid's code reads as steps a newcomer can follow: no
// function in src/grid and its folders runs over 80 lines or nests its
// blocks more than 4 deep. The measure counts a function from the line of its opening brace to
// that of its closing one, and its depth as the braces open inside its body
// (comments and string literals left out); it is tried on small texts first.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

constexpr int kMostLines = 80;
constexpr int kMostDepth = 4;

struct FunctionShape {
    QString head;
    int line = 0;
    int lines = 0;
    int depth = 0;
};

// The text with comments and string and character literals emptied, line
// ends kept.
QString WithoutCommentsAndLiterals(const QString& src)
{
    QString out;
    out.reserve(src.size());
    const qsizetype n = src.size();
    qsizetype i = 0;
    auto keepLineEnds = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (src[k] == QLatin1Char('\n'))
                out += QLatin1Char('\n');
    };
    while (i < n) {
        const QChar c = src[i];
        if (src.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = src.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = src.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            keepLineEnds(i, stop);
            i = stop;
        } else if (src.mid(i, 2) == QLatin1String("R\"")) {
            const qsizetype open = src.indexOf(QLatin1Char('('), i);
            const QString closing = QLatin1Char(')') + src.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = src.indexOf(closing, open);
            const qsizetype stop = end < 0 ? n : end + closing.size();
            out += QLatin1String("\"\"");
            keepLineEnds(i, stop);
            i = stop;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && src[j] != c)
                j += src[j] == QLatin1Char('\\') ? 2 : 1;
            out += c;
            out += c;
            i = j + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The functions defined in a C++ text: a brace outside any function opens a
// function's body when what comes before it ends a parameter list (with its
// qualifiers, a trailing return type or a constructor's initialisers, whose
// own braces, as in mY{2}, belong to the head).
std::vector<FunctionShape> FunctionShapes(const QString& source)
{
    static const QRegularExpression kScope(QStringLiteral(R"(\b(namespace|class|struct|enum|union)\b[^;(){}]*$)"));
    static const QRegularExpression kBody(QStringLiteral(
        R"(\)\s*(const|noexcept|override|final|mutable|->\s*[\w:<>]+|\s)*$|\)\s*:[\s\S]*$)"));
    static const QRegularExpression kInitialiser(QStringLiteral(R"(\)\s*:[\s\S]*\w$)"));
    enum Brace { kBlock, kFunctionBody, kInInitialiser };
    const QString text = WithoutCommentsAndLiterals(source);
    std::vector<FunctionShape> shapes;
    std::vector<Brace> opened;
    int functionLevel = -1;    // the stack size at which the current body opened
    FunctionShape current;
    QString before;
    int line = 1;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            ++line;
        if (c == QLatin1Char('{')) {
            const QString head = before.trimmed();
            if (functionLevel < 0 && kInitialiser.match(head).hasMatch()) {
                opened.push_back(kInInitialiser);
                before += c;
                continue;
            }
            const bool body = functionLevel < 0 && !kScope.match(head).hasMatch() && !head.endsWith(QLatin1Char('=')) &&
                              kBody.match(head).hasMatch();
            if (body) {
                functionLevel = static_cast<int>(opened.size());
                current = FunctionShape{head.right(100).simplified(), line, 0, 0};
            } else if (functionLevel >= 0) {
                current.depth = std::max(current.depth, static_cast<int>(opened.size()) - functionLevel);
            }
            opened.push_back(body ? kFunctionBody : kBlock);
            before.clear();
        } else if (c == QLatin1Char('}')) {
            const Brace brace = opened.empty() ? kBlock : opened.back();
            if (!opened.empty())
                opened.pop_back();
            if (brace == kInInitialiser) {
                before += c;
                continue;
            }
            if (brace == kFunctionBody) {
                current.lines = line - current.line + 1;
                shapes.push_back(current);
                functionLevel = -1;
            }
            before.clear();
        } else if (c == QLatin1Char(';')) {
            before.clear();
        } else {
            before += c;
        }
    }
    return shapes;
}

QString Lines(int count, const QString& line)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += line + QLatin1Char('\n');
    return text;
}

TEST(GridFunctionShape, TheMeasureCountsLinesAndDepthOfEachFunction)
{
    struct Case {
        const char* why;
        QString source;
        int functions;
        int lines;  // of the last function
        int depth;
    };
    const Case cases[] = {
        {"one line", QStringLiteral("int f() { return 1; }"), 1, 1, 0},
        {"opening to closing brace",
         QStringLiteral("void f()\n{\n") + Lines(78, QStringLiteral("    g();")) + QStringLiteral("}\n"), 1, 80, 0},
        {"nested blocks and a lambda",
         QStringLiteral("void A::f(int x) const\n{\n if (x) {\n  for (;;) {\n   auto l = [] { while (1) { } };\n  }\n }\n}\n"),
         1, 7, 4},
        {"a namespace, a class and a struct initialiser are no functions",
         QStringLiteral("namespace n {\nstruct S { int a; };\nconst S s = {1};\nint g() { return 2; }\n}\n"), 1, 1, 0},
        {"braces in comments and strings do not count",
         QStringLiteral("void f()\n{\n  // {\n  const char* s = \"{{\";\n  /* } */\n}\n"), 1, 5, 0},
        {"a constructor's initialisers", QStringLiteral("A::A(int x)\n    : mX(x), mY{2}\n{\n  if (x) { }\n}\n"), 1, 3, 1},
    };
    for (const Case& c : cases) {
        const std::vector<FunctionShape> shapes = FunctionShapes(c.source);
        ASSERT_EQ(static_cast<int>(shapes.size()), c.functions) << c.why;
        EXPECT_EQ(shapes.back().lines, c.lines) << c.why;
        EXPECT_EQ(shapes.back().depth, c.depth) << c.why;
    }
}

TEST(GridFunctionShape, NoFunctionOfTheGridRunsOver80LinesOrNestsDeeperThan4)
{
    // Every file of the grid's folders, and any left in src/grid itself.
    const QDir dir(QStringLiteral(KV_SOURCE_DIR "/src/grid"));
    QStringList files;
    QDirIterator it(dir.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(dir.relativeFilePath(it.next()));
    files.sort();
    ASSERT_GT(files.size(), 100);
    for (const char* folder : {"rows/", "calculation/", "recall/", "editing/", "window/"}) {
        const auto inFolder = [folder](const QString& name) { return name.startsWith(QLatin1String(folder)); };
        EXPECT_TRUE(std::any_of(files.cbegin(), files.cend(), inFolder)) << "no file in src/grid/" << folder;
    }
    int measured = 0;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const FunctionShape& shape : FunctionShapes(QString::fromUtf8(file.readAll()))) {
            ++measured;
            EXPECT_LE(shape.lines, kMostLines) << name.toStdString() << ":" << shape.line << " " << shape.head.toStdString();
            EXPECT_LE(shape.depth, kMostDepth) << name.toStdString() << ":" << shape.line << " " << shape.head.toStdString();
        }
    }
    // The grid's functions were all found (over a thousand), not a few.
    EXPECT_GT(measured, 1000);
}

// The grid's code stands in the folders of its layers, none of it loose in
// src/grid, where it would belong to no layer's library.
TEST(GridFunctionShape, TheGridsCodeStandsInTheFoldersOfItsLayers)
{
    const QDir dir(QStringLiteral(KV_SOURCE_DIR "/src/grid"));
    EXPECT_EQ(dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files), QStringList());
    const QStringList folders{QStringLiteral("calculation"), QStringLiteral("editing"), QStringLiteral("recall"),
                              QStringLiteral("rows"), QStringLiteral("window")};
    EXPECT_EQ(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), folders);
}

}  // namespace
