#include "core/HelpPages.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kPageProperty = "kvHelpPage";

}  // namespace

void HelpPages::SetPage(QWidget* window, const QString& page)
{
    if (window)
        window->setProperty(kPageProperty, page);
}

QString HelpPages::PageOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString page = w->property(kPageProperty).toString();
        if (!page.isEmpty())
            return page;
    }
    return QString();
}
