#pragma once
// Makes a locale the default one for the life of the object and puts the
// previous default back: what a user's regional settings give the program.

#include <QLocale>

namespace TestSupport {

class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale m_previous;
};

}  // namespace TestSupport
