#pragma once
// The program's general-purpose module. Every comparison, search, pattern
// test and replacement here ignores letter case. The member definitions are
// split by topic over GlobalX*.cpp.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace GlobalX {

// ---- Text replacement and templates ---------------------------------------

QString ReplaceText(const QString& text, const QString& search, const QString& replacement);
QString ReplaceFirst(const QString& text, const QString& search, const QString& replacement);

// A template value that was left out: it is skipped and uses up no "@".
struct Missing {};

class FormatArg {
public:
    FormatArg(Missing) {}
    FormatArg(const QVariant& v) : m_value(v) {}
    FormatArg(const QString& v) : m_value(v) {}
    FormatArg(const char* v) : m_value(QString::fromUtf8(v)) {}
    FormatArg(int v) : m_value(v) {}
    FormatArg(long v) : m_value(static_cast<qlonglong>(v)) {}
    FormatArg(long long v) : m_value(v) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(float v) : m_value(v) {}
    FormatArg(bool v) : m_value(v) {}
    const std::optional<QVariant>& Value() const { return m_value; }

private:
    std::optional<QVariant> m_value;
};

// Each value given, in order, replaces the first "@" of the text built so
// far; values beyond the placeholders are dropped, placeholders beyond the
// values stay. A Null value is a conversion error (94).
QString FormatAtList(const QString& templ, std::initializer_list<FormatArg> values);

template <class... Values>
QString FormatAt(const QString& templ, const Values&... values)
{
    return FormatAtList(templ, {FormatArg(values)...});
}

// A value as the program writes it into text: numbers and dates in the
// user's format, Booleans as "True"/"False". Null raises error 94.
QString ValueText(const QVariant& value);

// ---- Product title and version --------------------------------------------

QString GetProductString();
QString GetProductName();
QString GetAppTitle();
int GetVersionMajor();
int GetVersionMinor();
int GetVersionRevision();
QString GetTitleWithVersion();
QString GetVersionString();
QString GetVersionText();
void SetAppTitleEnv(const QString& title);
QString SubstituteProductName(const QString& text);

}  // namespace GlobalX
