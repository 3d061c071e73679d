#pragma once
// The link of a food database to an outside recipe, catering or
// manufacturing application. The link is stored nowhere: a database is
// linked while the application's marker file lies in the folder of the
// database file, so copying that file beside the database (or taking it
// away) links or unlinks it for the next question. The class keeps no
// state; the database control makes one for each question.
//
// The synchronisation run itself is not here yet: Synchronise tells the
// user that it is not available.

#include "controls/DatabaseLink.h"

#include <QString>

#include <cstdint>

class DBClass;

class LinkAppClass : public DatabaseLink
{
public:
    // The link types LinkApp answers, in the order the markers are tried.
    static constexpr int32_t kKitchenHand = 1;
    static constexpr int32_t kCaterWare = 2;
    static constexpr int32_t kCbord = 3;
    static constexpr int32_t kBPix = 4;

    // Start-up makes this the database control's link.
    static void Register();

    // KitchenHand, CaterWare or B-Pix; Cbord has no marker and never links.
    bool IsLinked(DBCC& db) override;
    // "KitchenHand", "CaterWare", "Cbord" or "B-Pix", the first whose marker
    // lies beside the database; "" when none does.
    QString LinkName(DBCC& db) override;
    // The link type of the open database; 0 without one. A database that
    // is not linked has no type: an internal error, answering 0.
    int32_t LinkApp(const DBClass* dbc);
    // Only a KitchenHand link keeps itself up to date when the database opens.
    bool CanAutoSynchronise(DBCC& db) override;
    // Tells the user that synchronisation with the linked application is
    // not available yet; isnewingredient stays as the caller gave it.
    void Synchronise(DBCC& db, bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd) override;

private:
    // The link type whose marker lies beside the database; 0 for none.
    static int32_t FirstLinkType(const DBClass* dbc);
};
