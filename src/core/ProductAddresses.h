#pragma once
// The web and mail addresses of the maker and its products: deployment
// values, kept here in one place.

#include <QString>

namespace ProductAddresses {

inline QString MakerHome() { return QStringLiteral("https://www.tarvosoftware.com"); }
inline QString MainProductPage() { return QStringLiteral("https://www.tarvosoftware.com/kalorvane"); }
inline QString SecondProductHome() { return QStringLiteral("https://www.menuvale.com"); }
// Where released installers are published, one folder per product and version.
inline QString Downloads() { return QStringLiteral("https://www.tarvosoftware.com/downloads"); }
// What "<basedownloadurl>" in a link stands for.
inline QString DownloadBase() { return QStringLiteral("https://downloads.tarvosoftware.com"); }
// The maker's internal server of the latest builds.
inline QString LatestBuilds() { return QStringLiteral("https://builds.tarvosoftware.com/"); }
inline QString InformationEmail() { return QStringLiteral("info@tarvosoftware.com"); }

}  // namespace ProductAddresses
