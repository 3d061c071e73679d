#pragma once
// The link of a food database to an outside recipe, catering or
// manufacturing application. The link is stored nowhere: a database is
// linked while the application's marker file lies in the folder of the
// database file, so copying that file beside the database (or taking it
// away) links or unlinks it for the next question. The class keeps no
// state; the database control makes one for each question.
//
// It also holds the statements that read the outside application's tables
// once they are attached to the food database (LinkDataForm attaches them),
// and starts a synchronisation run in the synchronisation window.

#include "controls/DatabaseLink.h"

#include <QString>
#include <QVariantList>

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

    // The query numbers of GetQuery.
    static constexpr int16_t kNewIngredients = 0;
    static constexpr int16_t kLinkedIngredients = 1;
    static constexpr int16_t kNewRecipes = 2;
    static constexpr int16_t kLinkedRecipes = 3;
    static constexpr int16_t kRecipeItems = 4;

    // An outside ingredient's document id is its own id plus this; an
    // outside recipe keeps its id.
    static constexpr int32_t kIngredientIdOffset = 1000000;

    // A statement and the values bound to its "?" markers, in order.
    struct Statement {
        QString sql;
        QVariantList values;
    };

    // Start-up makes this the database control's link.
    static void Register();

    // The statement of a query for a link type, to run on the food database
    // with the outside tables attached. Its values are bound, never written
    // into its text: the origins of the link type's documents, the
    // ingredient id offset, isUpdateAll (KitchenHand's linked ingredients and
    // recipes: every linked document is rewritten, not only those changed
    // outside since) and recipeId (the items of that outside recipe, the
    // OutsideKey of the linked recipes). A query or link type out of range
    // is an internal error, answering an empty statement.
    Statement GetQuery(int16_t Query, int32_t LinkApp, bool isUpdateAll = false, qint64 recipeId = 0) const;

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
    // Runs the synchronisation window over the outside database beside the
    // control's database and refreshes the control when the run wrote
    // anything. isnewingredient stays as the caller gave it (the window
    // tells the user about new ingredients itself) and hWnd is not used.
    // A database that is not linked, or a control without one, is an
    // internal error.
    void Synchronise(DBCC& db, bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd) override;

    // The origin under which a run marks the documents it makes
    // (DocumentOrigins): "KitchenHand ingredient", "CaterWare recipe",
    // "B-Pix item" (B-Pix has items only); "" for an unknown type.
    static QString Origin(int32_t linkType, bool recipe);

    // The file of the outside database that a link type's run reads; ""
    // for a type without one.
    static QString LinkDatabaseFile(int32_t linkType);

private:
    // The link type whose marker lies beside the database; 0 for none.
    static int32_t FirstLinkType(const DBClass* dbc);
};
